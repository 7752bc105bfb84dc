/*
 * Wraps one forward-only QSqlQuery on a TDatabase's connection, used in the order Prepare, Bind,
 * Exec, then Next and Value. Any member that needs the statement before a successful Prepare
 * raises SqlError. Failures from preparing, running or stepping become engine errors that carry
 * the SQL text and the file's path. A successful statement that is not a SELECT bumps the file's
 * shared state, so open cursors read their rows again.
 */
#include "platform/engine/TQuery.h"

#include "platform/engine/EDBEngineError.h"
#include "platform/engine/SqlErrors.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TSession.h"
#include "platform/engine/TableSharedState.h"

#include <QSqlRecord>

TQuery::TQuery(TDatabase& database) : database_(database) {}

TQuery::TQuery(const QString& databaseName) : TQuery(TSession::Default().Database(databaseName)) {}

QSqlQuery& TQuery::Query() {
  if (!query_) throw EDBEngineError(EngineError::SqlError, QStringLiteral("No statement is prepared"));
  return *query_;
}

const QSqlQuery& TQuery::Query() const {
  if (!query_) throw EDBEngineError(EngineError::SqlError, QStringLiteral("No statement is prepared"));
  return *query_;
}

void TQuery::Prepare(const QString& sql) {
  // Cleared first, so a failed prepare leaves no statement and a later Bind or Exec raises instead
  // of running the previous one.
  query_.reset();
  columns_.reset();
  QSqlQuery q(database_.Connection());
  // Rows are only stepped forward, so the result is not kept for moving back.
  q.setForwardOnly(true);
  if (!q.prepare(sql)) SqlErrors::Raise(q.lastError(), QStringLiteral("SQL: ") + sql, database_.FilePath());
  sql_ = sql;
  query_.emplace(std::move(q));
}

void TQuery::Bind(int position, const QVariant& value) { Query().bindValue(position, value); }

void TQuery::Bind(const QString& placeholder, const QVariant& value) { Query().bindValue(placeholder, value); }

void TQuery::Exec() {
  QSqlQuery& q = Query();
  // The column record belongs to one result, so it is read again from this run.
  columns_.reset();
  if (!q.exec()) {
    // The error is copied before finish ends the statement, so the raise still reports this run's
    // failure and the failed statement holds nothing open.
    const QSqlError error = q.lastError();
    q.finish();
    SqlErrors::Raise(error, QStringLiteral("SQL: ") + sql_, database_.FilePath());
  }
  // Any statement that is not a SELECT bumps the file, even one that changed no row.
  if (!q.isSelect()) TableSharedState::BumpFile(database_.FilePath());
}

void TQuery::Exec(const QString& sql, const QVariantList& values) {
  Prepare(sql);
  for (int i = 0; i < values.size(); ++i) Bind(i, values[i]);
  Exec();
}

bool TQuery::Next() {
  QSqlQuery& q = Query();
  if (q.next()) return true;
  // next returns false both at the end of the rows and on failure; only a valid error tells the
  // two apart.
  const QSqlError error = q.lastError();
  if (error.isValid()) SqlErrors::Raise(error, QStringLiteral("SQL: ") + sql_, database_.FilePath());
  return false;
}

QVariant TQuery::Value(int column) const { return Query().value(column); }

QVariant TQuery::Value(const QString& column) const {
  const int index = Columns().indexOf(column);
  if (index < 0) throw EDBEngineError(EngineError::FieldMissing, QStringLiteral("Column: ") + column);
  return Query().value(index);
}

int TQuery::ColumnCount() const { return Columns().count(); }

QString TQuery::ColumnName(int column) const { return Columns().fieldName(column); }

const QSqlRecord& TQuery::Columns() const {
  // A record copies every value of the current row: it is read once a result, for its names.
  if (!columns_) columns_ = Query().record();
  return *columns_;
}

int TQuery::RowsAffected() const { return Query().numRowsAffected(); }

qint64 TQuery::LastInsertId() const { return Query().lastInsertId().toLongLong(); }

// Only the result ends; the prepared statement stays, so Exec can run it again.
void TQuery::Close() {
  if (query_) query_->finish();
}
