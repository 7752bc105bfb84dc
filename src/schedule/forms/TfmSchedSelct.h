#pragma once
// "Schedule List": the one window that writes the stored schedules. Lists them, adds,
// edits, duplicates, deletes and lists them for print; in mode 0 Select also hands the
// highlighted schedule back with how to run it ("Run Schedule As"), in mode 1 Select
// edits. A schedule that went while the window was open (the calendar's daily listing may
// delete one) is told and dropped from the list, never written over another. A schedule
// whose record cannot be read is listed as damaged and can only be deleted; what the
// listing's repair removed is told when the window opens.
#include <QDialog>

class QButtonGroup;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QWidget;
struct ScheduleListRequest;
class tSchedule;

class TfmSchedSelct : public QDialog {
  Q_OBJECT
public:
  TfmSchedSelct(ScheduleListRequest& request, QWidget* parent = nullptr);

  QListWidget* SchedList;
  QButtonGroup* rgMode;
  QLineEdit* edtListTime;
  QLineEdit* edtSchedTime;
  QWidget* runChoices;

  void btnSelectClick();
  void btnAddClick();
  void btnEditClick();
  void btnDupClick();
  void btnDeleteClick();
  void btnListingClick();
  QString SelectedId() const;
  // The schedule id of an item (its text says more for a damaged schedule).
  static QString IdOf(const QListWidgetItem& item);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void PaintTimeFields();
  void AddId(const QString& id, bool damaged = false);
  void TellRepairs();
  void AfterChange();
  // Stores the accepted edit of the schedule stored under the id, a rename carried into
  // the calendar files (refused, with the reason, where they cannot follow it: the
  // schedule then keeps its id). False when the record had gone and was not stored anew.
  bool StoreEdited(const QString& id, tSchedule& schedule);
  // Drops the highlighted item of a schedule no longer stored, and tells the user.
  void Vanished(const QString& id);
  // A schedule that could not be loaded: gone (Vanished) or damaged (told, kept).
  void NotLoaded(const QString& id, const QString& readError);
  // The field's text as hours and minutes, blanks read as 0; EConvertError otherwise.
  static double OffsetOf(const QLineEdit& field);

  ScheduleListRequest& request_;
};
