/*
 * A cursor over one stored table. Its database is the one it holds while open, or else one set
 * explicitly and opened on demand, or else one the default session finds by name. Open reads the
 * stored structure, builds field objects and statements, registers with the file's shared
 * per-table state and with the database, and moves to the first row. Changing the database, the
 * name or the structure needs a closed table. Close undoes each registration and resets the
 * position, and the destructor closes.
 */
#include "platform/engine/TTable.h"

#include "platform/engine/CursorStatements.h"
#include "platform/engine/EDBEngineError.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TSession.h"
#include "platform/engine/TableSharedState.h"
#include "platform/sys/ScopeGuard.h"

TTable::TTable() = default;

TTable::TTable(QString databaseName, QString tableName)
    : databaseName_(std::move(databaseName)), tableName_(std::move(tableName)) {}

// Closing here keeps the shared cursor count and the database's registration from outliving the
// object.
TTable::~TTable() { Close(); }

QString TTable::Context() const { return QStringLiteral("Table: ") + TableNameOf(tableName_); }

void TTable::CheckActive() const {
  if (!Active()) throw EDBEngineError(EngineError::TableClosed, Context());
}

namespace {
void CheckClosed(const TTable& table, const char* what) {
  if (table.Active())
    throw EDBEngineError(EngineError::InvalidParameter,
                         QStringLiteral("Table: %1\n%2 of an open table").arg(TableNameOf(table.TableName()), QLatin1String(what)));
}
} // namespace

void TTable::SetDatabaseName(const QString& name) {
  CheckClosed(*this, "Changing the database");
  databaseName_ = name;
  // Setting a name drops an explicit database, so the name is used; SetDatabase keeps the name,
  // but Database checks the explicit one first.
  explicitDatabase_ = nullptr;
}

void TTable::SetDatabase(TDatabase* database) {
  CheckClosed(*this, "Changing the database");
  explicitDatabase_ = database;
}

void TTable::SetTableName(const QString& name) {
  CheckClosed(*this, "Changing the name");
  tableName_ = name;
}

// Resolution order: the database the open cursor holds, then the explicit one, then the session's
// lookup by name, which may open it.
TDatabase& TTable::Database() {
  if (database_) return *database_;
  if (explicitDatabase_) {
    explicitDatabase_->Open();
    return *explicitDatabase_;
  }
  return TSession::Default().Database(databaseName_);
}

void TTable::CreateTable() {
  CheckClosed(*this, "Creating");
  Database().CreateTable({TableNameOf(tableName_), fieldDefs_, indexDefs_});
}

void TTable::DeleteTable() {
  CheckClosed(*this, "Deleting");
  Database().DeleteTable(tableName_);
}

void TTable::EmptyTable() {
  // A pending edit or insert is dropped before its rows go. Afterwards an open cursor forgets its
  // current row and keyset and moves back to the first.
  if (Active()) Cancel();
  Database().EmptyTable(tableName_);
  if (!Active()) return;
  current_.reset();
  InvalidateKeyset();
  First();
}

bool TTable::Exists() { return Database().TableExists(tableName_); }

void TTable::AddIndex(const TIndexDef& index) {
  Database().AddIndex(tableName_, index);
  // The index list is read again so that an open cursor's structure shows the new index; its
  // fields, with their declared flags, stay as they were.
  if (Active()) def_.indexes = Database().ReadTableDef(def_.name)->indexes;
}

void TTable::Open() {
  if (Active()) return;
  TDatabase& db = Database();
  const std::optional<TTableDef> stored = db.ReadTableDef(tableName_);
  if (!stored) throw EDBEngineError(EngineError::TableMissing, Context());
  def_ = *stored;
  // The stored fields are combined with those declared on the table through WithDeclaredFlags.
  def_.fields = WithDeclaredFlags(def_.fields, fieldDefs_);
  ResolveIndex(indexName_);
  {
    // If any step below raises, First included, Close undoes whatever was set up. database_ is set
    // before Attach and shared_ before AddCursor, so Close only undoes registrations that were
    // made.
    const auto restore = OnScopeFailure([&] { Close(); });
    ReadFields();
    statements_ = std::make_unique<CursorStatements>(db.Connection(), def_);
    shared_ = TableSharedState::For(db.FilePath(), def_.name);
    shared_->AddCursor();
    database_ = &db;
    db.Attach(this);
    state_ = TDataSetState::Browse;
    First();
  }
}

void TTable::ReadFields() {
  fields_.clear();
  fieldsByName_.clear();
  // Cached lookups hold indexes into the old field list, so they are cleared with it.
  found_ = {};
  for (int i = 0; i < def_.fields.size(); ++i) {
    fields_.push_back(std::make_unique<TField>(*this, i));
    fieldsByName_.insert(def_.fields[i].name, i);
  }
  // One invalid value per field, ready for editing.
  buffer_ = QVariantList(def_.fields.size());
}

void TTable::Close() {
  if (shared_) {
    // This cursor's locks are released before its count leaves the shared state.
    shared_->UnlockAll(this);
    shared_->RemoveCursor();
    shared_.reset();
  }
  locks_.clear();
  readAhead_ = false;
  ahead_.Clear();
  statements_.reset();
  fields_.clear();
  fieldsByName_.clear();
  found_ = {};
  keyset_.Clear();
  keysetValid_ = false;
  if (database_) database_->Detach(this);
  database_ = nullptr;
  state_ = TDataSetState::Inactive;
  current_.reset();
  beforeInsert_.reset();
  buffer_.clear();
  editStart_.clear();
  range_.reset();
  // pos_ of -1 with bof and eof both true is the position of a closed cursor.
  pos_ = -1;
  bof_ = eof_ = true;
}

const TTableDef& TTable::Structure() const {
  CheckActive();
  return def_;
}

TField& TTable::Fields(int index) {
  CheckActive();
  if (index < 0 || index >= FieldCount())
    throw EDBEngineError(EngineError::FieldMissing, Context() + QStringLiteral("\nField number %1").arg(index));
  return *fields_[static_cast<size_t>(index)];
}

TField* TTable::FindField(const QString& name) {
  CheckActive();
  // Recent names are checked first, by exact text, before the hash and then the structure's own
  // FieldIndex.
  for (const FoundName& found : found_)
    if (found.index >= 0 && found.name == name) return fields_[static_cast<size_t>(found.index)].get();
  auto it = fieldsByName_.constFind(name);
  const int index = it != fieldsByName_.constEnd() ? it.value() : def_.FieldIndex(name);
  // A missing name is not cached, so each miss repeats the full lookup.
  if (index < 0) return nullptr;
  // Entries are written in a ring: once nextFound_ wraps to zero, the oldest cached name is
  // overwritten.
  found_[nextFound_] = {name, index};
  nextFound_ = (nextFound_ + 1) % found_.size();
  return fields_[static_cast<size_t>(index)].get();
}

TField& TTable::FieldByName(const QString& name) {
  if (TField* field = FindField(name)) return *field;
  throw EDBEngineError(EngineError::FieldMissing, Context() + QStringLiteral("\nField '%1' not found").arg(name));
}

void TTable::SetFieldBuffer(int index, QVariant value) {
  if (state_ != TDataSetState::Edit && state_ != TDataSetState::Insert)
    throw EDBEngineError(EngineError::NotEditing, Context() + QStringLiteral("\nField: ") + def_.fields[index].name);
  // Swapping moves the new value in without a copy; the old one leaves with the parameter.
  buffer_[index].swap(value);
}

void TTable::ClearBuffer() {
  // Only values that are set get cleared.
  for (QVariant& value : buffer_)
    if (value.isValid()) value.clear();
}

CursorStatements& TTable::Statements() {
  CheckActive();
  return *statements_;
}
