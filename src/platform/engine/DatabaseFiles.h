#pragma once
// The database file of a folder and the files the engine keeps beside it while it is open
// (its "-wal", "-shm" and "-journal"), in a data folder several accounts of a shop may
// share. The engine makes its own files with the database file's permissions, so the
// program makes the database file itself, with the permissions and group that go with the
// folder's (SharedMode), before the engine opens it, and gives the engine's files of its
// own the folder's group once they are made: then every account that may write the folder
// may write the database. A link at these names is followed only where it is this user's
// own or root's (as a folder the program keeps in the data folder), so that another account
// cannot lead the engine to write outside the folder.
//
// None of these files is ever opened here to read or write, only looked at and changed as
// a path: the engine keeps record locks on them that tell every other process the file is
// in use, and closing any descriptor of a file lets go of all of them the process holds
// on it, also where another connection of this process has the file open.
#include <QString>

namespace DatabaseFiles {
// Before the engine opens the file: makes it where it is missing, gives one of this user's
// own what the folder asks (SharedMode), and refuses another account's link, a FIFO or a
// device at the names (EDBEngineError, naming the file and why). A file that cannot be
// made, or a folder at a name, is left to the engine, which says why.
void Prepare(const QString& folder, const QString& fileName);
// Once the engine made its files: those of this user's get what the folder asks for.
void Share(const QString& folder, const QString& fileName);
} // namespace DatabaseFiles
