#pragma once
// The schedules of the 61 days of the calendar editor's window, and the calendar lines
// written back from them.
//
// Each day has two sets of schedule indexes: CalendarSet, what the calendar lines put on
// it, and ShownSet, that plus the schedules of every auto-schedule set active on the day.
// The editor shows ShownSet; only CalendarSet goes back into the lines.
#include "schedule/CalendarRules.h"

#include <array>

namespace CalendarDaySets {
struct TDays {
  std::array<CalendarRules::TIndexSet, CalendarRules::kWindowDays> calendarSet;
  std::array<CalendarRules::TIndexSet, CalendarRules::kWindowDays> shownSet;
  void Clear();
};

// The sets of the window from the calendar lines (line 1 the base date, a date-time read
// as its date) and the auto-schedule sets. Lines that cannot be read are passed over and
// added to skipped (a calendar line without "=" too, unless it is empty); when line 1 is
// no date, no calendar line can be placed (line 1 is added to skipped, with
// UnreadableBaseText).
TDays LoadDaySets(const QStringList& calendarLines, const QStringList& autoSets, const QStringList& scheduleIds,
                  TDateTime windowStart, QList<CalendarRules::TSkippedLine>& skipped);

// Rebuilds the calendar lines on today: line 1 today's date, every further line counted
// from it. Lines of days before today and of the window's days are dropped, the days after
// the window keep their text, and the window's days are written after the lines kept, in
// the order of the days, from their CalendarSet (ids in schedule list order). A line that
// cannot be read (its day number no integer, or no "=" in it) is kept as it stands, in its
// order among the lines kept, and added to skipped (an empty line only kept). When line 1
// is no date the lines stay as they are while no window day has a schedule of its own;
// once one has, they are replaced by today's date and the window's days.
void SaveDaySets(QStringList& calendarLines, const TDays& days, const QStringList& scheduleIds,
                 TDateTime windowStart, TDateTime today, QList<CalendarRules::TSkippedLine>& skipped);

// Why line 1, no date, was passed over.
QString UnreadableBaseText(const QString& line);

// The day number before the "=" of a calendar line; EConvertError for one that is no
// integer (also for a line without "=").
int DayNumber(const QString& line);
} // namespace CalendarDaySets
