#pragma once
// A program's calendar on the fake clock, run as the program runs it: the main timer ticking
// once a minute from the program's start (of those ticks only the ones at which something may
// fall due are made: the load time, ten minutes ahead of a queued run, ten minutes ahead of
// the event of a later plan for a run that waits; and, where the world says so, ticks at
// other minutes between), each run window starting its events at their time and asking the
// calendar before each, each "Schedule Overdue" counting its 100 seconds down while the
// computer is awake and then running. Between these, the computer may sleep (or the clock be
// set forward: nothing runs until the moment it wakes), the clock be set back (the timers
// keep their pace, the windows wait for their events' moments), the program be killed and
// started again, and the settings file and the data folder's database refuse writes.
//
// The calendar may start in fresh settings (nothing of what it ran recorded): then it plans
// from its first load on, and an event whose start in its plan came before the world's first
// tick was never planned: it never polls, is never offered and never named.
//
// The schedules' events poll machines named "<schedule>#<index>", so that a dropped run's line
// names each event. What the calendar does is checked as it happens against what must always
// hold:
// 1. an event whose start in its plan has not passed is never dropped or left out;
// 2. no event polls twice for one plan, however the clock moves, and an event never polls, nor
//    is offered, once the same event of the schedule's next plan has come (ten minutes ahead
//    of its start), nor once the catch-up no longer reaches its plan; an event is dropped only
//    then, and named once (again only where the communication log could not take its line),
//    and, named, never polls nor is offered again, whatever the clock says;
// and at the end, that every event planned polled, was named, or still waits.
// Each breach is kept with the moment it happened.
#include "FakeSchedules.h"

#include "app/TMainTimer.h"

#include <QDate>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class FakeClock;
class ScopedFullDisk;
class SettingsFileRefused;

class CalendarWorld {
public:
  // dataFolder: where the calendar files are looked for (none stand there); the clock is the
  // test's, set to the world's moments.
  CalendarWorld(QString dataFolder, FakeClock& clock);
  ~CalendarWorld();
  CalendarWorld(const CalendarWorld&) = delete;
  CalendarWorld& operator=(const CalendarWorld&) = delete;

  // The calendar, in new settings: on, its load time, and "Last Time Ran" the day before the
  // first moment, so that a start catches up what it missed; or, fresh, nothing of what it
  // ran. Times in minutes of the day.
  void Begin(const QDateTime& first, int startMinute, bool fresh = false);
  void Store(const QString& id, const QList<int>& minutes);
  void Plan(const QDate& day, const QString& id);

  void StartProgram();
  // Killed: its windows and dialogs go without a word to the calendar.
  void KillProgram();
  // The computer awake for the time, the program (if started) running.
  void RunFor(qint64 seconds);
  // The clock moves on by the time and nothing runs meanwhile (the computer asleep, the
  // clock set forward, the program not started); what fell due meanwhile happens as it wakes.
  void Sleep(qint64 seconds);
  // The clock set back by the time: the program's timer and the dialogs' countdowns keep
  // their pace; the windows wait for their events' moments.
  void SetBack(qint64 seconds);
  void RefuseSettings(bool refused);
  // The data folder's database cannot grow (its disk full): the calendar's memory, and the
  // communication log, take no more.
  void FillDisk(bool full);
  bool ProgramRunning() const { return timer_ != nullptr; }

  // Of the things due at one moment, which happens first (an index below the count); the
  // main timer's tick is the first of them, the windows and dialogs follow in their order.
  std::function<int(int count)> choose = [](int) { return 0; };
  // Of the minutes until the next tick at which something may fall due, after how many the
  // main timer ticks (1 up to all of them).
  std::function<qint64(qint64 minutes)> tickIn = [](qint64 minutes) { return minutes; };

  // Every event of the plans of those days polled, was named, or still waits.
  void CheckAccounted(const QDate& from, const QDate& to);
  const QStringList& Breaches() const { return breaches_; }
  // "<schedule> <plan day> #<index>" of each poll, in their order.
  QStringList Polls() const;
  // Events named as dropped, as Polls names them.
  QStringList Named() const;

private:
  struct THolder {
    bool window = false;    // a run window; else a "Schedule Overdue"
    bool overdue = false;   // in the service's dialogs (else its windows)
    qsizetype index = 0;    // there
    qint64 runAt = 0;       // a window: the moment its run started
    qint64 countdownAt = 0; // a dialog: when its countdown ends (while awake)
    QSet<int> started;
  };
  static constexpr qint64 kDayMs = 86400000;

  FakeSchedule& Held(const THolder& holder) const;
  qint64 Now() const;
  void SetNow(qint64 ms);
  qint64 Moment(int minute, qint64 planDay) const;
  bool PlannedOn(const QString& id, qint64 day) const;
  // Whether the event of the plan came before a fresh calendar's first load.
  bool NeverPlanned(const QString& id, qint64 planDay, int index) const;
  // Whether the event of the plan may no longer run at the moment (rule 2).
  bool Over(const QString& id, qint64 planDay, int index, qint64 at) const;
  static QString Key(const QString& id, qint64 planDay, int index);
  // The plan day of the run an event of the held schedule belongs to.
  qint64 PlanDayOf(const FakeSchedule& held, int index) const;

  // The moments at which something may be due, and what is due now, done in the order chosen.
  qint64 NextTickAfter(qint64 last) const;
  std::optional<qint64> NextDue() const;
  bool DoOneDueThing();
  void Tick();
  void TakeNewHolders();
  // A window starts what is due, asking the calendar before each event.
  void FireWindow(THolder& holder);
  // A dialog's countdown ended: it asks, and runs what is left in its window.
  void EndCountdown(THolder& holder);
  qint64 StartOf(const THolder& holder, int index) const;
  std::optional<int> NextEvent(const THolder& holder) const;
  bool Gone(const THolder& holder) const;
  void Polled(const QString& id, qint64 planDay, int index);
  void Dropped(const QString& line);
  void Breach(const QString& what);

  QString dataFolder_;
  FakeClock& clock_;
  int startMinute_ = 0;
  QMap<QString, QList<int>> stored_;
  QMap<QDate, QStringList> plan_;
  std::unique_ptr<FakeSchedules> service_;
  std::unique_ptr<TMainTimer> timer_;
  qint64 phase_ = 0;    // the main timer ticks at this moment plus whole minutes
  qint64 nextTick_ = 0;
  int ticks_ = 0;       // of this program
  QList<THolder> holders_;
  qsizetype overdueSeen_ = 0, windowsSeen_ = 0;
  QMap<QString, qint64> polls_; // key, when
  QStringList pollOrder_;
  QMap<QString, qint64> named_;
  QSet<QString> namedUnlogged_; // named while the communication log could take no line
  bool fresh_ = false;
  std::optional<qint64> since_; // a fresh calendar's first load
  std::unique_ptr<SettingsFileRefused> refused_;
  std::unique_ptr<ScopedFullDisk> diskFull_;
  QStringList breaches_;
};
