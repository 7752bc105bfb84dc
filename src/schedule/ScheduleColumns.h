#pragma once
// The events' lines of one list as the windows and the listing show them, in letters of one
// width: each id padded with blanks to the longest id of its column in the list, never cut,
// so that the columns after the ids stay in line and no two ids look alike. Edit lines pad
// to 20 letters at least, as GetEditLine does; a list whose ids all fit shows the events'
// own lines.
#include <QList>

class tSchEvent;

namespace ScheduleColumns {
constexpr int kEditIdWidth = 20;

struct TWidths {
  int machine = 0;
  int script = 0;
};
// The lengths of the longest machine id and script id of the events, at least the minimum:
// the widths to hand to tSchEvent's ListLineIn (minimum 0) or EditLineIn (minimum
// kEditIdWidth).
TWidths Widths(const QList<const tSchEvent*>& events, int minimum);
} // namespace ScheduleColumns
