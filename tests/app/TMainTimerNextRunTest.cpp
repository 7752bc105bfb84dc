// One run of a schedule at a time, whatever the clock does. "Daily" reads Front at 13:45,
// planned for 4 and 5 March; the calendar loads each day's plan at 06:00. A run of the 4th
// still waiting (in its window, or kept under way by a program that stopped) once the run
// of the 5th is handed on, ten minutes ahead of 13:45, is dropped and named, at a tick and
// at a start alike: never two reads of the register ten minutes apart.
#include "FakeSchedules.h"

#include "app/TMainTimer.h"
#include "model/ScopedDataFolder.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Folders.h"
#include "platform/sys/Prompter.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/TUtRegIni.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {
constexpr double kNextRunMinute = 1.0 / 1440.0;
const QDate kFourth(2026, 3, 4);
const QDate kFifth = kFourth.addDays(1);

double NextRunTime(int hour, int minute) { return (hour * 60 + minute) * kNextRunMinute; }

QString DroppedLine(const char* what) {
  return QStringLiteral("The calendar's run of schedule \"Daily\" planned for 3/4/2026 %1, and its day is over (the "
                        "schedule's next run has come): its events%2 are not run: Front, Read at 1:45:00 PM")
      .arg(QLatin1String(what), QLatin1String(QByteArray(what).startsWith("was missed") ? "" : " not started"));
}

class MainTimerNextRunTest : public ::testing::Test {
protected:
  MainTimerNextRunTest() {
    QDir().mkpath(Folders::CommonFolder());
    schedules.stored = {{"Daily", {NextRunTime(13, 45)}}};
    schedules.eventNames = {{"Daily", {"Front/Read"}}};
    schedules.plan[kFourth] = {"Daily"};
    schedules.plan[kFifth] = {"Daily"};
    schedules.runsStartAtOnce = false;
    SetScheduleService(&schedules);
    StartFresh();
  }
  // Settings of a calendar last loaded on the 4th at 08:00, and no record of a run; a
  // program started anew, nothing yet handed on.
  void StartFresh() {
    QFile::remove(SettingsFilePath());
    auto ini = OpenSettingsFile(QStringLiteral("CalendarFiles"));
    ini->WriteBoolean(QStringLiteral("Active"), true);
    ini->WriteFloat(QStringLiteral("Start Time"), NextRunTime(6, 0));
    ini->WriteFloat(QStringLiteral("Last Time Ran"), TDateTime::FromDate(kFourth).Days() + NextRunTime(8, 0));
    schedules.notStarted.clear();
    schedules.overdue.clear();
    schedules.withdrawals.clear();
    told.clear();
    Start();
  }
  ~MainTimerNextRunTest() override {
    timer.reset();
    SetScheduleService(nullptr);
    QFile::remove(SettingsFilePath());
  }
  // A program started (again): its ticks are told.
  void Start() {
    timer = std::make_unique<TMainTimer>(dir.path() + QLatin1Char('/'));
    QObject::connect(timer.get(), &TMainTimer::RunDropped, [this](const QString& line) { told << line; });
  }
  void TickAt(const QDate& day, int hour, int minute) {
    clock.SetNow(QDateTime(day, QTime(hour, minute)));
    timer->Tick();
  }
  // Started on the 4th at 13:40: the plan of the 3rd, then that of the 4th, whose run of
  // Daily is handed to its window, where it waits for 13:45.
  void WaitingOnTheFourth() {
    TickAt(kFourth, 13, 40);
    TickAt(kFourth, 13, 41);
    ASSERT_EQ(schedules.notStarted.size(), 1);
  }

  QTemporaryDir dir;
  ScopedDataFolder data{dir.path()}; // the communication log of the lines
  FakeClock clock{QDateTime(kFourth, QTime(13, 40))};
  ScopedClock scopedClock{clock};
  ScriptedPrompter prompter;
  ScopedPrompter scopedPrompter{prompter};
  FakeSchedules schedules;
  std::unique_ptr<TMainTimer> timer;
  QStringList told;
};

// The clock set forward to the 5th while the run of the 4th waits in its window: once the
// next run's window has opened (13:35), the waiting run is dropped as its window's timer
// comes to it, and the next run alone reads the register; before, it still runs.
TEST_F(MainTimerNextRunTest, AWindowWhoseTimerComesAfterTheNextRunsWindowOpenedDropsItsRun) {
  struct Case {
    int minute; // 13:mm on the 5th
    bool dropped;
  };
  for (const Case c : {Case{34, false}, Case{35, true}, Case{36, true}}) {
    SCOPED_TRACE(c.minute);
    StartFresh();
    WaitingOnTheFourth();
    clock.SetNow(QDateTime(kFifth, QTime(13, c.minute)));
    const QString line = schedules.notStarted[0].AskDayOver();
    EXPECT_EQ(line, c.dropped ? DroppedLine("was waiting to run") : QString());
    EXPECT_EQ(told, c.dropped ? QStringList{line} : QStringList());
  }
}

// The main timer comes first: as it hands the run of the 5th to its window, the run of the
// 4th waiting in its own is withdrawn, named once, and starts nothing when its timer comes.
TEST_F(MainTimerNextRunTest, TheNextRunHandedOnWithdrawsTheRunWaitingInItsWindow) {
  WaitingOnTheFourth();
  TickAt(kFifth, 13, 36);
  ASSERT_EQ(schedules.notStarted.size(), 2) << "the run of the 5th in its window";
  EXPECT_EQ(schedules.withdrawals, QStringList{"Daily"});
  EXPECT_TRUE(schedules.notStarted[0].closed) << "withdrawn";
  EXPECT_FALSE(schedules.notStarted[1].closed);
  EXPECT_EQ(told, QStringList{DroppedLine("was waiting to run")});
  EXPECT_EQ(schedules.notStarted[0].AskDayOver(), told.value(0)) << "its window's timer starts nothing";
  EXPECT_EQ(schedules.notStarted[1].AskDayOver(), QString());
  EXPECT_EQ(told.size(), 1) << "named once";
}

// A start after the next run's window has opened applies the same rule as the tick: the
// run of the 4th, under way when the program stopped or missed by it, is dropped and named
// at the start, never offered; a start before the window opens offers it.
TEST_F(MainTimerNextRunTest, AStartAfterTheNextRunsWindowOpenedDropsTheRunOfTheDayBefore) {
  struct Case {
    const char* what;
    bool handedOn; // before the program stopped on the 4th
    int minute;    // 13:mm on the 5th, the start
    bool dropped;
  };
  const Case cases[] = {
      {"under way, started at 13:40", true, 40, true},
      {"under way, started at 13:34", true, 34, false},
      {"missed, started at 13:40", false, 40, true},
      {"missed, started at 13:34", false, 34, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartFresh();
    TickAt(kFourth, 13, 20);
    TickAt(kFourth, 13, 21);
    if (c.handedOn) TickAt(kFourth, 13, 40);
    ASSERT_EQ(schedules.notStarted.size(), c.handedOn ? 1 : 0);
    schedules.notStarted.clear();

    Start();
    TickAt(kFifth, 13, c.minute);
    EXPECT_EQ(schedules.overdue.size(), c.dropped ? 0 : 1) << "the run of the 4th offered";
    EXPECT_EQ(told, c.dropped ? QStringList{DroppedLine(c.handedOn ? "was under way when the program stopped" : "was missed")}
                              : QStringList());
    TickAt(kFifth, 13, c.minute + 1);
    if (c.dropped) {
      EXPECT_EQ(schedules.notStarted.size(), 1) << "the run of the 5th alone";
    }
  }
}
} // namespace
