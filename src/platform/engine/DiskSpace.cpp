#include "platform/engine/DiskSpace.h"

#include <QFileInfo>
#include <QStorageInfo>

namespace {
// Less than this is no room for a database's write: its journal and its shared-memory file
// alone take tens of kilobytes.
constexpr qint64 kRoomForAWrite = 1024 * 1024;

std::function<qint64(const QString&)>& Probe() {
  static std::function<qint64(const QString&)> probe;
  return probe;
}

qint64 Room(const QString& folder) {
  if (Probe()) return Probe()(folder);
  const QStorageInfo disk(folder);
  return disk.isValid() ? disk.bytesAvailable() : -1;
}
} // namespace

bool DiskSpace::Full(const QString& path) {
  if (path.isEmpty()) return false;
  const QFileInfo file(path);
  const qint64 room = Room(file.isDir() ? file.absoluteFilePath() : file.absolutePath());
  return room >= 0 && room < kRoomForAWrite;
}

void DiskSpace::SetRoomProbe(std::function<qint64(const QString&)> probe) { Probe() = std::move(probe); }
