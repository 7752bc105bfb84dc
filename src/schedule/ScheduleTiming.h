#pragma once
// When a run starts each event of a schedule, and what the run window says while it waits.
//
// Times are the local wall-clock values the clock gives, as the stored times of day are:
// an event at a time a change to summer time skips starts at the first moment after the
// change (the clock is then past it); in the hour a change back repeats, it starts the
// first time the clock reaches it, and only once, since a run starts each event once.
#include "platform/sys/TDateTime.h"

#include <QString>

class tSchedule;

namespace ScheduleTiming {
// The run modes the Schedule List offers.
enum RunMode { AsScheduled = 0, ListNow = 1, ListAfter = 2, IntervalsAfter = 3 };

// Sets every event's NextRun for the schedule's RunMode and RunOffset:
// - as scheduled: today at the event's time when that is still ahead, else tomorrow; an
//   event whose start the calendar found missed (Overdue) now; an event of a calendar run
//   at its start in the run's plan (Planned), or now when that has passed;
// - as a list now: now; as a list after the offset: now + offset;
// - with the events' intervals after the offset: now + offset + (its time - B), where B is
//   the earliest time of day still ahead (the earliest of all when none is), so that every
//   event, the first added included, keeps its distance to the others.
void PlaceEvents(tSchedule& schedule, TDateTime now);

// An overdue run offered from `offered` and handed on at `now`: every event whose time of
// day came between the two (at `now` included) was missed while the run waited, and is
// marked Overdue, so that the run starts it at once instead of a day later.
void MarkMissedSince(tSchedule& schedule, TDateTime offered, TDateTime now);

struct TCountdown {
  QString text;   // "One hour and 5 minutes.", "2 hours and 0 minutes.", "42 seconds."
  int intervalMs; // until the window looks again
};
// The wait until the next start as the run window shows it, and when to look again: at
// the next full minute (at most 20 s away) while minutes remain, every second in the last.
TCountdown Countdown(TDateTime nextRun, TDateTime now);
} // namespace ScheduleTiming
