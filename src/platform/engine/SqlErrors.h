#pragma once
// Turns an error of the database file into the engine's error, by its kind: a unique
// index refused the row (key violation), the file is locked by another writer (busy), the
// file is damaged or is no database (corrupt), the file cannot be read or written (OS
// error), the disk has no room left (disk full). Only a statement over a table that is not
// there gives "Table does not exist.".
//
// file: the database file the error came from. A read or write error, or a file that cannot
// be opened, while the disk that holds it has no room left is a full disk: that is what the
// user needs to be told, whatever the library called it.
#include "platform/engine/EDBEngineError.h"

#include <QSqlError>

namespace SqlErrors {
int CodeOf(const QSqlError& error, const QString& file = QString());
EDBEngineError ToEngineError(const QSqlError& error, const QString& context, const QString& file = QString());
[[noreturn]] void Raise(const QSqlError& error, const QString& context, const QString& file = QString());
} // namespace SqlErrors
