#include "app/CalendarRoom.h"

#include "platform/engine/EngineConfig.h"
#include "platform/engine/TSession.h"
#include "platform/sys/OwnFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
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

// Where the room cannot be written ahead, an empty file at its name tells the next start so;
// but not beside a database file still empty (a new folder's first open cut short), which
// the engine takes for new only while nothing else stands in the folder.
CalendarRoom::TFound RoomMade(const QString& folder) {
  CalendarRoom::TFound found;
  if (TOwnFile::MakeRoom(folder, QString::fromLatin1(CalendarRoom::kName), kBytes, &found.problem)) {
    found.state = CalendarRoom::TState::Made;
    found.writable = true;
  } else if (QFileInfo(QDir(folder).filePath(QString::fromLatin1(EngineConfig::kDatabaseFileName))).size() > 0) {
    const TOwnFile mark(folder, QString::fromLatin1(CalendarRoom::kName), TOwnFile::Mode::Make);
  }
  return found;
}
} // namespace

namespace CalendarRoom {
QString Folder() { return TSession::Default().AliasPath(QString::fromLatin1(EngineConfig::kDataAlias)); }

TFound Open(const QString& folder) {
  TOwnFile file(folder, QString::fromLatin1(kName), TOwnFile::Mode::Write);
  if (!file.IsOpen() && file.Missing()) return RoomMade(folder);
  if (!file.IsOpen()) {
    TFound refused;
    refused.problem = file.Problem();
    return refused;
  }
  TFound found = RoomFound(file.ReadAt(0, kBytes));
  const qint64 size = file.Size();
  found.leftShort = size < kBytes;
  found.writable = size >= kBytes || file.WriteZeros(size, kBytes - size) == kBytes - size;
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
  TOwnFile file(folder, QString::fromLatin1(kName), TOwnFile::Mode::Write);
  if (file.IsOpen() && file.Size() < kBytes) why = file.Path() + QStringLiteral(" has lost its room");
  if (!file.IsOpen()) why = file.Problem();
  if (!why.isEmpty()) return false;
  const qint64 length = std::max(qint64(text.size()) + 1, std::min(held + 1, kBytes));
  const QByteArray bytes = text + QByteArray(length - text.size(), '\0');
  if (file.WriteAt(0, bytes.constData(), bytes.size()) == bytes.size()) return true;
  why = file.Problem();
  return false;
}
} // namespace CalendarRoom
