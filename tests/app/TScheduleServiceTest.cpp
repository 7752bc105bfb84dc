// The schedule service over the stored schedules and the calendar files: what the main
// timer loads and hands on, the windows it asks for, and a calendar schedule started at
// its time with nobody at the desk.
#include "ScheduleRunFixture.h"

#include "app/TMainTimer.h"
#include "app/TScheduleService.h"
#include "platform/sys/FormRegistry.h"
#include "platform/sys/Folders.h"
#include "schedule/SchedList.h"
#include "schedule/ScheduleForms.h"
#include "schedule/tSchEvent.h"
#include "schedule/tSchedule.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/TUtRegIni.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {
class ScheduleServiceTest : public ScheduleRunFixture {
protected:
  ScheduleServiceTest() {
    InsertSchedule(*MakeSchedule(0, {"Front/Quick@06:00", "Back/Nightly@18:00"}));
    service.tell = [this](const QString& text) { told << text; };
  }

  // The calendar switched on in fresh settings (its load time 06:00) over calendar.txt, and
  // the service installed.
  void ActiveCalendar(const QByteArray& calendarText) {
    QDir().mkpath(Folders::CommonFolder());
    QFile::remove(SettingsFilePath());
    {
      auto ini = OpenSettingsFile(QStringLiteral("CalendarFiles"));
      ini->WriteBoolean(QStringLiteral("Active"), true);
      ini->WriteFloat(QStringLiteral("Start Time"), 0.25);
    }
    QFile calendar(dir.filePath(QStringLiteral("calendar.txt")));
    ASSERT_TRUE(calendar.open(QIODevice::WriteOnly));
    calendar.write(calendarText);
    calendar.close();
    SetScheduleService(&service);
  }

  QStringList told; // what the service told the user
  TScheduleService service;
};

TEST_F(ScheduleServiceTest, StoredSchedulesReachTheTimerWithTheirTimes) {
  EXPECT_EQ(service.LoadScheduleList(), QStringList{"Daily"});
  EXPECT_EQ(service.LoadSchedule(QString()), nullptr) << "the empty id after a trailing TAB";
  EXPECT_EQ(service.LoadSchedule(QStringLiteral("Gone")), nullptr);
  const std::unique_ptr<ISchedule> daily = service.LoadSchedule(QStringLiteral("Daily"));
  ASSERT_TRUE(daily);
  ASSERT_EQ(daily->EventCount(), 2);
  EXPECT_EQ(daily->EventTime(1), 0.75);
  EXPECT_EQ(QStringList({daily->EventMachineId(1), daily->EventScriptId(1)}), (QStringList{"Back", "Nightly"}));
  daily->MoveOverdueEvent(1, At(10, 4));
  EXPECT_NEAR(daily->EventTime(1), (10 * 60 + 4) / 1440.0, 1e-9);
}

TEST_F(ScheduleServiceTest, ARunAndTheOverdueDialogTakeTheScheduleOver) {
  clock.SetNow(At(10, 0).ToQDateTime());
  std::unique_ptr<TScheduleRun> started;
  ScopedForm<ScheduleRunRequest> window([&](ScheduleRunRequest& r) { return started = std::move(r.run), 1; });
  service.Run(service.LoadSchedule(QStringLiteral("Daily")), 1);
  ASSERT_TRUE(started);
  EXPECT_EQ(started->ScheduleId(), QStringLiteral("Daily"));
  EXPECT_EQ(started->Line(0), QStringLiteral("2001/09/27  18:00:00   Back  Nightly  Pending"));
  started.reset();

  // Each event at its start in the calendar run's plan, not at its time of day after now.
  std::unique_ptr<ISchedule> planned = service.LoadSchedule(QStringLiteral("Daily"));
  planned->PlanEvent(0, TDateTime(At(6, 0).Days() + 1));
  planned->PlanEvent(1, At(9, 0));
  service.Run(std::move(planned), 1);
  ASSERT_TRUE(started);
  EXPECT_EQ(started->Line(0), QStringLiteral("2001/09/27  10:00:00   Back  Nightly  Pending")) << "passed: now";
  EXPECT_EQ(started->Line(1), QStringLiteral("2001/09/28  06:00:00   Front  Quick  Pending"));

  std::unique_ptr<tSchedule> shown;
  ScopedForm<ScheduleOverdueRequest> overdue([&](ScheduleOverdueRequest& r) { return shown = std::move(r.schedule), 1; });
  std::unique_ptr<ISchedule> late = service.LoadSchedule(QStringLiteral("Daily"));
  late->MoveOverdueEvent(0, At(10, 4));
  service.ShowOverdue(std::move(late));
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->Event(1)->GetTime().Time(), QTime(10, 4));
  EXPECT_TRUE(shown->Event(1)->Overdue) << "started at once by the dialog's run";
  EXPECT_FALSE(shown->Event(2)->Overdue);
}

TEST_F(ScheduleServiceTest, UnreadableCalendarLinesArePassedOverAndToldOnce) {
  QStringList result;
  service.GetCalendarSchedules({"9/26/2001", "x=Weekly", "1=Daily"}, {}, result, At(0, 0));
  service.GetAutoSetSchedules({"Daily=9/1/2001,9/31/2001,1,1"}, {"Daily"}, result, 0, At(0, 0));
  EXPECT_EQ(result, QStringList{"Daily"});
  QCoreApplication::processEvents();
  EXPECT_TRUE(prompter.shown.isEmpty()) << "told in no box: " << prompter.Texts().join('\n').toStdString();
  ASSERT_EQ(told.size(), 2);
  EXPECT_TRUE(told[0].contains(QStringLiteral("calendar.txt")));
  EXPECT_TRUE(told[0].contains(QStringLiteral("x=Weekly ('x' is not a valid integer value)")));
  EXPECT_TRUE(told[1].contains(QStringLiteral("'9/31/2001' is not a valid date")));
}

// The first tick loads yesterday's plan and the next one today's: a bad first line of
// calendar.txt is told once while the program runs, not at every load.
TEST_F(ScheduleServiceTest, ABadCalendarLineIsToldOnceAStartNotAtEveryLoad) {
  ActiveCalendar("12/45/2026\r\n0=Daily\r\n");
  TMainTimer timer(dir.path() + QLatin1Char('/'));
  for (const auto& [h, m] : {std::pair{10, 0}, {10, 1}, {10, 2}}) {
    clock.SetNow(At(h, m).ToQDateTime());
    timer.Tick();
    QCoreApplication::processEvents();
  }
  ASSERT_EQ(timer.LastDailyLoad(), At(6, 0).Days()) << "today's plan was loaded too";
  clock.SetNow(At(6, 0).ToQDateTime().addDays(1));
  timer.Tick(); // tomorrow's load
  QCoreApplication::processEvents();
  SetScheduleService(nullptr);
  EXPECT_TRUE(prompter.shown.isEmpty()) << "told in no box: " << prompter.Texts().join('\n').toStdString();
  ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(told[0].contains(QStringLiteral("calendar.txt")));
  EXPECT_TRUE(told[0].contains(QStringLiteral("12/45/2026")));
}

TEST_F(ScheduleServiceTest, MaintenanceReturnsNoSchedule) {
  int modes = 0;
  ScopedForm<ScheduleListRequest> list([&](ScheduleListRequest& r) {
    modes = r.mode;
    r.chosen = LoadSchedule(QStringLiteral("Daily"));
    return 1;
  });
  EXPECT_EQ(service.SelectSchedule(1), nullptr);
  EXPECT_EQ(modes, 1);
  EXPECT_NE(service.SelectSchedule(0), nullptr);
}

// The calendar names "Daily" for today; the main timer loads it at its start time and
// starts it, and the run queues the event's jobs at 18:00, marked as the calendar's.
TEST_F(ScheduleServiceTest, TheCalendarStartsAScheduleAtItsTimeWithNobodyClicking) {
  ActiveCalendar("9/27/2001\r\n0=Daily\r\n");
  std::unique_ptr<TScheduleRun> run;
  ScopedForm<ScheduleRunRequest> window([&](ScheduleRunRequest& r) { return run = std::move(r.run), 1; });
  TMainTimer timer(dir.path() + QLatin1Char('/'));
  for (const auto& [h, m] : {std::pair{5, 0}, {5, 1}, {6, 0}, {17, 49}}) {
    clock.SetNow(At(h, m).ToQDateTime());
    timer.Tick();
  }
  EXPECT_FALSE(run) << "not before ten minutes ahead of its first event";
  clock.SetNow(At(17, 51).ToQDateTime());
  timer.Tick();
  SetScheduleService(nullptr);
  ASSERT_TRUE(run) << "started by the calendar";
  // Its 06:00 event had passed when the run started: as scheduled, it is tomorrow's.
  EXPECT_EQ(run->Line(0), QStringLiteral("2001/09/27  18:00:00   Back  Nightly  Pending"));
  EXPECT_EQ(run->Tick(At(18, 0)).intervalMs, 100);
  const auto jobs = Jobs();
  ASSERT_EQ(jobs.size(), 3u);
  for (const auto& job : jobs) {
    EXPECT_TRUE(job->StartedByCalendar);
    EXPECT_EQ(job->ScheduleId, QStringLiteral("Daily"));
  }
}
} // namespace
