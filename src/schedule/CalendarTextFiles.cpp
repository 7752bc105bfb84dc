#include "schedule/CalendarTextFiles.h"

#include "model/EInOutError.h"
#include "platform/sys/Cp1252.h"

#include <QFile>
#include <QSaveFile>

namespace CalendarFiles {
QStringList ReadLines(const QString& path) {
  QFile file(path);
  if (!file.exists()) return {};
  if (!file.open(QIODevice::ReadOnly)) throw EInOutError(QStringLiteral("Cannot read ") + path + QStringLiteral(": ") + file.errorString());
  QString text = Cp1252::Decode(file.readAll());
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QStringList lines = text.split(QLatin1Char('\n'));
  if (lines.last().isEmpty()) lines.removeLast(); // the end of the last line
  return lines;
}

void WriteLines(const QString& path, const QStringList& lines) {
  QByteArray bytes;
  for (const QString& line : lines) bytes += Cp1252::Encode(line) + "\r\n";
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    throw EInOutError(QStringLiteral("Cannot write ") + path + QStringLiteral(": ") + file.errorString());
}
} // namespace CalendarFiles
