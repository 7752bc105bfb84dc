#pragma once
// The Program ID editor of a driver: one grid row per program with its name, its editable
// Program ID (up to 255 characters) and when it was last sent and saved ("Never" for a
// stamp of 0). An edited Program ID goes into its program as soon as the cell is left;
// "Set All Program ID's to Default" gives every program the default; closing the window
// (also through Exit) stores every row's text into its program.
//
// Programs that are one transfer of the same tables (tEcrPrg::ProgramIdGroup: the PLUs,
// their replace and the look-ups) keep one Program ID: a Program ID the user types into one
// of their rows goes into all of them, and a note under the grid says so.
#include <QDialog>
#include <vector>

class QLabel;
class QPushButton;
class TDateTime;
class TWdgTable;
class TWdgTCColHead;
class TWdgTCString;
class tEcr;

class TfmEcrPrgOpts : public QDialog {
  Q_OBJECT
public:
  TfmEcrPrgOpts(tEcr& ecr, QString defaultId, QWidget* parent = nullptr);

  TWdgTable* Table() const { return table_; }
  // The row's Program ID text (rows from 1).
  const QString& IdText(int row) const { return ids_[size_t(row - 1)]; }
  void SetAllToDefault();
  // The note shown once a Program ID typed into one row moved the rows kept with it.
  QLabel* Note() const { return note_; }

  // "Never" for 0, else the user's long date and the time of day, as "Monday, March 2,
  // 2026, 10:15 AM" under the United States locale (RptDateTimeText::ShownStamp).
  static QString StampText(TDateTime stamp);

  void done(int result) override;

private:
  void CellData(int row, int col, QString*& data);
  void StoreRow(int row);
  // A row's Program ID left by the user's edit: stored, with the rows kept with it.
  void RowEdited(int row);
  void MoveGroup(const QString& group, const QString& id);

  tEcr& ecr_;
  QString defaultId_;
  std::vector<QString> ids_;
  QString scratch_;
  TWdgTable* table_;
  TWdgTCColHead* head_;
  TWdgTCString* cell_;
  QLabel* note_;
};
