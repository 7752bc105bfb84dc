/*
 * Sets up the calendar test environment and runs the editor. The settings file is removed before
 * and after each test, and Run builds a fresh editor on each call.
 */
#include "CalendarFixture.h"

#include "platform/sys/Folders.h"
#include "store/settings/SettingsFile.h"

#include <QDir>
#include <QFile>

CalendarFixture::CalendarFixture() {
  QDir().mkpath(Folders::CommonFolder());
  // Removing it here keeps a test from reading settings that an earlier test saved.
  QFile::remove(SettingsFilePath());
}

CalendarFixture::~CalendarFixture() { QFile::remove(SettingsFilePath()); }

void CalendarFixture::Run(Lists& lists, const std::function<void(TCalendarEditor&)>& user) {
  editor = std::make_unique<TCalendarEditor>();
  CalendarEditRequest request{lists.calendar, lists.ids, lists.colors, lists.sets};
  editor->Execute(request, [&](TCalendarEditor& e) {
    if (user) user(e);
  });
}

CalendarGrid::TCell CalendarFixture::Cell(const TCalendarEditor& editor, int day) {
  const std::optional<CalendarGrid::TCell> cell = editor.Grid().CellOf(day);
  EXPECT_TRUE(cell.has_value()) << "day " << day;
  // A missing day fails the expectation but still returns a default cell, so the test goes on.
  return cell.value_or(CalendarGrid::TCell{});
}
