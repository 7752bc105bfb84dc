#pragma once
// A statement prepared on the database library's own handle of a connection of the SQL
// module, and kept: it is prepared again whenever the connection's handle has changed (a
// statement is bound to the handle it was made on) and finalized with the object. For the
// units that read or write rows through the library itself (DirectRowReader,
// DirectRowWriter); built to work only where the library's headers are at hand.
#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

class SqliteStatement {
public:
  // failure: the SQL module's own text for a step of the statement that fails.
  SqliteStatement(QSqlDatabase db, const QString& sql, QString context, QString failure);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // The statement, ready on the connection's handle as it is now. Raises TableClosed for
  // a connection without one, and the library's error for a statement it refuses.
  sqlite3_stmt* Ready();
  // The library's last error on the connection as the engine's error.
  [[noreturn]] void RaiseLast() const;
  const QString& Context() const { return context_; }

private:
  QSqlDatabase db_;
  QByteArray sql_;
  QString context_;
  QString failure_;
  sqlite3* handle_ = nullptr; // the handle the statement was made on
  sqlite3_stmt* statement_ = nullptr;
};
