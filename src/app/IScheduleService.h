#pragma once
// What the main timer and the dispatcher need of stored schedules and the calendar files.
// The schedule library provides it and the program installs it at start
// (SetScheduleService); a harness without it has no schedules: the main timer finds none
// and the schedule entries of the menus do nothing.
#include "platform/sys/TDateTime.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// A loaded copy of a stored schedule: its events' times of day, in event order.
// What the calendar answers the holder of a run handed on that asks about it: the line that
// names the events it dropped ("" when it dropped none), and those events (their indexes).
struct TCalendarDrop {
  QString line;
  QList<int> events;
};

class ISchedule {
public:
  virtual ~ISchedule() = default;
  virtual QString ScheduleId() const = 0;
  virtual int EventCount() const = 0;
  // The event's time of day (a fraction of a day).
  virtual double EventTime(int index) const = 0;
  // The event's machine and script, as a log names the event.
  virtual QString EventMachineId(int index) const = 0;
  virtual QString EventScriptId(int index) const = 0;
  // The event's start was missed: it takes the time of day of the value, and a run as
  // scheduled (the overdue dialog's) starts it at once.
  virtual void MoveOverdueEvent(int index, TDateTime value) = 0;
  // The event's start in the plan of the run handed on: the run starts it then (at once
  // when that has passed), not at its time of day on whichever day comes next.
  virtual void PlanEvent(int index, TDateTime moment) = 0;
  // The event started in an earlier run of the same plan (the program ended before the
  // run did): this run leaves it out.
  virtual void LeaveOutEvent(int index) = 0;
  // Told as a run of the schedule starts each of its events (the event's index), and once
  // when the user ended the run ("Do Not Run", or its window closed).
  virtual void WhenEventStarted(std::function<void(int index)> started) = 0;
  virtual void WhenEnded(std::function<void()> ended) = 0;
  // Asked as the run of the schedule handed on (its window, or the overdue dialog's Run or
  // countdown) is about to start an event: the events whose run's day is over, dropped, and
  // the line that names them; the run starts none of them, and no more events once none is
  // left to start.
  virtual void WhenStarting(std::function<TCalendarDrop()> dayOver) = 0;
  // Asked by the holder of the run handed on (its "Schedule Overdue" dialog, or its window)
  // when the calendar withdraws the waiting runs of the schedule (WithdrawRuns): the events
  // whose same event of the schedule's next run (handed on meanwhile) has come, dropped, and
  // the line that names them; the dialog closes, the window starts no more events, once none
  // is left to start.
  virtual void WhenWithdrawn(std::function<TCalendarDrop()> withdrawn) = 0;
  // The run, caught up at a start, may have run already under the program before, which
  // could record nothing of its runs: the "Schedule Overdue" dialog says so, names the day
  // of the plan and the events, and runs it only when asked.
  virtual void MarkMayHaveRun(TDateTime planDay) = 0;
};

// A stored schedule renamed from one id to another.
struct TScheduleIdChange {
  QString oldId;
  QString newId;
};

class IScheduleService {
public:
  virtual ~IScheduleService() = default;
  // The ids of every stored schedule.
  virtual QStringList LoadScheduleList() = 0;
  // Appends the ids the calendar lines name for the date.
  virtual void GetCalendarSchedules(const QStringList& calendarLines, const QStringList& scheduleIds,
                                    QStringList& result, TDateTime date) = 0;
  // Appends the ids of every auto-schedule set that selects the date plus the day offset,
  // skipping ids the result holds already.
  virtual void GetAutoSetSchedules(const QStringList& autoSetLines, const QStringList& scheduleIds,
                                   QStringList& result, int dayOffset, TDateTime date) = 0;
  // A copy of the stored schedule, or nullptr when none has that id.
  virtual std::unique_ptr<ISchedule> LoadSchedule(const QString& id) = 0;
  // Runs the schedule (it is handed over); run flag 1 marks a start by the calendar.
  virtual void Run(std::unique_ptr<ISchedule> schedule, int runFlag) = 0;
  // Shows the "Schedule Overdue" dialog, not modal, which takes the schedule over.
  virtual void ShowOverdue(std::unique_ptr<ISchedule> schedule) = 0;
  // Every holder of a waiting run of the schedule (a "Schedule Overdue" dialog, a run
  // window) asks at once which of its events the calendar withdrew (ISchedule::WhenWithdrawn);
  // a dialog left without events closes, a window starts none of them.
  virtual void WithdrawRuns(const QString& scheduleId) = 0;
  // The "Schedule List": mode 0 chooses a schedule to run, 1 is maintenance only.
  virtual std::unique_ptr<ISchedule> SelectSchedule(int mode) = 0;
  // The calendar editor of the Setup Menu.
  virtual void EditCalendar() = 0;
  // Moves on whenever a schedule is stored, changed or deleted or the calendar is saved.
  virtual quint64 PlanVersion() = 0;
  // The schedules renamed since the plan had the version given, in the order of renaming.
  virtual QList<TScheduleIdChange> RenamesAfter(quint64 /*version*/) { return {}; }
  // The ids of the runs that still wait (in a run window or an overdue dialog), and
  // stopping every one of them (their windows go; a calendar run's events not started are
  // offered again at the next start).
  virtual QStringList WaitingRuns() = 0;
  virtual void StopRuns() = 0;
};

// The installed service (not owned), or nullptr.
IScheduleService* ScheduleService();
void SetScheduleService(IScheduleService* service);
