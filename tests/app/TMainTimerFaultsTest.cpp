// The main timer while something fails at every tick: the settings file that cannot be
// written, a schedule that cannot be read. Each run of the calendar polls once, nothing
// waits for the file, and a failure is said once while it repeats, not in a box a minute.
#include "FakeSchedules.h"
#include "FilesFull.h"
#include "LogKept.h"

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

namespace {
constexpr double kMinuteOfDay = 1.0 / 1440.0;
const QDate kDay(2026, 3, 4);
const QString kNotWritten = QStringLiteral("the runs serviced and under way) could not be written to the settings file");

double TimeOf(int hour, int minute) { return (hour * 60 + minute) * kMinuteOfDay; }
double On(const QDate& date, int hour, int minute) { return TDateTime::FromDate(date).Days() + TimeOf(hour, minute); }

class MainTimerFaultsTest : public ::testing::Test {
protected:
  MainTimerFaultsTest() {
    QDir().mkpath(Folders::CommonFolder());
    QFile::remove(SettingsFilePath());
    auto ini = OpenSettingsFile(QStringLiteral("CalendarFiles"));
    ini->WriteBoolean(QStringLiteral("Active"), true);
    ini->WriteFloat(QStringLiteral("Start Time"), TimeOf(6, 0));
    ini->WriteFloat(QStringLiteral("Last Time Ran"), On(kDay.addDays(-1), 8, 0));
    SetScheduleService(&schedules);
  }
  ~MainTimerFaultsTest() override {
    SetScheduleService(nullptr);
    QFile::remove(SettingsFilePath());
  }
  // The timer's tick at the time of the day, as its timer runs it.
  void TickAt(int hour, int minute) {
    clock.SetNow(QDateTime(kDay, QTime(hour, minute)));
    timer.TickTold();
  }
  double LastTimeRan() {
    return OpenSettingsFile(QStringLiteral("CalendarFiles"))->ReadFloat(QStringLiteral("Last Time Ran"), 0.0);
  }
  QStringList RunIds() const {
    QStringList ids;
    for (const auto& run : schedules.runs) ids << run.first;
    return ids;
  }
  QStringList OverdueIds() const {
    QStringList ids;
    for (const FakeSchedule& offered : schedules.overdue) ids << offered.id;
    return ids;
  }

  QTemporaryDir dir;
  ScopedDataFolder data{dir.path()}; // where what the file refuses would be kept
  FakeClock clock{QDateTime(kDay, QTime(10, 30))};
  ScopedClock scopedClock{clock};
  ScriptedPrompter prompter;
  ScopedPrompter scopedPrompter{prompter};
  FakeSchedules schedules;
  TMainTimer timer{dir.path() + QLatin1Char('/')};
};

// The settings file cannot be written from the program's start on (a full disk): the loads
// of yesterday's plan (10:30) and today's (10:31) stand all the same. Yesterday's missed run
// is offered and today's first starts at their ticks, each once however many ticks the file
// stays full; the failed write is logged once, and never shown in a box. Once the file takes
// it, "Last Time Ran" holds the moment of the last load.
TEST_F(MainTimerFaultsTest, EachRunPollsOnceWhileTheSettingsFileCannotBeWritten) {
  schedules.stored = {{"Missed", {TimeOf(9, 0)}}, {"Soon", {TimeOf(10, 35)}}, {"Later", {TimeOf(12, 0)}}};
  schedules.plan[kDay.addDays(-1)] = {"Missed"};
  schedules.plan[kDay] = {"Soon", "Later"};
  {
    const LogKept log;
    const FilesFull full;
    for (const int minute : {30, 31, 32, 33, 34}) TickAt(10, minute);
    EXPECT_EQ(LogKept::Count(kNotWritten), 1) << LogKept::Lines().join('\n').toStdString();
  }
  EXPECT_EQ(OverdueIds(), QStringList{"Missed"});
  EXPECT_EQ(RunIds(), QStringList{"Soon"});
  ASSERT_EQ(timer.QueuedRuns().size(), 1);
  EXPECT_EQ(timer.QueuedRuns()[0].scheduleId, QStringLiteral("Later"));
  EXPECT_NEAR(LastTimeRan(), On(kDay.addDays(-1), 8, 0), 1e-6) << "the file was full";

  TickAt(10, 35);
  EXPECT_NEAR(LastTimeRan(), On(kDay, 10, 31), 1e-6) << "the last load's moment, once the file takes it";
  TickAt(11, 55);
  TickAt(11, 56);
  EXPECT_EQ(RunIds(), (QStringList{"Soon", "Later"}));
  EXPECT_EQ(OverdueIds(), QStringList{"Missed"});
  EXPECT_TRUE(timer.QueuedRuns().isEmpty());
  EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.Texts().join('\n').toStdString();
  EXPECT_TRUE(timer.IsActive());
}

// The write fails again after it went through: said again, once.
TEST_F(MainTimerFaultsTest, AFailedWriteIsSaidAgainOnlyAfterAWriteWentThrough) {
  const auto fullAt = [this](int hour, int minute) {
    const FilesFull full;
    TickAt(hour, minute);
  };
  const LogKept log;
  fullAt(10, 30);
  fullAt(10, 31);
  TickAt(10, 32);
  EXPECT_NEAR(LastTimeRan(), On(kDay, 10, 31), 1e-6);
  clock.SetNow(QDateTime(kDay.addDays(1), QTime(6, 0)));
  {
    const FilesFull full;
    timer.TickTold(); // the next day's load
  }
  EXPECT_EQ(LogKept::Count(kNotWritten), 2);
  EXPECT_NEAR(LastTimeRan(), On(kDay, 10, 31), 1e-6);
  EXPECT_TRUE(prompter.shown.isEmpty());
}

// A failure of the tick goes to the log and the user's message when it is new: the first
// time, when another takes its place, or when it comes back after a tick went through; not
// while it repeats at every tick. No box waits for an OK nobody gives. Here the schedule
// cannot be read: at today's load (10:31 on) and as its run falls due (11:55 on).
TEST_F(MainTimerFaultsTest, ATicksFailureIsToldWhenNewAndNotWhileItRepeats) {
  QStringList told;
  const QObject context;
  QObject::connect(&timer, &TMainTimer::CalendarNotice, &context, [&told](const QString& line) { told << line; });
  const QString damaged = QStringLiteral("Sched file damaged");
  const QString locked = QStringLiteral("Sched file locked");
  struct Step {
    int hour, minute;
    QString fault; // what reading the schedule raises
    bool told;
  };
  const Step steps[] = {
      {10, 30, {}, false},    {10, 31, damaged, true}, {10, 32, damaged, false}, {10, 33, damaged, false},
      {10, 34, locked, true}, {10, 35, {}, false},     {11, 55, locked, true},   {11, 56, locked, false},
      {11, 57, {}, false},
  };
  schedules.stored = {{"Noon", {TimeOf(12, 0)}}};
  schedules.plan[kDay] = {"Noon"};
  const LogKept log;
  QStringList expected;
  for (const Step& step : steps) {
    SCOPED_TRACE(QTime(step.hour, step.minute).toString().toStdString());
    schedules.loadFault = step.fault;
    const int logged = int(LogKept::Lines().size());
    TickAt(step.hour, step.minute);
    if (step.told) expected << QStringLiteral("This program has generated an error - ") + step.fault;
    EXPECT_EQ(told, expected);
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.Texts().join('\n').toStdString();
    EXPECT_EQ(LogKept::Lines().size() - logged, step.told ? 1 : 0) << LogKept::Lines().join('\n').toStdString();
    EXPECT_TRUE(timer.IsActive());
  }
  EXPECT_EQ(RunIds(), QStringList{"Noon"}) << "once it could be read";
}
} // namespace
