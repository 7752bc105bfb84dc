// The Setup Menu's "Calendar" from end to end: a day planned in the calendar editor (its
// window played by the test) is saved into the data folder's calendar files, and the
// main timer starts the schedule on that day at its time, with nobody at the desk.
#include "CalendarRunFixture.h"

#include "TestSupport.h"
#include "app/DataFolder.h"
#include "comm/jobs/tHistory.h"
#include "comm/scripts/ScrptList.h"
#include "model/MachineList.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TSession.h"
#include "platform/sys/FormRegistry.h"
#include "platform/sys/ScopeGuard.h"
#include "platform/sys/Termination.h"
#include "schedule/SchedList.h"
#include "schedule/calendar/CalendarForms.h"
#include "schedule/calendar/TCalendarEditor.h"
#include "store/odb/StorageGlobals.h"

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

// The editor drops every schedule its list does not hold: with the stored schedules
// unreadable it is not opened, rather than given an empty list.
TEST_F(CalendarEditTest, WithTheSchedulesUnreadableTheEditorIsNotOpenedAndTheFilesAreLeftAlone) {
  const QString folder = OpenDataFolder();
  const QByteArray calendar("9/27/2001\r\n1=Daily\r\n");
  const QByteArray autoSets("Daily=9/1/2001,9/2/2001,1,1\r\n");
  TestSupport::WriteFile(folder + QStringLiteral("calendar.txt"), calendar);
  TestSupport::WriteFile(folder + QStringLiteral("autosets.txt"), autoSets);
  bool opened = false;
  ScopedForm<CalendarEditRequest> window([&opened](CalendarEditRequest&) { return opened = true, 1; });
  CloseSchedFile();
  CloseScrptFile();
  FreeTheHistory();
  CloseMachineFile();
  ASSERT_EQ(ObjectDatabase(), nullptr);
  TSession::Default().CloseAll();
  const auto pointAtData = [this] {
    EngineConfig::SetAlias(QString::fromLatin1(EngineConfig::kDataAlias), dir.filePath(QStringLiteral("data")));
  };
  // The data folder is back once the schedule file was missed: the calendar files could be
  // read and written.
  SetTerminationHook(pointAtData);
  const auto restore = OnScopeExit([&pointAtData] {
    SetTerminationHook({});
    ResetTermination();
    pointAtData();
  });
  EngineConfig::SetAlias(QString::fromLatin1(EngineConfig::kDataAlias), dir.filePath(QStringLiteral("missing/data")));
  EXPECT_THROW(service.EditCalendar(), ESchedFileUnavailable);
  EXPECT_EQ(prompter.Texts().size(), 1) << "the user was told";
  EXPECT_FALSE(opened);
  EXPECT_EQ(TestSupport::ReadFile(folder + QStringLiteral("calendar.txt")), calendar);
  EXPECT_EQ(TestSupport::ReadFile(folder + QStringLiteral("autosets.txt")), autoSets);
  EXPECT_FALSE(QFile::exists(folder + QStringLiteral("colors.txt")));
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
