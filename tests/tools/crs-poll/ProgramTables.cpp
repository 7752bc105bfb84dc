/*
 * Opens the SQLite file under a data folder on its own Qt connection and lets tests read, edit and
 * count rows of its tables. The connection is named by a fresh UUID, so it cannot clash with any
 * other connection in the process. Rows are addressed by position in rowid order, counting from 1,
 * not by rowid. Failures become non-fatal gtest failures, so the test goes on running. The
 * connection is closed and removed when the object is destroyed.
 */
#include "ProgramTables.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <gtest/gtest.h>

ProgramTables::ProgramTables(const QString& dataDir) : name_(QUuid::createUuid().toString()) {
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
  db.setDatabaseName(dataDir + QStringLiteral("/Program Data/tillbridge.db"));
  // A failed open leaves the object in place; later calls then fail, Get giving an invalid value
  // and Count -1.
  if (!db.open()) ADD_FAILURE() << db.lastError().text().toStdString();
}

ProgramTables::~ProgramTables() {
  // The handle from database() is a temporary that is gone before removeDatabase, so no copy of
  // the connection is left in use.
  QSqlDatabase::database(name_).close();
  QSqlDatabase::removeDatabase(name_);
}

void ProgramTables::Set(const QString& table, const QString& field, int row, const QVariant& value) {
  QSqlQuery query(QSqlDatabase::database(name_));
  // Table and field names are quoted into the SQL text, while the position is bound; for example,
  // row 3 binds OFFSET 2, the third row in rowid order.
  query.prepare(QStringLiteral("UPDATE \"%1\" SET \"%2\" = ? WHERE rowid = (SELECT rowid FROM \"%1\" ORDER BY rowid "
                               "LIMIT 1 OFFSET ?)")
                    .arg(table, field));
  query.addBindValue(value);
  query.addBindValue(row - 1);
  // A row past the end matches nothing, so no rows are affected and this counts as a failure.
  if (!query.exec() || query.numRowsAffected() != 1)
    ADD_FAILURE() << "cannot edit " << table.toStdString() << ": " << query.lastError().text().toStdString();
}

QVariant ProgramTables::Get(const QString& table, const QString& field, int row) {
  QSqlQuery query(QSqlDatabase::database(name_));
  query.prepare(QStringLiteral("SELECT \"%2\" FROM \"%1\" ORDER BY rowid LIMIT 1 OFFSET ?").arg(table, field));
  query.addBindValue(row - 1);
  // A failed query or a missing row gives an invalid QVariant.
  return query.exec() && query.next() ? query.value(0) : QVariant();
}

int ProgramTables::Count(const QString& table) {
  QSqlQuery query(QSqlDatabase::database(name_));
  return query.exec(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table)) && query.next() ? query.value(0).toInt()
                                                                                               : -1;
}
