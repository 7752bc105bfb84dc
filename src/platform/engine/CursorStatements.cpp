/*
 * Prepares and runs the SQL of one open cursor from its table definition: every statement is
 * prepared on first use, kept in its slot, bound by ready placeholder names, and finished after
 * each run. Single rows, inserts, updates and deletes go by rowid. Where the connection offers a
 * direct reader or writer, batch reads and inserts go through it instead of a prepared query.
 * Search queries are kept prepared under their text, in a set that is emptied when it fills.
 */
#include "platform/engine/CursorStatements.h"

#include "platform/engine/SqlErrors.h"
#include "platform/engine/SqlText.h"

#include <QStringList>
#include <algorithm>
#include <utility>

CursorStatements::CursorStatements(QSqlDatabase db, TTableDef def)
    : db_(std::move(db)), def_(std::move(def)), autoInc_(def_.AutoIncField()) {
  // One name more than there are fields, because an update binds every written field and then the
  // id; with 3 fields and no autoincrement field it needs ":p0" to ":p3".
  for (int i = 0; i <= def_.fields.size(); ++i) names_ << QStringLiteral(":p%1").arg(i);
}

QString CursorStatements::Context() const { return QStringLiteral("Table: ") + def_.name; }

QSqlQuery& CursorStatements::Prepared(std::optional<QSqlQuery>& slot, const QString& sql) {
  // The text is used only on the first call for a slot; later calls answer the kept statement
  // whatever text they pass.
  if (slot) return *slot;
  QSqlQuery q(db_);
  q.setForwardOnly(true);
  if (!q.prepare(sql)) SqlErrors::Raise(q.lastError(), Context(), db_.databaseName());
  slot.emplace(std::move(q));
  return *slot;
}

void CursorStatements::Execute(QSqlQuery& q) {
  if (q.exec()) return;
  const QSqlError error = q.lastError();
  // The error is taken before the statement is finished, so the raise reports the failing run and
  // leaves no statement active.
  q.finish();
  SqlErrors::Raise(error, Context(), db_.databaseName());
}

bool CursorStatements::Fetch(qint64 id, QVariantList& values) {
  if (!fetch_) {
    QStringList columns;
    for (const TFieldDef& f : def_.fields) columns << SqlText::Quote(f.name);
    Prepared(fetch_, QStringLiteral("SELECT %1 FROM %2 WHERE rowid = :p0").arg(columns.join(QLatin1String(", ")),
                                                                            SqlText::Quote(def_.name)));
  }
  QSqlQuery& q = *fetch_;
  q.bindValue(names_[0], id);
  Execute(q);
  const bool found = q.next();
  if (found) {
    // The list is resized and filled only on a hit; on a miss the caller's values stay as they
    // were.
    values.resize(def_.fields.size());
    for (int i = 0; i < def_.fields.size(); ++i) values[i] = q.value(i);
  }
  q.finish(); // a statement left open would hold the read snapshot
  return found;
}

QString CursorStatements::BatchSql(const QString& condition) const {
  QStringList columns{QStringLiteral("rowid")};
  for (const TFieldDef& f : def_.fields) columns << SqlText::Quote(f.name);
  return QStringLiteral("SELECT %1 FROM %2 WHERE rowid %3")
      .arg(columns.join(QLatin1String(", ")), SqlText::Quote(def_.name), condition);
}

namespace {
QString InList(const QStringList& marks) { return QStringLiteral("IN (%1)").arg(marks.join(QLatin1String(", "))); }

// Ids without a gap between the least and the greatest (the rows of a table read in the
// order it was filled): the rows with ids in that range are exactly the rows asked for.
bool DenseRun(const std::vector<qint64>& ids, qint64& low, qint64& high) {
  if (ids.empty()) return false;
  const auto [least, greatest] = std::minmax_element(ids.begin(), ids.end());
  low = *least;
  high = *greatest;
  // Unsigned arithmetic wraps rather than overflowing. For ids {5,6,7}: 7-5 = 2 = 3-1, a run. For
  // {5,7}: 2 ≠ 1, not a run. Duplicates fail too: {5,5} gives 0 ≠ 1.
  return quint64(high) - quint64(low) == ids.size() - 1; // exact even across the sign
}
} // namespace

// Through the database library where the connection allows: a range of ids is a walk
// over the table, a list of them is looked up one by one.
bool CursorStatements::FetchDirectly(const std::vector<qint64>& ids, ReadAheadRows& rows) {
  // Readers are sought once per cursor. The range reader is sought only when the list reader
  // exists, so a missing direct_ means both are missing and the prepared path is used.
  if (!std::exchange(directTried_, true)) {
    direct_ = DirectRowReader::For(db_, BatchSql(InList(QStringList(kBatchRows, QStringLiteral("?")))), Context());
    if (direct_) directRun_ = DirectRowReader::For(db_, BatchSql(QStringLiteral("BETWEEN ? AND ?")), Context());
  }
  if (!direct_) return false;
  qint64 low = 0, high = 0;
  if (directRun_ && DenseRun(ids, low, high)) directRun_->Read({low, high}, rows);
  else direct_->Read(ids, rows);
  return true;
}

void CursorStatements::FetchBatch(const std::vector<qint64>& ids, ReadAheadRows& rows) {
  if (FetchDirectly(ids, rows)) return;
  if (!fetchBatch_) {
    for (int i = 0; i < kBatchRows; ++i) batchNames_ << QStringLiteral(":b%1").arg(i);
    Prepared(fetchBatch_, BatchSql(InList(batchNames_)));
  }
  QSqlQuery& q = *fetchBatch_;
  // Marks without an id stay null, which matches no row.
  for (int i = 0; i < kBatchRows; ++i) q.bindValue(batchNames_[i], size_t(i) < ids.size() ? QVariant(ids[size_t(i)]) : QVariant());
  Execute(q);
  const int count = int(def_.fields.size());
  while (q.next()) {
    // Column 0 is the rowid and the fields follow it, hence i + 1. Fill answers null for a row it
    // does not expect, and that row is skipped.
    QVariant* row = rows.Fill(q.value(0).toLongLong());
    if (!row) continue;
    for (int i = 0; i < count; ++i) row[i] = q.value(i + 1);
  }
  q.finish();
}

qint64 CursorStatements::Insert(const QVariantList& values) {
  if (!insert_ && !directInsert_) {
    QStringList columns, marks;
    for (int i = 0; i < def_.fields.size(); ++i) {
      // Marks are numbered by written column, not by field index, so they stay consecutive from
      // ":p0" when the autoincrement field is left out.
      if (i == autoInc_) continue;
      marks << names_[columns.size()];
      columns << SqlText::Quote(def_.fields[i].name);
    }
    const QString sql = columns.isEmpty()
                            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(SqlText::Quote(def_.name))
                            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(SqlText::Quote(def_.name), columns.join(QLatin1String(", ")), marks.join(QLatin1String(", ")));
    // Through the database library where the connection allows: the marks are in order.
    directInsert_ = DirectRowWriter::For(db_, sql, Context());
    // The prepared query is made only when no direct writer was had; either one being set stops
    // the setup on later calls.
    if (!directInsert_) Prepared(insert_, sql);
  }
  if (directInsert_) return directInsert_->Insert(values, autoInc_);
  QSqlQuery& q = *insert_;
  int param = 0;
  // values are in field order; param counts only written fields, so each value meets the mark made
  // for its column.
  for (int i = 0; i < values.size(); ++i)
    if (i != autoInc_) q.bindValue(names_[param++], values[i]);
  Execute(q);
  const qint64 id = q.lastInsertId().toLongLong();
  q.finish();
  return id;
}

bool CursorStatements::Update(qint64 id, const QVariantList& values) {
  // With only the id to write, true is answered without checking that the row exists.
  if (autoInc_ >= 0 && def_.fields.size() == 1) return true; // nothing but the id to write
  if (!update_) {
    QStringList sets;
    for (int i = 0; i < def_.fields.size(); ++i)
      if (i != autoInc_) sets << SqlText::Quote(def_.fields[i].name) + QStringLiteral(" = ") + names_[sets.size()];
    // The id takes the name after the last set mark, matching the bind after the loop.
    Prepared(update_, QStringLiteral("UPDATE %1 SET %2 WHERE rowid = %3")
                          .arg(SqlText::Quote(def_.name), sets.join(QLatin1String(", ")), names_[sets.size()]));
  }
  QSqlQuery& q = *update_;
  int param = 0;
  for (int i = 0; i < values.size(); ++i)
    if (i != autoInc_) q.bindValue(names_[param++], values[i]);
  q.bindValue(names_[param], id);
  Execute(q);
  // Zero rows when the rowid matches none, which the caller takes as a row that is gone.
  const bool changed = q.numRowsAffected() > 0;
  q.finish();
  return changed;
}

bool CursorStatements::Delete(qint64 id) {
  QSqlQuery& q = Prepared(delete_, QStringLiteral("DELETE FROM %1 WHERE rowid = :p0").arg(SqlText::Quote(def_.name)));
  q.bindValue(names_[0], id);
  Execute(q);
  const bool deleted = q.numRowsAffected() > 0;
  q.finish();
  return deleted;
}

std::optional<qint64> CursorStatements::FirstId(const QString& sql, const QVariantList& values) {
  // Searches with values pasted in would each be new text; a bound set stays small.
  constexpr qsizetype kKeptSearches = 16;
  auto it = searches_.find(sql);
  if (it == searches_.end()) {
    // When 16 are kept, all of them are dropped at once rather than one at a time.
    if (searches_.size() >= kKeptSearches) searches_.clear();
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    if (!q.prepare(sql)) SqlErrors::Raise(q.lastError(), Context(), db_.databaseName());
    it = searches_.insert(sql, std::move(q));
  }
  QSqlQuery& q = it.value();
  for (int i = 0; i < values.size(); ++i) q.bindValue(i, values[i]);
  Execute(q);
  std::optional<qint64> id;
  // Only the first row is read; any further rows are discarded by finish.
  if (q.next()) id = q.value(0).toLongLong();
  q.finish();
  return id;
}
