/*
 * Reads calendar.txt, colors.txt and autosets.txt from the data folder into lists and drops the
 * auto-schedule sets that name none of the ids. It then passes all four lists by reference to the
 * "Schedule Calendar" window. Once that returns, it writes the three lists back and announces that
 * the schedule plan changed.
 */
#include "schedule/calendar/CalendarFiles.h"

#include "platform/sys/FormRegistry.h"
#include "schedule/SchedulePlan.h"
#include "schedule/calendar/CalendarForms.h"

#include <algorithm>

namespace CalendarFiles {
void PruneAutoSets(QStringList& autoSets, const QStringList& scheduleIds) {
  // Walks from the end so that removeAt never shifts a line that has not been checked yet.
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
  // A copy, because the request binds a non-const reference to the id list.
  QStringList ids = scheduleIds;
  PruneAutoSets(autoSets, ids);
  CalendarEditRequest request{calendarLines, ids, colorSets, autoSets};
  FormRegistry::Show(request);
  // Runs after Show has returned, so the files get whatever the window left in the lists.
  WriteLines(calendarPath, calendarLines);
  WriteLines(colorsPath, colorSets);
  WriteLines(autoSetsPath, autoSets);
  SchedulePlanChanged();
}
} // namespace CalendarFiles
