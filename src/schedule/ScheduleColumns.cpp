/*
 * Computes column widths by folding each event's machine and script id lengths into two running
 * maxima.
 */
#include "schedule/ScheduleColumns.h"

#include "schedule/tSchEvent.h"

#include <algorithm>

namespace ScheduleColumns {
TWidths Widths(const QList<const tSchEvent*>& events, int minimum) {
  // Both maxima start at the minimum, so an empty list returns the minimum for both.
  TWidths widths{minimum, minimum};
  for (const tSchEvent* event : events) {
    widths.machine = std::max(widths.machine, int(event->MachineId().size()));
    widths.script = std::max(widths.script, int(event->ScriptId().size()));
  }
  return widths;
}
} // namespace ScheduleColumns
