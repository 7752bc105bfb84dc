/*
 * Keeps one database record for each report clear under way, keyed by the read's first Poll Id, so
 * that a start after the program stopped can say which clears were never seen to end. TPending
 * inserts the record as Pending, Mark sets its outcome and End deletes it. Room taken on disk
 * through ClearRoom lets those later writes go through on a full disk. TakeLeftOver, at start,
 * turns each record still there into a start-log line, then deletes the record and frees its room.
 */
#include "model/PendingClears.h"

#include "model/ClearRoom.h"
#include "model/StartLog.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/SqlText.h"
#include "platform/engine/StructureCheck.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"
#include "platform/sys/Exception.h"
#include "platform/sys/OwnFile.h"

#include <algorithm>

namespace {
// The table name quoted for use inside the SQL statements below.
QString ClearTable() { return SqlText::Quote(QString::fromLatin1(PendingClears::kTable)); }

TTableDef ClearTableDef() {
  return {QString::fromLatin1(PendingClears::kTable),
          {{QStringLiteral("First Poll Id"), TFieldType::Long},
           {QStringLiteral("Machine Id"), TFieldType::Memo},
           {QStringLiteral("Report Name"), TFieldType::Memo},
           {QStringLiteral("Poll Ids"), TFieldType::Memo},
           {QStringLiteral("Outcome"), TFieldType::Long}},
          {}};
}

// Made when missing; a table of an earlier version gets the outcome, its records pending.
// A table of another shape fails the statements that use it.
void CheckClearTable(TDatabase& db) { StructureCheck::CheckOrCreate(db, ClearTableDef()); }

// Drops reversed ranges, sorts, and joins ranges that overlap or touch: (5,7),(1,3),(4,4),(9,8)
// loses (9,8), sorts to (1,3),(4,4),(5,7); 4 <= 3+1 gives (1,4), then 5 <= 4+1 gives (1,7).
QList<PendingClears::PollIdRange> Joined(QList<PendingClears::PollIdRange> ranges) {
  ranges.removeIf([](const PendingClears::PollIdRange& r) { return r.second < r.first; });
  std::sort(ranges.begin(), ranges.end());
  QList<PendingClears::PollIdRange> joined;
  for (const PendingClears::PollIdRange& r : ranges) {
    if (!joined.isEmpty() && r.first <= joined.last().second + 1) joined.last().second = std::max(joined.last().second, r.second);
    else joined.append(r);
  }
  return joined;
}

// The record keeps the saves as "first-last" pairs, comma-separated.
QString StoredRanges(const QList<PendingClears::PollIdRange>& ranges) {
  QStringList pairs;
  for (const PendingClears::PollIdRange& r : ranges) pairs << QStringLiteral("%1-%2").arg(r.first).arg(r.second);
  return pairs.join(QLatin1Char(','));
}

// A pair that does not split into exactly two ends is passed over; an end that is no number reads
// as 0 through toInt.
QList<PendingClears::PollIdRange> ReadRanges(const QString& stored) {
  QList<PendingClears::PollIdRange> ranges;
  for (const QString& pair : stored.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const QStringList ends = pair.split(QLatin1Char('-'));
    if (ends.size() == 2) ranges.append({ends[0].toInt(), ends[1].toInt()});
  }
  return ranges;
}

// What the polls kept mean for the register's next read.
QString KeptTotals(const PendingClears::TRead& read, const char* nextRead) {
  // Empty when the read has no Poll Ids, which picks the shorter sentence.
  const QString polls = PendingClears::PollIdsText(read.pollIds);
  if (polls.isEmpty()) return QStringLiteral("its next read %1 hold its totals again").arg(QLatin1String(nextRead));
  return QStringLiteral("the polls kept (%1) hold its totals, and its next read %2 hold them again")
      .arg(polls, QLatin1String(nextRead));
}

struct LeftRecord {
  qint32 first;
  PendingClears::TRead read;
  PendingClears::TOutcome outcome;
};

// Any stored number outside the range from Refused to Taken reads as Pending.
PendingClears::TOutcome StoredOutcome(const QVariant& value) {
  const qint64 stored = value.toLongLong();
  return stored >= qint64(PendingClears::TOutcome::Refused) && stored <= qint64(PendingClears::TOutcome::Taken)
             ? PendingClears::TOutcome(stored)
             : PendingClears::TOutcome::Pending;
}

// Ordered by first Poll Id, so the left records are logged in the order their reads began.
QList<LeftRecord> LeftRecords(TDatabase& db) {
  QList<LeftRecord> left;
  TQuery query(db);
  query.Exec(QStringLiteral("SELECT \"First Poll Id\", \"Machine Id\", \"Report Name\", \"Poll Ids\", \"Outcome\" "
                            "FROM %1 ORDER BY \"First Poll Id\"")
                 .arg(ClearTable()),
             {});
  while (query.Next())
    left.append({qint32(query.Value(0).toLongLong()),
                 {query.Value(1).toString(), query.Value(2).toString(), ReadRanges(query.Value(3).toString())},
                 StoredOutcome(query.Value(4))});
  return left;
}

void EndRecord(TDatabase& db, qint32 first) {
  // With no table there is no record to end, and the table is not made for this.
  if (!db.TableExists(QString::fromLatin1(PendingClears::kTable))) return;
  TQuery(db).Exec(QStringLiteral("DELETE FROM %1 WHERE \"First Poll Id\" = ?").arg(ClearTable()), {first});
}
} // namespace

namespace PendingClears {
QString PollIdsText(const QList<PollIdRange>& ranges) {
  const QList<PollIdRange> joined = Joined(ranges);
  if (joined.isEmpty()) return {};
  QStringList parts;
  for (const PollIdRange& r : joined)
    parts << (r.first == r.second ? QString::number(r.first) : QStringLiteral("%1 to %2").arg(r.first).arg(r.second));
  // The singular only for one single id: (3,3) gives "Poll Id 3", (3,5) gives "Poll Ids 3 to 5",
  // and (1,1),(3,3) gives "Poll Ids 1, 3".
  const bool one = joined.size() == 1 && joined.first().first == joined.first().second;
  return (one ? QStringLiteral("Poll Id ") : QStringLiteral("Poll Ids ")) + parts.join(QStringLiteral(", "));
}

QString NotClearedLine(const TRead& read, bool refused) {
  if (refused)
    return QStringLiteral("The register did not clear the report %1: %2").arg(read.report, KeptTotals(read, "will"));
  return QStringLiteral("The register may not have cleared the report %1: %2").arg(read.report, KeptTotals(read, "may"));
}

QString TakenNotEndedLine(const TRead& read, const QString& error) {
  return QStringLiteral("The register cleared the report %1, but the record of its clear could not be ended: %2")
      .arg(read.report, error);
}

QString LeftLine(const TRead& read, TOutcome outcome) {
  switch (outcome) {
  case TOutcome::Refused:
    return QStringLiteral("The register of %1 did not clear the report %2: %3")
        .arg(read.machineId, read.report, KeptTotals(read, "will"));
  case TOutcome::Unseen:
    return QStringLiteral("The register of %1 may not have cleared the report %2: %3")
        .arg(read.machineId, read.report, KeptTotals(read, "may"));
  case TOutcome::Taken:
    return QStringLiteral("The register of %1 cleared the report %2, though the record of its clear could not be ended "
                          "then: %3")
        .arg(read.machineId, read.report, KeptTotals(read, "will not"));
  // Pending leaves the switch and takes the line for a program that stopped before the clear was
  // seen.
  case TOutcome::Pending:
    break;
  }
  return QStringLiteral("The program stopped before the register of %1 was seen to clear the report %2: %3")
      .arg(read.machineId, read.report, KeptTotals(read, "may"));
}

QString UnrecordedLine(const TRead& read) {
  const QString polls = PollIdsText(read.pollIds);
  return QStringLiteral("The end of the clear of the report %1 on the register of %2 was never recorded: the register "
                        "may or may not have cleared it; compare the polls kept%3 with its next read before removing either")
      .arg(read.report, read.machineId, polls.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(polls));
}

TPending::TPending(TRead read) : read_(std::move(read)) {}

// A record left pending keeps its room: it tells the next start that the program never
// came to the clear's end. Room without a record has nothing to tell.
TPending::~TPending() {
  if (!Recorded()) ReleaseRoom();
}

// The lowest Poll Id after joining, or 0 for none; a value of 0 or less means the read gets no
// record and no room.
qint32 TPending::FirstPollId() const {
  const QList<PollIdRange> joined = Joined(read_.pollIds);
  return joined.isEmpty() ? 0 : joined.first().first;
}

TDatabase& TPending::RecordDatabase() const { return TSession::Default().Database(databaseName_); }

void TPending::KeepRoom(const TDatabase& db) {
  // Room is taken once for each pending clear, and never for a read without a first Poll Id.
  if (room_ || FirstPollId() <= 0) return;
  QString why;
  room_ = ClearRoom::Take(db.Folder(), FirstPollId(), &why);
  if (!room_) qWarning("No room is kept on the disk for the end of this read's clear: %s", qUtf8Printable(why));
}

void TPending::ReleaseRoom() {
  if (room_) room_->Remove();
  room_.reset();
}

// When the write fails and room is kept, the room is freed to give the disk space back and the
// write runs once more; without room, or on a second failure, the error goes to the caller.
void TPending::WithRoom(const std::function<void()>& write) {
  try {
    write();
  } catch (const Exception&) {
    if (!room_) throw;
    ReleaseRoom();
    write();
  }
}

void TPending::Record(TDatabase& db) {
  // A non-empty databaseName_ means the record is already inserted, so a second call writes
  // nothing.
  if (FirstPollId() <= 0 || !databaseName_.isEmpty()) return;
  CheckClearTable(db);
  TQuery(db).Exec(QStringLiteral("INSERT INTO %1 (\"First Poll Id\", \"Machine Id\", \"Report Name\", \"Poll Ids\", "
                                 "\"Outcome\") VALUES (?, ?, ?, ?, ?)")
                      .arg(ClearTable()),
                  {FirstPollId(), read_.machineId, read_.report, StoredRanges(Joined(read_.pollIds)),
                   qint32(TOutcome::Pending)});
  // Kept by name so that Mark and End reach the same database through the default session.
  databaseName_ = db.Name();
}

// The mark and the end need not wait for the disk: they are never applied out of order with
// the writes before them (the keep, the session's log row), and a power cut that takes one
// leaves the record as it was before, named at the next start in the words it has. A reset
// read pays no flush more for its clear.
void TPending::Mark(TOutcome outcome) {
  // A read that was never recorded has nothing to mark.
  if (!Recorded()) return;
  TDatabase& db = RecordDatabase();
  const TDatabase::Unflushed noWait(db);
  WithRoom([&] {
    TQuery(db).Exec(QStringLiteral("UPDATE %1 SET \"Outcome\" = ? WHERE \"First Poll Id\" = ?").arg(ClearTable()),
                    {qint32(outcome), FirstPollId()});
  });
}

void TPending::End() {
  if (Recorded()) {
    TDatabase& db = RecordDatabase();
    const TDatabase::Unflushed noWait(db);
    WithRoom([&] { EndRecord(db, FirstPollId()); });
  }
  // Cleared and the room freed even when nothing was recorded, so the destructor finds no room to
  // release.
  databaseName_.clear();
  ReleaseRoom();
}

QStringList TakeLeftOver() {
  // Left records are looked for only in the database of the data alias.
  TDatabase& db = TSession::Default().Database(QString::fromLatin1(EngineConfig::kDataAlias));
  // No table means no clear was ever recorded there; nothing is made and no room is freed.
  if (!db.TableExists(QString::fromLatin1(kTable))) return {};
  // Brings a table of an earlier version up to date, so the Outcome column read below exists.
  CheckClearTable(db);
  QStringList lines;
  for (const LeftRecord& left : LeftRecords(db)) {
    // A Pending record whose room is no longer kept gets the line saying its end was never
    // recorded; one with room kept gets the line for a program that stopped.
    const bool unrecorded = left.outcome == TOutcome::Pending && !ClearRoom::Kept(db.Folder(), left.first);
    const QString line = unrecorded ? UnrecordedLine(left.read) : LeftLine(left.read, left.outcome);
    StartLog::TLine logged = StartLog::OfPoll(db, left.first, line);
    logged.machineId = left.read.machineId;
    logged = StartLog::WithListedNumbers(logged);
    // The log row and the record's deletion go in one transaction, so a record is never deleted
    // without its line being logged.
    db.RunInTransaction([&] {
      StartLog::Add(db, logged);
      EndRecord(db, left.first);
    });
    // Room is freed only after the transaction, so a failure inside it leaves both the record and
    // its room for the next start.
    ClearRoom::Release(db.Folder(), left.first);
    qWarning("%s", qUtf8Printable(line));
    lines << line;
  }
  ClearRoom::ReleaseAll(db.Folder()); // of records that ended before their room went
  return lines;
}
} // namespace PendingClears
