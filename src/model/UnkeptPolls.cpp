/*
 * Records saves that are stored but not yet kept, checks that saves are whole, and at start
 * removes what stopped programs left. Mark writes one row per save into the mark table, its tables
 * joined by tabs, and Unmark deletes the marks that lie wholly inside a range. CheckKept compares
 * each save's range with AllPolls and with the marks. RemoveLeftOver reads every mark in order of
 * first poll, names its polls from AllPolls and StartLog, then deletes the save's rows, its
 * AllPolls rows and its mark and writes the log line, all in one transaction.
 */
#include "model/UnkeptPolls.h"

#include "model/PendingClears.h"
#include "model/StartLog.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/SqlText.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"

#include <QList>
#include <QSet>

#include <algorithm>

namespace {
// Joins the table names into the one "Tables" cell; because LeftSaves splits with SkipEmptyParts,
// an empty list written by Mark reads back empty.
const QChar kTableSeparator = QLatin1Char('\t');

// The mark table's name quoted for use inside SQL text.
QString MarkTable() { return SqlText::Quote(QString::fromLatin1(UnkeptPolls::kTable)); }

TTableDef MarkTableDef() {
  return {QString::fromLatin1(UnkeptPolls::kTable),
          {{QStringLiteral("First Poll Id"), TFieldType::Long},
           {QStringLiteral("Last Poll Id"), TFieldType::Long},
           {QStringLiteral("Tables"), TFieldType::Memo}},
          {}};
}

struct LeftSave {
  qint32 first;
  qint32 last;
  QStringList tables;
};

// Every mark in the table, lowest first poll first; the ids are read as 64-bit values and cut to
// qint32.
QList<LeftSave> LeftSaves(TDatabase& db) {
  QList<LeftSave> left;
  TQuery query(db);
  query.Exec(QStringLiteral("SELECT \"First Poll Id\", \"Last Poll Id\", \"Tables\" FROM %1 ORDER BY \"First Poll Id\"")
                 .arg(MarkTable()),
             {});
  while (query.Next())
    left.append({qint32(query.Value(0).toLongLong()), qint32(query.Value(1).toLongLong()),
                 query.Value(2).toString().split(kTableSeparator, Qt::SkipEmptyParts)});
  return left;
}

// Whose polls they are, as the stored polls name them: the machine and the report, each
// name once, in the order of their polls; the first poll's machine for the log's row.
struct LeftSaveNames {
  QStringList machines;
  QStringList reports;
  StartLog::TLine logged;
};

// The log's row comes from the first poll even when AllPolls is missing; names then stay empty and
// RemovedSaveLine falls back to the table names.
LeftSaveNames NamesOfLeftSave(TDatabase& db, const LeftSave& save) {
  LeftSaveNames names;
  names.logged = StartLog::OfPoll(db, save.first, QString());
  if (!db.TableExists(QStringLiteral("AllPolls"))) return names;
  TQuery query(db);
  query.Exec(QStringLiteral("SELECT \"Machine Id\", \"Report Name\" FROM \"AllPolls\" WHERE \"Poll Id\" BETWEEN ? AND ? "
                            "ORDER BY \"Poll Id\""),
             {save.first, save.last});
  while (query.Next()) {
    const QString machine = query.Value(0).toString().trimmed();
    const QString report = query.Value(1).toString().trimmed();
    // Names are trimmed, blank ones skipped and each kept once, so three polls of machine "A" give
    // machines {"A"}.
    if (!machine.isEmpty() && !names.machines.contains(machine)) names.machines << machine;
    if (!report.isEmpty() && !names.reports.contains(report)) names.reports << report;
  }
  return names;
}

// Named as the user knows them, by the register and the report; by the tables that got
// rows where the polls name neither.
QString RemovedSaveLine(const LeftSave& save, const LeftSaveNames& names) {
  const QString polls = PendingClears::PollIdsText({{save.first, save.last}});
  const QString why = QStringLiteral("it was stopped, or failed, before it was whole");
  // With neither a machine nor a report to name, the line names the poll ids and the tables that
  // got rows instead.
  if (names.machines.isEmpty() && names.reports.isEmpty())
    return QStringLiteral("Removed the polls %1 to %2 (%3) that a read saved but never kept: %4")
        .arg(save.first)
        .arg(save.last)
        .arg(save.tables.join(QStringLiteral(", ")), why);
  // Several names are joined, so machines {"A", "B"} read "the register of A, B".
  const QString register_ = names.machines.isEmpty() ? QStringLiteral("a register")
                                                     : QStringLiteral("the register of ") + names.machines.join(QStringLiteral(", "));
  const QString report = names.reports.isEmpty() ? QStringLiteral("a report")
                                                 : QStringLiteral("the report ") + names.reports.join(QStringLiteral(", "));
  return QStringLiteral("Removed what a read of %1 saved of %2 but never kept (%3): %4").arg(register_, report, polls, why);
}

QString RemoveLeftSave(TDatabase& db, const LeftSave& save) {
  const QVariantList range{save.first, save.last};
  // The names are read before the transaction because it deletes the AllPolls rows that hold them.
  const LeftSaveNames names = NamesOfLeftSave(db, save);
  StartLog::TLine logged = names.logged;
  logged.text = RemovedSaveLine(save, names);
  db.RunInTransaction([&] {
    // A listed table that no longer exists is skipped rather than failing the removal.
    for (const QString& table : save.tables)
      if (db.TableExists(table))
        TQuery(db).Exec(QStringLiteral("DELETE FROM %1 WHERE \"Poll Id\" BETWEEN ? AND ?").arg(SqlText::Quote(table)), range);
    TQuery(db).Exec(QStringLiteral("DELETE FROM \"AllPolls\" WHERE \"Poll Id\" BETWEEN ? AND ?"), range);
    // Drops this save's own mark, since Unmark deletes every mark lying wholly within first ..
    // last.
    UnkeptPolls::Unmark(db, save.first, save.last);
    // Written in the same transaction, so the log line is committed together with the removal it
    // describes.
    StartLog::Add(db, logged);
  });
  // Reached once RunInTransaction has returned; the same text is also the line handed back to
  // RemoveLeftOver.
  qWarning("%s", qUtf8Printable(logged.text));
  return logged.text;
}

// The polls of first .. last that AllPolls does not hold.
QList<qint32> UnstoredPolls(TDatabase& db, qint32 first, qint32 last) {
  QSet<qint32> stored;
  TQuery query(db);
  query.Exec(QStringLiteral("SELECT \"Poll Id\" FROM \"AllPolls\" WHERE \"Poll Id\" BETWEEN ? AND ?"), {first, last});
  while (query.Next()) stored.insert(qint32(query.Value(0).toLongLong()));
  QList<qint32> missing;
  // Every id of the range is checked one by one: for first 5, last 7 and stored polls 5 and 7, the
  // answer is {6}.
  for (qint32 id = first; id <= last; ++id)
    if (!stored.contains(id)) missing.append(id);
  return missing;
}

// The marks that take in any poll of first .. last, as ranges.
QList<std::pair<qint32, qint32>> MarksOver(TDatabase& db, qint32 first, qint32 last) {
  QList<std::pair<qint32, qint32>> marks;
  // Without the mark table nothing can be marked, so the answer is empty.
  if (!db.TableExists(QString::fromLatin1(UnkeptPolls::kTable))) return marks;
  TQuery query(db);
  // Selects every mark that overlaps the range at all, and each one is clipped to it: a mark of 3
  // .. 10 checked against 5 .. 7 is given as 5 .. 7.
  query.Exec(QStringLiteral("SELECT \"First Poll Id\", \"Last Poll Id\" FROM %1 WHERE \"First Poll Id\" <= ? AND "
                            "\"Last Poll Id\" >= ?")
                 .arg(MarkTable()),
             {last, first});
  while (query.Next())
    marks.append({std::max(first, qint32(query.Value(0).toLongLong())), std::min(last, qint32(query.Value(1).toLongLong()))});
  return marks;
}
} // namespace

namespace UnkeptPolls {
void Mark(TDatabase& db, qint32 first, qint32 last, const QStringList& tables) {
  // The mark table is made on the first Mark, so databases that never saved a read have none.
  if (!db.TableExists(QString::fromLatin1(kTable))) db.CreateTable(MarkTableDef());
  TQuery(db).Exec(QStringLiteral("INSERT INTO %1 (\"First Poll Id\", \"Last Poll Id\", \"Tables\") VALUES (?, ?, ?)").arg(MarkTable()),
                  {first, last, tables.join(kTableSeparator)});
}

void Unmark(TDatabase& db, qint32 first, qint32 last) {
  if (!db.TableExists(QString::fromLatin1(kTable))) return;
  // Only marks wholly inside first .. last are deleted; a mark that sticks out past either end
  // stays.
  TQuery(db).Exec(QStringLiteral("DELETE FROM %1 WHERE \"First Poll Id\" >= ? AND \"Last Poll Id\" <= ?").arg(MarkTable()),
                  {first, last});
}

void CheckKept(TDatabase& db, const QList<std::pair<qint32, qint32>>& saves) {
  QList<std::pair<qint32, qint32>> unstored;
  QList<std::pair<qint32, qint32>> marked;
  for (const auto& [first, last] : saves) {
    // An empty save (last before first) holds no polls and is skipped.
    if (last < first) continue;
    // Each missing poll becomes its own one-poll range for PollIdsText.
    for (const qint32 id : UnstoredPolls(db, first, last)) unstored.append({id, id});
    marked += MarksOver(db, first, last);
  }
  // Every poll is stored and none still marked: the saves are kept and nothing is raised.
  if (unstored.isEmpty() && marked.isEmpty()) return;
  QStringList which;
  if (!unstored.isEmpty()) which << PendingClears::PollIdsText(unstored) + QStringLiteral(" no longer stored");
  if (!marked.isEmpty()) which << PendingClears::PollIdsText(marked) + QStringLiteral(" still marked as not kept");
  throw EPollsNotKept(QStringLiteral("The polls the read saved are not all kept (%1): the register is not cleared")
                          .arg(which.join(QStringLiteral("; "))));
}

QStringList RemoveLeftOver() {
  // Always works on the default session's data-alias database, whatever database other calls use.
  TDatabase& db = TSession::Default().Database(QString::fromLatin1(EngineConfig::kDataAlias));
  if (!db.TableExists(QString::fromLatin1(kTable))) return {};
  QStringList lines;
  // One line per removed save, in the order of their first polls.
  for (const LeftSave& save : LeftSaves(db)) lines << RemoveLeftSave(db, save);
  return lines;
}
} // namespace UnkeptPolls
