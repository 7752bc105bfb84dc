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
// every one of its events has started or the user ended it. However the program ended
// (Exit, a kill, a power cut), its next start offers again the events of the runs under
// way that had not started, and catches up as overdue the runs it never reached. A fresh
// install (neither "Last Time Ran" nor "Last Serviced Run" written yet) catches up nothing
// from before its first load. What the settings file refuses of this memory is kept due
// (TCalendarMemory: in the data folder's database, else in a room written ahead beside it)
// and written once the file takes it, so that a later start, also one before then, never
// runs again a run that ran. Where nothing could keep it (the room says the program before
// forgot some, or no room stood), the runs a start catches up may have run under the
// program before: the overdue dialog says so and runs them only when asked
// (ISchedule::MarkMayHaveRun).
//
// A run belongs to the day of its plan, whether it was under way or never reached: its
// events are offered only while that day lasts, that is while the calendar's catch-up still
// reaches the plan (yesterday's at the most) and the schedule's next run (in today's plan)
// has not come; it comes as it is handed on, ten minutes ahead of its start. This holds
// for every run handed on, at a start or later: a run handed on after a start of its plan
// has passed (the computer asleep across it, the clock set forward, the calendar switched
// off meanwhile) is overdue; an event whose start in its own
// plan has passed starts at once (yesterday's 23:00 at 08:00 today included), the others at
// their start in that plan, never a day late at their time of day beside the next run. So
// too for a run that waits in its window or in the overdue dialog: asked as it is about to
// start an event, a day late maybe (the computer asleep, the program stopped, the clock set
// forward), the run is dropped once its day is over. The plans whose load the program missed
// are queued at the next load. The events of a run whose day is over are not run: the
// program names them in the log, the communication log and its message to the user
// (RunDropped), and ends the run once the communication log holds its line; so too the runs
// the program missed of the plans before yesterday's, which the catch-up no longer reaches.
// A line the communication log cannot take leaves the run for the next start to name. A
// calendar line that names a schedule twice plans one run. A run is dropped once: the
// holder of a run may ask about its day while a nested tick withdraws it, and is then
// answered the line already written.
//
// A run of a plan and schedule is queued once, whatever happens to the settings file: a
// load stands once its runs are queued, and is never done again. A load whose
// "Last Time Ran" cannot be written (a full disk, a settings folder that cannot be written)
// stands all the same, its runs start at their time, and the value is written at a later
// tick once the file takes it, with the rest of the calendar's memory; the failed write is
// said once in the log and the communication log. One run of a schedule at a time: once
// the schedule's next run is handed on, a run of an earlier plan still waiting, in its
// window or in "Schedule Overdue", is withdrawn (the dialog closes, the window starts
// nothing more), dropped and named as a run whose day is over.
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
    QList<int> leftOut;    // the events it started before the program's last end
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
  // A run under way whose day is over was ended: the line that names it, for the user.
  void RunDropped(const QString& line);

private:
  // What the timer knows of a run it handed on, shared with the hooks of its schedule.
  struct TRunProgress {
    QSet<int> started;
    bool ended = false;
    bool withdrawn = false; // the schedule's next run was handed on meanwhile
    QString droppedLine;    // the line that named it, once dropped
  };
  // A run handed on, while it may still wait (in its window or "Schedule Overdue").
  struct TWaiting {
    QString scheduleId;
    double baseDay = 0.0;
    std::weak_ptr<TRunProgress> progress;
  };
  struct Calendar {
    bool active = false;
    double startTime = 0.0;
    double lastTimeRan = 0.0;
    double lastServiced = 0.0;
    QStringList servicedAtLast;
  };
  // What plans a day: the calendar files' lines and the stored schedules' ids.
  struct PlanSource {
    QStringList calendarLines;
    QStringList autoSetLines;
    QStringList scheduleIds;
  };
  // Whether the run of the schedule planned to start then is still to be serviced.
  static bool StillDue(const Calendar& calendar, const QString& id, double first, double now);
  // Remembers in the settings file that the run planned then was serviced, under the id its
  // schedule has after the renames since the plan's version given.
  static void MarkServiced(TCalendarMemory& memory, tRunTimeObj run, quint64 renamesSeen);
  // The runs under way that the program's last end left, queued with their events not
  // started; the plans they came from do not queue them again. A run whose day is over is
  // dropped.
  void TakeRunsUnderWay(IScheduleService& service, const Calendar& calendar, double now);
  static QList<tNamedEvent> NamedEvents(const ISchedule& schedule);
  // Why the day of a run of the base day's plan is over ("" while it lasts).
  QString DayOver(IScheduleService& service, const QString& id, const QList<tNamedEvent>& events, double baseDay,
                  double startTime, double now);
  // Names the run's events not started in the logs and tells of them (RunDropped), and
  // ends the run once the communication log holds its line: neither it nor the plan it
  // came from is offered again. A line the log cannot take leaves it to the next start.
  // waited: the run was handed on and waited past its day. The line.
  QString DropRun(const QList<tNamedEvent>& events, const tRunTimeObj& run, const QString& why, bool waited = false);
  // Asked as a run handed on is about to start an event: why its day is over, as at its
  // hand-on, or why it was withdrawn; "" while it lasts.
  QString WhyDayOver(const tRunTimeObj& run, const QList<tNamedEvent>& events, double startTime, quint64 renamesSeen,
                     bool withdrawn);
  // The runs the program missed of the plans after the last load before this start and
  // before the base day's: dropped, for the catch-up reaches the base day's plan only.
  void DropOlderRuns(IScheduleService& service, const PlanSource& source, const Calendar& calendar, double now,
                     double baseDay);
  // Keeps the progress of the run handed on: each event started, and its end once every
  // event started or the user ended it; and, asked as the run is about to start an event,
  // drops it once its day is over (the computer asleep or the clock set forward while it
  // waited in its window or the overdue dialog), or once it was withdrawn.
  std::shared_ptr<TRunProgress> KeepProgress(ISchedule& schedule, const tRunTimeObj& run, double startTime);
  // The schedule's next run was handed on: a run of an earlier plan of the schedule still
  // waiting (in its window or the overdue dialog) is withdrawn, dropped and named.
  void WithdrawEarlierRuns(IScheduleService& service, const tRunTimeObj& next);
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
  // handed on. A daily load asks the settings which runs were serviced (askServiced); a
  // reload, and the load of a plan the program missed, leave out those the loads found
  // serviced before.
  QList<tRunTimeObj> PlanRuns(IScheduleService& service, const PlanSource& source, const Calendar& calendar,
                              double now, double baseDay, bool askServiced);
  static QString RunKey(double baseDay, const QString& id);
  // The earliest run moment of the schedule's events in the plan of the base day; false
  // for a schedule without events.
  static bool FirstRun(const ISchedule* schedule, double baseDay, double startTime, double now, double& first);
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
  std::optional<QStringList> todaysPlan_; // today's ids, once a tick has read them
  std::shared_ptr<TCalendarMemory> memory_; // shared with the hooks of the runs handed on
  TRepeatedFault tickFault_;              // what the last tick raised
  QList<TWaiting> waiting_;               // runs handed on
};
