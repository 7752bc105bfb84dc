#pragma once
// An event's line as the windows and the listing show it, in letters of one width: the
// machine and script ids each in a column of 20, padded when shorter and cut, ending in
// "…", when longer, so that whatever the ids the columns after them stay in place. (The
// lines themselves, GetEditLine and GetListLine, never cut an id: they sort the events.)
#include <QString>

class tSchEvent;

namespace ScheduleColumns {
constexpr int kIdWidth = 20;
// The text in a column of the width: padded with blanks, or cut with "…" as its last letter.
QString Fit(const QString& text, int width = kIdWidth);
// Machine, a blank, script, a blank, the time of day in the long time format.
QString EditLine(const tSchEvent& event);
// The start "yyyy/MM/dd  HH:mm:ss", three blanks, machine, two blanks, script, two blanks
// and the status text.
QString ListLine(const tSchEvent& event);
} // namespace ScheduleColumns
