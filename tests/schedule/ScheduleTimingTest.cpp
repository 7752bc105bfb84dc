// When a run starts each event, the run window's countdown, the fold of job results into
// an event's status, and the export file a run writes.
#include "platform/sys/LockedFiles.h"
#include "schedule/ScheduleExport.h"
#include "schedule/ScheduleTiming.h"
#include "schedule/tSchEvent.h"
#include "schedule/tSchedule.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ScheduleTiming;

namespace {
TDateTime At(int h, int m, int s = 0, int day = 27) {
  return TDateTime::FromQDateTime(QDateTime(QDate(2001, 9, day), QTime(h, m, s)));
}
double Hours(double h, double m = 0) { return (h + m / 60) / 24; }

std::unique_ptr<tSchedule> Schedule(int mode, double offset, std::initializer_list<std::tuple<const char*, double>> events) {
  auto schedule = std::make_unique<tSchedule>();
  schedule->RunMode = mode;
  schedule->RunOffset = offset;
  for (const auto& [machine, time] : events) {
    auto event = std::make_unique<tSchEvent>();
    event->SetMachineId(QLatin1String(machine));
    event->SetScriptId(QStringLiteral("S"));
    event->SetTime(TDateTime(time));
    schedule->AddEvent(std::move(event));
  }
  return schedule;
}

QString Starts(const tSchedule& schedule) {
  QStringList starts;
  for (int i = 1; i <= schedule.EventCount(); ++i)
    starts << schedule.Event(i)->NextRun.ToQDateTime().toString(QStringLiteral("d HH:mm:ss"));
  return starts.join(QLatin1Char(','));
}

TEST(ScheduleTiming, EachRunModePlacesTheEvents) {
  const struct {
    int mode;
    double offset;
    std::initializer_list<std::tuple<const char*, double>> events;
    const char* starts;
  } cases[] = {
      // As scheduled at 10:00: 09:00 has passed (tomorrow), 11:00 is ahead, 10:00 itself is tomorrow.
      {AsScheduled, 0, {{"A", Hours(9)}, {"B", Hours(11)}, {"C", Hours(10)}}, "28 09:00:00,27 11:00:00,28 10:00:00"},
      {7, 0, {{"A", Hours(11)}}, "27 11:00:00"},
      {ListNow, 0, {{"A", Hours(9)}, {"B", Hours(11)}, {"C", Hours(1)}}, "27 10:00:00,27 10:00:00,27 10:00:00"},
      {ListAfter, Hours(2, 30), {{"A", Hours(9)}, {"B", Hours(23)}}, "27 12:30:00,27 12:30:00"},
      // With intervals, two hours on: B = 13:00, the earliest time still ahead.
      {IntervalsAfter, Hours(2), {{"A", Hours(13)}, {"B", Hours(14, 30)}}, "27 12:00:00,27 13:30:00"},
      // The first event added is not the earliest ahead: it keeps its distance all the same.
      {IntervalsAfter, Hours(2), {{"A", Hours(14, 30)}, {"B", Hours(13)}}, "27 13:30:00,27 12:00:00"},
      // An event before B starts before now + offset.
      {IntervalsAfter, Hours(2), {{"A", Hours(13)}, {"B", Hours(9)}}, "27 12:00:00,27 08:00:00"},
      // Every time has passed: B is the earliest of all.
      {IntervalsAfter, Hours(1), {{"A", Hours(8)}, {"B", Hours(7)}, {"C", Hours(9, 15)}},
       "27 12:00:00,27 11:00:00,27 13:15:00"},
  };
  for (const auto& c : cases) {
    std::unique_ptr<tSchedule> schedule = Schedule(c.mode, c.offset, c.events);
    PlaceEvents(*schedule, At(10, 0));
    EXPECT_EQ(Starts(*schedule), QLatin1String(c.starts)) << "mode " << c.mode;
  }
}

// A calendar run handed on at 05:52 (the calendar's start time 06:00): its events start
// at their start in the run's plan, the next day's 05:55 too, which its time of day alone
// would put on today; a start of the plan that has passed is now, never a day later.
TEST(ScheduleTiming, ACalendarRunsEventsStartAtTheirStartInItsPlan) {
  std::unique_ptr<tSchedule> schedule =
      Schedule(AsScheduled, 0, {{"A", Hours(6, 1)}, {"B", Hours(5, 55)}, {"C", Hours(23)}, {"D", Hours(7)}});
  schedule->Event(1)->Planned = At(6, 1);
  schedule->Event(2)->Planned = At(5, 55, 0, 28);
  schedule->Event(3)->Planned = At(23, 0, 0, 26);
  schedule->Event(4)->Planned = At(5, 52);
  PlaceEvents(*schedule, At(5, 52));
  EXPECT_EQ(Starts(*schedule), QStringLiteral("27 06:01:00,28 05:55:00,27 05:52:00,27 05:52:00"));
  // The other run modes place the events as the user chose.
  schedule->RunMode = ListAfter;
  schedule->RunOffset = Hours(1);
  PlaceEvents(*schedule, At(5, 52));
  EXPECT_EQ(Starts(*schedule), QStringLiteral("27 06:52:00,27 06:52:00,27 06:52:00,27 06:52:00"));
}

TEST(ScheduleTiming, TheCountdownSaysHoursMinutesOrSecondsAndWhenToLookAgain) {
  const struct {
    TDateTime now;
    TDateTime next;
    const char* text;
    int interval;
  } cases[] = {{At(10, 0, 0), At(11, 5, 0), "One hour and 5 minutes.", 20000},
               {At(10, 0, 0), At(12, 0, 0), "2 hours and 0 minutes.", 20000},
               {At(10, 0, 0), At(11, 1, 0), "One hour and One minute.", 20000},
               {At(10, 0, 50), At(10, 5, 0), "4 minutes.", 10000},
               {At(10, 0, 45), At(10, 2, 0), "One minute.", 15000},
               {At(10, 0, 18), At(10, 1, 0), "42 seconds.", 1000},
               {At(10, 0, 0), At(10, 0, 0), "0 seconds.", 1000},
               {At(23, 0, 0), At(1, 0, 0, 28), "2 hours and 0 minutes.", 20000}};
  for (const auto& c : cases) {
    const TCountdown countdown = Countdown(c.next, c.now);
    EXPECT_EQ(countdown.text, QLatin1String(c.text));
    EXPECT_EQ(countdown.intervalMs, c.interval) << c.text;
  }
}

TEST(ScheduleTiming, JobResultsFoldIntoTheEventsStatus) {
  const auto fold = [](std::initializer_list<quint8> results) {
    quint8 result = 1;
    for (const quint8 r : results) result = tSchEvent::FoldResult(result, r);
    return result;
  };
  EXPECT_EQ(fold({2, 2, 4}), 3);
  EXPECT_EQ(fold({2, 2, 2}), 2);
  EXPECT_EQ(fold({4, 4}), 4);
  EXPECT_EQ(fold({4, 2, 4}), 3);
  EXPECT_EQ(fold({2}), 2);
}

TEST(ScheduleExport, EachAppendModeNamesAndPreparesTheFile) {
  const TDateTime start = At(6, 5, 9);
  const struct {
    const char* file;
    int mode;
    const char* exportTo;
    bool append;
    const char* deleted;
  } cases[] = {{"/exp/DAILY.TXT", 0, "/exp/DAILY.TXT", false, "/exp/DAILY.TXT"},
               {"/exp/DAILY.TXT", 1, "/exp/DAILY.TXT", true, ""},
               {"/exp/DAILY.TXT", 2, "/exp/DAILY 9-27-2001 6.5.9.TXT", false, "/exp/DAILY.TXT"},
               {"/exp/DAILY", 2, "/exp/DAILY 9-27-2001 6.5.9", false, "/exp/DAILY"},
               {"/exp.d/DAILY", 2, "/exp.d/DAILY 9-27-2001 6.5.9", false, "/exp.d/DAILY"},
               {"/exp/a.b.csv", 2, "/exp/a.b 9-27-2001 6.5.9.csv", false, "/exp/a.b.csv"},
               {"/exp/DAILY.TXT", 5, "/exp/DAILY.TXT", false, ""}};
  for (const auto& c : cases) {
    const ScheduleExport::TExportPlan plan = ScheduleExport::Plan(QLatin1String(c.file), c.mode, start);
    EXPECT_EQ(plan.file, QLatin1String(c.exportTo)) << c.file << " " << c.mode;
    EXPECT_EQ(plan.append, c.append) << c.file << " " << c.mode;
    EXPECT_EQ(plan.deleteFirst, QLatin1String(c.deleted)) << c.file << " " << c.mode;
  }
  EXPECT_EQ(ScheduleExport::Plan(QStringLiteral("D.TXT"), 2, At(16, 40, 0, 3)).file, QStringLiteral("D 9-3-2001 16.40.0.TXT"));
}

TEST(ScheduleExport, PreparingDeletesOnlyWhatThePlanSays) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("DAILY.TXT"));
  const auto make = [&] {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
  };
  make();
  EXPECT_TRUE(ScheduleExport::Prepare(ScheduleExport::Plan(file, 1, At(6, 5, 9))));
  EXPECT_TRUE(QFile::exists(file));
  EXPECT_TRUE(ScheduleExport::Prepare(ScheduleExport::Plan(file, 0, At(6, 5, 9))));
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_TRUE(ScheduleExport::Prepare(ScheduleExport::Plan(file, 0, At(6, 5, 9)))) << "nothing to delete";
}
// A file of a database the program has open, named as a schedule's export file, is never
// deleted: the preparation fails and says so.
TEST(ScheduleExport, AFileOfAnOpenDatabaseIsNotDeleted) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("tillbridge.db"));
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  const QString held = QDir(dir.path()).canonicalPath() + QStringLiteral("/tillbridge.db");
  LockedFiles::Hold(held);
  EXPECT_FALSE(ScheduleExport::Prepare(ScheduleExport::Plan(file, 0, At(6, 5, 9))));
  LockedFiles::Forget(held);
  EXPECT_TRUE(QFile::exists(file));
}
} // namespace
