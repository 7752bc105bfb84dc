/*
 * Runs a consolidation in a fixed order. It checks that the report table exists and that some poll
 * qualifies, builds the summing query and checks that the polls agree on every unsummed field. It
 * then reads the summed rows, writes them as a temporary poll, fills its texts, hands its Poll Id
 * to the caller and deletes it again. Each database step opens its own query on the report's
 * database, and the writing steps run inside transactions. difference_ is the only state kept
 * between calls, and the status, when given, is told each step's text and each unit of progress.
 */
#include "reports/PollConsolidation.h"

#include "model/ConsolidatedPolls.h"
#include "model/tEcrRpt.h"
#include "platform/engine/EDBEngineError.h"
#include "platform/engine/SqlText.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"
#include "platform/sys/TDateTime.h"
#include "reports/ConsolidationStatus.h"
#include "reports/EConsolidation.h"

namespace {
// Every row of a query's result, a list of values a row.
QList<QVariantList> ResultRows(TQuery& query) {
  QList<QVariantList> rows;
  // The column count is taken from the first row and used for every row; an empty result gives an
  // empty list.
  int columns = -1;
  while (query.Next()) {
    if (columns < 0) columns = query.ColumnCount();
    QVariantList row;
    for (int column = 0; column < columns; ++column) row << query.Value(column);
    rows << row;
  }
  return rows;
}

// The groups named in a difference; more are written "and more".
constexpr int kNamedGroups = 5;

// Where a field differs: "Memory Number 3, 7", or with several group fields
// "Employee No 1, Job Code 2; Employee No 4, Job Code 1".
QString WhereText(const QStringList& groups, const QList<QVariantList>& rows, bool more) {
  QStringList places;
  for (const QVariantList& row : rows) {
    QStringList values;
    // With one group field, only the first place carries the field's name: rows 3 and 7 of "Memory
    // Number" give "Memory Number 3" and "7", joined below as "Memory Number 3, 7". With several
    // fields every value keeps its name, and places are joined with "; ".
    for (int i = 0; i < groups.size(); ++i)
      values << (groups.size() == 1 && !places.isEmpty() ? QString() : groups[i] + QLatin1Char(' ')) + row.value(i).toString();
    places << values.join(QStringLiteral(", "));
  }
  const QString where = places.join(groups.size() == 1 ? QStringLiteral(", ") : QStringLiteral("; "));
  return more ? where + QStringLiteral(" and more") : where;
}

// A consolidated row named by its group fields' values: "Memory Number 5".
QString RowName(const QStringList& groups, const QList<ConsolidationColumn>& columns, const QVariantList& row) {
  QStringList named;
  // Each group field is looked up among the columns without regard to case, and the value is taken
  // at that column's index, so row must be in the order of columns. A group that no column matches
  // is left out, and when none match the row is named "the polls".
  for (const QString& group : groups)
    for (int i = 0; i < columns.size(); ++i)
      if (columns[i].field.compare(group, Qt::CaseInsensitive) == 0)
        named << columns[i].field + QLatin1Char(' ') + row.value(i).toString();
  return named.isEmpty() ? QStringLiteral("the polls") : named.join(QStringLiteral(", "));
}
} // namespace

PollConsolidation::PollConsolidation(tEcrRpt& report, const QString& driverClass, const QString& reportName,
                                     ConsolidationStatus* status)
    : report_(report), driverClass_(driverClass), reportName_(reportName), status_(status) {}

void PollConsolidation::Step(const char* text) const {
  // With no status, steps and progress are silent.
  if (status_) status_->ShowStep(QString::fromLatin1(text));
}

void PollConsolidation::StepProgress() const {
  if (status_) status_->StepProgress();
}

QList<qint32> PollConsolidation::QualifyingPolls(const ConsolidationRanges& ranges) const {
  const SqlStatement s = ConsolidationSql::QualifyingPolls(report_.ClassName(), ranges);
  TQuery query(report_.GetDataBaseName());
  // The ORDER BY is appended to the shared qualifying-polls statement. Ids are read as 64-bit
  // values and narrowed to qint32.
  query.Exec(s.text + QStringLiteral(" ORDER BY \"Poll Id\""), s.values);
  QList<qint32> polls;
  while (query.Next()) polls.append(qint32(query.Value(0).toLongLong()));
  return polls;
}

PollConsolidation::Outcome PollConsolidation::Run(const ConsolidationRanges& ranges,
                                                  const std::function<void(qint32)>& use) {
  Step("Initializing Report Table...");
  TDatabase& db = TSession::Default().Database(report_.GetDataBaseName());
  const std::optional<TTableDef> table = db.ReadTableDef(report_.GetTableName());
  // A missing report table stops the run before anything is queried or written.
  if (!table) throw EDBEngineError(EngineError::TableMissing, QStringLiteral("Table: ") + report_.GetTableName());
  Step("Retrieving Qualifing Polls...");
  // The list is used only for its emptiness; the later steps build the same poll selection again
  // as a statement.
  if (QualifyingPolls(ranges).isEmpty()) return Outcome::NoPolls;
  QList<ConsolidationColumn> columns;
  // BuildQuery fills columns, and MakeCnsldtPoll inserts each summed row's values in that column
  // order.
  const SqlStatement select = BuildQuery(*table, ranges, columns);
  // The rows are read right after the check, with no event let run between, so that a poll
  // saved meanwhile cannot bring in a value the check did not see.
  difference_ = Differences(*table, ConsolidationSql::QualifyingPolls(report_.ClassName(), ranges));
  // difference_ is assigned on every run that reaches the check, so an earlier run's text is
  // cleared when the polls now agree.
  if (!difference_.isEmpty()) return Outcome::Differs;
  const QList<QVariantList> rows = ConsolidatedRows(select);
  // From here a temporary poll exists, and both paths below remove it.
  const qint32 pollId = MakeCnsldtPoll(*table, ranges, columns, rows);
  try {
    FillCnsldtText(*table, pollId);
    Step("Displaying Report...");
    use(pollId);
  } catch (...) {
    // The failure of the texts, the preview or the export is the one reported; the removal
    // still runs.
    try {
      RemoveCnsldtPoll(pollId);
    } catch (...) {
    }
    throw;
  }
  // On success the removal runs outside the try, so a failure to remove is not swallowed and
  // reaches the caller.
  RemoveCnsldtPoll(pollId);
  return Outcome::Done;
}

ConsolidationLists PollConsolidation::Lists(const TTableDef& table) const {
  ConsolidationLists lists{report_.SQLGroupList, report_.SQLFieldsList, report_.SQLSumFieldsList,
                           report_.UnsummedFields(), {}};
  for (const TFieldDef& field : table.fields) {
    if (field.type != TFieldType::Money) continue;
    const int scale = report_.MoneyScale(field.name);
    // Only scales other than 100 are passed on: a money field with scale 1000 gets an entry, one
    // with 100 gets none.
    if (scale != 100) lists.moneyScales.insert(field.name, scale);
  }
  return lists;
}

SqlStatement PollConsolidation::BuildQuery(const TTableDef& table, const ConsolidationRanges& ranges,
                                           QList<ConsolidationColumn>& columns) {
  const ConsolidationLists lists = Lists(table);
  Step("Adding Report Fields To SQL...");
  columns.clear();
  // StepProgress is called once for each column and once for each group, so the status advances by
  // their counts.
  for (const ConsolidationColumn& column : ConsolidationSql::Columns(table, lists)) {
    columns.append(column);
    StepProgress();
  }
  Step("Adding Poll IDs To SQL...");
  const SqlStatement polls = ConsolidationSql::QualifyingPolls(report_.ClassName(), ranges);
  Step("Adding Group By's To SQL...");
  QStringList groups;
  for (const QString& group : ConsolidationSql::Groups(table, lists)) {
    groups.append(group);
    StepProgress();
  }
  return ConsolidationSql::SelectRows(table, columns, groups, polls);
}

QString PollConsolidation::Differences(const TTableDef& table, const SqlStatement& polls) const {
  const ConsolidationLists lists = Lists(table);
  const QStringList groups = ConsolidationSql::Groups(table, lists);
  QStringList lines;
  // There is one query for each field that must agree. Each row of its result is read as the
  // values of the group fields, in the order of groups.
  for (const QString& field : ConsolidationSql::AgreedFields(table, lists)) {
    const SqlStatement differing = ConsolidationSql::Differing(table, field, groups, polls);
    TQuery query(report_.GetDataBaseName());
    query.Exec(differing.text, differing.values);
    QList<QVariantList> rows;
    bool more = false;
    while (query.Next()) {
      // At most five groups are named: a sixth row stops the reading and sets more, so seven
      // differing groups print five and then "and more".
      if (rows.size() == kNamedGroups) {
        more = true;
        break;
      }
      QVariantList row;
      for (int i = 0; i < groups.size(); ++i) row << query.Value(i);
      rows << row;
    }
    if (rows.isEmpty()) continue;
    // With no group fields the line is just the quoted field followed by "differs.".
    const QString where = groups.isEmpty() ? QString() : QStringLiteral(" for ") + WhereText(groups, rows, more);
    lines << QStringLiteral("\"%1\" differs%2.").arg(field, where);
  }
  if (lines.isEmpty()) return QString();
  lines.prepend(QStringLiteral("These polls cannot be consolidated: they differ in a number that a consolidation "
                               "shows as it stands, not summed."));
  return lines.join(QLatin1Char('\n'));
}

// The consolidated rows are read whole before the temporary poll is written, so that the
// polls summed are the qualifying ones as they were, whatever is written after.
QList<QVariantList> PollConsolidation::ConsolidatedRows(const SqlStatement& select) const {
  TQuery query(report_.GetDataBaseName());
  query.Exec(select.text, select.values);
  return ResultRows(query);
}

qint32 PollConsolidation::MakeCnsldtPoll(const TTableDef& table, const ConsolidationRanges& ranges,
                                         const QList<ConsolidationColumn>& columns, const QList<QVariantList>& rows) {
  Step("Creating New Report Record...");
  TDatabase& db = TSession::Default().Database(report_.GetDataBaseName());
  if (status_) status_->ShowProgress();
  qint32 pollId = 0;
  db.RunInTransaction([&] {
    TQuery poll(db);
    // The header fields carry the ranges: Poll Date and Ecr Date hold the start and end dates as
    // day numbers, and Machine Id holds the first store as text. Store Number holds the last
    // store, Machine Number and Z Counter the first and last machine, and Misc Info 3 the mark
    // that TQrEcrRpt checks before relabelling them.
    poll.Exec(QStringLiteral("INSERT INTO \"AllPolls\" (\"EcrClass\", \"EcrRptClass\", \"Report Name\", \"Poll Date\", "
                             "\"Ecr Date\", \"Machine Id\", \"Store Number\", \"Machine Number\", \"Z Counter\", "
                             "\"Poll Type\", \"Polled Area\", \"Misc Info 3\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {driverClass_, report_.ClassName(), reportName_, TDateTime::FromDate(ranges.startDate).Days(),
               TDateTime::FromDate(ranges.endDate).Days(), QString::number(ranges.firstStore), ranges.lastStore,
               ranges.firstMachine, ranges.lastMachine, ranges.pollType, ranges.area, ConsolidatedPolls::kMark});
    // The new poll's id comes from the insert just made, inside the same transaction as the rows
    // below.
    pollId = qint32(poll.LastInsertId());
    TQuery insert(db);
    insert.Prepare(ConsolidationSql::InsertRow(table, columns));
    for (const QVariantList& row : rows) {
      // Parameter 0 of the insert is the poll id, so each row value goes one place later: column 0
      // of a row binds to parameter 1.
      insert.Bind(0, pollId);
      for (int column = 0; column < row.size(); ++column) insert.Bind(column + 1, row[column]);
      try {
        insert.Exec();
      } catch (const Exception& e) {
        // The transaction takes back what was written: the consolidation is whole or none.
        throw EConsolidation(QStringLiteral("The consolidation stopped and nothing was written: the consolidated row "
                                            "of %1 could not be written. %2")
                                 .arg(RowName(ConsolidationSql::Groups(table, Lists(table)), columns, row), e.Message()));
      }
      StepProgress();
    }
  });
  return pollId;
}

void PollConsolidation::FillCnsldtText(const TTableDef& table, qint32 pollId) {
  Step("Finding Appropriate Descriptors...");
  const QList<SqlStatement> texts = ConsolidationSql::FillTexts(table, Lists(table), pollId);
  // With no texts to fill, no transaction is opened.
  if (texts.isEmpty()) return;
  TDatabase& db = TSession::Default().Database(report_.GetDataBaseName());
  db.RunInTransaction([&] {
    for (const SqlStatement& text : texts) {
      TQuery(db).Exec(text.text, text.values);
      StepProgress();
    }
  });
}

void PollConsolidation::RemoveCnsldtPoll(qint32 pollId) {
  Step("Deleting Temporary Report...");
  TDatabase& db = TSession::Default().Database(report_.GetDataBaseName());
  db.RunInTransaction([&] {
    // The report rows are deleted before the AllPolls row, and both deletes run in one
    // transaction.
    TQuery(db).Exec(QStringLiteral("DELETE FROM %1 WHERE \"Poll Id\" = ?").arg(SqlText::Quote(report_.GetTableName())), {pollId});
    TQuery(db).Exec(QStringLiteral("DELETE FROM \"AllPolls\" WHERE \"Poll Id\" = ?"), {pollId});
  });
  Step("Closing Tables...");
}
