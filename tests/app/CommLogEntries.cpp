/*
 * Reads the LogEntry column of CommLog, ordered by ID, from the default session's database for the
 * data alias.
 */
#include "CommLogEntries.h"

#include "platform/engine/EngineConfig.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"

QStringList CommLogEntries() {
  QStringList entries;
  TDatabase& db = TSession::Default().Database(QString::fromLatin1(EngineConfig::kDataAlias));
  if (!db.TableExists(QStringLiteral("CommLog"))) return entries;
  TQuery query(db);
  query.Exec(QStringLiteral("SELECT \"LogEntry\" FROM \"CommLog\" ORDER BY \"ID\""), {});
  while (query.Next()) entries << query.Value(0).toString();
  return entries;
}
