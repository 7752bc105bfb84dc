#include "schedule/ScheduleColumns.h"

#include "schedule/ScheduleTimeText.h"
#include "schedule/tSchEvent.h"

namespace ScheduleColumns {
QString Fit(const QString& text, int width) {
  if (text.size() <= width) return text.leftJustified(width);
  return text.left(width - 1) + QChar(0x2026);
}

QString EditLine(const tSchEvent& event) {
  return Fit(event.MachineId()) + QLatin1Char(' ') + Fit(event.ScriptId()) + QLatin1Char(' ') +
         ScheduleTimeText::LongTime(event.GetTime());
}

QString ListLine(const tSchEvent& event) {
  return event.NextRun.ToQDateTime().toString(QStringLiteral("yyyy/MM/dd  HH:mm:ss")) + QStringLiteral("   ") +
         Fit(event.MachineId()) + QStringLiteral("  ") + Fit(event.ScriptId()) + QStringLiteral("  ") +
         SchStatusText(event.Status);
}
} // namespace ScheduleColumns
