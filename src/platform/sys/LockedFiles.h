#pragma once
// The files on which this process holds record locks: those of every database open in it
// (the database file and the engine's "-wal", "-shm" and "-journal" beside it). Closing any
// descriptor of such a file lets go of every lock the process holds on it, and the engine's
// locks are what tell other processes that the file is in use; writing, replacing or
// removing one loses what the engine keeps there. So a file that a user names (an export's,
// a copy's) is looked up here before it is opened, and one of these is refused.
#include <QString>

namespace LockedFiles {
// While a database is open: its file's full path. Counted, so that a file opened twice is
// held until the last Forget.
void Hold(const QString& databaseFile);
void Forget(const QString& databaseFile);
// Whether the path names one of the files held: under its own name (also one the engine has
// not made yet), under another name of the same file, or through a link.
bool Names(const QString& path);
// Why such a file is not opened, for the message that names it.
QString Refusal(const QString& path);
} // namespace LockedFiles
