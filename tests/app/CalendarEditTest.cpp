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

// The editor's window is asked as every window is: where none is registered the request
// fails as any other, and the files are left as they were.
TEST_F(CalendarEditTest, WithoutTheEditorsWindowTheFilesAreLeftAlone) {
  TestSupport::WriteFile(OpenDataFolder() + QStringLiteral("autosets.txt"), "Gone=9/1/2001,9/2/2001,1,1\r\n");
  try {
    service.EditCalendar();
    ADD_FAILURE() << "the window was not asked for";
  } catch (const EFormNotRegistered& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Form not available: TfrmCalendar"));
  }
  EXPECT_TRUE(prompter.Texts().isEmpty());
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
