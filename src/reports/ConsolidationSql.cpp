/*
 * Builds the SQL texts and bound values of a consolidation. QualifyingPolls gives a sub-query of
 * poll ids that SelectRows and Differing embed after IN, copying its values as their own, so the
 * caller binds them in text order. Groups picks the GROUP BY fields, and Columns gives each field
 * an expression: a sum, a MIN, the grouped value itself, or the value of the group's newest poll.
 * InsertRow writes each selected row under the consolidated poll's id. FillTexts then copies text
 * fields into it from other polls.
 */
#include "reports/ConsolidationSql.h"

#include "model/ConsolidatedPolls.h"
#include "platform/engine/SqlText.h"
#include "platform/sys/TDateTime.h"

#include <algorithm>

namespace {
QString Q(const QString& name) { return SqlText::Quote(name); }

bool IsNumeric(TFieldType type) {
  return type == TFieldType::Short || type == TFieldType::Long || type == TFieldType::Money || type == TFieldType::Number;
}
bool IsDateOrTime(TFieldType type) {
  return type == TFieldType::Date || type == TFieldType::Time || type == TFieldType::DateTime;
}

bool Holds(const QStringList& list, const QString& name) { return list.contains(name, Qt::CaseInsensitive); }

// A money field is summed in whole units of its scale (cents, thousandths), so that the sum
// is the amount its polls add up to, not a binary fraction a little off it
// ("5008662.669999957"), nor one rounded to a coarser scale than the field's.
QString SumOf(const TFieldDef& field, const ConsolidationLists& lists) {
  if (field.type != TFieldType::Money) return QStringLiteral("SUM(%1)").arg(Q(field.name));
  // A money field missing from moneyScales is taken as cents. For example, 1.10 and 2.20 become
  // 110 and 220, sum to 330, and 330 / 100.0 gives 3.3. The ".0" makes the division real instead
  // of integer.
  const int scale = lists.moneyScales.value(field.name, 100);
  return QStringLiteral("SUM(CAST(ROUND(%1 * %2) AS INTEGER)) / %2.0").arg(Q(field.name), QString::number(scale));
}

// The one value the polls of a group hold of a field that is not summed.
QString AsItStands(const TFieldDef& field) { return QStringLiteral("MIN(%1)").arg(Q(field.name)); }

// The key fields of R after "Poll Id".
QStringList KeyFields(const TTableDef& r) {
  // mid(1) drops the index's first field; a table without a primary index gives no key fields.
  const TIndexDef* primary = r.PrimaryIndex();
  return primary ? primary->fields.mid(1) : QStringList();
}

QString QuotedList(const QStringList& names) {
  QStringList quoted;
  for (const QString& name : names) quoted << Q(name);
  return quoted.join(QStringLiteral(", "));
}

// Keeps the order of the report's field list and skips names R lacks. The first matching rule
// wins: a sum-list field is summed, even when it is also grouped. An unsummed field that is not in
// the group list takes MIN. A field in Groups is selected bare. A group-list field that keys
// nothing takes the newest poll's value. Any other non-Alpha field is selected bare, and the
// remaining Alpha fields get no column.
QList<ConsolidationColumn> ListedColumns(const TTableDef& r, const ConsolidationLists& lists) {
  const QStringList groups = ConsolidationSql::Groups(r, lists);
  QList<ConsolidationColumn> columns;
  for (const QString& name : lists.fields) {
    const int index = r.FieldIndex(name);
    if (index < 0) continue;
    const TFieldDef& field = r.fields[index];
    if (Holds(lists.sums, name)) columns.append({field.name, SumOf(field, lists)});
    else if (Holds(lists.unsummed, name) && !Holds(lists.group, name)) columns.append({field.name, AsItStands(field)});
    else if (Holds(groups, name)) columns.append({field.name, Q(field.name)});
    else if (Holds(lists.group, name)) columns.append({field.name, Q(field.name), ConsolidationColumn::Take::Newest});
    else if (field.type != TFieldType::Alpha) columns.append({field.name, Q(field.name)});
  }
  return columns;
}

// Every field after the first (filled by InsertRow with the poll id) is considered. Keys are
// selected bare, unsummed fields take MIN, and numeric fields are summed. Text and date fields
// that are not keys get no column; FillTexts fills the text fields later.
QList<ConsolidationColumn> SummedColumns(const TTableDef& r, const ConsolidationLists& lists) {
  const QStringList keys = KeyFields(r);
  QList<ConsolidationColumn> columns;
  for (const TFieldDef& field : r.fields.mid(1)) {
    if (Holds(keys, field.name)) columns.append({field.name, Q(field.name)});
    else if (Holds(lists.unsummed, field.name)) columns.append({field.name, AsItStands(field)});
    else if (IsNumeric(field.type)) columns.append({field.name, SumOf(field, lists)});
  }
  return columns;
}

} // namespace

namespace ConsolidationSql {
// The exclusive upper bound is the day after the end date, so a poll at any time on that day
// qualifies. For example, a range of 1 to 3 March selects Poll Date >= 1 March 00:00 and < 4 March
// 00:00.
SqlStatement QualifyingPolls(const QString& reportClass, const ConsolidationRanges& ranges) {
  SqlStatement s;
  // IFNULL lets a poll whose "Misc Info 3" is null qualify; only the consolidated mark excludes a
  // poll.
  s.text = QStringLiteral("SELECT \"Poll Id\" FROM \"AllPolls\" WHERE \"Poll Date\" >= ? AND \"Poll Date\" < ? "
                          "AND \"Store Number\" BETWEEN ? AND ? AND \"Machine Number\" BETWEEN ? AND ? "
                          "AND \"EcrRptClass\" = ? AND IFNULL(\"Misc Info 3\", 0) <> ?");
  // A consolidated poll a stopped program left behind is no poll of a register.
  s.values = {TDateTime::FromDate(ranges.startDate).Days(), TDateTime::FromDate(ranges.endDate.addDays(1)).Days(),
              ranges.firstStore, ranges.lastStore, ranges.firstMachine, ranges.lastMachine, reportClass,
              ConsolidatedPolls::kMark};
  // The references read the ranges' strings directly. "ALL", in any case, adds no condition; any
  // other choice appends an equality, and its value goes after the eight base values, matching the
  // placeholder order.
  const struct {
    const char* field;
    const QString& chosen;
  } choices[] = {{"Poll Type", ranges.pollType}, {"Polled Area", ranges.area}};
  for (const auto& choice : choices) {
    if (choice.chosen.compare(QLatin1String("ALL"), Qt::CaseInsensitive) == 0) continue;
    s.text += QStringLiteral(" AND %1 = ?").arg(Q(QLatin1String(choice.field)));
    s.values.append(choice.chosen);
  }
  return s;
}

// For example, with lists, a group list {"A", "B"} and keys {"B", "C"} give {"B"}. The result is
// in the group list's order and spelling, since Holds ignores case.
QStringList Groups(const TTableDef& r, const ConsolidationLists& lists) {
  const QStringList keys = KeyFields(r);
  if (lists.fields.isEmpty()) return keys;
  if (keys.isEmpty()) return lists.group; // rows keyed by their poll alone: grouped as listed
  QStringList groups;
  for (const QString& name : lists.group)
    if (Holds(keys, name)) groups << name;
  return groups;
}

QList<ConsolidationColumn> Columns(const TTableDef& r, const ConsolidationLists& lists) {
  if (lists.fields.isEmpty()) return SummedColumns(r, lists);
  QList<ConsolidationColumn> columns = ListedColumns(r, lists);
  // Any listed "Number" column is replaced by a row counter over the group order. Without groups,
  // ORDER BY NULL numbers the rows in no set order.
  if (r.FieldIndex(QStringLiteral("Number")) >= 0) {
    columns.removeIf([](const ConsolidationColumn& c) { return c.field.compare(QLatin1String("Number"), Qt::CaseInsensitive) == 0; });
    const QStringList groups = Groups(r, lists);
    const QString order = groups.isEmpty() ? QStringLiteral("NULL") : QuotedList(groups);
    columns.append({QStringLiteral("Number"), QStringLiteral("ROW_NUMBER() OVER (ORDER BY %1)").arg(order)});
  }
  return columns;
}

SqlStatement SelectRows(const TTableDef& r, const QList<ConsolidationColumn>& columns, const QStringList& groups,
                        const SqlStatement& polls) {
  const bool newest = std::any_of(columns.begin(), columns.end(), [](const ConsolidationColumn& column) {
    return column.take == ConsolidationColumn::Take::Newest;
  });
  SqlStatement s;
  s.values = polls.values;
  // Without a newest-poll column, one GROUP BY query does it all, ordered by the same fields it
  // groups.
  if (!newest) {
    QStringList expressions;
    for (const ConsolidationColumn& column : columns) expressions << column.expression;
    s.text = QStringLiteral("SELECT %1 FROM %2 WHERE \"Poll Id\" IN (%3)")
                 .arg(expressions.join(QStringLiteral(", ")), Q(r.name), polls.text);
    if (!groups.isEmpty()) s.text += QStringLiteral(" GROUP BY %1 ORDER BY %1").arg(QuotedList(groups));
    return s;
  }
  // The groups summed as above, with the newest poll of each; a column taken from the
  // newest poll reads that poll's row of the group, found by its key.
  QStringList inner, outer, match, order;
  for (int i = 0; i < columns.size(); ++i) {
    if (columns[i].take == ConsolidationColumn::Take::Newest) {
      outer << QStringLiteral("n.%1").arg(Q(columns[i].field));
      continue;
    }
    const QString value = QStringLiteral("\"v%1\"").arg(i);
    inner << columns[i].expression + QStringLiteral(" AS ") + value;
    outer << QStringLiteral("g.") + value;
  }
  for (int i = 0; i < groups.size(); ++i) {
    const QString key = QStringLiteral("\"k%1\"").arg(i);
    inner << Q(groups[i]) + QStringLiteral(" AS ") + key;
    // IS instead of = lets null group values match. The LEFT JOIN keeps a group even when no row
    // of its newest poll matches, leaving that group's newest columns null.
    match << QStringLiteral(" AND n.%1 IS g.%2").arg(Q(groups[i]), key);
    order << QStringLiteral("g.") + key;
  }
  // The highest "Poll Id" in the group counts as its newest poll. Without groups, the inner query
  // folds all rows into one.
  inner << QStringLiteral("MAX(\"Poll Id\") AS \"newest\"");
  s.text = QStringLiteral("SELECT %1 FROM (SELECT %2 FROM %3 WHERE \"Poll Id\" IN (%4)%5) AS g LEFT JOIN %3 AS n ON "
                          "n.\"Poll Id\" = g.\"newest\"%6")
               .arg(outer.join(QStringLiteral(", ")), inner.join(QStringLiteral(", ")), Q(r.name), polls.text,
                    groups.isEmpty() ? QString() : QStringLiteral(" GROUP BY ") + QuotedList(groups), match.join(QString()));
  if (!order.isEmpty()) s.text += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
  return s;
}

// Answers R's own spelling of each unsummed field it has. Group fields are left out because a
// group holds only one value of each of them.
QStringList AgreedFields(const TTableDef& r, const ConsolidationLists& lists) {
  const QStringList groups = Groups(r, lists);
  QStringList fields;
  for (const QString& name : lists.unsummed) {
    const int index = r.FieldIndex(name);
    if (index >= 0 && !Holds(groups, name)) fields << r.fields[index].name;
  }
  return fields;
}

SqlStatement Differing(const TTableDef& r, const QString& field, const QStringList& groups, const SqlStatement& polls) {
  // For example, rows 5, 5 and null give MIN = MAX = 5, but COUNT = 2 is neither 0 nor 3, so the
  // group differs. All-null rows give COUNT 0 and agree. IS NOT treats null as a comparable value.
  const QString differs =
      QStringLiteral("(MIN(%1) IS NOT MAX(%1) OR COUNT(%1) NOT IN (0, COUNT(*)))").arg(Q(field));
  const QString grouped = groups.isEmpty() ? QString() : QuotedList(groups) + QStringLiteral(", ");
  SqlStatement s;
  s.text = QStringLiteral("SELECT %1\"differs\" FROM (SELECT %1%2 AS \"differs\" FROM %3 WHERE \"Poll Id\" IN (%4)")
               .arg(grouped, differs, Q(r.name), polls.text);
  if (!groups.isEmpty()) s.text += QStringLiteral(" GROUP BY %1").arg(QuotedList(groups));
  // Only the groups that differ are kept; with no groups, the single aggregate row is kept only
  // when the polls differ.
  s.text += QStringLiteral(") WHERE \"differs\"");
  if (!groups.isEmpty()) s.text += QStringLiteral(" ORDER BY %1").arg(QuotedList(groups));
  s.values = polls.values;
  return s;
}

QString InsertRow(const TTableDef& r, const QList<ConsolidationColumn>& columns) {
  // R's first field leads, one placeholder per column, so the caller binds the consolidated poll
  // id first and then the column values in column order.
  QStringList fields{Q(r.fields.value(0).name)}, places{QStringLiteral("?")};
  for (const ConsolidationColumn& column : columns) {
    fields << Q(column.field);
    places << QStringLiteral("?");
  }
  return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
      .arg(Q(r.name), fields.join(QStringLiteral(", ")), places.join(QStringLiteral(", ")));
}

// Returns nothing when the report gives field lists. Otherwise it builds one UPDATE for each
// non-key Alpha field. The first bound id keeps the consolidated poll out of the sources; the
// second selects its rows as targets. A row with no matching other poll gets null from the
// sub-query.
QList<SqlStatement> FillTexts(const TTableDef& r, const ConsolidationLists& lists, qint32 consolidatedPollId) {
  if (!lists.fields.isEmpty()) return {};
  const QStringList keys = KeyFields(r);
  QString match;
  for (const QString& key : keys) {
    const int index = r.FieldIndex(key);
    // Date and time keys are not compared, so a row matches other polls' rows whatever day or time
    // they hold.
    if (index >= 0 && IsDateOrTime(r.fields[index].type)) continue;
    match += QStringLiteral(" AND o.%1 IS c.%1").arg(Q(key));
  }
  QList<SqlStatement> statements;
  for (const TFieldDef& field : r.fields.mid(1)) {
    if (field.type != TFieldType::Alpha || Holds(keys, field.name)) continue;
    const QString text = QStringLiteral("UPDATE %1 AS c SET %2 = (SELECT o.%2 FROM %1 AS o WHERE o.\"Poll Id\" <> ?%3 "
                                        "ORDER BY o.\"Poll Id\" DESC LIMIT 1) WHERE c.\"Poll Id\" = ?")
                             .arg(Q(r.name), Q(field.name), match);
    statements.append({text, {consolidatedPollId, consolidatedPollId}});
  }
  return statements;
}
} // namespace ConsolidationSql
