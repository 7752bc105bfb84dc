#pragma once
// The answer file of a request: its lines in Windows-1252, each ended by CR LF (the last
// too); no lines give an empty file.
//
// The answer is written into a new file beside the named one and renamed over it, so a
// reader finds the old answer or the new one, whole, and a second name of the old file
// keeps the old bytes. The new file takes the old one's permissions (a file made new gets
// the usual ones). A name whose last part is a symbolic link is refused: a link in a
// folder others write to must not send the answer over its target. So are a name that is
// not a full path (it would depend on the program's working folder), one that names
// something other than a regular file (a folder, a socket, a device), and one in the
// program's own folders (QueryOwnFolders): an answer must never replace its database or
// settings.
#include <QString>
#include <QStringList>

namespace QueryAnswerFile {
// EFCreateError when the name is empty, holds a NUL, is not a full path, names a symbolic
// link or anything but a regular file, or lies in one of the program's own folders.
void CheckName(const QString& path);
// Writes the lines as the file's new content; the caller has checked the name's place
// (CheckName). EFCreateError as CheckName but for the place, or when the new file cannot
// be made, written or put in place; the named file is then as it was.
void Write(const QString& path, const QStringList& lines);
} // namespace QueryAnswerFile
