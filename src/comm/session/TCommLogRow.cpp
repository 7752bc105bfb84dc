#include "comm/session/TCommLogRow.h"

#include "model/CommLogDuration.h"
#include "model/CommLogEndFile.h"
#include "model/CommLogEntry.h"
#include "model/CommLogTable.h"
#include "model/tMachine.h"
#include "platform/engine/SqlText.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"
#include "platform/sys/Exception.h"
#include "platform/sys/OwnFile.h"
#include "reports/engine/RptDateTimeText.h"
#include "store/settings/SettingsFile.h"

#include <QStringList>
#include <exception>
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
TValues EndValues(TDateTime start, TDateTime end, const QString& entry, const QString& result) {
  return {{"EndTime", end.Days()}, {"Duration", CommLogDuration(start, end)}, {"LogEntry", entry}, {"Result", result}};
}

TValues StartValues(TDateTime start, qint32 store, qint32 machineNumber, const QString& machineId,
                    const QString& commType) {
  return {{"StartTime", start.Days()}, {"StoreNumber", store}, {"MachineNumber", machineNumber},
          {"MachineID", machineId},    {"CommType", commType}};
}

// The time as the table keeps an end.
TDateTime StoredEnd(TDatabase& db, double days) {
  return TDateTime(CommLogTable::Stored(db, {{"EndTime", days}})[0].toDouble());
}

QString Said(TDateTime at, const QString& text) { return RptDateTimeText::ShownTime(at.Time()) + QLatin1Char(' ') + text; }

struct LeftRow {
  qint64 id;
  double start;
  QString entry;
};

// How a row the last run left without an end ends: as its session ended, where that was
// kept aside; as the job queue ends the job of a stopped program otherwise.
TValues LeftRowEnd(TDatabase& db, const LeftRow& row, TDateTime now) {
  const CommLogEndFile::TLeft kept = CommLogEndFile::Read(db.Folder(), row.id);
  QStringList lines = CommLogEntry::Lines(row.entry);
  if (kept.state == CommLogEndFile::TState::Ended) {
    const TDateTime end = StoredEnd(db, kept.end.endTime);
    const QString unrecorded = QStringLiteral("The end of this session could not be recorded");
    lines << Said(end, kept.end.reason.isEmpty() ? unrecorded : unrecorded + QStringLiteral(": ") + kept.end.reason);
    return EndValues(TDateTime(row.start), end, CommLogEntry::Text(lines), kept.end.result);
  }
  lines << Said(now, kept.state == CommLogEndFile::TState::Open
                         ? QStringLiteral("The program stopped while this session ran")
                         : QStringLiteral("The program stopped while this session ran, or its end could not be recorded"));
  return EndValues(TDateTime(row.start), now, CommLogEntry::Text(lines), MsgResultText(MpmFailed));
}
} // namespace

TCommLogRow::TCommLogRow() = default;
TCommLogRow::~TCommLogRow() = default;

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
  Inserted(db, CommLogTable::Insert(db, Whole({})));
}

// A row without its end file is left to the next start's words for either way it was
// left; the session goes on.
void TCommLogRow::Inserted(TDatabase& db, qint64 id) {
  RemoveEndFile();
  id_ = id;
  QString why;
  endFile_ = CommLogEndFile::Make(db.Folder(), id, &why);
  if (endFile_) return;
  qWarning("No room could be kept beside the communication log for the end of its row %lld: %s", id, qUtf8Printable(why));
}

// A row deleted meanwhile, or one never started (its table could not be written then), is
// written again whole.
void TCommLogRow::Progress(const QStringList& progressLines) {
  TDatabase& db = CommLogTable::Checked();
  const CommLogTable::TValues entry{{"LogEntry", CommLogEntry::Text(progressLines)}};
  TDatabase::Unflushed unflushed(db);
  if (id_ && CommLogTable::Update(db, *id_, entry)) return;
  Inserted(db, CommLogTable::Insert(db, Whole(entry)));
}

void TCommLogRow::End(tMpMessage message, const QStringList& progressLines) {
  const TDateTime now = TDateTime::Now();
  try {
    TDatabase& db = CommLogTable::Checked();
    TDatabase::Unflushed unflushed(db);
    WriteEnd(db, now, message, progressLines);
  } catch (const std::exception& e) {
    KeepEndAside(now, message, ExceptionMessage(e));
    throw;
  }
  RemoveEndFile();
}

void TCommLogRow::RemoveEndFile() {
  if (endFile_) endFile_->Remove();
  endFile_.reset();
}

void TCommLogRow::WriteEnd(TDatabase& db, TDateTime now, tMpMessage message, const QStringList& progressLines) {
  const std::optional<double> kept = id_ ? KeptStart(db, *id_) : std::nullopt;
  // Both times as the table keeps them, so the duration agrees with what the row shows.
  const QVariantList times = CommLogTable::Stored(db, {{"StartTime", startTime_.Days()}, {"EndTime", now.Days()}});
  const TDateTime start(kept ? *kept : times[0].toDouble());
  const TDateTime end(times[1].toDouble());
  const CommLogTable::TValues ending = EndValues(start, end, CommLogEntry::Text(progressLines), MsgResultText(message));
  if (!kept) {
    id_ = CommLogTable::Insert(db, Whole(ending));
    return;
  }
  CommLogTable::Update(db, *id_, ending);
}

// The room the row's file kept takes the end, with no room of the disk's; where it cannot,
// the file goes, so that the next start does not say the program stopped.
void TCommLogRow::KeepEndAside(TDateTime now, tMpMessage message, const QString& reason) {
  const QString row = id_ ? QStringLiteral("its row %1 of the communication log").arg(*id_)
                          : QStringLiteral("the communication log");
  if (endFile_ && CommLogEndFile::WriteEnd(*endFile_, {now.Days(), MsgResultText(message), reason})) {
    endFile_.reset(); // left for the next start
    qWarning("The end of a session of %s could not be written into %s, and is recorded at the next start: %s",
             qUtf8Printable(machineId_), qUtf8Printable(row), qUtf8Printable(reason));
    return;
  }
  RemoveEndFile();
  qWarning("The end of a session of %s could not be recorded in %s: %s", qUtf8Printable(machineId_), qUtf8Printable(row),
           qUtf8Printable(reason));
}

// What the session said before it was left stays, with the line after it. The files the
// rows' sessions kept beside the log go once the rows have their ends.
void TCommLogRow::EndLeftRows() {
  TDatabase& data = TSession::Default().Database(GetDataAlias());
  if (!data.TableExists(QString::fromLatin1(CommLogTable::kName))) return;
  TDatabase& db = CommLogTable::Checked();
  std::vector<LeftRow> left;
  {
    TQuery query(db);
    query.Exec(QStringLiteral("SELECT \"ID\", \"StartTime\", \"LogEntry\" FROM %1 WHERE \"EndTime\" IS NULL").arg(Table()), {});
    while (query.Next()) left.push_back({query.Value(0).toLongLong(), query.Value(1).toDouble(), query.Value(2).toString()});
  }
  if (!left.empty()) {
    const TDateTime now = StoredEnd(db, TDateTime::Now().Days());
    db.RunInTransaction([&] {
      for (const LeftRow& row : left) CommLogTable::Update(db, row.id, LeftRowEnd(db, row, now));
    });
  }
  CommLogEndFile::RemoveAll(db.Folder());
}
