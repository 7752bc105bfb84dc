// The Setup Menu's "Calendar" from end to end: a day planned in the calendar editor (its
// window played by the test) is saved into the data folder's calendar files, and the
// main timer starts the schedule on that day at its time, with nobody at the desk.
#include "ScheduleRunFixture.h"

#include "TestSupport.h"
#include "app/DataFolder.h"
#include "app/TMainTimer.h"
#include "app/TScheduleService.h"
#include "platform/sys/FormRegistry.h"
#include "platform/sys/Folders.h"
#include "schedule/SchedList.h"
#include "schedule/ScheduleForms.h"
#include "schedule/calendar/CalendarForms.h"
#include "schedule/calendar/TCalendarEditor.h"
#include "schedule/tSchedule.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/TUtRegIni.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {
class CalendarEditTest : public ScheduleRunFixture {
protected:
  CalendarEditTest() {
    InsertSchedule(*MakeSchedule(0, {"Front/Quick@06:00", "Back/Nightly@18:00"}));
    QDir().mkpath(Folders::CommonFolder());
    QFile::remove(SettingsFilePath());
    OpenSettingsFile(QStringLiteral("CalendarFiles"))->WriteBoolean(QStringLiteral("Active"), true);
  }
  ~CalendarEditTest() override { SetScheduleService(nullptr); }
  static TDateTime On(int day, int h, int m) {
    return TDateTime::FromQDateTime(QDateTime(QDate(2001, 9, day), QTime(h, m)));
  }

  TScheduleService service;
};

TEST_F(CalendarEditTest, WithoutTheEditorsWindowTheFilesAreLeftAlone) {
  TestSupport::WriteFile(OpenDataFolder() + QStringLiteral("autosets.txt"), "Gone=9/1/2001,9/2/2001,1,1\r\n");
  service.EditCalendar();
  EXPECT_EQ(prompter.Texts(), QStringList{"The calendar is not available in this version yet."});
  EXPECT_EQ(TestSupport::ReadFile(OpenDataFolder() + QStringLiteral("autosets.txt")),
            QByteArray("Gone=9/1/2001,9/2/2001,1,1\r\n"));
  EXPECT_FALSE(QFile::exists(OpenDataFolder() + QStringLiteral("calendar.txt")));
}

TEST_F(CalendarEditTest, ADayPlannedInTheEditorStartsItsScheduleThatDay) {
  clock.SetNow(On(27, 10, 0).ToQDateTime());
  ScopedForm<CalendarEditRequest> window([](CalendarEditRequest& request) {
    TCalendarEditor editor;
    editor.Execute(request, [](TCalendarEditor& e) {
      const CalendarGrid::TCell tomorrow = *e.Grid().CellOf(1);
      e.DropSchedule(tomorrow, int(e.ScheduleIds().indexOf(QStringLiteral("Daily"))));
      e.SetLoadTime(0.25); // 06:00
    });
    return 1;
  });
  SetScheduleService(&service);
  service.EditCalendar();
  const QString folder = OpenDataFolder();
  EXPECT_EQ(TestSupport::ReadFile(folder + QStringLiteral("calendar.txt")), QByteArray("9/27/2001\r\n1=Daily\r\n"));
  EXPECT_EQ(TestSupport::ReadFile(folder + QStringLiteral("colors.txt")), QByteArray("Daily=8421631\r\n"));
  EXPECT_EQ(TestSupport::ReadFile(folder + QStringLiteral("autosets.txt")), QByteArray());

  std::unique_ptr<TScheduleRun> run;
  ScopedForm<ScheduleRunRequest> runWindow([&](ScheduleRunRequest& r) { return run = std::move(r.run), 1; });
  TMainTimer timer(folder);
  for (const TDateTime now : {On(27, 10, 1), On(27, 17, 55), On(28, 5, 59), On(28, 6, 1), On(28, 17, 49)}) {
    clock.SetNow(now.ToQDateTime());
    timer.Tick();
    ASSERT_FALSE(run) << now.ToQDateTime().toString().toStdString();
  }
  clock.SetNow(On(28, 17, 51).ToQDateTime());
  timer.Tick();
  ASSERT_TRUE(run) << "started by the calendar ten minutes ahead of its 18:00 event";
  EXPECT_EQ(run->ScheduleId(), QStringLiteral("Daily"));
  // Its 06:00 event is at the load time, which puts it in the next day's plan.
  EXPECT_EQ(run->Line(0), QStringLiteral("2001/09/28  18:00:00   Back  Nightly  Pending"));
  EXPECT_EQ(run->Tick(On(28, 18, 0)).intervalMs, 100);
  const auto jobs = Jobs();
  ASSERT_EQ(jobs.size(), 3u);
  for (const auto& job : jobs) EXPECT_TRUE(job->StartedByCalendar);
}
} // namespace
