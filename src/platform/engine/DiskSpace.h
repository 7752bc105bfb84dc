#pragma once
// Whether a disk has run full. A write that finds no room is often reported by the database
// library as an error of its own kind ("disk I/O error", a file that cannot be opened), not
// as a full disk; the room left on the disk then tells the cause.
#include <QString>

#include <functional>

namespace DiskSpace {
// True when the disk that holds the path (the path's folder while the path does not exist
// yet) has less room left than a database needs for a write.
bool Full(const QString& path);
// Tests: the room left in bytes, asked of this in place of the file system; none restores it.
void SetRoomProbe(std::function<qint64(const QString& folder)> probe);
} // namespace DiskSpace
