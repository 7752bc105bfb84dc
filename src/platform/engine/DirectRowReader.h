#pragma once
// Reads a batch of rows by id, or a list of ids, straight through the database library's own handle of a
// connection. The SQL module copies every value into a variant twice over (its row
// cache, then the copy it hands out), and that was most of a read-ahead's time; this
// makes each value once. The values are of the kinds the module gives, so a cursor
// reads the same either way: an integer as qlonglong, a real as double, a text as
// QString, bytes as QByteArray, a null as a null text.
#include "platform/engine/ReadAheadRows.h"
#include "platform/engine/SqliteStatement.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class DirectRowReader {
public:
  // The statement selects the id first, then the row's fields, with one positional mark
  // for each id of a batch. nullptr where the connection cannot be read this way: another
  // driver, or one built on a copy of the library other than the one the engine calls.
  static std::unique_ptr<DirectRowReader> For(const QSqlDatabase& db, const QString& sql, const QString& context);
  // The ids a select of one id column without marks answers, in its order, read the same
  // way; false, and ids left as they are, where the connection cannot be read so.
  static bool ReadIds(const QSqlDatabase& db, const QString& sql, const QString& context, std::vector<qint64>& ids);
  // The rows a select without marks answers, in its order: visit gets each row's values,
  // one per column, read the same way, and may take them (move them away). False, and
  // nothing visited, where the connection cannot be read so.
  using RowVisit = std::function<void(QVariant* values, int count)>;
  static bool ReadRows(const QSqlDatabase& db, const QString& sql, const QString& context, const RowVisit& visit);
  // The same for a select whose first column is a number key, without a variant for it:
  // visit gets the key of every row whose key is not null (the number that variant would
  // give) and the count of the other columns, and answers where their values go, or
  // nullptr to pass the row over.
  using KeyedRowVisit = std::function<QVariant*(qint64 key, int count)>;
  static bool ReadKeyedRows(const QSqlDatabase& db, const QString& sql, const QString& context,
                            const KeyedRowVisit& visit);
  ~DirectRowReader();
  DirectRowReader(const DirectRowReader&) = delete;
  DirectRowReader& operator=(const DirectRowReader&) = delete;

  // Binds the ids to the marks in order (marks past them to null, which matches no row)
  // and fills the row of every id the statement answers. The statement is reset before
  // this returns, so it holds no read snapshot between batches.
  void Read(const std::vector<qint64>& ids, ReadAheadRows& rows);

private:
  DirectRowReader(QSqlDatabase db, const QString& sql, QString context);
  static void StepRows(SqliteStatement& statement, const std::function<void(sqlite3_stmt*)>& row);

  SqliteStatement statement_;
};
