/*
 * Wraps the one TTable that every window of a program shares, so each move and edit goes through
 * it and is announced by a signal. The constructor hooks the table's new-record, after-post and
 * after-delete callbacks, and the destructor clears them again. Stores are counted in edits_:
 * AfterPost compares the stored row with the values the table kept from before editing, and only a
 * new row or a differing value counts as an edit. Quietly blocks the signals while a walk runs and
 * sends one summary when it ends.
 */
#include "programming/framework/TPrgDataSource.h"

#include "platform/engine/TTable.h"
#include "platform/sys/ScopeGuard.h"
#include "programming/framework/PrgNewRecord.h"

#include <QSignalBlocker>

#include <QVariantList>

TPrgDataSource::TPrgDataSource(TTable& table, QObject* parent) : QObject(parent), table_(table) {
  table_.SetOnNewRecord([this](TTable& t) { NewRecord(t); });
  table_.SetAfterPost([this](TTable&) { AfterPost(); });
  // A delete always changes the data, so it counts as an edit with no comparison; RecordChanged
  // follows because another row is now current.
  table_.SetAfterDelete([this](TTable&) {
    NoteEdit();
    Q_EMIT Posted();
    Q_EMIT RecordChanged();
  });
}

TPrgDataSource::~TPrgDataSource() {
  // The table outlives the windows: its handlers must not call a freed source.
  table_.SetOnNewRecord({});
  table_.SetAfterPost({});
  table_.SetAfterDelete({});
}

namespace {
// Two values of a field as the same value, whatever types the engine and a control gave them.
bool SameValue(const QVariant& a, const QVariant& b) {
  // Null equals only null; other values match directly or through their text, so a stored 5 and a
  // typed "5" count as the same.
  if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
  return a == b || a.toString() == b.toString();
}
} // namespace

QVariantList TPrgDataSource::Values() const {
  QVariantList values;
  for (int i = 0; i < table_.FieldCount(); ++i) values << table_.Fields(i).Value();
  return values;
}

void TPrgDataSource::AfterPost() {
  const std::optional<QVariantList>& before = table_.PostedFrom();
  bool changed = !before; // a new row
  if (!changed) {
    const QVariantList now = Values();
    // Stops at the first differing field; a field past the end of the old values reads as an
    // invalid QVariant, which is null, so only a non-null value there counts as a change.
    for (qsizetype i = 0; i < now.size() && !changed; ++i) changed = !SameValue(now[i], before->value(i));
  }
  if (changed) NoteEdit();
  Q_EMIT Posted();
}

void TPrgDataSource::NoteEdit() {
  ++edits_;
  Q_EMIT Edited();
}

void TPrgDataSource::Quietly(const std::function<void()>& walk, WalkFailure failure) {
  // Posting first counts and announces the edited row's own change before the signals are blocked,
  // so the walk starts from a stored row.
  Post();
  const quint64 before = edits_;
  // Runs on every exit: Edited is sent once here because the blocker swallowed those emitted
  // during the walk, and Reloaded makes every window read the rows again.
  const auto tell = OnScopeExit([this, before] {
    if (edits_ != before) Q_EMIT Edited();
    Reloaded();
  });
  // The rows it posted went back with its transaction.
  const auto undone = OnScopeFailure([this, before, failure] {
    // Declared after the exit handler, so it runs first: with RollsBack the count goes back to its
    // value before the walk and the exit handler sends no Edited.
    if (failure == WalkFailure::RollsBack) edits_ = before;
  });
  // Declared last so it is destroyed first: the signals are unblocked before the exit handlers
  // emit Edited and Reloaded.
  const QSignalBlocker quiet(this);
  walk();
}

void TPrgDataSource::NewRecord(TTable& table) {
  SetNewRecordDefaults(table);
  for (const Hook& hook : newRecordHooks_) hook(table);
}

bool TPrgDataSource::Editing() const {
  return table_.State() == TDataSetState::Edit || table_.State() == TDataSetState::Insert;
}

void TPrgDataSource::Edit() {
  const bool wasInsert = table_.State() == TDataSetState::Insert;
  table_.Edit();
  // Edit on an empty table switches to insert; only that switch changes the current row, so only
  // then is RecordChanged sent.
  if (!wasInsert && table_.State() == TDataSetState::Insert) Q_EMIT RecordChanged();
}

void TPrgDataSource::Insert() {
  table_.Insert();
  Q_EMIT RecordChanged();
}

void TPrgDataSource::Post() {
  if (Editing()) table_.Post();
}

void TPrgDataSource::Cancel() {
  if (!Editing()) return;
  table_.Cancel();
  Q_EMIT RecordChanged();
}

void TPrgDataSource::Moved() { Q_EMIT RecordChanged(); }

void TPrgDataSource::First() {
  table_.First();
  Moved();
}

void TPrgDataSource::Next() {
  table_.Next();
  Moved();
}

void TPrgDataSource::Prior() {
  table_.Prior();
  Moved();
}

void TPrgDataSource::Last() {
  table_.Last();
  Moved();
}

void TPrgDataSource::Delete() {
  // A row not yet stored has nothing to delete: it is dropped, and Cancel sends RecordChanged.
  if (table_.State() == TDataSetState::Insert) return Cancel();
  table_.Delete();
}

void TPrgDataSource::GoTo(int recNo) {
  // On the same row while editing, SetRecNo is still called so that the move posts the row.
  if (recNo == table_.RecNo() && !Editing()) return;
  table_.SetRecNo(recNo);
  Moved();
}

int TPrgDataSource::RecNo() const { return table_.RecNo(); }
int TPrgDataSource::RecordCount() const { return table_.RecordCount(); }

void TPrgDataSource::SetIndexName(const QString& name) {
  table_.SetIndexName(name);
  Q_EMIT IndexChanged();
  Moved();
}

namespace {
bool IsText(TFieldType type) { return type == TFieldType::Alpha || type == TFieldType::Memo; }
} // namespace

bool TPrgDataSource::LocatePrefix(const QStringList& fields, const QStringList& values) {
  const qsizetype count = std::min(fields.size(), values.size());
  if (count == 0) return false;
  QStringList used;
  QVariantList keys;
  for (qsizetype i = 0; i < count; ++i) {
    const TField& field = table_.FieldByName(fields[i]);
    if (IsText(field.DataType())) {
      keys << values[i];
    } else {
      bool ok = false;
      const double number = values[i].trimmed().toDouble(&ok);
      if (!ok) return false; // a text cannot begin a number's key
      keys << number;
    }
    used << fields[i];
  }
  const bool found = table_.Locate(used, keys, TLocateOptions{true, true});
  // Windows are told even when no row matched and the cursor stayed.
  Moved();
  return found;
}

void TPrgDataSource::Reloaded() {
  // Posted makes the grid read its rows again; RecordChanged makes the forms show the current
  // row's values.
  Q_EMIT Posted();
  Q_EMIT RecordChanged();
}
