#include "model/ClearRoom.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString kRoomPrefix = QStringLiteral(".clear-");
const QString kRoomSuffix = QStringLiteral(".room");

QString RoomPath(const QString& folder, qint32 firstPollId) {
  return QDir(folder).filePath(kRoomPrefix + QString::number(firstPollId) + kRoomSuffix);
}
} // namespace

namespace ClearRoom {
// Written, not only sized: a file of holes takes no room. Unbuffered, so that a write the
// disk refuses is seen at once and what was written before it stays taken.
bool Take(const QString& folder, qint32 firstPollId) {
  QFile room(RoomPath(folder, firstPollId));
  if (!room.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) return false;
  const QByteArray chunk(8 * 1024, '\0');
  qint64 taken = 0;
  while (taken < kBytes) {
    const qint64 written = room.write(chunk.constData(), qMin<qint64>(chunk.size(), kBytes - taken));
    if (written <= 0) break;
    taken += written;
  }
  room.close();
  if (taken > 0) return true;
  room.remove();
  return false;
}

void Release(const QString& folder, qint32 firstPollId) { QFile::remove(RoomPath(folder, firstPollId)); }

bool Kept(const QString& folder, qint32 firstPollId) { return QFileInfo(RoomPath(folder, firstPollId)).isFile(); }

void ReleaseAll(const QString& folder) {
  const QDir dir(folder);
  const QStringList rooms =
      dir.entryList({kRoomPrefix + QLatin1Char('*') + kRoomSuffix}, QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& room : rooms) QFile::remove(dir.filePath(room));
}
} // namespace ClearRoom
