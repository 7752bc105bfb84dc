/*
 * Removes, at start, every consolidated poll a stopped program left in the data folder's AllPolls
 * table. The marked polls are first all read into a list, and only after that query is closed is
 * each one deleted, together with its rows in the report table of its class, inside one
 * transaction per poll, and logged as a warning. A class this program cannot make leaves its
 * report rows in place, and only the AllPolls row goes.
 */
#include "model/ConsolidatedPolls.h"

#include "model/tEcrFnct.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/SqlText.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"
#include "platform/sys/Exception.h"
#include "store/streaming/StreamRegistry.h"

#include <QList>

namespace {
TDatabase& PollsDatabase() { return TSession::Default().Database(QString::fromLatin1(EngineConfig::kDataAlias)); }

struct LeftPoll {
  qint32 pollId;
  QString rptClass;
};

// The report table of a class; empty for a class this program does not know.
QString ReportTableOf(const QString& rptClass) {
  // An unknown class name makes the lookup throw; the empty result tells RemoveLeftPoll to skip
  // the report table.
  try {
    return tEcrFnct::CreateByClass(ClassByName(rptClass), nullptr)->GetTableName();
  } catch (const Exception&) {
    return QString();
  }
}

void RemoveLeftPoll(TDatabase& db, const LeftPoll& poll) {
  const QString table = ReportTableOf(poll.rptClass);
  // Both deletes run in one transaction, so a poll's report rows and its AllPolls row go together
  // or not at all.
  db.RunInTransaction([&] {
    if (!table.isEmpty() && db.TableExists(table))
      TQuery(db).Exec(QStringLiteral("DELETE FROM %1 WHERE \"Poll Id\" = ?").arg(SqlText::Quote(table)), {poll.pollId});
    TQuery(db).Exec(QStringLiteral("DELETE FROM \"AllPolls\" WHERE \"Poll Id\" = ?"), {poll.pollId});
  });
  qWarning("Removed the consolidated poll %d (%s) that a consolidation left when the program stopped during it",
           poll.pollId, qUtf8Printable(poll.rptClass));
}
} // namespace

namespace ConsolidatedPolls {
int RemoveLeftOver() {
  TDatabase& db = PollsDatabase();
  // A data folder without AllPolls holds no consolidated poll, so nothing is removed.
  if (!db.TableExists(QStringLiteral("AllPolls"))) return 0;
  QList<LeftPoll> left;
  {
    // The query lives in its own block so that it is finished before the deletes run on the same
    // database.
    TQuery query(db);
    query.Exec(QStringLiteral("SELECT \"Poll Id\", \"EcrRptClass\" FROM \"AllPolls\" WHERE \"Misc Info 3\" = ?"), {kMark});
    while (query.Next()) left.append({qint32(query.Value(0).toLongLong()), query.Value(1).toString()});
  }
  for (const LeftPoll& poll : left) RemoveLeftPoll(db, poll);
  return int(left.size());
}
} // namespace ConsolidatedPolls
