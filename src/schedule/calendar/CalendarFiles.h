#pragma once
// The calendar files of the data folder around the calendar editor: calendar.txt,
// colors.txt and autosets.txt are read (a missing file is an empty list), the
// auto-schedule sets that name no stored schedule are dropped, the editor runs over the
// lists, and the three files are written back, every line ending in CR LF, also when a
// list is empty. An error of the editor leaves the files as they were. Text is
// Windows-1252.
#include "schedule/CalendarTextFiles.h"

namespace CalendarFiles {
// Drops every set line in which none of the ids occurs anywhere as a piece of text
// (letter case counts); with no ids, every line.
void PruneAutoSets(QStringList& autoSets, const QStringList& scheduleIds);
// The Setup Menu's "Calendar": the files of the data folder (ending in a separator)
// edited over the ids of the stored schedules, through the "Schedule Calendar" window.
void EditCalendar(const QString& dataFolder, const QStringList& scheduleIds);
} // namespace CalendarFiles
