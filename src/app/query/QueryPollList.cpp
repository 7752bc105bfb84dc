/*
 * Reads the table of stored polls in the data alias's database for the query answers. Lines lists
 * one report class's polls for a machine, and CheckPoll vets a single poll id before it is
 * answered. Both reach the database through the session's default database on each call and treat
 * a missing table as no polls at all. Values go into the queries bound, and each query is closed
 * once its rows are read.
 */
#include "app/query/QueryPollList.h"

#include "app/query/QueryErrors.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"
#include "platform/sys/TDateTime.h"
#include "reports/engine/RptDateTimeText.h"
#include "store/settings/SettingsFile.h"

namespace QueryPollList {
QString DateTimeText(double days) { return RptDateTimeText::Shown(TDateTime(days).ToQDateTime()); }

namespace {
const QString kAllPolls = QStringLiteral("AllPolls");

TDatabase& Data() { return TSession::Default().Database(GetDataAlias()); }
} // namespace

QStringList Lines(const QString& reportClass, const QString& machineId) {
  QStringList lines;
  TDatabase& database = Data();
  // No poll was ever stored: none of this class either.
  if (!database.TableExists(kAllPolls)) return {QStringLiteral("0")};
  TQuery query(database);
  query.Exec(QStringLiteral("SELECT \"Poll Id\", \"Poll Date\", \"Poll Type\", \"Polled Area\" FROM \"AllPolls\" "
                            "WHERE \"EcrRptClass\" = ? AND \"Machine Id\" = ? ORDER BY \"Poll Id\""),
             {reportClass, machineId});
  while (query.Next()) {
    // "Poll Date" is stored as a day count, which DateTimeText turns into the shown text.
    lines << QString::number(query.Value(0).toLongLong()) << DateTimeText(query.Value(1).toDouble())
          << query.Value(2).toString() << query.Value(3).toString();
  }
  query.Close();
  // The count goes first and is the number of polls: each poll added four lines, so three polls
  // give 12 lines, then "3" in front, 13 lines in all.
  lines.prepend(QString::number(lines.size() / 4));
  return lines;
}

void CheckPoll(qint32 pollId, const QString& reportClass, const QString& kind, const QString& machineId) {
  TDatabase& database = Data();
  const QString id = QString::number(pollId);
  // Without the table no poll can be stored, so this gives the same refusal as an unknown id.
  if (!database.TableExists(kAllPolls)) throw EQueryRequest(QStringLiteral("Poll %1 is not stored").arg(id));
  TQuery query(database);
  query.Exec(QStringLiteral("SELECT \"EcrRptClass\", \"Report Name\", \"Machine Id\" FROM \"AllPolls\" "
                            "WHERE \"Poll Id\" = ?"),
             {pollId});
  // Only the first matching row is looked at.
  if (!query.Next()) throw EQueryRequest(QStringLiteral("Poll %1 is not stored").arg(id));
  const QString rowClass = query.Value(0).toString();
  const QString name = query.Value(1).toString();
  const QString owner = query.Value(2).toString();
  query.Close();
  // The machine is checked before the class, so a poll of another machine is refused for that even
  // when its class differs too; the machine compares in any letter case, the class exactly.
  if (owner.compare(machineId, Qt::CaseInsensitive) != 0)
    throw EQueryRequest(QStringLiteral("Poll %1 is not a poll of machine \"%2\"").arg(id, machineId));
  // The poll is named by its "Report Name", or by its raw class when that name is empty.
  if (rowClass != reportClass)
    throw EQueryRequest(
        QStringLiteral("Poll %1 is a %2 poll, not a %3 one").arg(id, name.isEmpty() ? rowClass : name, kind));
}
} // namespace QueryPollList
