#pragma once
// The calendar's runs under way: each run the main timer handed to a run window or to the
// overdue dialog, from that moment until every one of its events has started or the user
// ended it. They are kept in the settings file (section "CalendarRuns", a key a run), and
// every change is written at once, the file replaced whole, so that what an Exit, a kill or
// a power cut leaves behind is the state of the last start: the next start of the program
// offers the events that had not started. A change the file refuses is kept due with the
// rest of the calendar's memory (TCalendarMemory), and read from there.
//
// A key's value: the run's planned start (ISO date and time), the day of the plan it came
// from (ISO date), the schedule's id, the field "may have run" for a run offered as one that
// may have run already and not yet answered, then one field an event started or dropped,
// "place@hh:mm:ss.zzz" (its place among the schedule's events, counted from 0, and its time
// of day then), followed by " unnamed" for an event dropped whose line the communication log
// has not taken yet, all separated by TAB, the whole in double quotes so that no blank of an
// id is lost.
#include <QList>
#include <QString>
#include <QtGlobal>

class TCalendarMemory;

namespace CalendarRunsUnderWay {
struct TStartedEvent {
  int index = 0;
  qint64 timeOfDayMs = 0;
  friend bool operator==(const TStartedEvent&, const TStartedEvent&) = default;
};

struct TRun {
  QString key;           // the settings key it is kept under
  QString scheduleId;
  double firstRun = 0.0; // the run's planned start
  double baseDay = 0.0;  // the day of the plan it came from
  QList<TStartedEvent> started; // started, or dropped and named
  QList<TStartedEvent> unnamed; // dropped, their line not yet in the communication log
  bool mayHaveRun = false;      // offered as a run that may have run already, not yet answered
  // Whether the event at that place, at that time of day, started in this run. An event
  // changed since (moved, or another in its place) counts as not started.
  bool HasStarted(int index, qint64 timeOfDayMs) const;
  // Whether the event at that place, at that time of day, was dropped and its line is still
  // to be written.
  bool IsUnnamed(int index, qint64 timeOfDayMs) const;
};

// The time of day of an event's stored value, to the millisecond.
qint64 TimeOfDayMs(double timeOfDay);

// Keeps a run just handed on (no event started); the key it is kept under.
QString Add(TCalendarMemory& memory, const QString& scheduleId, double firstRun, double baseDay);
// Keeps a run the calendar missed and will not run, whose line the communication log could
// not take: the next start names it again, as a missed run. The key it is kept under.
QString AddMissed(TCalendarMemory& memory, const QString& scheduleId, double firstRun, double baseDay);
// Whether the key keeps a missed run (AddMissed) rather than one handed on.
bool IsMissed(const QString& key);
// Keeps the event as started in the run kept under the key, and the schedule's id as it is
// now (renamed while the run waited). A key no longer kept (the run has ended) is left so.
// The run was answered: it is no longer one that may have run already.
void EventStarted(TCalendarMemory& memory, const QString& key, const QString& scheduleId, TStartedEvent event);
// The same for an event the calendar dropped and named: it is never offered again.
void EventDropped(TCalendarMemory& memory, const QString& key, const QString& scheduleId, TStartedEvent event);
// The same for an event the calendar dropped whose line the communication log could not
// take: it is never offered again either, and the next start names it again.
void EventUnnamed(TCalendarMemory& memory, const QString& key, const QString& scheduleId, TStartedEvent event);
// The run kept under the key is offered as one that may have run already: so it is offered
// again until it is answered.
void MarkMayHaveRun(TCalendarMemory& memory, const QString& key);
// The run has ended: it is no longer kept.
void Remove(TCalendarMemory& memory, const QString& key);
// Writes the run under its key (its schedule renamed).
void Keep(TCalendarMemory& memory, const TRun& run);
// Every run kept, in the order they were handed on; a value that cannot be read is passed
// over.
QList<TRun> All(TCalendarMemory& memory);
} // namespace CalendarRunsUnderWay
