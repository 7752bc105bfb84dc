/*
 * Turns day-fraction times into whole milliseconds, does all arithmetic in integers and turns the
 * results back into days. PlaceEvents sets every event's NextRun from the run mode.
 * MarkMissedSince flags events whose time of day fell inside a wait. Countdown turns the remaining
 * wait into text and a recheck interval. Events are indexed from 1 to EventCount.
 */
#include "schedule/ScheduleTiming.h"

#include "schedule/tSchEvent.h"
#include "schedule/tSchedule.h"

#include <algorithm>
#include <cmath>

namespace ScheduleTiming {
namespace {
constexpr qint64 kMsPerDay = 86400000;

// Whole milliseconds, so that 5 minutes is never 4:59.999.
qint64 Ms(double days) { return qint64(std::llround(days * double(kMsPerDay))); }
double Days(qint64 ms) { return double(ms) / double(kMsPerDay); }

// The earliest event time still ahead of the time of day, else the earliest of all.
qint64 BaseTime(const tSchedule& schedule, qint64 timeOfDay) {
  // kMsPerDay marks "none found" for both minima. Example: events at 08:00 and 14:00 at time of
  // day 10:00 give 14:00; at 15:00 neither is ahead, so 08:00 is returned.
  qint64 ahead = kMsPerDay;
  qint64 earliest = kMsPerDay;
  for (int i = 1; i <= schedule.EventCount(); ++i) {
    const qint64 t = Ms(schedule.Event(i)->GetTime().Days());
    earliest = std::min(earliest, t);
    if (t > timeOfDay) ahead = std::min(ahead, t);
  }
  return ahead < kMsPerDay ? ahead : earliest;
}
} // namespace

void PlaceEvents(tSchedule& schedule, TDateTime now) {
  const qint64 nowMs = Ms(now.Days());
  // The floor of the day count is today's midnight, and timeOfDay is the milliseconds since it.
  const qint64 today = qint64(std::floor(now.Days())) * kMsPerDay;
  const qint64 timeOfDay = nowMs - today;
  const qint64 offset = Ms(schedule.RunOffset);
  // Example: events at 14:00 and 16:00, base 14:00, offset 5 minutes: they start at now+0:05 and
  // now+2:05.
  const qint64 base = schedule.RunMode == IntervalsAfter ? BaseTime(schedule, timeOfDay) : 0;
  for (int i = 1; i <= schedule.EventCount(); ++i) {
    tSchEvent& event = *schedule.Event(i);
    const qint64 t = Ms(event.GetTime().Days());
    qint64 start = 0;
    switch (schedule.RunMode) {
    case ListNow: start = nowMs; break;
    case ListAfter: start = nowMs + offset; break;
    case IntervalsAfter: start = nowMs + offset + (t - base); break;
    default:
      if (event.Overdue) start = nowMs;
      else if (event.Planned) start = std::max(Ms(event.Planned->Days()), nowMs);
      else start = today + t + (timeOfDay < t ? 0 : kMsPerDay);
      break;
    }
    event.NextRun = TDateTime(Days(start));
  }
}

void MarkMissedSince(tSchedule& schedule, TDateTime offered, TDateTime now) {
  const qint64 from = Ms(offered.Days());
  const qint64 fromDay = qint64(std::floor(offered.Days())) * kMsPerDay;
  for (int i = 1; i <= schedule.EventCount(); ++i) {
    tSchEvent& event = *schedule.Event(i);
    const qint64 t = Ms(event.GetTime().Days());
    // The event's first start after the offer: that day, or the next when its time had passed.
    const qint64 start = fromDay + t + (fromDay + t < from ? kMsPerDay : 0);
    if (start <= Ms(now.Days())) event.Overdue = true;
  }
}

TCountdown Countdown(TDateTime nextRun, TDateTime now) {
  const qint64 left = std::max<qint64>(Ms(nextRun.Days()) - Ms(now.Days()), 0);
  const qint64 h = left / 3600000;
  const qint64 m = left / 60000 % 60;
  const qint64 s = left / 1000 % 60;
  QString text;
  if (h == 1) text = QStringLiteral("One hour and ");
  else if (h > 1) text = QStringLiteral("%1 hours and ").arg(h);
  // With under a minute left, only seconds are shown, and the window looks again every second.
  if (h == 0 && m == 0) return {QStringLiteral("%1 seconds.").arg(s), 1000};
  text += m == 1 ? QStringLiteral("One minute.") : QStringLiteral("%1 minutes.").arg(m);
  const int second = int(Ms(now.Days()) / 1000 % 60);
  // Waits until the next full minute of the clock, capped at 20 s, so the minutes shown change on
  // time. At second 45 the wait is 15000 ms; at second 10 it is 20000.
  return {text, std::min((60 - second) * 1000, 20000)};
}
} // namespace ScheduleTiming
