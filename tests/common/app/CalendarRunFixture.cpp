/*
 * Sets up the calendar test: main-timer ticks that never come on their own, the stored two-job
 * "Daily" schedule, fresh settings with the calendar switched on, and the schedule service
 * installed until the fixture ends. The check sets the clock to one time after another and ticks
 * the timer by hand. A form hook takes the run the timer starts, in place of a window, so its
 * schedule, lines and jobs can be checked.
 */
#include "CalendarRunFixture.h"

#include "TestSupport.h"
#include "app/DataFolder.h"
#include "app/IScheduleService.h"
#include "app/TMainTimer.h"
#include "platform/sys/Folders.h"
#include "platform/sys/FormRegistry.h"
#include "schedule/SchedList.h"
#include "schedule/ScheduleForms.h"
#include "schedule/tSchedule.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/TUtRegIni.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

CalendarRunFixture::CalendarRunFixture() {
  // The tests tick the main timer themselves, at the clock's times they set: a program's
  // own timer that came on its own (a start slower than a second on a busy machine) would
  // open the run or the overdue dialog before the test looks for it.
  constexpr int kNeverMs = 24 * 60 * 60 * 1000;
  // Both the first tick and the later ticks are pushed a full day out.
  profile.intervals[QStringLiteral("MainTimerFirstTick")] = kNeverMs;
  profile.intervals[QStringLiteral("MainTimerTick")] = kNeverMs;
  InsertSchedule(*MakeSchedule(0, {"Front/Quick@06:00", "Back/Nightly@18:00"}));
  QDir().mkpath(Folders::CommonFolder());
  // The old settings file is removed so that the calendar's Active flag is the only setting
  // written.
  QFile::remove(SettingsFilePath());
  OpenSettingsFile(QStringLiteral("CalendarFiles"))->WriteBoolean(QStringLiteral("Active"), true);
  SetScheduleService(&service);
}

CalendarRunFixture::~CalendarRunFixture() { SetScheduleService(nullptr); }

TDateTime CalendarRunFixture::On(int day, int h, int m) {
  return TDateTime::FromQDateTime(QDateTime(QDate(2001, 9, day), QTime(h, m)));
}

void CalendarRunFixture::ExpectDailyPlannedAndStartedOnThe28th() {
  const QString folder = OpenDataFolder();
  EXPECT_EQ(TestSupport::ReadFile(folder + QStringLiteral("calendar.txt")), QByteArray("9/27/2001\r\n1=Daily\r\n"));
  EXPECT_EQ(TestSupport::ReadFile(folder + QStringLiteral("colors.txt")), QByteArray("Daily=8421631\r\n"));
  EXPECT_EQ(TestSupport::ReadFile(folder + QStringLiteral("autosets.txt")), QByteArray());

  std::unique_ptr<TScheduleRun> run;
  // The hook takes the request's run and answers 1.
  ScopedForm<ScheduleRunRequest> runWindow([&](ScheduleRunRequest& r) { return run = std::move(r.run), 1; });
  TMainTimer timer(folder);
  // Every one of these ticks must start nothing. They cover the day the plan was saved, one minute
  // either side of the 06:00 load time, and 17:49, just short of the start.
  for (const TDateTime now : {On(27, 10, 1), On(27, 17, 55), On(28, 5, 59), On(28, 6, 1), On(28, 17, 49)}) {
    clock.SetNow(now.ToQDateTime());
    timer.Tick();
    ASSERT_FALSE(run) << now.ToQDateTime().toString().toStdString();
  }
  clock.SetNow(On(28, 17, 51).ToQDateTime());
  timer.Tick();
  ASSERT_TRUE(run) << "started by the calendar ten minutes ahead of its 18:00 event";
  EXPECT_EQ(run->ScheduleId(), QStringLiteral("Daily"));
  EXPECT_EQ(run->Line(0), QStringLiteral("2001/09/28  18:00:00   Back  Nightly  Pending"));
  // A tick at the event's own time asks to be ticked again after 100 ms.
  EXPECT_EQ(run->Tick(On(28, 18, 0)).intervalMs, 100);
  const auto jobs = Jobs();
  ASSERT_EQ(jobs.size(), 3u);
  // Each of the three jobs must carry the calendar's mark.
  for (const auto& job : jobs) EXPECT_TRUE(job->StartedByCalendar);
}
