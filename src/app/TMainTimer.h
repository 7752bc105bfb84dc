#pragma once
// The main timer: about a second after start, then once a minute, it loads the day's
// schedules from the calendar files into the queue of runs (once a day, at the calendar's
// start time; the first tick catches up on yesterday's plan) and starts the runs that are
// due within ten minutes. A run whose time had passed when it was queued is overdue: its
// past events move to a few minutes from now and the "Schedule Overdue" dialog takes it.
// When a schedule or the calendar changes after today's load, today's plan is loaded again;
// a run already handed on today is not queued again, also when its schedule was renamed.
//
// A run handed on is kept as under way (CalendarRunsUnderWay) with the events it started,
// and counts as serviced ("Last Serviced Run", "Serviced At Last" in the settings) once
// every one of its events has started or was dropped, or the user ended it. However the program ended
// (Exit, a kill, a power cut), its next start offers again the events of the runs under
// way that had not started, and catches up as overdue the runs it never reached. A fresh
// install (neither "Last Time Ran" nor "Last Serviced Run" written yet) plans from its first
// load on ("Planned Since"): an event whose start in its plan came before that moment was
// never planned, and no start runs it, offers it or names it; the same run's other events
// run as planned. What the settings file refuses of this memory is kept due
// (TCalendarMemory: in the data folder's database, else in a room written ahead beside it)
// and written once the file takes it, so that a later start, also one before then, never
// runs again a run that ran. Where nothing could keep it (the room says the program before
// forgot some, or was left short by it, or no room stood), the runs a start catches up may
// have run under the program before: the overdue dialog says so, names their plan's day and
// events, and runs them only when asked (ISchedule::MarkMayHaveRun).
//
// What the calendar drops, it drops an event at a time, never a run's events for another
// event's sake. Whatever the clock, the program's stops and the settings file do, it holds:
// 1. An event whose start in its run's plan has not passed is never dropped, withdrawn or
//    left out: on a fresh install's first day too, where only the events that had passed
//    at its first load are left out, never planned.
// 2. No event of a schedule polls twice for one plan, and an event of an earlier plan never
//    polls once the same event of a later plan has come (handed on, ten minutes ahead of its
//    start): it is dropped and named, once. Two different events of a schedule are two polls
//    the user planned, also where one is of a plan and the other of the next (an event at
//    the start time belongs to the plan of the day before): both run.
// 3. An event belongs to the day of its run's plan: it is offered only while the calendar's
//    catch-up still reaches that plan (yesterday's at the most) and the same event of the
//    schedule's run of the next day has not come; at a start as at a tick, and as a run
//    that waits in its window or in "Schedule Overdue" is about to start it, a day late
//    maybe (the computer asleep, the program stopped, the clock set forward).
// Where the clock is set back, what was done stays done: an event that polled, was dropped or
// was never planned is not offered again, by this program or a later start, so that no event
// polls twice for one plan however the clock moves; the rules above hold at the clock's new
// time for the others.
// A run handed on after a start of its plan has passed (the computer asleep across it, the
// clock set forward, the calendar switched off meanwhile) is overdue; an event whose start
// in its own plan has passed starts at once (yesterday's 23:00 at 08:00 today included), the
// others at their start in that plan, never a day late at their time of day beside the next
// run. The plans whose load the program missed are queued at the next load. The events
// whose day is over are not run: the program names them in the log, the communication log
// and its message to the user (RunDropped), and counts them done once the communication log
// holds their line; the other events of the run still run. So too the runs the program
// missed of the plans before yesterday's, which the catch-up no longer reaches. A line the
// communication log cannot take leaves its events for the next start to name again; they
// are dropped all the same, never run whatever the clock says then. A calendar
// line that names a schedule twice plans one run. An event is dropped once: the holder of a
// run may ask about its day while a nested tick withdraws it, and is then answered nothing
// more.
//
// A run of a plan and schedule is queued once, whatever happens to the settings file: a
// load stands once its runs are queued, and is never done again. A load whose
// "Last Time Ran" cannot be written (a full disk, a settings folder that cannot be written)
// stands all the same, its runs start at their time, and the value is written at a later
// tick once the file takes it, with the rest of the calendar's memory; the failed write is
// said once in the log and the communication log. As the schedule's next run is handed on,
// and at each tick after, the events of an earlier run of the schedule still waiting (in its
// window or in "Schedule Overdue") whose same event of that run has come are withdrawn and
// named; a dialog left without events closes, a window starts nothing more.
//
// A run offered as one that may have run already is kept so under way: every later start
// offers it the same way, until the user runs it or turns it down, or its day is over.
//
// Times come from the clock (Clock::Current()); the intervals from the timing profile.
// Everything runs on the GUI thread; the timer is stopped during its own tick and started
// again after it, also when the tick failed. An error of a tick goes to the log and the
// application's error box when it is new, not at every tick while it repeats (see
// TRepeatedFault).
#include "app/IScheduleService.h"
#include "app/RepeatedFault.h"
#include "platform/sys/TDateTime.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include <memory>
#include <optional>

class TCalendarMemory;

class TMainTimer : public QObject {
  Q_OBJECT
public:
  // A run of today's queue: the schedule and when it starts (kOverdue: at once, through
  // the overdue dialog).
  struct tRunTimeObj {
    QString scheduleId;
    double runTime = 0.0;
    double firstRun = 0.0; // the planned start, also of an overdue run
    double baseDay = 0.0;  // the day of the plan it came from
    QString record;        // the key it is kept under as a run under way, once handed on;
                           // already when queued for a run the program's last end left
    QList<int> leftOut;    // the events it does not start: started before the program's last
                           // end, or dropped
    QList<int> unnamed;    // of those, the events dropped whose line no log has taken
    bool mayHaveRun = false; // offered as one that may have run already, not yet answered
  };
  static constexpr double kOverdue = -1.0;
  // An event of a run's schedule as the line of a dropped run names it.
  struct tNamedEvent {
    QString machineId;
    QString scriptId;
    double time = 0.0; // the time of day as stored
  };

  // dataFolder ends with a separator; the calendar files are read from it.
  explicit TMainTimer(QString dataFolder, QObject* parent = nullptr);

  // Starts the timer with the first tick's interval; ticks go to TickTold.
  void Start();
  // One tick. Raises what its steps raise, after starting the timer again.
  void Tick();
  // A tick as the timer runs it: an error it raises is logged and shown in the
  // application's error box when it is new (the first, another, or one back after a tick
  // went through), and only then.
  void TickTold();

  bool IsActive() const { return timer_.isActive(); }
  int Interval() const { return timer_.interval(); }
  double LastDailyLoad() const { return lastDailyLoad_; }
  const QList<tRunTimeObj>& QueuedRuns() const { return queuedRuns_; }

Q_SIGNALS:
  // Events of a run whose day is over were dropped: the line that names them, for the user.
  void RunDropped(const QString& line);

private:
  // What the timer knows of a run it handed on, shared with the hooks of its schedule.
  struct TRunProgress {
    QSet<int> done;    // events started, or dropped and named in the communication log
    QSet<int> settled; // events started or dropped: none is dropped (again)
    bool ended = false;
    std::optional<double> laterPlan; // the day of the plan of the schedule's next run, once
                                     // that was handed on
    QString droppedLine;             // the line that named its last events, once dropped
  };
  // A run handed on, while it may still wait (in its window or "Schedule Overdue").
  struct TWaiting {
    QString scheduleId;
    double baseDay = 0.0;
    double startTime = 0.0;
    QList<double> times; // its events' times of day
    std::weak_ptr<TRunProgress> progress;
  };
  // The events of a run whose day is over, and why.
  struct TOver {
    QString why;
    QList<int> events;
  };
  struct Calendar {
    bool active = false;
    double startTime = 0.0;
    double lastTimeRan = 0.0;
    double lastServiced = 0.0;
    QStringList servicedAtLast;
    double plannedSince = 0.0; // the first load of a calendar switched on in fresh settings
  };
  // What plans a day: the calendar files' lines and the stored schedules' ids.
  struct PlanSource {
    QStringList calendarLines;
    QStringList autoSetLines;
    QStringList scheduleIds;
  };
  // Whether the run of the schedule planned to start then is still to be serviced.
  static bool StillDue(const Calendar& calendar, const QString& id, double first);
  // Remembers in the settings file that the run planned then was serviced, under the id its
  // schedule has after the renames since the plan's version given.
  static void MarkServiced(TCalendarMemory& memory, tRunTimeObj run, quint64 renamesSeen);
  // The runs under way that the program's last end left, queued with their events not
  // started; the plans they came from do not queue them again. A run whose day is over is
  // dropped.
  void TakeRunsUnderWay(IScheduleService& service, const Calendar& calendar, double now);
  static QList<tNamedEvent> NamedEvents(const ISchedule& schedule);
  // The events of a run of the base day's plan, but those settled, whose day is over: every
  // one once the catch-up no longer reaches the plan; else each whose start has passed and
  // whose same event of the next day's run has come ("" and none while every one's lasts).
  TOver DayOver(IScheduleService& service, const QString& id, const QList<tNamedEvent>& events, const QList<int>& settled,
                double baseDay, double startTime, double now);
  // Each event of a run of the base day's plan, but those settled, whose start has passed
  // and whose same event in the later day's plan has come.
  static QList<int> OverFor(const QList<double>& times, const QSet<int>& settled, double baseDay, double laterDay,
                            double startTime, double now);
  // Names the events of the run dropped (over) in the logs and tells of them (RunDropped).
  // Once the communication log holds the line they are done: the run ends when no event of
  // it is left, else the record of the run under way keeps them as done. A line the log
  // cannot take leaves them to the next start. waited: the run was handed on and waited
  // past their day. The line; logged: whether the communication log took it.
  QString DropRun(const QList<tNamedEvent>& events, const tRunTimeObj& run, const TOver& over, bool waited = false,
                  bool* logged = nullptr);
  // Asked as a run handed on is about to start an event, or whether the schedule's next run
  // withdrew events of it: the events whose day is over, as at its hand-on, or whose same
  // event of that next run has come.
  TOver WhyDayOver(const tRunTimeObj& run, const QList<tNamedEvent>& events, const QSet<int>& settled, double startTime,
                   quint64 renamesSeen, std::optional<double> laterPlan, bool withdrawing);
  // The runs the program missed of the plans after the last load before this start and
  // before the base day's: dropped, for the catch-up reaches the base day's plan only.
  void DropOlderRuns(IScheduleService& service, const PlanSource& source, const Calendar& calendar, double now,
                     double baseDay);
  // Keeps the progress of the run handed on: each event started, and its end once every
  // event started or was dropped, or the user ended it; and, asked as the run is about to
  // start an event, drops the events whose day is over (the computer asleep or the clock set
  // forward while it waited in its window or the overdue dialog), or which were withdrawn.
  std::shared_ptr<TRunProgress> KeepProgress(ISchedule& schedule, const tRunTimeObj& run, double startTime);
  // The schedule's next run was handed on: the runs of earlier plans of the schedule still
  // waiting (in their window or the overdue dialog) are told of it.
  void MarkEarlierRuns(const tRunTimeObj& next);
  // The holders of the waiting runs told of a later run, whose events it has come for since,
  // are asked to withdraw them: those events are dropped and named.
  void WithdrawOverEvents(IScheduleService& service, double now);
  // A run of the queue whose events not yet settled may no longer run: drops what is over,
  // and the events dropped before whose line is still to be written (dropped), and tells
  // whether any is left to hand on.
  bool DropWhatIsOver(IScheduleService& service, const ISchedule& schedule, tRunTimeObj& entry, double startTime,
                      double now, const QList<int>& dropped = {});
  // Kept under way from now on, as every run handed on.
  void KeepUnderWay(tRunTimeObj& entry);
  // Whether the overdue run, planned before this start, may have run under the program
  // before: nothing can keep the calendar's memory.
  bool MayHaveRun(const tRunTimeObj& run) const;
  // When the event at the time of day runs in the plan of the base day.
  static double EventMoment(double time, double baseDay, double startTime);
  // The id after the renames, made in their order.
  static QString FollowedId(const QList<TScheduleIdChange>& renames, QString id);
  // The id after the renames since the plan's version given.
  static QString IdNow(const QString& id, quint64 renamesSeen);
  Calendar ReadCalendarSettings();
  QStringList LoadLines(const QString& fileName);
  PlanSource ReadPlanSource(IScheduleService& service);
  // The ids of the schedules of the base day's plan: the calendar's, then the auto-sets'.
  static QStringList DayIds(IScheduleService& service, const PlanSource& source, double baseDay);
  QStringList DayList(IScheduleService& service, double baseDay);
  bool DailyLoadDue(double now, double baseDay, double startTime) const;
  void DailyLoad(IScheduleService& service, const Calendar& calendar, double now, double baseDay);
  // Today's plan again, after a change of the schedules or the calendar.
  void Reload(IScheduleService& service, const Calendar& calendar, double now, double today);
  // The runs of the base day's plan to queue, one a schedule, leaving out the runs already
  // handed on. A daily load, also of a plan the program missed, asks the settings which
  // runs were serviced (askServiced); a reload leaves out those the loads found serviced
  // before.
  QList<tRunTimeObj> PlanRuns(IScheduleService& service, const PlanSource& source, const Calendar& calendar,
                              double now, double baseDay, bool askServiced);
  static QString RunKey(double baseDay, const QString& id);
  // The earliest run moment of the schedule's events in the plan of the base day, and the
  // events never planned; false for a schedule without events, or without one planned.
  static bool FirstRun(const ISchedule* schedule, double baseDay, const Calendar& calendar, double now, double& first,
                       QList<int>& neverPlanned);
  // Whether an event at the moment was never planned: it came before the first load of a
  // calendar switched on in fresh settings.
  static bool NeverPlanned(const Calendar& calendar, double moment);
  void StartDueRuns(IScheduleService& service, double startTime, double now);
  // Hands the run on to a run window, or to the overdue dialog once a start of its plan has
  // passed, each event placed at its start in the plan.
  void HandOn(IScheduleService& service, std::unique_ptr<ISchedule> schedule, tRunTimeObj entry, double startTime,
              double now);
  // What is kept under the old id of a schedule renamed since the last look follows it: the
  // runs queued, handed on and found serviced, and the ids serviced at the last serviced
  // run, so that a renamed schedule neither loses its runs nor runs twice.
  void FollowRenames(IScheduleService& service);

  QString dataFolder_;
  QTimer timer_;
  double lastDailyLoad_ = 0.0;
  QList<tRunTimeObj> queuedRuns_;
  double loadedBase_ = 0.0;   // the day of the plan last loaded
  quint64 planVersion_ = 0;   // the plan's version at that load
  QSet<QString> handedOn_;    // runs (RunKey) handed to a run window or overdue dialog, or
                              // under way since the program's last end
  QSet<QString> servicedBefore_; // runs the loads found serviced already
  quint64 renamesSeen_ = 0;      // the plan's version up to which renames were followed
  std::optional<double> lastTimeRanAtStart_; // "Last Time Ran" as the program found it
  std::optional<double> startedAt_;          // the first tick with the calendar on
  bool runsUnderWayTaken_ = false;
  QSet<QString> toldThisTick_; // what a tick said of calendar files it could not read
  QMap<qint64, QStringList> plansRead_; // a day's ids, once a tick has read them
  std::shared_ptr<TCalendarMemory> memory_; // shared with the hooks of the runs handed on
  TRepeatedFault tickFault_;              // what the last tick raised
  QList<TWaiting> waiting_;               // runs handed on
};
