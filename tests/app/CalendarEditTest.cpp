// The Setup Menu's "Calendar" from end to end: a day planned in the calendar editor (its
// window played by the test) is saved into the data folder's calendar files, and the
// main timer starts the schedule on that day at its time, with nobody at the desk.
#include "CalendarRunFixture.h"

#include "TestSupport.h"
#include "app/DataFolder.h"
#include "platform/sys/FormRegistry.h"
#include "schedule/calendar/CalendarForms.h"
#include "schedule/calendar/TCalendarEditor.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {
class CalendarEditTest : public CalendarRunFixture {};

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
  service.EditCalendar();
  ExpectDailyPlannedAndStartedOnThe28th();
}
} // namespace
