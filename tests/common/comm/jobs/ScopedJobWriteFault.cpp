/*
 * Installs a temporary trigger on the data folder's database that rejects one kind of write to a
 * table with the database's full-disk message, then drops it when the scope ends. Both steps go
 * through a throwaway query on the data alias.
 */
#include "ScopedJobWriteFault.h"

#include "platform/engine/EngineConfig.h"
#include "platform/engine/TQuery.h"
#include "platform/sys/Exception.h"

namespace {
void ExecOnData(const QString& sql) { TQuery(QString::fromLatin1(EngineConfig::kDataAlias)).Exec(sql, {}); }

const char* WriteName(ScopedJobWriteFault::Write write) {
  switch (write) {
  case ScopedJobWriteFault::Write::Insert:
    return "INSERT";
  case ScopedJobWriteFault::Write::Update:
    return "UPDATE";
  case ScopedJobWriteFault::Write::Delete:
    return "DELETE";
  }
  return "";
}
} // namespace

// The trigger runs BEFORE the write, so RAISE(ABORT) ends the statement before any row changes.
// The trigger name is fixed, and the destructor drops it by that same name.
ScopedJobWriteFault::ScopedJobWriteFault(const QString& table, Write write) {
  ExecOnData(QStringLiteral("CREATE TEMP TRIGGER job_write_fault BEFORE %1 ON \"%2\" "
                            "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END")
                 .arg(QLatin1String(WriteName(write)), table));
}

ScopedJobWriteFault::~ScopedJobWriteFault() {
  try {
    ExecOnData(QStringLiteral("DROP TRIGGER IF EXISTS temp.job_write_fault"));
  } catch (const Exception&) {
    // The data folder's databases were closed already: the trigger went with them.
  }
}
