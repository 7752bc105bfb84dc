#include "model/CommLogEndFile.h"

#include "platform/sys/OwnFile.h"

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QStringList>

namespace {
const QString kFilePrefix = QStringLiteral(".commlog-");
const QString kFileSuffix = QStringLiteral(".end");

QString EndName(qint64 id) { return kFilePrefix + QString::number(id) + kFileSuffix; }

// The end, as the room holds it: the day number, the result and the reason, a line each,
// then a zero byte.
QByteArray EndBytes(const CommLogEndFile::TEnd& end, const QString& reason) {
  const QString text =
      QString::number(end.endTime, 'g', 17) + QLatin1Char('\n') + end.result + QLatin1Char('\n') + reason + QLatin1Char('\n');
  return text.toUtf8() + '\0';
}

QString OneLine(const QString& text) { return text.section(QLatin1Char('\n'), 0, 0).trimmed(); }

// The longest start of the text that takes no more bytes than given, whole characters only.
QString Fitted(const QString& text, qint64 bytes) {
  qsizetype fits = 0;
  qsizetype beyond = text.size() + 1;
  while (beyond - fits > 1) {
    const qsizetype middle = (fits + beyond) / 2;
    if (text.left(middle).toUtf8().size() <= bytes) fits = middle;
    else beyond = middle;
  }
  if (fits > 0 && text[fits - 1].isHighSurrogate()) --fits;
  return text.left(fits);
}

CommLogEndFile::TLeft ParsedEnd(const QByteArray& bytes) {
  using CommLogEndFile::TState;
  const qsizetype zero = bytes.indexOf('\0');
  const QByteArray held = zero < 0 ? bytes : bytes.left(zero);
  if (held.isEmpty()) return {TState::Open, {}};
  const QList<QByteArray> lines = held.split('\n');
  bool ok = false;
  const double endTime = lines.value(0).toDouble(&ok);
  // Anything else was not written by an end: the file tells nothing.
  if (!ok || lines.size() != 4 || !lines[3].isEmpty()) return {};
  return {TState::Ended, {endTime, QString::fromUtf8(lines[1]), QString::fromUtf8(lines[2])}};
}
} // namespace

namespace CommLogEndFile {
std::unique_ptr<TOwnFile> Make(const QString& folder, qint64 id, QString* why) {
  return TOwnFile::MakeRoom(folder, EndName(id), kBytes, why);
}

// Overwrites the start of the room, never beyond it: the write needs no room of the disk's.
bool WriteEnd(TOwnFile& file, const TEnd& end) {
  if (!file.IsOpen() || file.Size() < kBytes) return false;
  const QString reason = OneLine(end.reason);
  const qint64 spare = kBytes - EndBytes(end, QString()).size();
  if (spare < 0) return false;
  const QByteArray bytes = EndBytes(end, Fitted(reason, spare));
  return file.WriteAt(0, bytes.constData(), bytes.size()) == bytes.size();
}

TLeft Read(const QString& folder, qint64 id) {
  const TOwnFile file(folder, EndName(id), TOwnFile::Mode::Read);
  if (!file.IsOpen()) return {};
  return ParsedEnd(file.ReadAt(0, kBytes));
}

void RemoveAll(const QString& folder) {
  const QStringList files =
      QDir(folder).entryList({kFilePrefix + QLatin1Char('*') + kFileSuffix}, QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& file : files) TOwnFile::RemoveName(folder, file);
}
} // namespace CommLogEndFile
