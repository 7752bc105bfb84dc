/*
 * Keeps one prepared statement tied to the handle it was made on. Each Ready compares the
 * connection's current handle with the one it was made on, and prepares the statement again on a
 * change. Without the library's headers the class is built but Ready always raises.
 */
#include "platform/engine/SqliteStatement.h"

#include "platform/engine/EDBEngineError.h"

#include <utility>

#if TB_ENGINE_DIRECT_READ

#include "platform/engine/SqliteHandle.h"

#include <sqlite3.h>

// The SQL is turned into UTF-8 once, for every later prepare.
SqliteStatement::SqliteStatement(QSqlDatabase db, const QString& sql, QString context, QString failure)
    : db_(std::move(db)), sql_(sql.toUtf8()), context_(std::move(context)), failure_(std::move(failure)) {}

// sqlite3_finalize does nothing for a null statement, so an object that was never readied is
// destroyed without harm.
SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

sqlite3_stmt* SqliteStatement::Ready() {
  sqlite3* handle = SqliteHandle::Of(db_);
  // Reused only while the connection still has the same handle.
  if (statement_ && handle == handle_) return statement_;
  // The old statement is finalized and cleared first, so a failed prepare leaves no statement tied
  // to a stale handle.
  sqlite3_finalize(statement_);
  statement_ = nullptr;
  handle_ = handle;
  if (!handle) throw EDBEngineError(EngineError::TableClosed, context_);
  // The length is given in bytes; RaiseLast reads the error from the handle_ just stored.
  if (sqlite3_prepare_v2(handle, sql_.constData(), int(sql_.size()), &statement_, nullptr) != SQLITE_OK) RaiseLast();
  return statement_;
}

void SqliteStatement::RaiseLast() const {
  SqliteHandle::RaiseLast(handle_, failure_, context_);
}

#else // built without the library's headers: nothing is prepared this way

SqliteStatement::SqliteStatement(QSqlDatabase db, const QString& sql, QString context, QString failure)
    : db_(std::move(db)), sql_(sql.toUtf8()), context_(std::move(context)), failure_(std::move(failure)) {}

SqliteStatement::~SqliteStatement() = default;

// RaiseLast never returns, so Ready needs no return value here.
sqlite3_stmt* SqliteStatement::Ready() { RaiseLast(); }

void SqliteStatement::RaiseLast() const {
  throw EDBEngineError(EngineError::InvalidParameter, context_ + QStringLiteral("\nNo statement in this build"));
}

#endif
