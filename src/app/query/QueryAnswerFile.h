#pragma once
// The answer file of a request: its lines in Windows-1252, each ended by CR LF (the last
// too); no lines give an empty file.
//
// The answer is written into a new file beside the named one and renamed over it, so a
// reader finds the old answer or the new one, whole, and a second name of the old file
// keeps the old bytes; an answer that cannot be written whole (a full disk) leaves the old
// file as it was. The new file takes the old one's permissions (a file made new gets the
// usual ones); of a file another user owned only as far as the writer's umask allows, and
// without its set-user or set-group bit. A name
// whose last part is a symbolic link is refused: a link in a folder others write to must
// not send the answer over its target. So are a name that is
// not a full path (it would depend on the program's working folder), one whose last part
// is no file name ("", "." or ".."), one that names something other than a regular file (a
// folder, a socket, a device), and one in the program's own folders (QueryOwnFolders): an
// answer must never replace its database or settings.
//
// The place is the folder the name really leads to, links and ".." followed as the system
// follows them (".." after a link is the parent of the link's target, not of the link).
// That folder is opened once and held while it is checked and written: every step acts on
// the folder that was checked, whatever a link on the way leads to meanwhile.
#include <QString>
#include <QStringList>
#include <functional>
#include <sys/types.h>

namespace QueryAnswerFile {
// EFCreateError when the name is refused (see above), or its folder cannot be opened or
// checked.
void CheckName(const QString& path);
// Asked once the new file is written, before it takes the old one's place: false when the
// answer is no longer wanted (its client has gone).
using Wanted = std::function<bool()>;
// Writes the lines as the file's new content. The name is checked again as CheckName
// checks it, on the folder the file is then written in. EFCreateError as CheckName, or
// when the new file cannot be made, written or put in place; EQueryUnwanted when `wanted`
// says no. The named file is then as it was, and nothing is left beside it.
void Write(const QString& path, const QStringList& lines, const Wanted& wanted = {});
// The permissions the answer gives the file it replaces, of the mode and owner that file
// had, written by the user `writer` whose umask is `umask`.
mode_t ReplacingMode(mode_t oldMode, uid_t oldOwner, uid_t writer, mode_t umask);
} // namespace QueryAnswerFile
