/*
 * Sets up and tears down the calendar-window tests. The constructor registers the schedule forms
 * and starts from no stored settings file, and the destructor removes that file again so no test
 * sees another's settings. Run builds an edit request over the fixture's four lists and shows the
 * window inside the editor's Execute callback. The helpers read a day's painted colour and a list
 * box's lines.
 */
#include "CalendarWindowFixture.h"

#include "platform/sys/Folders.h"
#include "schedule/calendar/CalendarForms.h"
#include "schedule/forms/ScheduleWindows.h"
#include "store/settings/SettingsFile.h"
#include "widgets/ColorValue.h"
#include "widgets/lists/TAHListBox.h"
#include "widgets/lists/TStringAlignGrid.h"
#include "widgets/lists/core/TAHListItems.h"

#include <QDir>
#include <QFile>
#include <QTest>

CalendarWindowFixture::CalendarWindowFixture() {
  RegisterScheduleForms();
  QDir().mkpath(Folders::CommonFolder());
  QFile::remove(SettingsFilePath());
}

CalendarWindowFixture::~CalendarWindowFixture() { QFile::remove(SettingsFilePath()); }

void CalendarWindowFixture::Run(const std::function<void(TfrmCalendar&)>& user) {
  TCalendarEditor editor;
  CalendarEditRequest request{calendar, ids, colors, sets};
  editor.Execute(request, [&](TCalendarEditor& shown) {
    TfrmCalendar window(shown);
    window.show();
    window.activateWindow();
    // A window that never shows is recorded as a failure, but `user` still runs so the test's own
    // checks also report.
    if (!QTest::qWaitForWindowExposed(&window)) ADD_FAILURE() << "the calendar window was not shown";
    user(window);
  });
}

qint64 CalendarWindowFixture::DayColor(TfrmCalendar& window, int day) {
  const std::optional<CalendarGrid::TCell> cell = window.Editor().Grid().CellOf(day);
  // -1 stands for a day the grid has no cell for.
  if (!cell) return -1;
  return ColorValue::OfColor(window.grdCalendarDays->CellBrush(cell->col, cell->row).Color());
}

QStringList CalendarWindowFixture::Lines(const TAHListBox& list) { return list.Items().Strings(); }
