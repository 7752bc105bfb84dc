#include "FakeSchedules.h"
#include "LogKept.h"

#include "app/CalendarMemory.h"
#include "app/CalendarRunsUnderWay.h"
#include "app/TMainTimer.h"
#include "model/CommLogTable.h"
#include "model/ScopedDataFolder.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Exception.h"
#include "platform/sys/Folders.h"
#include "platform/sys/Prompter.h"
#include "platform/sys/TimingProfile.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/TUtRegIni.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <optional>

namespace {
constexpr double kMinute = 1.0 / 1440.0;
const QDate kToday(2026, 3, 4);
const QDate kYesterday = kToday.addDays(-1);

double Day(const QDate& date) { return TDateTime::FromDate(date).Days(); }
double At(const QDate& date, int hour, int minute) { return Day(date) + (hour * 60 + minute) * kMinute; }
double Time(int hour, int minute) { return (hour * 60 + minute) * kMinute; }

// The runs under way as a start of the program finds them.
QList<CalendarRunsUnderWay::TRun> KeptRuns() {
  TCalendarMemory memory;
  return CalendarRunsUnderWay::All(memory);
}

class MainTimerTest : public ::testing::Test {
protected:
  MainTimerTest() {
    QDir().mkpath(Folders::CommonFolder());
    QFile::remove(SettingsFilePath());
    SetScheduleService(&schedules);
    SetCalendar(true, Time(6, 0), 0.0);
  }
  ~MainTimerTest() override { SetScheduleService(nullptr); }

  void SetCalendar(bool active, double startTime, double lastTimeRan) {
    auto ini = OpenSettingsFile(QStringLiteral("CalendarFiles"));
    ini->WriteBoolean(QStringLiteral("Active"), active);
    ini->WriteFloat(QStringLiteral("Start Time"), startTime);
    ini->WriteFloat(QStringLiteral("Last Time Ran"), lastTimeRan);
  }
  double LastTimeRan() {
    return OpenSettingsFile(QStringLiteral("CalendarFiles"))->ReadFloat(QStringLiteral("Last Time Ran"), 0.0);
  }
  void SetClock(const QDate& date, int hour, int minute) { clock.SetNow(QDateTime(date, QTime(hour, minute))); }
  // The first tick, at 10:30, takes yesterday's empty plan; the second, a minute later,
  // today's: these schedules, named by the calendar and by the auto-set.
  void TickIntoToday(const QMap<QString, QVector<double>>& stored, const QStringList& plan,
                     const QStringList& autoSet = {}) {
    SetClock(kToday, 10, 30);
    timer.Tick();
    schedules.stored = stored;
    schedules.plan[kToday] = plan;
    schedules.autoSets[kToday] = autoSet;
    SetClock(kToday, 10, 31);
    timer.Tick();
  }
  QStringList QueuedIds() const {
    QStringList ids;
    for (const auto& run : timer.QueuedRuns()) ids << run.scheduleId;
    return ids;
  }
  QStringList RunIds() const {
    QStringList ids;
    for (const auto& run : schedules.runs) ids << run.first;
    return ids;
  }

  QTemporaryDir dir;
  FakeClock clock{QDateTime(kToday, QTime(10, 30))};
  ScopedClock scopedClock{clock};
  ScriptedPrompter prompter;
  ScopedPrompter scopedPrompter{prompter};
  FakeSchedules schedules;
  TMainTimer timer{dir.path() + QLatin1Char('/')};
};

// Started mid-morning after a run yesterday at 08:00: yesterday's plan after that moment
// is caught up at the first tick, through the overdue dialog. Every event whose start in
// yesterday's plan has passed starts at once, the 23:00 event too: at its time of day it
// would run a day late, beside today's run.
TEST_F(MainTimerTest, FirstTickCatchesUpOnYesterdayThroughTheOverdueDialog) {
  SetCalendar(true, Time(6, 0), At(kYesterday, 8, 0));
  schedules.stored = {{"Before", {Time(7, 0)}},
                      {"Missed", {Time(9, 0), Time(23, 0)}},
                      {"EarlyToday", {Time(5, 0)}}};
  schedules.plan[kYesterday] = {"Before", "Missed", "EarlyToday"};

  timer.Tick();

  // "Before" ran before the last run; "EarlyToday" (05:00, before the start time) falls on today.
  ASSERT_EQ(schedules.overdue.size(), 2);
  EXPECT_EQ(schedules.overdue[0].id, "Missed");
  // Both its events move to four minutes from now, marked as missed.
  EXPECT_NEAR(schedules.overdue[0].times[0], Time(10, 34), 1e-9);
  EXPECT_NEAR(schedules.overdue[0].times[1], Time(10, 34), 1e-9);
  EXPECT_EQ(schedules.overdue[0].movedOverdue, (QList<int>{0, 1}));
  EXPECT_EQ(schedules.overdue[1].id, "EarlyToday");
  EXPECT_NEAR(schedules.overdue[1].times[0], Time(10, 34), 1e-9);
  EXPECT_TRUE(schedules.runs.isEmpty());
  EXPECT_TRUE(timer.QueuedRuns().isEmpty());
  EXPECT_NEAR(timer.LastDailyLoad(), At(kYesterday, 6, 0), 1e-9);
  EXPECT_NEAR(LastTimeRan(), At(kToday, 10, 30), 1e-6);
  EXPECT_TRUE(prompter.shown.isEmpty());
}

// The second tick loads today's plan; a run is started when it is due within ten minutes.
TEST_F(MainTimerTest, RunsWithinTenMinutesStartAndLaterOnesWait) {
  struct Case {
    int minutesAhead;
    bool startedAtOnce;
  };
  for (const Case c : {Case{9, true}, Case{11, false}}) {
    SCOPED_TRACE(c.minutesAhead);
    FakeSchedules fresh;
    SetScheduleService(&fresh);
    TMainTimer t(dir.path() + QLatin1Char('/'));
    SetCalendar(true, Time(6, 0), 0.0);
    SetClock(kToday, 10, 30);
    t.Tick(); // yesterday's plan: empty
    fresh.stored = {{"Noon", {Time(10, 31) + c.minutesAhead * kMinute}}};
    fresh.plan[kToday] = {"Noon"};
    SetClock(kToday, 10, 31);
    t.Tick();
    EXPECT_EQ(fresh.runs.size(), c.startedAtOnce ? 1 : 0);
    EXPECT_EQ(t.QueuedRuns().size(), c.startedAtOnce ? 0 : 1);
    if (!c.startedAtOnce) {
      EXPECT_NEAR(t.QueuedRuns()[0].runTime, At(kToday, 10, 31) + c.minutesAhead * kMinute, 1e-9);
      SetClock(kToday, 10, 32);
      t.Tick();
      ASSERT_EQ(fresh.runs.size(), 1);
    }
    EXPECT_EQ(fresh.runs[0], qMakePair(QStringLiteral("Noon"), 1)); // started by the calendar
    EXPECT_TRUE(fresh.overdue.isEmpty());
  }
}

TEST_F(MainTimerTest, TheDailyLoadRunsOnceADayAtTheStartTime) {
  SetClock(kToday, 5, 0);
  timer.Tick(); // first tick: yesterday's plan
  EXPECT_EQ(schedules.listLoads, 1);
  SetClock(kToday, 5, 59);
  timer.Tick(); // before today's start time
  EXPECT_EQ(schedules.listLoads, 1);
  SetClock(kToday, 6, 0);
  timer.Tick(); // today's plan
  EXPECT_EQ(schedules.listLoads, 2);
  EXPECT_NEAR(timer.LastDailyLoad(), At(kToday, 6, 0), 1e-9);
  SetClock(kToday, 23, 59);
  timer.Tick();
  EXPECT_EQ(schedules.listLoads, 2);
  SetClock(kToday.addDays(1), 6, 1);
  timer.Tick();
  EXPECT_EQ(schedules.listLoads, 3);
}

TEST_F(MainTimerTest, AnEventAtTheStartTimeRunsOnTheFollowingDay) {
  SetClock(kToday, 5, 0);
  timer.Tick();
  schedules.stored = {{"AtStart", {Time(6, 0)}}, {"AfterStart", {Time(6, 1)}}};
  schedules.plan[kToday] = {"AtStart", "AfterStart"};
  SetClock(kToday, 6, 0);
  timer.Tick();
  EXPECT_EQ(RunIds(), QStringList{"AfterStart"});
  ASSERT_EQ(QueuedIds(), QStringList{"AtStart"});
  EXPECT_NEAR(timer.QueuedRuns()[0].runTime, At(kToday.addDays(1), 6, 0), 1e-9);
}

TEST_F(MainTimerTest, AQueuedScheduleDeletedMeanwhileIsDroppedSilently) {
  TickIntoToday({{"Later", {Time(12, 0)}}}, {"Later"});
  ASSERT_EQ(QueuedIds(), QStringList{"Later"});
  schedules.stored.clear();
  SetClock(kToday, 11, 55);
  timer.Tick();
  EXPECT_TRUE(timer.QueuedRuns().isEmpty());
  EXPECT_TRUE(schedules.runs.isEmpty());
  EXPECT_TRUE(schedules.overdue.isEmpty());
  EXPECT_TRUE(prompter.shown.isEmpty());
}

// The calendar line may name it twice: one run all the same.
TEST_F(MainTimerTest, AnIdNamedByCalendarAndAutoSetOrTwiceByALineIsQueuedOnce) {
  TickIntoToday({{"Both", {Time(12, 0)}}}, {"Both", "Both"}, {"Both"});
  EXPECT_EQ(QueuedIds(), QStringList{"Both"});
  SetClock(kToday, 11, 55);
  timer.Tick();
  EXPECT_EQ(RunIds(), QStringList{"Both"});
}

TEST_F(MainTimerTest, InactiveCalendarReadsNothingStartsNothingAndKeepsTheQueue) {
  TickIntoToday({{"Later", {Time(12, 0)}}}, {"Later"});
  ASSERT_EQ(QueuedIds(), QStringList{"Later"});
  const int listLoads = schedules.listLoads;
  const int scheduleLoads = schedules.scheduleLoads;
  const double lastRan = LastTimeRan();

  SetCalendar(false, Time(6, 0), lastRan);
  SetClock(kToday, 12, 0);
  timer.Tick();
  EXPECT_EQ(schedules.listLoads, listLoads);
  EXPECT_EQ(schedules.scheduleLoads, scheduleLoads);
  EXPECT_TRUE(schedules.runs.isEmpty());
  EXPECT_EQ(QueuedIds(), QStringList{"Later"});
  EXPECT_EQ(LastTimeRan(), lastRan);
  EXPECT_TRUE(timer.IsActive());

  SetCalendar(true, Time(6, 0), lastRan);
  timer.Tick();
  EXPECT_EQ(RunIds(), QStringList{"Later"});
}

TEST_F(MainTimerTest, CalendarFileLinesReachTheScheduleService) {
  QFile file(dir.path() + QStringLiteral("/calendar.txt"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("46000\r\n1=A\tB\r\n");
  file.close();
  timer.Tick();
  ASSERT_EQ(schedules.calendarLinesSeen.size(), 1);
  EXPECT_EQ(schedules.calendarLinesSeen[0], (QStringList{"46000", "1=A\tB"}));
}

// A calendar file that is there but cannot be read plans nothing and is told once, after
// the load; the other file still plans its day.
TEST_F(MainTimerTest, ACalendarFileThatCannotBeReadIsToldAndTheOtherStillPlans) {
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("calendar.txt"))); // exists, cannot be read as a file
  QFile autoSets(dir.path() + QStringLiteral("/autosets.txt"));
  ASSERT_TRUE(autoSets.open(QIODevice::WriteOnly));
  autoSets.write("A=1/1/2026,12/31/2026,0,1,1111111\r\n");
  autoSets.close();
  timer.Tick();
  EXPECT_TRUE(prompter.shown.isEmpty()) << "nothing is told while the load runs";
  QCoreApplication::processEvents();
  ASSERT_EQ(prompter.shown.size(), 1);
  EXPECT_EQ(prompter.shown[0].kind, Prompter::Kind::Warning);
  EXPECT_TRUE(prompter.shown[0].text.contains(QStringLiteral("calendar.txt"))) << prompter.shown[0].text.toStdString();
  ASSERT_EQ(schedules.autoSetLinesSeen.size(), 1);
  EXPECT_EQ(schedules.autoSetLinesSeen[0], QStringList{"A=1/1/2026,12/31/2026,0,1,1111111"});
}

TEST_F(MainTimerTest, TheTimerRunsAgainAfterATickThatFailed) {
  schedules.stored = {{"Missed", {Time(9, 0)}}};
  schedules.plan[kYesterday] = {"Missed"};
  schedules.failLoad = true;
  timer.Start();
  EXPECT_EQ(timer.Interval(), 1000);
  EXPECT_THROW(timer.Tick(), Exception);
  EXPECT_TRUE(timer.IsActive());
  EXPECT_EQ(timer.Interval(), 60000);
  // The failed load wrote nothing; the next tick takes today's plan.
  EXPECT_EQ(LastTimeRan(), 0.0);
  schedules.failLoad = false;
  schedules.stored.insert("Soon", {Time(10, 35)});
  schedules.plan[kToday] = {"Soon"};
  timer.Tick();
  EXPECT_TRUE(schedules.overdue.isEmpty());
  EXPECT_EQ(RunIds(), QStringList{"Soon"});
}

// Its box comes after the tick, which it would otherwise hold (and every later run with it)
// until someone came; the log names the schedule and the reason.
TEST_F(MainTimerTest, AScheduleThatFailsToStartIsReportedAndRemoved) {
  schedules.failRun = true; // the first tick starts nothing
  const LogKept log;
  TickIntoToday({{"Soon", {Time(10, 35)}}}, {"Soon"});
  EXPECT_TRUE(prompter.shown.isEmpty()) << "a box inside the tick";
  EXPECT_EQ(LogKept::Count(QStringLiteral("Schedule Soon could not be started: No free port")), 1)
      << LogKept::Lines().join('\n').toStdString();
  EXPECT_TRUE(timer.QueuedRuns().isEmpty());
  EXPECT_TRUE(timer.IsActive());
  QCoreApplication::processEvents();
  EXPECT_EQ(prompter.Texts(), QStringList{"Got error trying to perform schedule."});
}

TEST_F(MainTimerTest, WithoutAScheduleServiceATickDoesNothingAndGoesOn) {
  SetScheduleService(nullptr);
  timer.Tick();
  EXPECT_EQ(timer.LastDailyLoad(), 0.0);
  EXPECT_TRUE(timer.IsActive());
}
} // namespace

namespace {
TEST_F(MainTimerTest, AScheduleFileBusyFurtherDownTheStackIsTriedAgainShortlyAndQueuesOnce) {
  SetClock(kToday, 10, 30);
  timer.Tick();
  schedules.stored = {{"A", {Time(11, 0)}}, {"B", {Time(12, 0)}}};
  schedules.plan[kToday] = {"A", "B"};
  schedules.scheduleLoads = 0;
  schedules.busyAtLoad = 2; // B's load, after A's
  SetClock(kToday, 10, 31);
  timer.Tick();
  EXPECT_TRUE(prompter.shown.isEmpty()) << "no error box for a busy file";
  EXPECT_TRUE(timer.IsActive());
  EXPECT_EQ(timer.Interval(), 500);
  EXPECT_TRUE(QueuedIds().isEmpty()) << "nothing of a load given up is kept";
  timer.Tick();
  EXPECT_EQ(QueuedIds(), (QStringList{"A", "B"}));
  EXPECT_EQ(timer.Interval(), 60000);
}

// The day's load went through, and only starting its due runs found the file busy: the
// load stands, and the runs are started once when the tick is tried again.
TEST_F(MainTimerTest, AFileBusyOnlyWhenRunsStartKeepsTheLoadAndStartsEachRunOnce) {
  SetClock(kToday, 10, 30);
  timer.Tick();
  schedules.stored = {{"A", {Time(10, 35)}}, {"B", {Time(12, 0)}}};
  schedules.plan[kToday] = {"A", "B"};
  schedules.scheduleLoads = 0;
  schedules.busyAtLoad = 3; // A's and B's loads for the plan went through; A's start finds the file busy
  SetClock(kToday, 10, 31);
  timer.Tick();
  EXPECT_TRUE(schedules.runs.isEmpty());
  EXPECT_EQ(timer.Interval(), 500);
  timer.Tick();
  timer.Tick();
  EXPECT_EQ(RunIds(), QStringList{"A"});
  EXPECT_EQ(QueuedIds(), QStringList{"B"});
  SetClock(kToday, 11, 55);
  timer.Tick();
  EXPECT_EQ(RunIds(), (QStringList{"A", "B"}));
  EXPECT_TRUE(timer.QueuedRuns().isEmpty());
  EXPECT_TRUE(schedules.overdue.isEmpty());
}
} // namespace

namespace {
// A program closed and started again the next morning takes the plan of the day before at
// its first tick: what already ran must not run again, what it never reached is caught up.
class MainTimerRestartTest : public MainTimerTest {
protected:
  // Today: A at 11:00 and B at 12:00 queued at 10:31; the program runs until the given time.
  void RunTodayUntil(int hour, int minute) {
    TickIntoToday({{"A", {Time(11, 0)}}, {"B", {Time(12, 0)}}}, {"A", "B"});
    SetClock(kToday, hour, minute);
    timer.Tick();
  }
  // The next morning, a new program.
  void RestartTomorrow() {
    TMainTimer next(dir.path() + QLatin1Char('/'));
    SetClock(kToday.addDays(1), 10, 30);
    next.Tick();
  }
};

TEST_F(MainTimerRestartTest, RunsThatRanAreNotRunAgain) {
  RunTodayUntil(10, 55);
  SetClock(kToday, 11, 55);
  timer.Tick();
  ASSERT_EQ(RunIds(), (QStringList{"A", "B"}));
  RestartTomorrow();
  EXPECT_TRUE(schedules.overdue.isEmpty());
  EXPECT_EQ(RunIds(), (QStringList{"A", "B"}));
}

TEST_F(MainTimerRestartTest, ARunTheProgramNeverReachedIsCaughtUp) {
  RunTodayUntil(10, 55); // A started, then the program was closed
  ASSERT_EQ(RunIds(), QStringList{"A"});
  RestartTomorrow();
  ASSERT_EQ(schedules.overdue.size(), 1);
  EXPECT_EQ(schedules.overdue[0].id, QStringLiteral("B"));
}

TEST_F(MainTimerRestartTest, OfRunsPlannedForOneMomentOnlyTheOnesNotStartedAreCaughtUp) {
  TickIntoToday({{"A", {Time(11, 0)}}, {"B", {Time(11, 0)}}}, {"A", "B"});
  schedules.failRun = false;
  // A is started; B's schedule cannot be read at that moment and stays queued.
  schedules.busyAtLoad = schedules.scheduleLoads + 2;
  SetClock(kToday, 10, 55);
  timer.Tick();
  ASSERT_EQ(RunIds(), QStringList{"A"});
  RestartTomorrow();
  ASSERT_EQ(schedules.overdue.size(), 1);
  EXPECT_EQ(schedules.overdue[0].id, QStringLiteral("B"));
}
} // namespace

namespace {
// A fresh install (no "Last Time Ran", no "Last Serviced Run"): the first tick takes
// yesterday's plan, but nothing from before now is offered as overdue; a run of that plan
// still ahead (yesterday's event at or before the start time falls on today) is queued.
TEST_F(MainTimerTest, AFreshInstallCatchesUpNothingFromBeforeIt) {
  QFile::remove(SettingsFilePath());
  SetCalendar(true, Time(6, 0), 0.0);
  schedules.stored = {{"Missed", {Time(9, 0)}}, {"Dawn", {Time(5, 0)}}};
  schedules.plan[kYesterday] = {"Missed", "Dawn"};
  SetClock(kToday, 4, 0);
  timer.Tick();
  EXPECT_TRUE(schedules.overdue.isEmpty());
  EXPECT_EQ(QueuedIds(), QStringList{"Dawn"});
  EXPECT_NEAR(timer.QueuedRuns()[0].runTime, At(kToday, 5, 0), 1e-9);
}

// Restarted the next morning, a run whose window opened but which never started its first
// event is offered as overdue; one that started, or that the user turned down, is not.
TEST_F(MainTimerRestartTest, ARunWhoseWindowOpenedButNeverStartedIsCaughtUp) {
  schedules.runsStartAtOnce = false;
  RunTodayUntil(10, 55); // A's window opened at 10:55 for its 11:00 event
  ASSERT_EQ(RunIds(), QStringList{"A"});
  RestartTomorrow(); // closed before 11:00
  ASSERT_EQ(schedules.overdue.size(), 2);
  EXPECT_EQ(schedules.overdue[0].id, QStringLiteral("A"));
  EXPECT_EQ(schedules.overdue[1].id, QStringLiteral("B"));
}

TEST_F(MainTimerRestartTest, ARunThatStartedOrWasTurnedDownIsNotCaughtUp) {
  schedules.runsStartAtOnce = false;
  RunTodayUntil(10, 55);
  ASSERT_EQ(schedules.notStarted.size(), 1);
  schedules.notStarted[0].started(0); // A's event starts at 11:00
  RestartTomorrow();
  ASSERT_EQ(schedules.overdue.size(), 1);
  EXPECT_EQ(schedules.overdue[0].id, QStringLiteral("B"));
  // B's overdue dialog: "Do Not Run".
  ASSERT_TRUE(schedules.overdue[0].ended);
  schedules.overdue[0].ended();
  schedules.overdue.clear();
  TMainTimer later(dir.path() + QLatin1Char('/'));
  later.Tick();
  EXPECT_TRUE(schedules.overdue.isEmpty());
}

// A schedule put on today's calendar after the day's load runs today: the next tick loads
// today's plan again; a run already handed on is not queued again, one taken off the
// calendar goes from the queue.
TEST_F(MainTimerTest, TodaysPlanIsLoadedAgainAfterAChange) {
  TickIntoToday({{"A", {Time(11, 0)}}, {"Gone", {Time(15, 0)}}}, {"A", "Gone"});
  SetClock(kToday, 10, 55);
  timer.Tick();
  ASSERT_EQ(RunIds(), QStringList{"A"});
  ASSERT_EQ(QueuedIds(), QStringList{"Gone"});
  const int loads = schedules.listLoads;
  SetClock(kToday, 11, 0);
  timer.Tick();
  EXPECT_EQ(schedules.listLoads, loads) << "nothing changed: no load";

  schedules.stored.insert("Later", {Time(13, 0)});
  schedules.plan[kToday] = {"A", "Later"};
  ++schedules.planVersion;
  SetClock(kToday, 11, 1);
  timer.Tick();
  EXPECT_EQ(schedules.listLoads, loads + 1);
  EXPECT_EQ(QueuedIds(), QStringList{"Later"});
  EXPECT_NEAR(timer.QueuedRuns()[0].runTime, At(kToday, 13, 0), 1e-9);
  SetClock(kToday, 12, 55);
  timer.Tick();
  EXPECT_EQ(RunIds(), (QStringList{"A", "Later"}));
  EXPECT_TRUE(schedules.overdue.isEmpty());
}
} // namespace

namespace {
// However the program ended, by Exit or a kill (the timer and the run's window gone without
// a word), its next start offers again the events of a handed-on run that had not started,
// once: through the overdue dialog when their time has passed, else at their time.
class MainTimerRunUnderWayTest : public MainTimerTest {
protected:
  // Fresh settings and schedules: "Pair" (11:00 and 11:20) is planned for today; a program
  // hands its run on at 10:55, the run starts the events given, and the program ends.
  void HandOnPairAndEnd(const QList<int>& started) {
    const std::unique_ptr<TMainTimer> program = FreshStart();
    TMainTimer& first = *program;
    service->stored = {{"Pair", {Time(11, 0), Time(11, 20)}}};
    service->plan[kToday] = {"Pair"};
    SetClock(kToday, 10, 55);
    first.Tick();
    ASSERT_EQ(service->notStarted.size(), 1);
    for (const int event : started) service->notStarted[0].started(event);
    service->notStarted.clear();
    service->runs.clear();
  }
  // The program started again at the time: two ticks a minute apart, yesterday's plan and
  // then today's.
  void RestartAt(int hour, int minute) {
    TMainTimer next(dir.path() + QLatin1Char('/'));
    SetClock(kToday, hour, minute);
    next.Tick();
    SetClock(kToday, hour, minute + 1);
    next.Tick();
  }
  // Fresh settings and an empty service whose runs start their events only when told; a
  // program's first tick at 10:30 today (yesterday's plan, empty).
  std::unique_ptr<TMainTimer> FreshStart() {
    QFile::remove(SettingsFilePath());
    SetCalendar(true, Time(6, 0), 0.0);
    service = std::make_unique<FakeSchedules>();
    service->runsStartAtOnce = false;
    SetScheduleService(service.get());
    auto program = std::make_unique<TMainTimer>(dir.path() + QLatin1Char('/'));
    SetClock(kToday, 10, 30);
    program->Tick();
    return program;
  }
  // What the restart offered: the overdue dialogs' schedules and the runs handed on.
  int Offered() const { return int(service->overdue.size() + service->notStarted.size()); }
  double LastServicedRun() {
    return OpenSettingsFile(QStringLiteral("CalendarFiles"))->ReadFloat(QStringLiteral("Last Serviced Run"), 0.0);
  }

  std::unique_ptr<FakeSchedules> service;
  ScopedDataFolder data{dir.path()}; // the communication log of what a start names
};

TEST_F(MainTimerRunUnderWayTest, TheEventsNotStartedAreOfferedAgainOnce) {
  struct Case {
    const char* what;
    QList<int> started; // before the program ended
    int hour, minute;   // of the restart
    bool overdue;
    QList<int> movedOverdue;
    double firstTime, secondTime; // the events' times of day as handed on again
  };
  const Case cases[] = {
      {"ended while the window counted down; restarted between the events", {}, 11, 10, true, {0}, Time(11, 14), Time(11, 20)},
      {"ended while the window counted down; restarted before the first", {}, 10, 57, false, {}, Time(11, 0), Time(11, 20)},
      {"ended after the first event; restarted before the second", {0}, 11, 12, false, {}, Time(11, 0), Time(11, 20)},
      {"ended after the first event; restarted after the second", {0}, 11, 30, true, {1}, Time(11, 0), Time(11, 34)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HandOnPairAndEnd(c.started);
    RestartAt(c.hour, c.minute);
    ASSERT_EQ(Offered(), 1) << "offered once";
    const FakeSchedule& offered = c.overdue ? service->overdue.value(0) : service->notStarted.value(0);
    EXPECT_EQ(offered.id, QStringLiteral("Pair"));
    EXPECT_EQ(offered.leftOut, c.started);
    EXPECT_EQ(offered.movedOverdue, c.movedOverdue);
    EXPECT_NEAR(offered.times.value(0), c.firstTime, 1e-9);
    EXPECT_NEAR(offered.times.value(1), c.secondTime, 1e-9);
    EXPECT_TRUE(prompter.shown.isEmpty());
  }
}

// The run is done once each of its events has started, in one program or over two, or the
// user ended it: a later start offers nothing of it, and it counts as serviced.
TEST_F(MainTimerRunUnderWayTest, ARunIsDoneOnceEveryEventStartedOrTheUserEndedIt) {
  enum class TThen { Nothing, StartTheRest, TurnDown };
  struct Case {
    const char* what;
    QList<int> started;
    TThen then; // at the restart at 11:30
  };
  const Case cases[] = {
      {"both events started before the end", {0, 1}, TThen::Nothing},
      {"the second started after the restart", {0}, TThen::StartTheRest},
      {"the rest turned down after the restart", {0}, TThen::TurnDown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HandOnPairAndEnd(c.started);
    RestartAt(11, 30);
    if (c.then == TThen::Nothing) {
      EXPECT_EQ(Offered(), 0);
    } else {
      ASSERT_EQ(service->overdue.size(), 1);
      if (c.then == TThen::StartTheRest) service->overdue[0].started(1);
      else service->overdue[0].ended();
      service->overdue.clear();
    }
    RestartAt(11, 40);
    EXPECT_EQ(Offered(), 0);
    EXPECT_NEAR(LastServicedRun(), At(kToday, 11, 0), 1e-6);
  }
}

// An event changed since it started (here moved to 11:05) is not the event that started:
// it is offered again with the other.
TEST_F(MainTimerRunUnderWayTest, AnEventChangedSinceItStartedIsOfferedAgain) {
  HandOnPairAndEnd({0});
  service->stored["Pair"][0] = Time(11, 5);
  RestartAt(11, 30);
  ASSERT_EQ(service->overdue.size(), 1);
  EXPECT_TRUE(service->overdue[0].leftOut.isEmpty());
  EXPECT_EQ(service->overdue[0].movedOverdue, (QList<int>{0, 1}));
}

// The rest of a run waits in the queue for its time; a change of today's plan meanwhile
// neither drops it nor queues the run again.
TEST_F(MainTimerRunUnderWayTest, TheRestWaitingForItsTimeOutlastsAChangeOfTodaysPlan) {
  HandOnPairAndEnd({0});
  TMainTimer next(dir.path() + QLatin1Char('/'));
  SetClock(kToday, 11, 0);
  next.Tick();
  SetClock(kToday, 11, 1);
  next.Tick();
  ASSERT_EQ(next.QueuedRuns().size(), 1);
  EXPECT_NEAR(next.QueuedRuns()[0].runTime, At(kToday, 11, 20), 1e-9);
  ++service->planVersion;
  SetClock(kToday, 11, 2);
  next.Tick();
  ASSERT_EQ(next.QueuedRuns().size(), 1);
  EXPECT_EQ(Offered(), 0);
  SetClock(kToday, 11, 11);
  next.Tick();
  ASSERT_EQ(service->notStarted.size(), 1);
  EXPECT_EQ(service->notStarted[0].leftOut, QList<int>{0});
  EXPECT_TRUE(next.QueuedRuns().isEmpty());
}

// Closed before today's run was handed on, with no run ever serviced: the program started
// again later that day catches the run up, although its first load (yesterday's plan) has
// written "Last Time Ran" anew before today's plan is loaded.
TEST_F(MainTimerRestartTest, ARunNeverReachedIsCaughtUpLaterThatDayBeforeAnyRunWasServiced) {
  TickIntoToday({{"A", {Time(11, 0)}}}, {"A"});
  ASSERT_EQ(QueuedIds(), QStringList{"A"});
  TMainTimer next(dir.path() + QLatin1Char('/'));
  SetClock(kToday, 11, 30);
  next.Tick();
  SetClock(kToday, 11, 31);
  next.Tick();
  ASSERT_EQ(schedules.overdue.size(), 1);
  EXPECT_EQ(schedules.overdue[0].id, QStringLiteral("A"));
}
} // namespace

namespace {
// A run under way belongs to the day of its plan. "Night" (22:00 Front/Nightly, 23:30
// Back/Quick) is planned for today; the program hands its run on at 21:51, the 22:00 event
// starts, and the program is killed. Its next start offers the 23:30 event only while
// today's run lasts: while the calendar's catch-up reaches today's plan and Night's next
// run has not come. Then the event is dropped, named in the log, and the run ends.
class MainTimerRunDayTest : public MainTimerRunUnderWayTest {
protected:
  void HandOnNightAndKill(const QStringList& plannedTomorrow) {
    const std::unique_ptr<TMainTimer> program = FreshStart();
    TMainTimer& killed = *program;
    service->stored = {{"Night", {Time(22, 0), Time(23, 30)}}, {"Noon", {Time(12, 0)}}};
    service->eventNames = {{"Night", {"Front/Nightly", "Back/Quick"}}, {"Noon", {"Front/Quick"}}};
    service->plan[kToday] = {"Noon", "Night"};
    service->plan[kToday.addDays(1)] = plannedTomorrow;
    for (const int minute : {10 * 60 + 31, 11 * 60 + 51, 21 * 60 + 51}) {
      SetClock(kToday, minute / 60, minute % 60);
      killed.Tick();
    }
    ASSERT_EQ(service->notStarted.size(), 2);
    service->notStarted[0].started(0); // Noon ran whole: an earlier run serviced
    service->notStarted[1].started(0); // Night's 22:00 event
    service->notStarted.clear();
    ASSERT_EQ(KeptRuns().size(), 1);
    keptKey = KeptRuns()[0].key;
  }
  // A new program started at the moment: its first two ticks, a minute apart; what they
  // logged.
  QStringList RestartLoggedAt(const QDateTime& moment) {
    static QStringList logged;
    logged.clear();
    const QtMessageHandler kept = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
      logged.append(text);
    });
    restarted = std::make_unique<TMainTimer>(dir.path() + QLatin1Char('/'));
    clock.SetNow(moment);
    restarted->Tick();
    clock.SetNow(moment.addSecs(60));
    restarted->Tick();
    qInstallMessageHandler(kept);
    return logged;
  }
  // The runs offered: through the overdue dialog, and handed on at their time.
  QList<FakeSchedule> OfferedRuns() const { return service->overdue + service->notStarted; }

  std::unique_ptr<TMainTimer> restarted;
  QString keptKey;
};

TEST_F(MainTimerRunDayTest, TheRestIsOfferedOnceWhileItsDayLasts) {
  const QDate tomorrow = kToday.addDays(1);
  struct Case {
    const char* what;
    QDateTime restart;
    QStringList plannedTomorrow;
    bool overdue;
    double secondTime; // the 23:30 event's time of day as offered
  };
  const Case cases[] = {
      {"the same evening, before the 23:30 event", QDateTime(kToday, QTime(22, 45)), {"Night"}, false, Time(23, 30)},
      {"the same night, after the 23:30 event", QDateTime(kToday, QTime(23, 45)), {"Night"}, true, Time(23, 49)},
      {"the next morning, before Night's own time", QDateTime(tomorrow, QTime(8, 0)), {"Night"}, true, Time(8, 4)},
      {"the next evening, Night not planned that day", QDateTime(tomorrow, QTime(22, 15)), {}, true, Time(22, 19)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HandOnNightAndKill(c.plannedTomorrow);
    const QStringList logged = RestartLoggedAt(c.restart);
    if (!c.overdue) {
      // Waits in the queue for its time, and is handed on ten minutes ahead of it.
      EXPECT_TRUE(OfferedRuns().isEmpty());
      clock.SetNow(QDateTime(kToday, QTime(23, 21)));
      restarted->Tick();
    }
    const QList<FakeSchedule> offered = OfferedRuns();
    ASSERT_EQ(offered.size(), 1) << "offered once";
    EXPECT_EQ(offered[0].id, QStringLiteral("Night"));
    EXPECT_EQ(offered[0].leftOut, QList<int>{0}) << "the 22:00 event started before the kill";
    EXPECT_EQ(service->overdue.size(), c.overdue ? 1 : 0);
    EXPECT_EQ(offered[0].movedOverdue, c.overdue ? QList<int>{1} : QList<int>{});
    EXPECT_NEAR(offered[0].times.value(1), c.secondTime, 1e-9) << "never at its time of day a day late";
    EXPECT_FALSE(logged.join(QLatin1Char('\n')).contains(QStringLiteral("not run"))) << logged.join(QLatin1Char('\n')).toStdString();
  }
}

// Restarted the next day after Night's own time, the next run of Night is offered whole; the
// rest of the run before, its 23:30 event, is offered beside it until the same event of the
// next run has come (23:20): an event is compared with the same event. Once it has, the rest
// is named in the log and ended, so that a later start does not catch it up either.
TEST_F(MainTimerRunDayTest, AfterTheSameEventOfTheNextRunHasComeOnlyThatRunIsOfferedAndTheRestIsDropped) {
  const QDate tomorrow = kToday.addDays(1);
  struct Case {
    const char* what;
    QTime restart;
    bool restDropped;
  };
  for (const Case& c : {Case{"at 22:15, the next run's 23:30 event still to come", QTime(22, 15), false},
                        Case{"at 23:25, the next run's 23:30 event come", QTime(23, 25), true}}) {
    SCOPED_TRACE(c.what);
    HandOnNightAndKill({"Night"});
    const QStringList logged = RestartLoggedAt(QDateTime(tomorrow, c.restart));
    const QList<FakeSchedule> offered = OfferedRuns();
    ASSERT_EQ(offered.size(), c.restDropped ? 1 : 2);
    const FakeSchedule& next = offered.last();
    EXPECT_EQ(next.id, QStringLiteral("Night"));
    EXPECT_TRUE(next.leftOut.isEmpty()) << "the day's own run, both events";
    EXPECT_EQ(next.movedOverdue, QList<int>{0});
    EXPECT_NEAR(next.planned.value(1), At(tomorrow, 23, 30), 1e-9);
    if (!c.restDropped) {
      EXPECT_EQ(offered[0].leftOut, QList<int>{0}) << "the rest of the run before: its 23:30 event";
      EXPECT_EQ(offered[0].movedOverdue, QList<int>{1});
      EXPECT_TRUE(logged.isEmpty()) << logged.join(QLatin1Char('\n')).toStdString();
      EXPECT_EQ(KeptRuns().size(), 2);
      continue;
    }
    ASSERT_EQ(logged.size(), 1) << logged.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(logged[0], QStringLiteral("The calendar's run of schedule \"Night\" planned for 3/4/2026 was under way when "
                                        "the program stopped, and its day is over (the schedule's next run has come): its "
                                        "events not started are not run: Back, Quick at 11:30:00 PM"));
    QStringList keys;
    for (const CalendarRunsUnderWay::TRun& run : KeptRuns()) {
      keys << run.key;
      EXPECT_EQ(run.baseDay, Day(tomorrow)) << "only the day's own run is kept under way";
    }
    EXPECT_FALSE(keys.contains(keptKey)) << "the run dropped has ended";

    // Started once more that night: the day's own run is offered again (its dialog was never
    // answered), the run dropped is not caught up from yesterday's plan.
    service->overdue.clear();
    RestartLoggedAt(QDateTime(tomorrow, QTime(23, 27)));
    ASSERT_EQ(OfferedRuns().size(), 1);
    EXPECT_TRUE(OfferedRuns()[0].leftOut.isEmpty());
  }
}

// The line of a run dropped is written to the communication log, and told the user
// (RunDropped); where the log cannot take it, the run stays under way, and the next start
// names it again.
TEST_F(MainTimerRunDayTest, ADroppedRunIsInTheCommunicationLogAndOnlyThenEnds) {
  const QString alias = QString::fromLatin1(EngineConfig::kDataAlias);
  const auto logEntries = [&] {
    QStringList entries;
    TQuery query(alias);
    query.Exec(QStringLiteral("SELECT \"MachineID\", \"LogEntry\" FROM \"CommLog\" ORDER BY \"ID\""), {});
    while (query.Next()) entries << query.Value(0).toString() + QLatin1Char('|') + query.Value(1).toString();
    return entries;
  };
  const QString line = QStringLiteral("The calendar's run of schedule \"Night\" planned for 3/4/2026 was under way when the "
                                      "program stopped, and its day is over (the schedule's next run has come): its events "
                                      "not started are not run: Back, Quick at 11:30:00 PM");
  HandOnNightAndKill({"Night"});
  CommLogTable::Check(TSession::Default().Database(alias));
  TQuery(alias).Exec(QStringLiteral("CREATE TEMP TRIGGER log_fault BEFORE INSERT ON \"CommLog\" "
                                    "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"),
                     {});
  QStringList told;
  const auto restart = [&](const QTime& at) {
    restarted = std::make_unique<TMainTimer>(dir.path() + QLatin1Char('/'));
    QObject::connect(restarted.get(), &TMainTimer::RunDropped, [&](const QString& dropped) { told << dropped; });
    clock.SetNow(QDateTime(kToday.addDays(1), at));
    restarted->Tick();
  };
  restart(QTime(23, 21));
  EXPECT_EQ(told, QStringList{line});
  bool kept = false;
  for (const CalendarRunsUnderWay::TRun& run : KeptRuns()) kept = kept || run.key == keptKey;
  EXPECT_TRUE(kept) << "its line is in no log yet";

  TQuery(alias).Exec(QStringLiteral("DROP TRIGGER temp.log_fault"), {});
  told.clear();
  restart(QTime(23, 23));
  EXPECT_EQ(told, QStringList{line});
  EXPECT_EQ(logEntries(), QStringList{QStringLiteral("Back|11:23:00 PM ") + line + QStringLiteral("\r\n")});
  for (const CalendarRunsUnderWay::TRun& run : KeptRuns()) EXPECT_NE(run.key, keptKey);
  told.clear();
  restart(QTime(23, 25));
  EXPECT_TRUE(told.isEmpty()) << "once";
}

// A run kept longer than the calendar's catch-up reaches (yesterday's plan) is dropped and
// named: nothing of it runs by itself days later.
TEST_F(MainTimerRunDayTest, ARunOlderThanYesterdaysPlanIsDroppedAndNamed) {
  for (const int days : {2, 7}) {
    SCOPED_TRACE(days);
    HandOnNightAndKill({});
    const QStringList logged = RestartLoggedAt(QDateTime(kToday.addDays(days), QTime(8, 0)));
    EXPECT_TRUE(OfferedRuns().isEmpty());
    ASSERT_EQ(logged.size(), 1) << logged.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(logged[0].startsWith(QStringLiteral("The calendar's run of schedule \"Night\" planned for 3/4/2026 "))) << logged[0].toStdString();
    EXPECT_TRUE(logged[0].contains(QStringLiteral("(the calendar catches up on no plan older than yesterday's)")));
    EXPECT_TRUE(logged[0].endsWith(QStringLiteral("not run: Back, Quick at 11:30:00 PM")));
    EXPECT_TRUE(KeptRuns().isEmpty());
  }
}
} // namespace

namespace {
// The start that asks today's plan whether the rest of yesterday's run is over (the same
// event of Night's next run has come at 23:25), and loads yesterday's plan, reads the
// calendar files twice in one tick: a file that cannot be read is told once.
TEST_F(MainTimerRunDayTest, ACalendarFileThatCannotBeReadIsToldOnceATickThatReadsItForTwoPlans) {
  HandOnNightAndKill({"Night"});
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("calendar.txt")));
  const int listLoads = service->listLoads;
  TMainTimer next(dir.path() + QLatin1Char('/'));
  SetClock(kToday.addDays(1), 23, 25);
  next.Tick();
  ASSERT_EQ(service->listLoads, listLoads + 2) << "today's plan and yesterday's";
  QCoreApplication::processEvents();
  ASSERT_EQ(prompter.shown.size(), 1);
  EXPECT_TRUE(prompter.shown[0].text.contains(QStringLiteral("calendar.txt"))) << prompter.shown[0].text.toStdString();
}
} // namespace

namespace {
// "Nightly" (Front/Nightly at 23:00) is planned for every day. The program ran today from
// 10:30 and was closed at 18:00, before today's run was handed on. A later start offers one
// run of Nightly for each run that may still poll: a run of an earlier plan whose start has
// passed starts at once, and is dropped (and named in the log) once the catch-up no longer
// reaches its plan or Nightly's run of the day has come. Never do two runs poll at 23:00.
class MainTimerMissedRunTest : public MainTimerRunDayTest {
protected:
  void RunTodayAndClose() {
    const std::unique_ptr<TMainTimer> program = FreshStart();
    service->stored = {{"Nightly", {Time(23, 0)}}};
    service->eventNames = {{"Nightly", {"Front/Nightly"}}};
    for (int day = 0; day <= 2; ++day) service->plan[kToday.addDays(day)] = {"Nightly"};
    SetClock(kToday, 10, 31);
    program->Tick();
    SetClock(kToday, 17, 59);
    program->Tick();
    ASSERT_EQ(program->QueuedRuns().size(), 1);
    ASSERT_TRUE(service->notStarted.isEmpty());
  }
  // One "Schedule Overdue" dialog, its event moved to a few minutes from then, not at 23:00.
  void ExpectOneOverdueMovedTo(double movedTo) const {
    ASSERT_EQ(service->overdue.size(), 1) << "one Schedule Overdue dialog";
    EXPECT_EQ(service->overdue[0].movedOverdue, QList<int>{0});
    EXPECT_NEAR(service->overdue[0].times[0], movedTo, 1e-9) << "at once, not at 23:00";
  }
  static QString Dropped(const char* day, const char* why) {
    return QStringLiteral("The calendar's run of schedule \"Nightly\" planned for %1 was missed, and its day is over "
                          "(%2): its events are not run: Front, Nightly at 11:00:00 PM")
        .arg(QLatin1String(day), QLatin1String(why));
  }
};

TEST_F(MainTimerMissedRunTest, EachRunPollsOnceAndARunWhoseDayIsOverIsDroppedAndNamed) {
  const char* const nextRunCame = "the schedule's next run has come";
  const char* const tooOld = "the calendar catches up on no plan older than yesterday's";
  struct Case {
    const char* what;
    QDateTime restart;
    QStringList logged;
    double movedTo;             // the overdue run's event, moved to a few minutes from then
    std::optional<double> queued; // today's run, waiting for its time
  };
  const QDate nextDay = kToday.addDays(1);
  const QDate dayAfter = kToday.addDays(2);
  const Case cases[] = {
      {"the next morning: yesterday's run now, today's at 23:00", QDateTime(nextDay, QTime(8, 0)), {}, Time(8, 4),
       At(nextDay, 23, 0)},
      {"the next day after 23:00: today's run alone", QDateTime(nextDay, QTime(23, 30)),
       {Dropped("3/4/2026", nextRunCame)}, Time(23, 35), std::nullopt},
      {"two days later in the morning: the day before's dropped, yesterday's now, today's at 23:00",
       QDateTime(dayAfter, QTime(8, 0)), {Dropped("3/4/2026", tooOld)}, Time(8, 4), At(dayAfter, 23, 0)},
      {"two days later after 23:00: both earlier runs dropped, today's run alone", QDateTime(dayAfter, QTime(23, 30)),
       {Dropped("3/4/2026", tooOld), Dropped("3/5/2026", nextRunCame)}, Time(23, 35), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunTodayAndClose();
    EXPECT_EQ(RestartLoggedAt(c.restart), c.logged);
    ExpectOneOverdueMovedTo(c.movedTo);
    if (HasFatalFailure()) return;
    ASSERT_EQ(restarted->QueuedRuns().size(), c.queued ? 1 : 0);
    if (c.queued) {
      EXPECT_NEAR(restarted->QueuedRuns()[0].runTime, *c.queued, 1e-9);
      clock.SetNow(QDateTime(c.restart.date(), QTime(22, 51)));
      restarted->Tick();
      EXPECT_EQ(service->notStarted.size(), 1) << "today's run handed on for 23:00";
      EXPECT_EQ(service->overdue.size(), 1);
    }
    // A later start names nothing again: what it dropped has ended.
    service->overdue.clear();
    service->notStarted.clear();
    EXPECT_EQ(RestartLoggedAt(c.restart.addSecs(600)), QStringList());
  }
}

// One "Schedule Overdue" dialog a schedule. Started again the next night at 22:45, the
// program offers yesterday's missed runs of Nightly and of Other (22:00, planned yesterday
// only). When Nightly's run of the night is handed on while the dialog of its run before is
// still open (ten minutes ahead of 23:00 in its window, or in a dialog of its own once the
// computer slept across 23:00), that dialog closes, and its run is dropped and named: the
// register is polled once that night. The dialog of Other stays, and so does the run of a
// dialog that was asked to start (its countdown ended, or "Run") and started its event.
TEST_F(MainTimerMissedRunTest, AnOverdueDialogOfTheRunBeforeClosesOnceTheSchedulesNextRunIsHandedOn) {
  struct Case {
    const char* what;
    QTime nextTick;
    bool askedToStart; // the dialog's run, before that tick
    bool nextOverdue;
  };
  const Case cases[] = {
      {"the next run opens its window ten minutes ahead", QTime(22, 51), false, false},
      {"the next run is offered overdue, the computer asleep across 23:00", QTime(23, 30), false, true},
      {"the dialog's run was asked to start before", QTime(22, 51), true, false},
  };
  const QDate nextDay = kToday.addDays(1);
  const QString line = QStringLiteral("The calendar's run of schedule \"Nightly\" planned for 3/4/2026 was waiting to run, "
                                      "and its day is over (the schedule's next run has come): its events not started are "
                                      "not run: Front, Nightly at 11:00:00 PM");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunTodayAndClose();
    service->stored.insert(QStringLiteral("Other"), {Time(22, 0)});
    service->eventNames.insert(QStringLiteral("Other"), {"Back/Quick"});
    service->plan[kToday] << QStringLiteral("Other");
    restarted = std::make_unique<TMainTimer>(dir.path() + QLatin1Char('/'));
    QStringList told;
    QObject::connect(restarted.get(), &TMainTimer::RunDropped, [&](const QString& dropped) { told << dropped; });
    clock.SetNow(QDateTime(nextDay, QTime(22, 45)));
    restarted->Tick();
    ASSERT_EQ(service->overdue.size(), 2);
    ASSERT_EQ(service->overdue[0].id, QStringLiteral("Nightly"));
    if (c.askedToStart) {
      EXPECT_EQ(service->overdue[0].AskDayOver(), QString());
      service->overdue[0].started(0); // its window starts the event at once
    }

    clock.SetNow(QDateTime(nextDay, c.nextTick));
    restarted->Tick();
    ASSERT_EQ(service->overdue.size(), c.nextOverdue ? 3 : 2);
    EXPECT_EQ(service->notStarted.size(), c.nextOverdue ? 0 : 1) << "the night's own run";
    EXPECT_EQ(service->overdue[0].closed, !c.askedToStart);
    EXPECT_FALSE(service->overdue[1].closed) << "another schedule's";
    if (c.nextOverdue) {
      EXPECT_FALSE(service->overdue[2].closed) << "the night's own";
    }
    EXPECT_EQ(told, c.askedToStart ? QStringList() : QStringList{line});
    bool yesterdaysUnderWay = false;
    for (const CalendarRunsUnderWay::TRun& run : KeptRuns())
      yesterdaysUnderWay = yesterdaysUnderWay || (run.scheduleId == QStringLiteral("Nightly") && run.baseDay == Day(kToday));
    EXPECT_FALSE(yesterdaysUnderWay) << "a run withdrawn, or whose events all started, has ended";
    restarted.reset();
  }
}

// The same run named twice by its plan is offered in one dialog; each schedule overdue at
// a tick still opens its own.
TEST_F(MainTimerTest, AScheduleIsOfferedInOneOverdueDialogATick) {
  SetCalendar(true, Time(6, 0), At(kYesterday, 8, 0));
  schedules.stored = {{"Twice", {Time(9, 0)}}, {"Other", {Time(9, 30)}}};
  schedules.plan[kYesterday] = {"Twice", "Other", "Twice"};
  timer.Tick();
  QStringList offered;
  for (const FakeSchedule& schedule : std::as_const(schedules.overdue)) offered << schedule.id;
  EXPECT_EQ(offered, (QStringList{"Twice", "Other"}));
  EXPECT_TRUE(timer.QueuedRuns().isEmpty());
}

// An overdue run of today's plan: its event after the start time whose time has passed
// starts at once; its event before the start time belongs to tomorrow and keeps its time.
TEST_F(MainTimerTest, AnOverdueRunsEventOfTheNextDayKeepsItsTime) {
  SetCalendar(true, Time(6, 0), At(kYesterday, 8, 0));
  TickIntoToday({{"Split", {Time(5, 0), Time(9, 0)}}}, {"Split"});
  ASSERT_EQ(schedules.overdue.size(), 1);
  EXPECT_EQ(schedules.overdue[0].movedOverdue, QList<int>{1});
  EXPECT_NEAR(schedules.overdue[0].times[0], Time(5, 0), 1e-9);
  EXPECT_NEAR(schedules.overdue[0].times[1], Time(10, 35), 1e-9);
}
} // namespace

namespace {
// The program runs on; "Nightly" (23:00, planned every day) was queued at today's load, and
// the computer sleeps from 21:00 across 23:00 (or the clock is set forward, or the calendar
// switched off meanwhile). Each run it hands on after its time follows the rule of the
// catch-up at a start: it starts at once while its day lasts, else it is dropped and named;
// the plans whose load it slept through are queued too. Never do two runs poll at 23:00.
class MainTimerLateHandOnTest : public MainTimerMissedRunTest {
protected:
  void QueueTodayAndSleep(const QStringList& plan = {"Nightly"}) {
    program = FreshStart();
    service->stored = {{"Nightly", {Time(23, 0)}}};
    service->eventNames = {{"Nightly", {"Front/Nightly"}}};
    for (int day = 0; day <= 3; ++day) service->plan[kToday.addDays(day)] = plan;
    SetClock(kToday, 10, 31);
    program->Tick();
    SetClock(kToday, 21, 0);
    program->Tick();
    ASSERT_EQ(program->QueuedRuns().size(), 1);
  }
  // The program's tick at the moment, and what it logged.
  QStringList TickLoggedAt(const QDateTime& moment) {
    static QStringList logged;
    logged.clear();
    const QtMessageHandler kept = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
      logged.append(text);
    });
    clock.SetNow(moment);
    program->Tick();
    qInstallMessageHandler(kept);
    return logged;
  }

  // Nightly polls Front at 23:00 and Back at 23:20: handed on at 22:51, it waits in its
  // window, which has started the first event.
  FakeSchedule WaitingWithTheFirstEventStarted() {
    service->stored = {{"Nightly", {Time(23, 0), Time(23, 20)}}};
    service->eventNames = {{"Nightly", {"Front/Nightly", "Back/Quick"}}};
    TickLoggedAt(QDateTime(kToday, QTime(22, 51)));
    if (service->notStarted.size() != 1 || !service->notStarted[0].dayOver) {
      ADD_FAILURE() << "one run waiting, which asks whether its day is over";
      return {};
    }
    FakeSchedule waiting = service->notStarted.takeFirst();
    waiting.started(0);
    return waiting;
  }

  std::unique_ptr<TMainTimer> program;
};

TEST_F(MainTimerLateHandOnTest, ARunHandedOnAfterItsTimeStartsAtOnceOrIsDroppedAndTheNextRunIsAtItsTime) {
  const char* const nextRunCame = "the schedule's next run has come";
  const char* const tooOld = "the calendar catches up on no plan older than yesterday's";
  const QDate nextDay = kToday.addDays(1);
  const QDate dayAfter = kToday.addDays(2);
  struct Case {
    const char* what;
    QDateTime wake;
    QStringList logged;
    double movedTo;     // the run started at once: its event, moved to a few minutes from then
    QDate nextRunDay;   // the day whose run is then handed on for 23:00
  };
  const Case cases[] = {
      {"later that night (the clock set forward): today's run now", QDateTime(kToday, QTime(23, 5)), {}, Time(23, 9),
       nextDay},
      {"the next morning: yesterday's run now, today's at 23:00", QDateTime(nextDay, QTime(8, 0)), {}, Time(8, 4), nextDay},
      {"the next night after 23:00: yesterday's dropped, today's run now", QDateTime(nextDay, QTime(23, 30)),
       {Dropped("3/4/2026", nextRunCame)}, Time(23, 34), dayAfter},
      {"two days later in the morning: the day before's dropped, yesterday's now, today's at 23:00",
       QDateTime(dayAfter, QTime(8, 0)), {Dropped("3/4/2026", tooOld)}, Time(8, 4), dayAfter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QueueTodayAndSleep();
    EXPECT_EQ(TickLoggedAt(c.wake), c.logged);
    ExpectOneOverdueMovedTo(c.movedTo);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(service->notStarted.isEmpty());
    EXPECT_EQ(service->overdue[0].AskDayOver(), QString()) << "its dialog's countdown ends: it runs";
    service->overdue[0].started(0); // its window starts the event at once

    for (const QTime& at : {QTime(20, 0), QTime(22, 51)}) EXPECT_EQ(TickLoggedAt(QDateTime(c.nextRunDay, at)), QStringList());
    ASSERT_EQ(service->notStarted.size(), 1) << "one run handed on for 23:00";
    EXPECT_NEAR(service->notStarted[0].planned.value(0), At(c.nextRunDay, 23, 0), 1e-9) << "at its time, that day";
    EXPECT_EQ(service->overdue.size(), 1) << "no other run";
    program.reset();
  }
}

// The calendar line names Nightly twice: one run, whether it is handed on before its time
// or late.
TEST_F(MainTimerLateHandOnTest, ALineNamingAScheduleTwicePlansOneRun) {
  for (const QTime& at : {QTime(22, 51), QTime(23, 30)}) {
    SCOPED_TRACE(at.toString().toStdString());
    QueueTodayAndSleep({"Nightly", "Nightly"});
    TickLoggedAt(QDateTime(kToday, at));
    EXPECT_EQ(service->overdue.size() + service->notStarted.size(), 1);
    EXPECT_TRUE(program->QueuedRuns().isEmpty());
    program.reset();
  }
}

// The communication log cannot take the line of a run dropped (the disk full): the run is
// not counted as serviced, and the next start names it, as a missed run, once.
TEST_F(MainTimerLateHandOnTest, ADroppedRunWhoseLineTheLogCannotTakeIsNamedByTheNextStart) {
  const QString alias = QString::fromLatin1(EngineConfig::kDataAlias);
  const auto logEntries = [&] {
    QStringList entries;
    TQuery query(alias);
    query.Exec(QStringLiteral("SELECT \"LogEntry\" FROM \"CommLog\" ORDER BY \"ID\""), {});
    while (query.Next()) entries << query.Value(0).toString();
    return entries;
  };
  const auto missedKept = [] {
    int missed = 0;
    for (const CalendarRunsUnderWay::TRun& run : KeptRuns()) missed += CalendarRunsUnderWay::IsMissed(run.key);
    return missed;
  };
  const QDate nextDay = kToday.addDays(1);
  const QString line = Dropped("3/4/2026", "the schedule's next run has come");
  QueueTodayAndSleep();
  CommLogTable::Check(TSession::Default().Database(alias));
  TQuery(alias).Exec(QStringLiteral("CREATE TEMP TRIGGER log_fault BEFORE INSERT ON \"CommLog\" "
                                    "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"),
                     {});
  QStringList told;
  QObject::connect(program.get(), &TMainTimer::RunDropped, [&](const QString& dropped) { told << dropped; });
  TickLoggedAt(QDateTime(nextDay, QTime(23, 30)));
  EXPECT_EQ(told, QStringList{line}) << "said all the same";
  EXPECT_TRUE(logEntries().isEmpty());
  EXPECT_EQ(missedKept(), 1);
  EXPECT_LT(LastServicedRun(), At(kToday, 22, 0)) << "not serviced before its line is in the log";
  program.reset();

  TQuery(alias).Exec(QStringLiteral("DROP TRIGGER temp.log_fault"), {});
  EXPECT_EQ(RestartLoggedAt(QDateTime(nextDay, QTime(23, 40))), QStringList{line});
  EXPECT_EQ(logEntries(), QStringList{QStringLiteral("11:40:00 PM ") + line + QStringLiteral("\r\n")});
  EXPECT_EQ(missedKept(), 0);
  EXPECT_NEAR(LastServicedRun(), At(kToday, 23, 0), 1e-6);
  EXPECT_EQ(RestartLoggedAt(QDateTime(nextDay, QTime(23, 50))), QStringList()) << "once";
  EXPECT_EQ(logEntries().size(), 1);
}

// So too the runs a start drops: missed ones are kept until their lines are written.
TEST_F(MainTimerLateHandOnTest, TheRunsAStartDropsAreNamedAgainWhileTheLogCannotTakeThem) {
  const QString alias = QString::fromLatin1(EngineConfig::kDataAlias);
  const QDate dayAfter = kToday.addDays(2);
  RunTodayAndClose();
  CommLogTable::Check(TSession::Default().Database(alias));
  TQuery(alias).Exec(QStringLiteral("CREATE TEMP TRIGGER log_fault BEFORE INSERT ON \"CommLog\" "
                                    "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"),
                     {});
  const QStringList both{Dropped("3/4/2026", "the calendar catches up on no plan older than yesterday's"),
                         Dropped("3/5/2026", "the schedule's next run has come")};
  const auto dropped = [](QStringList logged) {
    logged.removeIf([](const QString& text) { return !text.startsWith(QStringLiteral("The calendar's run")); });
    return logged;
  };
  EXPECT_EQ(dropped(RestartLoggedAt(QDateTime(dayAfter, QTime(23, 30)))), both);
  EXPECT_EQ(dropped(RestartLoggedAt(QDateTime(dayAfter, QTime(23, 35)))), both) << "the disk still full";
  TQuery(alias).Exec(QStringLiteral("DROP TRIGGER temp.log_fault"), {});
  EXPECT_EQ(RestartLoggedAt(QDateTime(dayAfter, QTime(23, 40))), both);
  EXPECT_EQ(RestartLoggedAt(QDateTime(dayAfter, QTime(23, 50))), QStringList());
}
} // namespace

namespace {
// A run handed on that waits in its window or in the overdue dialog asks, as it is about to
// start an event, whether its day is over: the rule of the hand-on at that moment, which may
// come a day late (the computer asleep, the program stopped, the clock set forward). Once
// its day is over the run is dropped and named with its events not started, and counts as
// serviced; nothing of it is kept as under way, and what it tells afterwards changes nothing.
TEST_F(MainTimerLateHandOnTest, ARunWaitingPastItsDayIsDroppedAsItIsAboutToStartAnEvent) {
  const QDate nextDay = kToday.addDays(1);
  struct Case {
    const char* what;
    QDateTime asked;
    bool plannedNextDay;
    const char* why; // why its day is over; none while it lasts
  };
  const Case cases[] = {
      {"a few minutes late", QDateTime(kToday, QTime(23, 25)), true, nullptr},
      {"the next morning", QDateTime(nextDay, QTime(8, 0)), true, nullptr},
      {"the next night, with no run planned that day", QDateTime(nextDay, QTime(23, 30)), false, nullptr},
      {"the next night, as its run there comes for the first event", QDateTime(nextDay, QTime(23, 0)), true, nullptr},
      {"the next night, once the same event of its run there has come", QDateTime(nextDay, QTime(23, 15)), true,
       "the schedule's next run has come"},
      {"two days later", QDateTime(kToday.addDays(2), QTime(8, 0)), true,
       "the calendar catches up on no plan older than yesterday's"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QueueTodayAndSleep();
    if (!c.plannedNextDay) service->plan.remove(nextDay);
    FakeSchedule waiting = WaitingWithTheFirstEventStarted();
    if (HasFailure()) return;
    QStringList told;
    QObject::connect(program.get(), &TMainTimer::RunDropped, [&](const QString& line) { told << line; });

    clock.SetNow(c.asked);
    const QString line = waiting.AskDayOver();
    if (!c.why) {
      EXPECT_EQ(line, QString());
      EXPECT_TRUE(told.isEmpty());
      EXPECT_EQ(KeptRuns().size(), 1) << "under way";
      program.reset();
      EXPECT_EQ(waiting.AskDayOver(), QString()) << "the program gone: the run goes on";
      continue;
    }
    const QString named = QStringLiteral("The calendar's run of schedule \"Nightly\" planned for 3/4/2026 was waiting to "
                                         "run, and its day is over (%1): its events not started are not run: Back, "
                                         "Quick at 11:20:00 PM")
                              .arg(QLatin1String(c.why));
    EXPECT_EQ(line, named);
    EXPECT_EQ(told, QStringList{named});
    EXPECT_TRUE(KeptRuns().isEmpty());
    EXPECT_NEAR(LastServicedRun(), At(kToday, 23, 0), 1e-6);
    EXPECT_EQ(waiting.AskDayOver(), named) << "asked again, it answers the line it was dropped with";
    waiting.started(1);
    waiting.ended();
    EXPECT_TRUE(KeptRuns().isEmpty());
    EXPECT_EQ(told.size(), 1);
    program.reset();
  }
}
} // namespace

namespace {
// The communication log cannot take the line of a run dropped as it waited (the disk full):
// the run is told of all the same and starts nothing more, but is neither serviced nor
// ended; the next start finds it under way, with the event it had started, and names the
// rest once.
TEST_F(MainTimerLateHandOnTest, AWaitingRunDroppedWhileTheLogCannotTakeItsLineIsNamedByTheNextStart) {
  const QString alias = QString::fromLatin1(EngineConfig::kDataAlias);
  const QDate nextDay = kToday.addDays(1);
  QueueTodayAndSleep();
  FakeSchedule waiting = WaitingWithTheFirstEventStarted();
  if (HasFailure()) return;
  CommLogTable::Check(TSession::Default().Database(alias));
  TQuery(alias).Exec(QStringLiteral("CREATE TEMP TRIGGER log_fault BEFORE INSERT ON \"CommLog\" "
                                    "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"),
                     {});
  QStringList told;
  QObject::connect(program.get(), &TMainTimer::RunDropped, [&](const QString& line) { told << line; });

  clock.SetNow(QDateTime(nextDay, QTime(23, 30)));
  const QString line = waiting.AskDayOver();
  EXPECT_TRUE(line.contains(QStringLiteral("was waiting to run"))) << line.toStdString();
  EXPECT_EQ(told, QStringList{line}) << "said all the same";
  EXPECT_LT(LastServicedRun(), At(kToday, 22, 0)) << "not serviced before its line is in the log";
  ASSERT_EQ(KeptRuns().size(), 1) << "still under way";
  waiting.ended();
  EXPECT_EQ(KeptRuns().size(), 1) << "the window closed afterwards ends nothing";
  program.reset();

  TQuery(alias).Exec(QStringLiteral("DROP TRIGGER temp.log_fault"), {});
  const QString named = QStringLiteral("The calendar's run of schedule \"Nightly\" planned for 3/4/2026 was under way "
                                       "when the program stopped, and its day is over (the schedule's next run has "
                                       "come): its events not started are not run: Back, Quick at 11:20:00 PM");
  const auto droppedLines = [](QStringList logged) {
    logged.removeIf([](const QString& text) { return !text.startsWith(QStringLiteral("The calendar's run")); });
    return logged;
  };
  EXPECT_EQ(droppedLines(RestartLoggedAt(QDateTime(nextDay, QTime(23, 40)))), QStringList{named});
  for (const CalendarRunsUnderWay::TRun& run : KeptRuns())
    EXPECT_NE(run.baseDay, std::floor(At(kToday, 23, 0))) << "only the next day's run is under way";
  EXPECT_NEAR(LastServicedRun(), At(kToday, 23, 0), 1e-6);
  EXPECT_EQ(droppedLines(RestartLoggedAt(QDateTime(nextDay, QTime(23, 50)))), QStringList()) << "once";
}
} // namespace
