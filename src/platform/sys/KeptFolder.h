#pragma once
// A folder the program keeps under a fixed name inside a data folder ("Log", "Work",
// "Backup", "TextBkup", "Program Exports", "Program Data"). A shop's admin may make such a
// name a link to a folder elsewhere (another disk); but another account of the shop, which
// may write the data folder too, must not lead this user's program to write outside it, so
// a link at the name is followed only where it is this user's own or root's. Whatever else
// stands at the name (another account's link, a link that leads to no folder, a FIFO, a
// file) is refused with the reason, which goes to the log once a path while the program
// runs; the work that needed the folder goes on without it or fails with that reason.
#include <QString>

#include <sys/stat.h>

namespace KeptFolder {
enum class Missing { Make, Leave };
// Whether the folder may be used: a missing one is made (its parent too, as a plain
// folder, where that is missing) with the permissions and group that go with the parent's
// (SharedMode), or left missing; a folder of this user's own is widened to them. False, and
// why (its path and what stands there), where it is refused or cannot be made.
bool Ready(const QString& parent, const QString& name, Missing missing = Missing::Make, QString* why = nullptr);
// Ready for the folder at the path: its last name inside the folder before it.
bool ReadyPath(const QString& path, Missing missing = Missing::Make, QString* why = nullptr);
// Whether a link, as found without following it, may be followed: this user's own or root's.
bool LinkFollowed(const struct stat& link);
// Why a link that may not be followed is not: for the message that names it.
QString LinkRefusal();
} // namespace KeptFolder
