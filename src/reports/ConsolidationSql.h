#pragma once
// The statements of a consolidation, over the report table R and AllPolls. Every value is
// a bound parameter; the qualifying polls are one sub-query, however many there are.
//
// With the report's column lists (PLU, time period) the rows are grouped by the group
// list's fields that key R, so that each key makes one row and every row of the polls is
// summed into it; the sum list is summed, a grouped field that is not a key (a PLU's code
// and name, as each poll's decoding named the memory) is taken from the newest poll of the
// group (the highest "Poll Id"), the other listed fields are taken as grouped, and a field
// "Number" counts the result rows 1..n in group order. Without them the key fields after
// "Poll Id" group the rows, every other numeric field is summed, and each other text field
// is taken from the latest other poll with the same key (key fields holding dates or
// times are not compared); other fields stay empty. Money is summed exactly, as whole
// units of the field's scale (cents, or thousandths of the labour hours).
//
// A number field that is no quantity (the report's unsummed fields: a PLU number, a
// percent) is never summed: a group takes it as its polls hold it, which is one value only
// where they agree; where they differ (an empty value differing from any other) there is
// no value to show, and Differing finds the groups.
#include "platform/engine/TableDef.h"
#include "reports/ConsolidationRanges.h"

#include <QHash>
#include <QStringList>
#include <QVariantList>

struct SqlStatement {
  QString text;
  QVariantList values;
};

struct ConsolidationLists {
  QStringList group;
  QStringList fields;
  QStringList sums;
  QStringList unsummed;
  // The scale of each money field that is not kept in cents (100), by its name.
  QHash<QString, int> moneyScales;
};

// A column of the consolidated rows: the field of R and the expression over the qualifying
// polls' rows that fills it, or the field as the newest poll of the row's group holds it.
struct ConsolidationColumn {
  enum class Take { Expression, Newest };
  QString field;
  QString expression;
  Take take = Take::Expression;
};

namespace ConsolidationSql {
// The "Poll Id" of the qualifying polls of the report class, in Poll Id order.
SqlStatement QualifyingPolls(const QString& reportClass, const ConsolidationRanges& ranges);
// The fields of R the rows are grouped by: R's key fields after "Poll Id" (those the
// group list names, where the report gives the lists).
QStringList Groups(const TTableDef& r, const ConsolidationLists& lists);
// The columns of the consolidated rows after "Poll Id", in the order they are selected.
QList<ConsolidationColumn> Columns(const TTableDef& r, const ConsolidationLists& lists);
// The consolidated rows: one value a column, over the rows of the polls the statement
// `polls` selects, grouped and in group order.
SqlStatement SelectRows(const TTableDef& r, const QList<ConsolidationColumn>& columns, const QStringList& groups,
                        const SqlStatement& polls);
// The unsummed fields of R that the groups do not hold, which the polls must agree on.
QStringList AgreedFields(const TTableDef& r, const ConsolidationLists& lists);
// The groups whose polls hold more than one value of the field, in group order: a row a
// group, its group fields' values first. Without groups, one row when the polls differ.
SqlStatement Differing(const TTableDef& r, const QString& field, const QStringList& groups, const SqlStatement& polls);
// Writes one consolidated row: the Poll Id, then the columns' values, bound in that order.
// A row the table refuses raises the engine's error: no row is left out unsaid.
QString InsertRow(const TTableDef& r, const QList<ConsolidationColumn>& columns);
// The text fields to copy afterwards (none with column lists), one statement each.
QList<SqlStatement> FillTexts(const TTableDef& r, const ConsolidationLists& lists, qint32 consolidatedPollId);
} // namespace ConsolidationSql
