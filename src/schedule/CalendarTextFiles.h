#pragma once
// The calendar's text files of the data folder (calendar.txt, colors.txt, autosets.txt),
// read and written whole: Windows-1252 text, every line ending in CR LF. No other program
// of the system writes them meanwhile: one works a data folder at a time (DataFolderHold.h).
#include <QString>
#include <QStringList>

namespace CalendarFiles {
// The lines of the file; none when it does not exist. EInOutError when it exists but
// cannot be read (so that it is never written over with nothing).
QStringList ReadLines(const QString& path);
// Writes the lines, each ending in CR LF, in place of the file at once. EInOutError when
// it cannot be written.
void WriteLines(const QString& path, const QStringList& lines);
} // namespace CalendarFiles
