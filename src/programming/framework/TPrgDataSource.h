#pragma once
// The one cursor that every window of a program table works through: the grid, its
// detail form and the one-record forms show and change the same current row of the
// program's table, so a row chosen in the grid is the row the detail form edits.
//
// The table's states are the cursor's (browse, edit, insert; a move posts; Edit on an
// empty table appends a row). A new row gets the defaults of its field types, then those
// of the table's own hooks. Windows follow the cursor through the signals: RecordChanged
// when the current row moved or its values were reloaded, FieldChanged when a window set
// a field of the row, Posted after a row was stored or deleted, IndexChanged after the
// order changed; Edited when the table's data changed: a row stored with a change, a row
// deleted, or the rows replaced (RowsReplaced, an import). A row is stored with a change
// when it is new, or when a value differs from the row as it was when its editing began,
// through the cursor or on the table itself (a level of the keyboard written back).
#include <QObject>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>
#include <vector>

class TTable;

class TPrgDataSource : public QObject {
  Q_OBJECT
public:
  using Hook = std::function<void(TTable&)>;

  explicit TPrgDataSource(TTable& table, QObject* parent = nullptr);
  ~TPrgDataSource() override;

  TTable& Table() const { return table_; }
  // Runs after the type defaults of every new row, in the order added.
  void AddNewRecordHook(Hook hook) { newRecordHooks_.push_back(std::move(hook)); }

  bool Editing() const; // edit or insert
  void Edit();
  void Insert();
  // Stores the row when editing or inserting; the engine's refusal is raised and the row
  // stays as it is.
  void Post();
  // Drops the changes of the row being edited or inserted.
  void Cancel();
  void First();
  void Next();
  void Prior();
  void Last();
  // Deletes the current row (a row being inserted is dropped).
  void Delete();
  // Moves to the row at this place (from 1) in the current order.
  void GoTo(int recNo);
  int RecNo() const;
  int RecordCount() const;

  // "" is the primary index.
  void SetIndexName(const QString& name);
  // The first row, in the current order, whose leading fields of the index begin with the
  // values (case ignored for texts; a number must match whole). Stays when none does.
  bool LocatePrefix(const QStringList& fields, const QStringList& values);

  // For windows that changed the table behind the cursor's back (an import).
  void Reloaded();
  // For windows that replaced the table's rows (an import that stored its file).
  void RowsReplaced() { NoteEdit(); }
  // What a walk that raises leaves of its changes: those it made before it failed, or none
  // (a walk in one transaction, rolled back).
  enum class WalkFailure { KeepsChanges, RollsBack };
  // Runs a walk over the rows (Verify, Fill Blanks, Renumber) without the windows
  // following each row: the row being edited is posted first, and at the end (also when
  // the walk fails) the windows are told once (Reloaded), and Edited once when the walk
  // changed the data; a walk rolled back changed nothing.
  void Quietly(const std::function<void()>& walk, WalkFailure failure = WalkFailure::KeepsChanges);
  // For controls that set a field of the current row: the other windows show it.
  void FieldsChanged() { Q_EMIT FieldChanged(); }

Q_SIGNALS:
  void RecordChanged();
  void Posted();
  void IndexChanged();
  void FieldChanged();
  void Edited();

private:
  void NewRecord(TTable& table);
  void AfterPost();
  void NoteEdit();
  QVariantList Values() const;
  void Moved();

  TTable& table_;
  std::vector<Hook> newRecordHooks_;
  quint64 edits_ = 0; // the changes of the data so far
};
