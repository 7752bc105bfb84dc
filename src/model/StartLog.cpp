/*
 * Writes start lines to the communication log. Keep looks up the data alias's database and runs
 * Add in a transaction of its own, while a caller that already holds a transaction calls Add
 * directly. Add makes sure the log's table exists, then inserts one row whose start and end are
 * the same moment. OfPoll builds a line from a poll's AllPolls row, and WithListedNumbers swaps in
 * the machine list's store and machine numbers when that list is open.
 */
#include "model/StartLog.h"

#include "model/CommLogDuration.h"
#include "model/CommLogEntry.h"
#include "model/CommLogTable.h"
#include "model/MachineList.h"
#include "model/tMachine.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"
#include "platform/sys/Exception.h"
#include "platform/sys/TDateTime.h"
#include "reports/engine/RptDateTimeText.h"

#include <memory>

namespace {
// The row of a start is of the kind of the program's start, and done.
const QString kStartKind = QStringLiteral("Initializing");
const QString kStartResult = QStringLiteral("Done");
} // namespace

namespace StartLog {
void Add(TDatabase& db, const TLine& line) {
  CommLogTable::Check(db);
  // Both times as the table keeps them: the row lasts no time.
  const QVariantList now = CommLogTable::Stored(db, {{"StartTime", TDateTime::Now().Days()}});
  // StartTime, EndTime, the zero Duration and the time shown in the entry's text all come from
  // this one value, so they always agree.
  const TDateTime at(now[0].toDouble());
  CommLogTable::Insert(db, {{"StartTime", at.Days()},
                            {"EndTime", at.Days()},
                            {"Duration", CommLogDuration(at, at)},
                            {"CommType", kStartKind},
                            {"Result", kStartResult},
                            {"StoreNumber", line.storeNumber},
                            {"MachineNumber", line.machineNumber},
                            {"MachineID", line.machineId},
                            {"LogEntry", CommLogEntry::Text({RptDateTimeText::ShownTime(at.Time()) + QLatin1Char(' ') + line.text})}});
}

void Keep(const TLine& line) {
  // The machine list is read here, before the transaction starts, not inside it.
  const TLine listed = WithListedNumbers(line);
  TDatabase& db = TSession::Default().Database(QString::fromLatin1(EngineConfig::kDataAlias));
  db.RunInTransaction([&] { Add(db, listed); });
}

TLine OfPoll(TDatabase& db, qint32 pollId, const QString& text) {
  TLine line{text, {}, 0, 0};
  // Without an AllPolls table no query runs, and the line keeps only its text, with no machine id
  // and zero numbers.
  if (!db.TableExists(QStringLiteral("AllPolls"))) return line;
  TQuery query(db);
  query.Exec(QStringLiteral("SELECT \"Machine Id\", \"Store Number\", \"Machine Number\" FROM \"AllPolls\" WHERE \"Poll Id\" = ?"),
             {pollId});
  // A poll id that matches no row leaves the id empty, so WithListedNumbers hands the line back
  // unchanged.
  if (query.Next()) {
    line.machineId = query.Value(0).toString();
    line.storeNumber = qint32(query.Value(1).toLongLong());
    line.machineNumber = qint32(query.Value(2).toLongLong());
  }
  return WithListedNumbers(line);
}

TLine WithListedNumbers(TLine line) {
  if (line.machineId.isEmpty() || !MachineFileOpen()) return line;
  try {
    if (const std::shared_ptr<const tMachine> machine = ReadMachine(line.machineId)) {
      line.storeNumber = machine->StoreNumber;
      line.machineNumber = machine->MachineNumber;
    }
  } catch (const Exception& e) {
    qWarning("The numbers of machine %s could not be read for the communication log: %s", qUtf8Printable(line.machineId),
             qUtf8Printable(e.Message()));
  }
  return line;
}
} // namespace StartLog
