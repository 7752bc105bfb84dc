#pragma once
// A file written and read whole under a fixed name (a text backup, History.txt, the
// calendar's files).
// The bytes go into a new file of this user's beside the name, made exclusively, flushed to
// the disk, and then renamed over the name: an interrupted save leaves the file before it
// whole, and whatever stood at the name (a link, a FIFO, another account's file) is
// replaced, never written through, waited on or changed, so nothing outside the folder
// changes through a name inside it. A folder at the name is not replaced. The new file
// gets the permissions and group its folder asks for (SharedMode). A read never waits on a
// FIFO.
#include <QByteArray>
#include <QString>

#include <optional>

namespace WholeFile {
// False, and why (the system's reason, or what stands at the name), when the file was not
// replaced; nothing of the save is left then.
bool Save(const QString& path, const QByteArray& bytes, QString* why = nullptr);
// What the file at the path holds (through a link at the name too), read without waiting on
// what is not a regular file; none, and why, when it cannot be read, and whether nothing
// stands there, where asked.
std::optional<QByteArray> Read(const QString& path, QString* why = nullptr, bool* missing = nullptr);
} // namespace WholeFile
