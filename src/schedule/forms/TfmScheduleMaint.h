#pragma once
// "Schedule Maintenance": a schedule's id, its export and print options and its events,
// edited on copies; Accept checks them and only then writes them into the schedule.
#include "model/StoredUsers.h"

#include <QDialog>
#include <QList>
#include <QStringList>
#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class tSchEvent;
class tSchedule;

class TfmScheduleMaint : public QDialog {
  Q_OBJECT
public:
  TfmScheduleMaint(tSchedule& schedule, const QStringList& idsInUse, QWidget* parent = nullptr);
  ~TfmScheduleMaint() override;

  QLineEdit* edSchId;
  QListWidget* lbSchEvents;
  QPushButton* btnAdd;
  QPushButton* btnEdit;
  QPushButton* btnDelete;
  QPushButton* btnAcpt;
  QCheckBox* cbxAutoExport;
  QCheckBox* cbxAutoReport;
  QLineEdit* edtFileName;
  QPushButton* btnBrowse;
  QButtonGroup* rgpExportFile;

  void cbxAutoExportClick();
  void btnBrowseClick();
  void edtFileNameExit();
  void btnAddClick();
  void btnEditClick();
  void btnDeleteClick();
  void btnAcptClick();

  // Asks for the export file ("" when the user cancels); tests replace it.
  static std::function<QString(QWidget* parent)>& AskExportFile();

private:
  // Lists the event (the list takes it over) in its place among the lines, letter case aside.
  int AddLine(std::unique_ptr<tSchEvent> event);
  // Every line's text: the event's edit line with its ids padded to the longest of their
  // columns in the list (ScheduleColumns).
  void ShowLines();
  // Takes the row's item and its event out of the list.
  void RemoveLine(int row);
  tSchEvent* EventAt(int row) const;
  int RowOf(const tSchEvent* event) const; // -1 when none
  void Relist(int row);
  // A machine or script renamed while the window is open (from the event editor) is
  // renamed in the working copies too, or Accept would store the old id again.
  void RenameInEvents(StoredUsers::TKind kind, const QString& oldId, const QString& newId);
  // Likewise a machine or script deleted takes its events out, or Accept would store them
  // again; the event open in the event editor is looked at once the editor has closed.
  void RemoveFromEvents(StoredUsers::TKind kind, const QString& id);

  tSchedule& EditedSchedule;
  QStringList IdsInUse;
  std::vector<std::unique_ptr<tSchEvent>> events_; // the working copies, by the items' data
  const tSchEvent* editing_ = nullptr; // the event open in the event editor
  QList<std::pair<StoredUsers::TKind, QString>> deletedWhileEditing_;
  std::unique_ptr<StoredUsers::TUsersScope> users_;
};
