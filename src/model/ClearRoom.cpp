#include "model/ClearRoom.h"

#include "platform/sys/OwnFile.h"

#include <QByteArray>
#include <QDir>

namespace {
const QString kRoomPrefix = QStringLiteral(".clear-");
const QString kRoomSuffix = QStringLiteral(".room");

QString RoomName(qint32 firstPollId) { return kRoomPrefix + QString::number(firstPollId) + kRoomSuffix; }
} // namespace

namespace ClearRoom {
// Written, not only sized: a file of holes takes no room. Written straight to the file, so
// that a write the disk refuses is seen at once and what was written before it stays taken.
bool Take(const QString& folder, qint32 firstPollId, QString* why) {
  TOwnFile room(folder, RoomName(firstPollId), TOwnFile::Mode::Make);
  const QByteArray chunk(8 * 1024, '\0');
  qint64 taken = 0;
  if (room.IsOpen() && room.Resize(0)) {
    while (taken < kBytes) {
      const qint64 size = qMin<qint64>(chunk.size(), kBytes - taken);
      const qint64 written = room.WriteAt(taken, chunk.constData(), size);
      taken += written;
      if (written < size) break;
    }
  }
  if (taken > 0) return true;
  if (why) *why = room.Problem();
  room.Remove();
  return false;
}

void Release(const QString& folder, qint32 firstPollId) { TOwnFile::RemoveName(folder, RoomName(firstPollId)); }

bool Kept(const QString& folder, qint32 firstPollId) { return TOwnFile::Stands(folder, RoomName(firstPollId)); }

void ReleaseAll(const QString& folder) {
  const QStringList rooms =
      QDir(folder).entryList({kRoomPrefix + QLatin1Char('*') + kRoomSuffix}, QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& room : rooms) TOwnFile::RemoveName(folder, room);
}
} // namespace ClearRoom
