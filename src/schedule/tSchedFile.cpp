/*
 * Maps schedules onto the "Sched" object file. The key hooks copy ScheduleId to and from the
 * SchedId field. A lookup puts a blank schedule holding only the id as the current object under
 * the SchedId index, then calls Find or Locate.
 */
#include "schedule/tSchedFile.h"

#include "schedule/tSchedule.h"
#include "store/odb/ObjectFileRecords.h"
#include "store/odb/TOdbField.h"

// Not made blank by readers: a file is always opened over a database.
TB_DEFINE_ABSTRACT_CLASS(tSchedFile, TObjectFile)

namespace {
// Both the key field and its index use this name.
const QString KeyName = QStringLiteral("SchedId");
} // namespace

tSchedFile::tSchedFile(TObjectDatabase& database) : TObjectFile(database, tSchedule::StaticClass(), QStringLiteral("Sched")) {}

tSchedFile::~tSchedFile() {
  try {
    // A destructor must not throw, so any error from Close is dropped.
    Close();
  } catch (...) {
  }
}

void tSchedFile::SetKeyFields(const TObject& obj) {
  FieldByName(KeyName).SetAsString(static_cast<const tSchedule&>(obj).ScheduleId);
}

void tSchedFile::GetKeyFields(TObject& obj) { static_cast<tSchedule&>(obj).ScheduleId = FieldByName(KeyName).GetAsString(); }

// 32 characters and the length byte.
void tSchedFile::DefineFields() { AddField(KeyName, TOdbFieldType::String, tSchedule::MaxIdLength + 1); }

void tSchedFile::DefineIndexes() {
  AddIndex(KeyName, TOdbIndexOption::Primary | TOdbIndexOption::Unique, {KeyName});
}

bool tSchedFile::KeyOf(const QString& id) {
  if (IsEmpty()) return false;
  // The index is chosen before the key object is set, so the search runs on SchedId.
  SetIndexName(KeyName);
  tSchedule key{TBlank{}};
  key.ScheduleId = id;
  SetCurrent(&key);
  return true;
}

// On an empty file, KeyOf returns false and Find is not called.
bool tSchedFile::FindId(const QString& id) { return KeyOf(id) && Find(); }

bool tSchedFile::LocateId(const QString& id) { return KeyOf(id) && Locate(); }

QStringList tSchedFile::Ids() { return ObjectFileKeys(*this, KeyName); }

QList<TStoredRecord> tSchedFile::Records() { return ObjectFileRecords(*this, KeyName); }
