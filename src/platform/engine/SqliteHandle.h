#pragma once
// The database library's own handle of a connection of the SQL module, for the units that
// read or write rows through the library itself (DirectRowReader, DirectRowWriter). Built
// only where the library's headers are at hand (TB_ENGINE_DIRECT_READ).
#include <QString>

class QSqlDatabase;
struct sqlite3;

namespace SqliteHandle {
// The connection's handle; nullptr for another driver or a closed connection.
sqlite3* Of(const QSqlDatabase& db);
// The same, and nullptr where the driver's module was built on a copy of the library
// other than the one the engine calls: a handle may only go to the library that made it.
sqlite3* Usable(const QSqlDatabase& db);
// The library's last error on the connection as the engine's error; failure is the SQL
// module's own text for the step that failed.
[[noreturn]] void RaiseLast(sqlite3* handle, const QString& failure, const QString& context);
} // namespace SqliteHandle
