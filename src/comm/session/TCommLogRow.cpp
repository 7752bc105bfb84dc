#include "comm/session/TCommLogRow.h"

#include "model/CommLogDuration.h"
#include "model/CommLogEntry.h"
#include "model/CommLogTable.h"
#include "model/tMachine.h"
#include "platform/engine/SqlText.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"
#include "reports/engine/RptDateTimeText.h"
#include "store/settings/SettingsFile.h"

#include <QStringList>
#include <tuple>
#include <vector>

// The row's writes do not wait for the disk: a row a power failure took is a log line
// lost, and the session's own data is flushed by commits of its own. They are never
// applied out of order, so what a later write of the session ends (a pending clear whose
// line the row holds) is never gone while the row is not written.
namespace {
using CommLogTable::TValues;

QString Table() { return SqlText::Quote(QString::fromLatin1(CommLogTable::kName)); }

// The start time the row keeps, as a day number; none when the row is gone.
std::optional<double> KeptStart(TDatabase& db, qint64 id) {
  TQuery query(db);
  query.Exec(QStringLiteral("SELECT \"StartTime\" FROM %1 WHERE \"ID\" = ?").arg(Table()), {id});
  if (!query.Next()) return std::nullopt;
  const double start = query.Value(0).toDouble();
  query.Close();
  return start;
}

// What the end of a session writes into its row.
TValues EndValues(TDateTime start, TDateTime end, const QString& entry, tMpMessage message) {
  return {{"EndTime", end.Days()},
          {"Duration", CommLogDuration(start, end)},
          {"LogEntry", entry},
          {"Result", MsgResultText(message)}};
}

TValues StartValues(TDateTime start, qint32 store, qint32 machineNumber, const QString& machineId,
                    const QString& commType) {
  return {{"StartTime", start.Days()}, {"StoreNumber", store}, {"MachineNumber", machineNumber},
          {"MachineID", machineId},    {"CommType", commType}};
}
} // namespace

CommLogTable::TValues TCommLogRow::Whole(const CommLogTable::TValues& more) const {
  CommLogTable::TValues whole = StartValues(startTime_, storeNumber_, machineNumber_, machineId_, commType_);
  whole.insert(whole.end(), more.begin(), more.end());
  return whole;
}

void TCommLogRow::Start(const tMachine& machine, int commType) {
  startTime_ = TDateTime::Now();
  commType_ = CommTypeText(commType);
  storeNumber_ = machine.StoreNumber;
  machineNumber_ = machine.MachineNumber;
  machineId_ = machine.MachineId;
  TDatabase& db = CommLogTable::Checked();
  TDatabase::Unflushed unflushed(db);
  id_ = CommLogTable::Insert(db, Whole({}));
}

// A row deleted meanwhile, or one never started (its table could not be written then), is
// written again whole.
void TCommLogRow::Progress(const QStringList& progressLines) {
  TDatabase& db = CommLogTable::Checked();
  TDatabase::Unflushed unflushed(db);
  const CommLogTable::TValues entry{{"LogEntry", CommLogEntry::Text(progressLines)}};
  if (!id_ || !CommLogTable::Update(db, *id_, entry)) id_ = CommLogTable::Insert(db, Whole(entry));
}

void TCommLogRow::End(tMpMessage message, const QStringList& progressLines) {
  TDatabase& db = CommLogTable::Checked();
  TDatabase::Unflushed unflushed(db);
  const std::optional<double> kept = id_ ? KeptStart(db, *id_) : std::nullopt;
  // Both times as the table keeps them, so the duration agrees with what the row shows.
  const QVariantList times = CommLogTable::Stored(db, {{"StartTime", startTime_.Days()}, {"EndTime", TDateTime::Now().Days()}});
  const TDateTime start(kept ? *kept : times[0].toDouble());
  const TDateTime end(times[1].toDouble());
  const CommLogTable::TValues ending = EndValues(start, end, CommLogEntry::Text(progressLines), message);
  if (!kept) {
    id_ = CommLogTable::Insert(db, Whole(ending));
    return;
  }
  CommLogTable::Update(db, *id_, ending);
}

// What the session said before the program stopped stays, with the line after it.
void TCommLogRow::EndLeftRows() {
  TDatabase& data = TSession::Default().Database(GetDataAlias());
  if (!data.TableExists(QString::fromLatin1(CommLogTable::kName))) return;
  TDatabase& db = CommLogTable::Checked();
  std::vector<std::tuple<qint64, double, QString>> left;
  {
    TQuery query(db);
    query.Exec(QStringLiteral("SELECT \"ID\", \"StartTime\", \"LogEntry\" FROM %1 WHERE \"EndTime\" IS NULL").arg(Table()), {});
    while (query.Next()) left.emplace_back(query.Value(0).toLongLong(), query.Value(1).toDouble(), query.Value(2).toString());
  }
  if (left.empty()) return;
  const TDateTime end(CommLogTable::Stored(db, {{"EndTime", TDateTime::Now().Days()}})[0].toDouble());
  const QString line = RptDateTimeText::ShownTime(end.Time()) +
                       QStringLiteral(" The program stopped while this session ran");
  db.RunInTransaction([&] {
    for (const auto& [id, start, entry] : left)
      CommLogTable::Update(db, id, EndValues(TDateTime(start), end, CommLogEntry::Text(CommLogEntry::Lines(entry) << line), MpmFailed));
  });
}
