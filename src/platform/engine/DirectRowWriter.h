#pragma once
// Writes rows with one statement of marks in order (an insert), straight through the
// database library's own handle of a connection. The SQL module finds the mark of every
// value it binds by its name, and that was most of the time of an insert; this binds by
// place. Each value is bound as the module binds it (a null or null text as null, a text
// as UTF-16, bytes as a blob, numbers as themselves), so a row reads the same whichever
// way it was written.
#include "platform/engine/SqliteStatement.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <memory>
#include <string>
#include <vector>

class DirectRowWriter {
public:
  // nullptr where the connection cannot be written this way: another driver, or one built
  // on a copy of the library other than the one the engine calls.
  static std::unique_ptr<DirectRowWriter> For(const QSqlDatabase& db, const QString& sql, const QString& context);
  ~DirectRowWriter();
  DirectRowWriter(const DirectRowWriter&) = delete;
  DirectRowWriter& operator=(const DirectRowWriter&) = delete;

  // Binds the values to the marks in order, leaving out the one at skip (-1: none), runs
  // the statement and answers the id of the last row inserted on the connection. The
  // statement is reset before this returns, so it holds no snapshot open.
  qint64 Insert(const QVariantList& values, int skip);

private:
  DirectRowWriter(QSqlDatabase db, const QString& sql, QString context);

  SqliteStatement statement_;
  std::vector<std::string> texts_; // the bytes of each mark's text while it is bound
};
