#include "schedule/tSchedFile.h"

#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"
#include "schedule/tSchedule.h"
#include "store/odb/TOdbField.h"
#include "store/settings/SettingsFile.h"

// Not made blank by readers: a file is always opened over a database.
TB_DEFINE_ABSTRACT_CLASS(tSchedFile, TObjectFile)

namespace {
const QString KeyName = QStringLiteral("SchedId");
} // namespace

tSchedFile::tSchedFile(TObjectDatabase& database) : TObjectFile(database, tSchedule::StaticClass(), QStringLiteral("Sched")) {}

tSchedFile::~tSchedFile() {
  try {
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

bool tSchedFile::FindId(const QString& id) {
  if (IsEmpty()) return false;
  SetIndexName(KeyName);
  tSchedule key{TBlank{}};
  key.ScheduleId = id;
  SetCurrent(&key);
  return Find();
}

QStringList tSchedFile::Ids() {
  TQuery query(TSession::Default().Database(GetDataAlias()));
  query.Exec(QStringLiteral("SELECT \"%1\" FROM \"%2\" ORDER BY \"%1\"").arg(KeyName, TableName()), {});
  QStringList ids;
  while (query.Next()) ids << query.Value(0).toString();
  return ids;
}
