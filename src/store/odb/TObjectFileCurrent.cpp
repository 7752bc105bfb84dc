// TObjectFile: the current object, kept as given or as its stream form.
#include "store/odb/TObjectFile.h"

#include "platform/sys/ScopeGuard.h"
#include "store/containers/ContainerErrors.h"
#include "store/containers/TUnorderedList.h"
#include "store/odb/OdbErrors.h"
#include "store/odb/TObjectFileUnread.h"
#include "store/streaming/TObjectStream.h"

namespace {
std::vector<std::unique_ptr<TOdbField>> CopyFields(const TUnorderedList& fields) {
  std::vector<std::unique_ptr<TOdbField>> copies;
  for (const TOdbField* field : OdbFieldsOf(fields)) {
    copies.push_back(std::make_unique<TOdbField>(TBlank{}));
    *copies.back() = *field;
  }
  return copies;
}

void AssignFields(const TUnorderedList& fields, const std::vector<std::unique_ptr<TOdbField>>& values) {
  const QList<TOdbField*> targets = OdbFieldsOf(fields);
  for (qsizetype i = 0; i < targets.size() && size_t(i) < values.size(); ++i) *targets[i] = *values[size_t(i)];
}
} // namespace

void TObjectFile::DropCurrent() {
  current_.reset();
  unread_.reset();
}

void TObjectFile::Rebuild() const {
  if (!unread_) return;
  auto bytes = std::make_unique<TMemoryStream>();
  bytes->Write(unread_->bytes.constData(), unread_->bytes.size());
  bytes->SetPosition(0);
  TObjectStream objects(std::move(bytes));
  current_ = objects.ReadObject();
  unread_.reset();
}

TObject& TObjectFile::GetCurrent() const {
  Rebuild();
  if (!current_) OdbError<EOdbObjectFileNotPositioned>();
  return *current_;
}

std::unique_ptr<TObject> TObjectFile::TakeCurrent() {
  GetCurrent();
  return std::move(current_);
}

// The object is written once, here: an Insert or Update that follows stores these bytes,
// and only a caller that asks for the object has it read back. The key fields keep their
// values meanwhile (a key check compares the stored record's keys with the new ones).
void TObjectFile::SetCurrent(const TObject* obj) {
  if (obj && !obj->InheritsFrom(elementClass_)) throw EInvalidObjectType();
  if (!obj) return DropCurrent();
  auto unread = std::make_unique<Unread>();
  {
    TObjectStream objects;
    objects.WriteObject(obj);
    unread->bytes = objects.Stream().Bytes();
  }
  const std::vector<std::unique_ptr<TOdbField>> kept = CopyFields(KeyFields());
  {
    const auto restore = OnScopeExit([&] { AssignFields(*keyFields_, kept); });
    SetKeyFields(*obj);
    unread->keys = CopyFields(*keyFields_);
  }
  current_.reset();
  unread_ = std::move(unread);
}

void TObjectFile::SetCurrentKeys() {
  if (unread_) return AssignFields(*keyFields_, unread_->keys);
  SetKeyFields(GetCurrent());
}

std::unique_ptr<TObjectStream> TObjectFile::WriteCurrent() {
  auto objects = std::make_unique<TObjectStream>();
  if (unread_)
    objects->Stream().Write(unread_->bytes.constData(), unread_->bytes.size());
  else
    objects->WriteObject(&GetCurrent());
  objects->Rewind();
  DoWriteStream(objects->Stream());
  objects->Rewind();
  return objects;
}
