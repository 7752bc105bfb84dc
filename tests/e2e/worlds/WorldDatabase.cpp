/*
 * Opens the database file, runs the integrity check and reads the AllPolls table where it exists,
 * into plain values. Rows prepares one statement and returns every row as text, and Read keeps a
 * failure's message in error, a later one replacing an earlier; PollsOf then filters the polls
 * read.
 */
#include "WorldDatabase.h"

#include <QFile>
#include <QStringList>

#include <sqlite3.h>

namespace {
QString Text(sqlite3_stmt* row, int column) {
  const unsigned char* text = sqlite3_column_text(row, column);
  // A NULL column gives a null string.
  return text ? QString::fromUtf8(reinterpret_cast<const char*>(text)) : QString();
}

// The rows of a statement, each column as text; false with the error when it fails.
bool Rows(sqlite3* db, const char* sql, QList<QStringList>& rows, QString& error) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
    error = QString::fromUtf8(sqlite3_errmsg(db));
    return false;
  }
  int step = SQLITE_ROW;
  while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
    QStringList row;
    for (int c = 0; c < sqlite3_column_count(statement); ++c) row << Text(statement, c);
    rows << row;
  }
  // Rows read before a failure stay in rows.
  if (step != SQLITE_DONE) error = QString::fromUtf8(sqlite3_errmsg(db));
  sqlite3_finalize(statement);
  return step == SQLITE_DONE;
}
} // namespace

WorldDatabase WorldDatabase::Read(const QString& path) {
  WorldDatabase read;
  read.exists = QFile::exists(path);
  // A missing file is reported without opening it, so the library makes no new one.
  if (!read.exists) return read;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    read.error = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_close(db);
    return read;
  }
  // A locked database is waited on for up to 10 seconds before a statement fails.
  sqlite3_busy_timeout(db, 10000);
  QList<QStringList> rows;
  if (Rows(db, "PRAGMA integrity_check", rows, read.error)) {
    QStringList lines;
    for (const QStringList& row : rows) lines << row.join(QLatin1Char(' '));
    read.integrity = lines.join(QLatin1Char('\n'));
  }
  rows.clear();
  QString error;
  const bool tables = Rows(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'AllPolls'", rows, error);
  // A database without that table leaves polls empty and adds no error.
  if (tables && !rows.isEmpty()) {
    rows.clear();
    if (Rows(db, "SELECT \"Poll Id\", \"EcrRptClass\", \"Store Number\", \"Machine Id\" FROM \"AllPolls\" ORDER BY \"Poll Id\"",
             rows, error))
      for (const QStringList& row : rows) read.polls.append({row[0].toLongLong(), row[1], row[2].toInt(), row[3]});
  }
  // A failure reading the table replaces an integrity check failure.
  if (!error.isEmpty()) read.error = error;
  sqlite3_close(db);
  return read;
}

QList<qint64> WorldDatabase::PollsOf(int store, const QString& rptClass) const {
  QList<qint64> ids;
  // Ids come in the order of polls, which the query sorted by id.
  for (const WorldPoll& poll : polls)
    if (poll.store == store && poll.rptClass == rptClass) ids << poll.id;
  return ids;
}
