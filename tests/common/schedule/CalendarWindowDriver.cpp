/*
 * Makes the mouse gestures a user makes on the calendar window through QTest events. One drag
 * routine presses, moves past the drag threshold, crosses to the target widget and releases there.
 * The three calendar drags aim it from the centre of a list line or grid day to the centre of a
 * grid day. Menu items are found by their object name.
 */
#include "CalendarWindowDriver.h"

#include "schedule/forms/TfrmCalendar.h"
#include "widgets/lists/TAHListBox.h"
#include "widgets/lists/TStringAlignGrid.h"

#include <QMenu>
#include <QTest>

namespace CalendarDriver {
void Drag(QWidget* from, QPoint start, QWidget* to, QPoint end) {
  QTest::mousePress(from, Qt::LeftButton, {}, start);
  // Moving two pixels beyond startDragDistance makes the move count as a drag, not a click.
  QTest::mouseMove(from, start + QPoint(QApplication::startDragDistance() + 2, 0));
  // The end point is mapped through global coordinates into from's frame, so a source that still
  // gets the move sees the cursor over the target.
  QTest::mouseMove(from, from->mapFromGlobal(to->mapToGlobal(end)));
  QTest::mouseMove(to, end);
  QTest::mouseRelease(to, Qt::LeftButton, {}, end);
}

void DropSchedule(TfrmCalendar& window, int line, int day) {
  Drag(window.lstSchedules->viewport(), window.lstSchedules->ItemRect(line).center(),
       window.grdCalendarDays->viewport(), window.DayRect(day).center());
}

void MoveFromDayList(TfrmCalendar& window, int line, int day) {
  Drag(window.lstSchedulesOnDay->viewport(), window.lstSchedulesOnDay->ItemRect(line).center(),
       window.grdCalendarDays->viewport(), window.DayRect(day).center());
}

void DragDay(TfrmCalendar& window, int from, int to) {
  QWidget* grid = window.grdCalendarDays->viewport();
  Drag(grid, window.DayRect(from).center(), grid, window.DayRect(to).center());
}

void RightPress(QWidget* client, QPoint at) {
  QTest::mousePress(client, Qt::RightButton, {}, at);
  QTest::mouseRelease(client, Qt::RightButton, {}, at);
}

bool ClickMenuItem(QMenu& menu, const char* action) {
  QAction* item = menu.findChild<QAction*>(QString::fromLatin1(action));
  // A menu that is not visible or has no such action is hidden, so no popup stays open waiting on
  // the test.
  if (!item || !menu.isVisible()) {
    menu.hide();
    return false;
  }
  QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(item).center());
  return true;
}
} // namespace CalendarDriver
