/*
 * A filter over the poll list. It passes only the columns named in Columns(), and while heads-only
 * is on it drops the rows that RptPollKinds hides under a financial head. Display values go
 * through RptDateTimeText. Source columns are found by their header text on each lookup, so the
 * order of the source's columns does not matter. Dynamic filtering is off, so rows are refiltered
 * only when invalidateFilter runs, as SetHeadsOnly does.
 */
#include "reports/forms/AllPollsFilter.h"

#include "reports/RptPollKinds.h"
#include "reports/engine/RptDateTimeText.h"

AllPollsFilter::AllPollsFilter(QObject* parent) : QSortFilterProxyModel(parent) { setDynamicSortFilter(false); }

const QList<AllPollsFilter::Column>& AllPollsFilter::Columns() {
  static const QList<Column> columns{
      {"Poll Id", 53},    {"Machine Id", 87}, {"Report Name", 116}, {"Poll Date", 122},    {"Ecr Date", 119},
      {"Poll Type", 60},  {"Polled Area", 68}, {"Z Counter", 57},   {"Data Type", 75},     {"From Date", 0},
      {"To Date", 0},     {"Store Number", 0}, {"Machine Number", 0}, {"ROM", 0},
  };
  return columns;
}

void AllPollsFilter::SetHeadsOnly(bool headsOnly) {
  headsOnly_ = headsOnly;
  invalidateFilter();
}

// A linear search of the source's horizontal headers by exact text; it returns -1 when no header
// matches.
int AllPollsFilter::SourceColumn(const char* field) const {
  const QAbstractItemModel* source = sourceModel();
  for (int column = 0; column < source->columnCount(); ++column)
    if (source->headerData(column, Qt::Horizontal).toString() == QLatin1String(field)) return column;
  return -1;
}

bool AllPollsFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
  if (!headsOnly_) return true;
  const QAbstractItemModel* source = sourceModel();
  // "EcrRptClass" is read from the source even though filterAcceptsColumn hides it. A missing
  // column gives an invalid index whose data is empty, so the class or name reads as an empty
  // string.
  const QString reportClass = source->index(sourceRow, SourceColumn("EcrRptClass"), sourceParent).data().toString();
  const QString reportName = source->index(sourceRow, SourceColumn("Report Name"), sourceParent).data().toString();
  return !RptPollKinds::HiddenUnderFinancialHead(reportClass, reportName);
}

bool AllPollsFilter::filterAcceptsColumn(int sourceColumn, const QModelIndex&) const {
  const QString field = sourceModel()->headerData(sourceColumn, Qt::Horizontal).toString();
  for (const Column& column : Columns())
    if (field == QLatin1String(column.field)) return true;
  return false;
}

qint32 AllPollsFilter::PollId(int row) const {
  // A row outside this model maps to an invalid index and gives 0.
  const QModelIndex source = mapToSource(index(row, 0));
  if (!source.isValid()) return 0;
  // The value is read as a 64-bit number and narrowed to qint32.
  return qint32(sourceModel()->index(source.row(), SourceColumn("Poll Id")).data().toLongLong());
}

// This keeps fetching until the source reports that nothing more remains, so rowCount then covers
// every source row.
void AllPollsFilter::FetchAll() {
  while (sourceModel()->canFetchMore({})) sourceModel()->fetchMore({});
}

int AllPollsFilter::RowOf(qint32 pollId) {
  // Fetching first lets rows not yet loaded be found. The scan is linear and returns the first
  // matching row.
  FetchAll();
  for (int row = 0; row < rowCount(); ++row)
    if (PollId(row) == pollId) return row;
  return -1;
}

QVariant AllPollsFilter::data(const QModelIndex& index, int role) const {
  const QVariant value = QSortFilterProxyModel::data(index, role);
  return role == Qt::DisplayRole ? RptDateTimeText::ShownValue(value) : value;
}
