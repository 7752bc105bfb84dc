/*
 * Keeps a table's row ids in the order of a query, with a map from id to position that is built
 * only when asked for. Load fills the list, and Append, RemoveAt and InsertInOrder change it. Only
 * Append keeps the map in step; the others mark it stale, so the next PositionOf rebuilds it.
 * InsertInOrder keeps its prepared probe query between calls, and Clear drops it.
 */
#include "platform/engine/TableKeyset.h"

#include "platform/engine/DirectRowReader.h"
#include "platform/engine/SqlErrors.h"

#include <QSqlQuery>

void TableKeyset::Load(const QSqlDatabase& db, const QString& table, const QString& orderBy,
                       const SqlText::Condition& where) {
  QString sql = QStringLiteral("SELECT rowid FROM ") + SqlText::Quote(table);
  if (!where.IsEmpty()) sql += QStringLiteral(" WHERE ") + where.text;
  sql += QStringLiteral(" ORDER BY ") + orderBy;
  // Marked stale before either read path, since both replace ids_ and the direct path returns
  // before the second reset.
  positionsValid_ = false;
  // A whole table's ids, as a send or a grid reads them, without a variant for each.
  if (where.values.isEmpty() && DirectRowReader::ReadIds(db, sql, QStringLiteral("Table: ") + table, ids_)) return;
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (!q.prepare(sql)) SqlErrors::Raise(q.lastError(), QStringLiteral("Table: ") + table);
  for (int i = 0; i < where.values.size(); ++i) q.bindValue(i, where.values[i]);
  if (!q.exec()) SqlErrors::Raise(q.lastError(), QStringLiteral("Table: ") + table);
  ids_.clear();
  while (q.next()) ids_.push_back(q.value(0).toLongLong());
  positionsValid_ = false;
}

void TableKeyset::Clear() {
  probe_.reset();
  probeSql_.clear();
  ids_.clear();
  positions_.clear();
  positionsValid_ = false;
}

// The whole map is rebuilt on the first lookup after a change, so a run of edits costs one
// rebuild; an id not in the list gives -1.
int TableKeyset::PositionOf(qint64 id) const {
  if (!positionsValid_) {
    positions_.clear();
    positions_.reserve(static_cast<qsizetype>(ids_.size()));
    for (size_t i = 0; i < ids_.size(); ++i) positions_.insert(ids_[i], static_cast<int>(i));
    positionsValid_ = true;
  }
  return positions_.value(id, -1);
}

void TableKeyset::Append(qint64 id) {
  ids_.push_back(id);
  if (positionsValid_) positions_.insert(id, Size() - 1);
}

void TableKeyset::RemoveAt(int position) {
  ids_.erase(ids_.begin() + position);
  positionsValid_ = false;
}

int TableKeyset::InsertInOrder(const QSqlDatabase& db, const QString& table, const QList<SqlText::KeyColumn>& order,
                               const QVariantList& key, qint64 id) {
  const SqlText::Condition after = SqlText::KeyAfter(order, key, id);
  const QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE rowid = ? AND %2").arg(SqlText::Quote(table), after.text);
  // Keys over the same order columns differ only in bound values, so the probe is prepared again
  // only when its SQL text changes.
  if (!probe_ || sql != probeSql_) {
    probe_.emplace(db);
    probe_->setForwardOnly(true);
    // The probe is dropped before raising, so the next call prepares a new one.
    if (!probe_->prepare(sql)) {
      const QSqlError error = probe_->lastError();
      probe_.reset();
      SqlErrors::Raise(error, QStringLiteral("Table: ") + table);
    }
    probeSql_ = sql;
  }
  // Binary search for the first id whose row sorts after the key, which is right only while ids_
  // is in that order. With four ids where the last two sort after: mid 2 sets high to 2, mid 1
  // sets low to 2, and the id goes in at 2.
  int low = 0, high = Size();
  while (low < high) {
    const int mid = low + (high - low) / 2;
    probe_->bindValue(0, At(mid));
    for (int i = 0; i < after.values.size(); ++i) probe_->bindValue(i + 1, after.values[i]);
    if (!probe_->exec()) SqlErrors::Raise(probe_->lastError(), QStringLiteral("Table: ") + table);
    const bool midIsAfter = probe_->next();
    // Releases the result so the same probe can be run again for the next mid.
    probe_->finish();
    if (midIsAfter) high = mid;
    else low = mid + 1;
  }
  ids_.insert(ids_.begin() + low, id);
  positionsValid_ = false;
  return low;
}
