/*
 * Implements the object file's life cycle, its cursor reads and its hooks. The constructor
 * registers the file with the database. Key fields and indexes are defined lazily, the first time
 * they are needed. Open and Close go through the driver, and a non-zero handle_ marks the file as
 * open. Each move ends in ReadIfFound, which calls ReadCurrent; ReadCurrent passes the record's
 * bytes to ObjectOf, which shows them to DoReadStream, rebuilds the object and checks its class.
 * Every Do* hook fires the handler stored for its event.
 */
#include "store/odb/TObjectFile.h"

#include "platform/sys/ScopeGuard.h"
#include "store/containers/ContainerErrors.h"
#include "store/odb/OdbErrors.h"
#include "store/odb/TObjectDatabase.h"
#include "store/odb/TObjectFileUnread.h"
#include "store/streaming/TObjectStream.h"
#include "store/odb/TOdbBookmark.h"
#include "store/odb/TOdbDriver.h"
#include "store/odb/TOdbField.h"
#include "store/odb/TOdbIndex.h"
#include "store/containers/TUnorderedList.h"

TB_DEFINE_ABSTRACT_CLASS(TObjectFile, TObject)

TObjectFile::TObjectFile(TObjectDatabase& database, const TClass& elementClass, const QString& tableName)
    : database_(&database), tableName_(tableName), elementClass_(elementClass),
      keyFields_(std::make_unique<TUnorderedList>(TOdbField::StaticClass(), CompareOdbField)),
      indexes_(std::make_unique<TUnorderedList>(TOdbIndex::StaticClass(), CompareOdbIndex)) {
  // Paired with RemoveFile in the destructor, which is skipped when database_ is null.
  database_->AddFile(this);
}

TObjectFile::~TObjectFile() {
  try {
    // Close reaches Driver(), which raises while the database is closed, so the exception is
    // caught here and cannot leave the destructor.
    Close();
  } catch (...) {
    // The database closes what is left of the table when it closes.
  }
  if (database_) database_->RemoveFile(this);
}

TObjectDatabase& TObjectFile::Database() const {
  if (!database_) OdbError<EOdbDatabaseNotOpened>();
  return *database_;
}

TOdbDriver& TObjectFile::DriverUnchecked() const { return Database().Driver(); }

TOdbDriver& TObjectFile::Driver() const {
  // A null database and a closed driver both raise; DriverUnchecked checks only the pointer,
  // through Database().
  if (!database_ || !database_->Driver().Opened()) OdbError<EOdbDatabaseNotOpened>();
  return database_->Driver();
}

void TObjectFile::GetKeyFields(TObject&) {}

void TObjectFile::EnsureDefined() {
  // defining_ stops re-entry: DefineFields calls AddField, which calls EnsureDefined again and
  // would otherwise recurse.
  if (defined_ || defining_) return;
  defining_ = true;
  {
    // If a definition throws, the half-filled lists are emptied and defining_ is reset, so the
    // next call defines everything afresh.
    const auto restore = OnScopeFailure([&] {
      defining_ = false;
      keyFields_->Clear();
      indexes_->Clear();
    });
    DefineFields();
    DefineIndexes();
  }
  defining_ = false;
  defined_ = true;
}

TUnorderedList& TObjectFile::KeyFields() {
  EnsureDefined();
  return *keyFields_;
}

TUnorderedList& TObjectFile::Indexes() {
  EnsureDefined();
  return *indexes_;
}

void TObjectFile::AddField(const QString& name, TOdbFieldType type, int size) {
  EnsureDefined();
  // The unchecked driver lets fields be defined before the database is opened.
  if (!DriverUnchecked().FieldTypes().Contains(type)) OdbError<EOdbFieldTypeNotSupported>();
  auto field = std::make_unique<TOdbField>(name, type, size);
  keyFields_->Append(field.get());
  // The field is released only after Append succeeds, so it is freed if Append throws.
  field.release();
}

void TObjectFile::AddIndex(const QString& name, TOdbIndexOptions options, const QStringList& fieldNames) {
  EnsureDefined();
  auto index = std::make_unique<TOdbIndex>(name, options, fieldNames);
  indexes_->Append(index.get());
  index.release();
}

TOdbField& TObjectFile::FieldByName(const QString& name) { return FindOdbField(name, KeyFields()); }

void TObjectFile::CreateFile() { Driver().CreateFile(tableName_, *this); }

void TObjectFile::Open() {
  if (IsOpen()) return;
  TOdbDriver& driver = Driver();
  // The definitions must exist before OpenFile, which receives the file itself.
  EnsureDefined();
  DoBeforeOpen();
  handle_ = driver.OpenFile(tableName_, *this);
  DoAfterOpen();
  // Selects the first defined index. With no indexes, the driver's own order stays.
  if (!indexes_->IsEmpty()) SetIndexName(OdbIndexesOf(*indexes_).first()->Name());
  First();
}

void TObjectFile::Close() {
  if (!IsOpen()) return;
  TOdbDriver& driver = Driver();
  DoBeforeClose();
  driver.CloseFile(handle_);
  // Zero marks the file as closed for IsOpen. The current object is kept.
  handle_ = 0;
  DoAfterClose();
}

// The record at the cursor becomes the current object. Whatever happens, the object that
// was current before is gone: it belongs to another record, and keeping it would let an
// Update write it over this one.
void TObjectFile::ReadCurrent() {
  DropCurrent();
  auto bytes = std::make_unique<TMemoryStream>();
  Driver().ReadObjectData(handle_, *bytes);
  std::unique_ptr<TObject> obj = ObjectOf(std::move(bytes));
  // The key fields take the record's values, so a following Update or Locate uses this record's
  // keys.
  SetKeyFields(*obj);
  // Assigned last: if any step throws, the file is left with no current object.
  current_ = std::move(obj);
}

std::unique_ptr<TObject> TObjectFile::ObjectOf(const QByteArray& stored) {
  return ObjectOf(std::make_unique<TMemoryStream>(stored));
}

std::unique_ptr<TObject> TObjectFile::ObjectOf(std::unique_ptr<TMemoryStream> bytes) {
  // Rewound before the hook and again after it, because the hook may read or write and move the
  // position.
  bytes->SetPosition(0);
  DoReadStream(*bytes);
  bytes->SetPosition(0);
  TObjectStream objects(std::move(bytes));
  std::unique_ptr<TObject> obj = objects.ReadObject();
  // An empty stream, or an object outside elementClass_, raises EInvalidObjectType.
  if (!obj || !obj->InheritsFrom(elementClass_)) throw EInvalidObjectType();
  return obj;
}

bool TObjectFile::ReadIfFound(bool found) {
  if (found) ReadCurrent();
  return found;
}

bool TObjectFile::First() { return ReadIfFound(Driver().First(handle_)); }
bool TObjectFile::Last() { return ReadIfFound(Driver().Last(handle_)); }
bool TObjectFile::Next() { return ReadIfFound(Driver().Next(handle_)); }

bool TObjectFile::Find() { return ReadIfFound(Locate()); }

bool TObjectFile::Locate() {
  if (!HasCurrent()) return false;
  // When the object is held as its stream form, the keys come from that form and the object is not
  // rebuilt.
  SetCurrentKeys();
  const TOdbIndex& index = CurrentIndex();
  return Driver().FindKey(handle_, KeyFields(), index);
}

QString TObjectFile::GetIndexName() { return Driver().GetIndexName(handle_); }

void TObjectFile::SetIndexName(const QString& name) {
  // The comparison is case-sensitive, so "byname" against a selected "ByName" still reaches the
  // driver.
  if (name != GetIndexName()) Driver().SetIndexName(handle_, name);
}

TOdbIndex& TObjectFile::CurrentIndex() {
  const QString name = GetIndexName();
  // Matching ignores case: a selected "BYNAME" finds the index defined as "ByName".
  for (TOdbIndex* index : OdbIndexesOf(Indexes()))
    if (index->Name().compare(name, Qt::CaseInsensitive) == 0) return *index;
  // No defined index matched, so this raises EOdbIndexDoesNotExist with the name.
  OdbError<EOdbIndexDoesNotExist>(name);
}

qint32 TObjectFile::RecordCount() { return Driver().RecordCount(handle_); }

bool TObjectFile::IsEmpty() { return Driver().IsEmpty(handle_); }

std::unique_ptr<TOdbBookmark> TObjectFile::GetBookmark() {
  TOdbDriver& driver = Driver();
  QString indexName = GetIndexName();
  // The bookmark also records the index name, so ReturnTo can select that index before going back
  // to the mark.
  return std::make_unique<TOdbBookmark>(*this, std::move(indexName), driver.GetBookmark(handle_));
}

void TObjectFile::SetEvent(Event event, TNotifyEvent handler) { events_[size_t(event)] = std::move(handler); }

void TObjectFile::Fire(Event event) {
  // An event with no handler (an empty std::function) is skipped.
  if (const TNotifyEvent& handler = events_[size_t(event)]) handler(*this);
}

// Each hook only fires its event. An override replaces the firing unless it calls the base
// version.
void TObjectFile::DoBeforeInsert() { Fire(Event::BeforeInsert); }
void TObjectFile::DoAfterInsert() { Fire(Event::AfterInsert); }
void TObjectFile::DoBeforeUpdate() { Fire(Event::BeforeUpdate); }
void TObjectFile::DoAfterUpdate() { Fire(Event::AfterUpdate); }
void TObjectFile::DoBeforeDelete() { Fire(Event::BeforeDelete); }
void TObjectFile::DoAfterDelete() { Fire(Event::AfterDelete); }
void TObjectFile::DoWriteStream(TMemoryStream&) { Fire(Event::WriteStream); }
void TObjectFile::DoReadStream(TMemoryStream&) { Fire(Event::ReadStream); }
void TObjectFile::DoBeforeOpen() { Fire(Event::BeforeOpen); }
void TObjectFile::DoAfterOpen() { Fire(Event::AfterOpen); }
void TObjectFile::DoBeforeClose() { Fire(Event::BeforeClose); }
void TObjectFile::DoAfterClose() { Fire(Event::AfterClose); }
