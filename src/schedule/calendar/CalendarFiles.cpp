#include "schedule/calendar/CalendarFiles.h"

#include "model/EInOutError.h"
#include "platform/sys/Cp1252.h"
#include "platform/sys/FormRegistry.h"
#include "schedule/SchedulePlan.h"
#include "schedule/calendar/CalendarForms.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>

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

void PruneAutoSets(QStringList& autoSets, const QStringList& scheduleIds) {
  for (qsizetype i = autoSets.size() - 1; i >= 0; --i) {
    const QString& line = autoSets[i];
    if (std::none_of(scheduleIds.begin(), scheduleIds.end(), [&](const QString& id) { return line.contains(id); }))
      autoSets.removeAt(i);
  }
}

void EditCalendar(const QString& dataFolder, const QStringList& scheduleIds) {
  const QString calendarPath = dataFolder + QStringLiteral("calendar.txt");
  const QString colorsPath = dataFolder + QStringLiteral("colors.txt");
  const QString autoSetsPath = dataFolder + QStringLiteral("autosets.txt");
  QStringList calendarLines = ReadLines(calendarPath);
  QStringList colorSets = ReadLines(colorsPath);
  QStringList autoSets = ReadLines(autoSetsPath);
  QStringList ids = scheduleIds;
  PruneAutoSets(autoSets, ids);
  CalendarEditRequest request{calendarLines, ids, colorSets, autoSets};
  FormRegistry::Show(request);
  WriteLines(calendarPath, calendarLines);
  WriteLines(colorsPath, colorSets);
  WriteLines(autoSetsPath, autoSets);
  SchedulePlanChanged();
}
} // namespace CalendarFiles
