#include "app/CalendarRoom.h"

#include "platform/engine/EngineConfig.h"
#include "platform/engine/TSession.h"
#include "platform/sys/OwnFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>

namespace {
using CalendarDueTable::TRow;
using CalendarRoom::kBytes;

// The text's lines: the version, the mark where entries were forgotten, an entry a line,
// then the count of the entries. A field of an entry is written with backslash escapes, so
// that a tab or line end of a value stays in its field; a value is "=" and its text, or "-"
// for none.
const QByteArray kRoomVersion = "calendar room 1";
const QByteArray kRoomForgotten = "forgotten";
const QByteArray kRoomEntry = "due";
const QByteArray kRoomEnd = "end";

QByteArray RoomEscaped(const QString& text) {
  QByteArray escaped;
  for (const char c : text.toUtf8()) {
    switch (c) {
    case '\\': escaped += "\\\\"; break;
    case '\t': escaped += "\\t"; break;
    case '\n': escaped += "\\n"; break;
    case '\r': escaped += "\\r"; break;
    case '\0': escaped += "\\0"; break;
    default: escaped += c;
    }
  }
  return escaped;
}

std::optional<QString> RoomUnescaped(const QByteArray& field) {
  QByteArray text;
  for (qsizetype i = 0; i < field.size(); ++i) {
    if (field[i] != '\\') {
      text += field[i];
      continue;
    }
    if (++i == field.size()) return std::nullopt;
    switch (field[i]) {
    case '\\': text += '\\'; break;
    case 't': text += '\t'; break;
    case 'n': text += '\n'; break;
    case 'r': text += '\r'; break;
    case '0': text += '\0'; break;
    default: return std::nullopt;
    }
  }
  return QString::fromUtf8(text);
}

QByteArray RoomValue(const std::optional<QString>& value) { return value ? '=' + RoomEscaped(*value) : QByteArray("-"); }

// A value's field: nullopt where it is not one; a value of nullopt where there is none.
std::optional<std::optional<QString>> RoomValueRead(const QByteArray& field) {
  if (field == "-") return std::optional<QString>();
  if (!field.startsWith('=')) return std::nullopt;
  const std::optional<QString> text = RoomUnescaped(field.mid(1));
  if (!text) return std::nullopt;
  return std::optional<QString>(*text);
}

std::optional<TRow> RoomEntryRead(const QByteArray& line) {
  const QList<QByteArray> fields = line.split('\t');
  if (fields.size() != 5 || fields[0] != kRoomEntry) return std::nullopt;
  const std::optional<QString> section = RoomUnescaped(fields[1]);
  const std::optional<QString> key = RoomUnescaped(fields[2]);
  const auto value = RoomValueRead(fields[3]);
  const auto before = RoomValueRead(fields[4]);
  if (!section || !key || !value || !before) return std::nullopt;
  return TRow{*section, *key, *value, *before};
}

std::optional<CalendarRoom::TContent> RoomRead(const QByteArray& text) {
  if (!text.endsWith('\n')) return std::nullopt;
  QList<QByteArray> lines = text.chopped(1).split('\n');
  if (lines.size() < 2 || lines.takeFirst() != kRoomVersion) return std::nullopt;
  const QByteArray end = lines.takeLast();
  CalendarRoom::TContent content;
  content.forgotten = !lines.isEmpty() && lines.first() == kRoomForgotten;
  if (content.forgotten) lines.removeFirst();
  for (const QByteArray& line : std::as_const(lines)) {
    const std::optional<TRow> entry = RoomEntryRead(line);
    if (!entry) return std::nullopt;
    content.entries << *entry;
  }
  // A write cut short, or bytes no write of the room leaves, end otherwise.
  if (end != kRoomEnd + '\t' + QByteArray::number(content.entries.size())) return std::nullopt;
  return content;
}

CalendarRoom::TFound RoomFound(const QByteArray& bytes) {
  using CalendarRoom::TState;
  const qsizetype zero = bytes.indexOf('\0');
  CalendarRoom::TFound found;
  found.text = zero < 0 ? bytes : bytes.left(zero);
  if (found.text.isEmpty() && zero >= 0) {
    found.state = TState::Read;
    return found;
  }
  const std::optional<CalendarRoom::TContent> content = zero < 0 ? std::nullopt : RoomRead(found.text);
  found.state = content ? TState::Read : TState::Unreadable;
  if (content) found.content = *content;
  return found;
}

// The room this program holds while it runs, so that no other program takes or writes it:
// one data folder's at a time.
struct HeldCalendarRoom {
  QString folder;
  std::unique_ptr<TOwnFile> file;
};

HeldCalendarRoom& TheHeldRoom() {
  static HeldCalendarRoom room;
  return room;
}

TOwnFile& HoldRoom(const QString& folder, std::unique_ptr<TOwnFile> file) {
  TheHeldRoom() = {folder, std::move(file)};
  return *TheHeldRoom().file;
}

// The folder's room this program holds, where the room's name still names it.
TOwnFile* HeldRoomOf(const QString& folder) {
  HeldCalendarRoom& held = TheHeldRoom();
  if (held.file && held.folder == folder && held.file->Named()) return held.file.get();
  return nullptr;
}

// Where the room cannot be written ahead, an empty file at its name tells the next start so;
// but not beside a database file still empty (a new folder's first open cut short), which
// the engine takes for new only while nothing else stands in the folder.
CalendarRoom::TFound RoomMade(const QString& folder) {
  CalendarRoom::TFound found;
  if (auto file = TOwnFile::MakeRoom(folder, QString::fromLatin1(CalendarRoom::kName), kBytes, &found.problem)) {
    HoldRoom(folder, std::move(file));
    found.state = CalendarRoom::TState::Made;
    found.writable = true;
  } else if (QFileInfo(QDir(folder).filePath(QString::fromLatin1(EngineConfig::kDatabaseFileName))).size() > 0) {
    const TOwnFile mark(folder, QString::fromLatin1(CalendarRoom::kName), TOwnFile::Mode::Make);
  }
  return found;
}

CalendarRoom::TFound RoomRefused(const QString& problem) {
  CalendarRoom::TFound refused;
  refused.problem = problem;
  return refused;
}

// Something not this user's own stands at the name (another account's room, a link, a
// FIFO): the room is made anew as this user's. Another account's room that holds a record
// is that account's program's, for its next start (each account keeps its own settings
// file): it stays, and this program goes on without a room.
CalendarRoom::TFound RoomTakenOver(const QString& folder) {
  {
    const QString name = QString::fromLatin1(CalendarRoom::kName);
    const TOwnFile stood(folder, name, TOwnFile::Mode::Read);
    const bool record = stood.IsOpen() && stood.Size() > 0 && !stood.ReadAt(0, 1).startsWith('\0');
    if (record && !TOwnFile::Stands(folder, name))
      return RoomRefused(stood.Path() + QStringLiteral(" is in use by another program"));
    if (record) return RoomRefused(stood.Path() + QStringLiteral(" holds a record that another account's program kept"));
  }
  return RoomMade(folder);
}
} // namespace

namespace CalendarRoom {
QString Folder() { return TSession::Default().AliasPath(QString::fromLatin1(EngineConfig::kDataAlias)); }

TFound Open(const QString& folder) {
  TOwnFile* room = HeldRoomOf(folder);
  if (!room) {
    TheHeldRoom() = {};
    auto file = std::make_unique<TOwnFile>(folder, QString::fromLatin1(kName), TOwnFile::Mode::Write);
    if (!file->IsOpen() && file->Missing()) return RoomMade(folder);
    if (!file->IsOpen() && file->Error() == EBUSY) return RoomRefused(file->Problem());
    if (!file->IsOpen()) return RoomTakenOver(folder);
    room = &HoldRoom(folder, std::move(file));
  }
  TFound found = RoomFound(room->ReadAt(0, kBytes));
  const qint64 size = room->Size();
  found.leftShort = size < kBytes;
  found.writable = size >= kBytes || room->WriteZeros(size, kBytes - size) == kBytes - size;
  return found;
}

QByteArray Text(const TContent& content) {
  if (!content.forgotten && content.entries.isEmpty()) return {};
  QByteArray text = kRoomVersion + '\n';
  if (content.forgotten) text += kRoomForgotten + '\n';
  for (const TRow& entry : content.entries)
    text += kRoomEntry + '\t' + RoomEscaped(entry.section) + '\t' + RoomEscaped(entry.key) + '\t' + RoomValue(entry.value) +
            '\t' + RoomValue(entry.before) + '\n';
  return text + kRoomEnd + '\t' + QByteArray::number(content.entries.size()) + '\n';
}

bool Fits(const QByteArray& text) { return text.size() < kBytes; }

// Never beyond the room: the write needs no room of the disk's.
bool Write(const QString& folder, const QByteArray& text, qint64 held, QString& why) {
  TOwnFile* room = HeldRoomOf(folder);
  if (!room) {
    auto file = std::make_unique<TOwnFile>(folder, QString::fromLatin1(kName), TOwnFile::Mode::Write);
    if (!file->IsOpen()) {
      why = file->Problem();
      return false;
    }
    room = &HoldRoom(folder, std::move(file));
  }
  if (room->Size() < kBytes) {
    why = room->Path() + QStringLiteral(" has lost its room");
    return false;
  }
  const qint64 length = std::max(qint64(text.size()) + 1, std::min(held + 1, kBytes));
  const QByteArray bytes = text + QByteArray(length - text.size(), '\0');
  if (room->WriteAt(0, bytes.constData(), bytes.size()) == bytes.size()) return true;
  why = room->Problem();
  return false;
}
} // namespace CalendarRoom
