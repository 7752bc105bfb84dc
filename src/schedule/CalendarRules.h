#pragma once
// The calendar files that start schedules on their own.
//
// calendar.txt: line 1 a base date B; every further line "n=id<TAB>id..." names the
// schedules of day B + n. autosets.txt: one auto-schedule set a line, "ids=S,E,kind,rule",
// the ids TAB-separated, S and E the set's first and last date, and the rule by kind:
// 1 "1" every day, "0,<marks>" chosen weekdays, "n" every n days; 2 "n,<marks>" every n
// weeks (Sunday to Saturday, counted from the week of S) on chosen weekdays; 3 "d" day d of
// each month. The 7 marks run Sunday to Saturday, "0" not chosen, anything else chosen.
//
// Positions of schedules are indexes into a caller's list of schedule ids, kept in sets
// without a size limit: a file names schedules by id, so every listed schedule counts,
// however many there are.
#include "platform/sys/TDateTime.h"

#include <QString>
#include <QStringList>
#include <array>
#include <set>

namespace CalendarRules {
// Days of a 61-day window as offsets 0..60 from its first day.
constexpr int kWindowDays = 61;
using TDaySet = std::set<int>;
using TIndexSet = std::set<int>;

struct TAutoSet {
  TDateTime StartDate;
  TDateTime EndDate;
  int Kind = 0;
  int Count = 0;
  std::array<bool, 7> Flags{}; // Sunday first
};

// The rule of a set line (the text after its first "="). EConvertError "'<text>' is not a
// valid date" or "'<text>' is not a valid integer value" for a malformed line.
TAutoSet ParseAutoSet(const QString& line);
// The indexes in the ids of the schedules the line names before its first "="
// (compared without regard to case); ids not in the list add nothing.
TIndexSet GetAutoSetIndexes(const QString& line, const QStringList& scheduleIds);
// The indexes of TAB-separated ids (each the first id equal to it without regard to case);
// empty pieces and ids not in the list add nothing.
TIndexSet IndexesOf(const QString& ids, const QStringList& scheduleIds);
// The ids of the indexes in the order of the list, TAB-separated, no TAB after the last.
QString IdsText(const TIndexSet& indexes, const QStringList& scheduleIds);
// The first index of the id without regard to case, or -1.
int IndexOfNoCase(const QStringList& scheduleIds, const QString& id);
// The last index of exactly that id, or -1.
int LastIndexOf(const QStringList& scheduleIds, const QString& id);
// The offsets from the window's first day of the days in the window that the set selects.
TDaySet GetAutoSetDays(const TAutoSet& set, TDateTime window);

// The lines of either file that could not be read, with why; a malformed line is passed
// over and the others still count.
struct TSkippedLine {
  QString line;
  QString reason;
};
// What the user is told of them: the file, then each line with why.
QString SkippedLinesText(const QString& file, const QList<TSkippedLine>& skipped);
// Why a line of calendar.txt without "=" is passed over (an empty one is passed over
// without a word).
QString NoDayLineText();

// Appends the ids of the first day line for the date (each field after "=", in order, an
// empty one included); returns that line's text after "=" (empty when none). Every line
// that cannot be read goes to skipped, wherever it stands: a first line that is no date, a
// day number that is no integer, a line without "=" (no day line) unless it is empty.
QString GetCalendarSchedules(const QStringList& calendarLines, QStringList& result, TDateTime date,
                             QList<TSkippedLine>* skipped = nullptr);
// Appends, for every set whose range holds the date and which selects the date plus the
// day offset, the ids of its schedules in the order of the ids given, skipping ids the
// result holds already (without regard to case); returns the names part of the last such
// set (empty when none).
QString GetAutoSetSchedules(const QStringList& autoSetLines, const QStringList& scheduleIds, QStringList& result,
                            int dayOffset, TDateTime date, QList<TSkippedLine>* skipped = nullptr);
} // namespace CalendarRules
