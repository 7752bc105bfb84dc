#include "model/ClearRoom.h"

#include "platform/sys/OwnFile.h"

#include <QDir>

namespace {
const QString kRoomPrefix = QStringLiteral(".clear-");
const QString kRoomSuffix = QStringLiteral(".room");

QString RoomName(qint32 firstPollId) { return kRoomPrefix + QString::number(firstPollId) + kRoomSuffix; }
} // namespace

namespace ClearRoom {
// As much of the room as the disk has: what went in before the disk refused the rest stays
// taken.
std::unique_ptr<TOwnFile> Take(const QString& folder, qint32 firstPollId, QString* why) {
  auto room = std::make_unique<TOwnFile>(folder, RoomName(firstPollId), TOwnFile::Mode::Fresh);
  if (room->IsOpen() && room->WriteZeros(0, kBytes) > 0) return room;
  if (why) *why = room->Problem();
  room->Remove();
  return nullptr;
}

void Release(const QString& folder, qint32 firstPollId) { TOwnFile::RemoveName(folder, RoomName(firstPollId)); }

bool Kept(const QString& folder, qint32 firstPollId) { return TOwnFile::Stands(folder, RoomName(firstPollId)); }

void ReleaseAll(const QString& folder) {
  const QStringList rooms =
      QDir(folder).entryList({kRoomPrefix + QLatin1Char('*') + kRoomSuffix}, QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& room : rooms) TOwnFile::RemoveName(folder, room);
}
} // namespace ClearRoom
