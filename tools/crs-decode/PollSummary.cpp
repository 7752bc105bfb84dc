/*
 * Reads back what a save stored and what it holds. The constructor opens AllPolls, and that open
 * is the one failure that is thrown to the caller. NewPolls then reads the AllPolls rows of each
 * Poll Id range. It asks the driver for each report class's table and counts the poll's rows
 * there. RowsText turns those rows into tab-separated text. Every later read that fails becomes a
 * line in warnings_ instead of an exception, so the summary always comes back, with the parts it
 * could not read left out.
 */
#include "PollSummary.h"

#include "model/tEcr.h"
#include "model/tEcrRpt.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/SqlText.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"
#include "store/streaming/StreamRegistry.h"

namespace {
// The alias of the data folder's database; every query here runs against it.
QString DataAlias() { return QString::fromLatin1(EngineConfig::kDataAlias); }

// The table the class keeps its rows in, when it keeps one.
QString TableOf(tEcr& driver, const QString& rptClass) {
  // The report object is made only to ask for its table name. Any engine Exception, such as a
  // class that cannot be made for this driver, gives an empty name, which Line shows as "no table
  // of its own".
  try {
    return tEcrFnct::CreateByClass(ClassByName(rptClass), &driver)->GetTableName();
  } catch (const Exception&) {
    return QString();
  }
}

// A report without a table and a table not yet made in the folder both count 0 rows, so neither is
// an error. The table name goes into the SQL text quoted, while the Poll Id is bound.
qint64 RowsOf(const QString& table, qint32 pollId) {
  if (table.isEmpty() || !TSession::Default().Database(DataAlias()).TableExists(table)) return 0;
  TQuery query(DataAlias());
  query.Exec(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE \"Poll Id\" = ?").arg(SqlText::Quote(table)), {pollId});
  // COUNT(*) gives one row; a missing row reads as 0.
  return query.Next() ? query.Value(0).toLongLong() : 0;
}

// NULL and an empty string both show as empty. Doubles keep 15 significant digits. Bytes show as
// spaced hex, e.g. 0x01 0xAB as "01 ab". Characters below 0x20 and DEL become \xNN, e.g. a tab as
// "\x09", so a value cannot break the tab-separated line.
QString Shown(const QVariant& value) {
  if (value.isNull()) return QString();
  if (value.typeId() == QMetaType::Double) return QString::number(value.toDouble(), 'g', 15);
  if (value.typeId() == QMetaType::QByteArray) return QString::fromLatin1(value.toByteArray().toHex(' '));
  QString text;
  for (const QChar c : value.toString())
    text += c.unicode() < 0x20 || c.unicode() == 0x7F ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0')) : QString(c);
  return text;
}
} // namespace

// rows -1 means the count failed; exactly 1 row takes the singular "row".
QString SavedPoll::Line() const {
  QString line = QStringLiteral("Poll Id %1: %2 (%3)").arg(pollId).arg(rptName, rptClass);
  if (table.isEmpty()) return line + QStringLiteral(", no table of its own");
  if (rows < 0) return line + QStringLiteral(", rows in %1 not counted").arg(table);
  return line + QStringLiteral(", %1 row%2 in %3").arg(rows).arg(rows == 1 ? "" : "s", table);
}

PollSummary::PollSummary() { tEcrRpt::OpenAllPolls(); }

// Runs one query per range with BETWEEN, which includes both ends. Results keep the ranges' order
// and, within a range, the Poll Id order. A range whose polls are gone adds nothing. Engine errors
// are not caught here; NewPolls catches them.
QList<SavedPoll> PollSummary::ReadPolls(const QList<PollIds>& stored) {
  QList<SavedPoll> polls;
  for (const auto& [first, last] : stored) {
    TQuery query(DataAlias());
    query.Exec(QStringLiteral("SELECT \"Poll Id\", \"EcrRptClass\", \"Report Name\" FROM \"AllPolls\" "
                              "WHERE \"Poll Id\" BETWEEN ? AND ? ORDER BY \"Poll Id\""),
               {first, last});
    while (query.Next()) {
      SavedPoll poll;
      poll.pollId = query.Value(0).toInt();
      poll.rptClass = query.Value(1).toString();
      poll.rptName = query.Value(2).toString();
      polls.append(poll);
    }
  }
  return polls;
}

void PollSummary::CountRows(tEcr& driver, SavedPoll& poll) {
  poll.table = TableOf(driver, poll.rptClass);
  try {
    poll.rows = RowsOf(poll.table, poll.pollId);
  } catch (const Exception& e) {
    poll.rows = -1;
    warnings_ << QStringLiteral("The rows of Poll Id %1 in %2 cannot be counted: %3").arg(poll.pollId).arg(poll.table, e.Message());
  }
}

QList<SavedPoll> PollSummary::NewPolls(tEcr& driver, const tEcrRpt& saved, const QList<PollIds>& stored) {
  QList<SavedPoll> polls;
  try {
    polls = ReadPolls(stored);
  } catch (const Exception& e) {
    warnings_ << QStringLiteral("The stored polls cannot be read back: ") + e.Message();
    // With no positive Poll Id on the saved report there is nothing to show. Otherwise that one
    // poll is built from the report itself, in the field order pollId, class, name, table, rows,
    // and its rows are marked not counted.
    if (saved.PollId <= 0) return polls;
    return {{saved.PollId, saved.ClassName(), saved.GetRptName(), saved.GetTableName(), -1}};
  }
  // Rows are counted only after every poll is read, and each poll that fails adds its own warning.
  for (SavedPoll& poll : polls) CountRows(driver, poll);
  return polls;
}

// The header line of column names comes first whenever the table exists, even when the poll has no
// rows there.
QStringList PollSummary::RowsText(const SavedPoll& poll) {
  if (poll.table.isEmpty()) return {};
  try {
    if (!TSession::Default().Database(DataAlias()).TableExists(poll.table)) return {};
    TQuery query(DataAlias());
    query.Exec(QStringLiteral("SELECT * FROM %1 WHERE \"Poll Id\" = ?").arg(SqlText::Quote(poll.table)), {poll.pollId});
    QStringList lines;
    QStringList names;
    for (int i = 0; i < query.ColumnCount(); ++i) names << query.ColumnName(i);
    lines << names.join(QLatin1Char('\t'));
    while (query.Next()) {
      QStringList values;
      for (int i = 0; i < names.size(); ++i) values << Shown(query.Value(i));
      lines << values.join(QLatin1Char('\t'));
    }
    return lines;
  } catch (const Exception& e) {
    warnings_ << QStringLiteral("The rows of Poll Id %1 in %2 cannot be read: %3").arg(poll.pollId).arg(poll.table, e.Message());
    return {};
  }
}
