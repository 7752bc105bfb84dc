/*
 * Reads and writes whole Windows-1252 text files through WholeFile and Cp1252, turning CR LF into
 * line breaks on reading and ending every line with CR LF on writing.
 */
#include "schedule/CalendarTextFiles.h"

#include "model/EInOutError.h"
#include "platform/sys/Cp1252.h"
#include "platform/sys/WholeFile.h"


namespace CalendarFiles {
QStringList ReadLines(const QString& path) {
  QString why;
  bool missing = false;
  const std::optional<QByteArray> bytes = WholeFile::Read(path, &why, &missing);
  // A missing file reads as no lines, not as an error.
  if (missing) return {};
  if (!bytes) throw EInOutError(QStringLiteral("Cannot read ") + path + QStringLiteral(": ") + why);
  QString text = Cp1252::Decode(*bytes);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QStringList lines = text.split(QLatin1Char('\n'));
  // Text ending in a line break splits into one empty piece at the end; only that piece goes, so
  // empty lines inside the file remain, and an empty file gives no lines.
  if (lines.last().isEmpty()) lines.removeLast(); // the end of the last line
  return lines;
}

void WriteLines(const QString& path, const QStringList& lines) {
  QByteArray bytes;
  for (const QString& line : lines) bytes += Cp1252::Encode(line) + "\r\n";
  QString why;
  if (!WholeFile::Save(path, bytes, &why)) throw EInOutError(QStringLiteral("Cannot write ") + path + QStringLiteral(": ") + why);
}
} // namespace CalendarFiles
