#pragma once
// What the tests of the calendar's windows share: a clock standing at 27 September 2001 (a
// Thursday) 10:00, a scripted prompter, settings of the test's own, the windows registered,
// and the calendar editor run over four lists with its window on the screen while the test
// acts as the user.
#include "CalendarWindowDriver.h"

#include "platform/sys/Clock.h"
#include "platform/sys/Prompter.h"
#include "schedule/calendar/TCalendarEditor.h"
#include "schedule/forms/TfrmCalendar.h"

#include <QStringList>
#include <functional>

#include <gtest/gtest.h>

class CalendarWindowFixture : public ::testing::Test {
protected:
  CalendarWindowFixture();
  ~CalendarWindowFixture() override;

  // Runs the editor over the lists; `user` works the window while it is shown, then the
  // window is closed and the lists hold what the editor handed back.
  void Run(const std::function<void(TfrmCalendar&)>& user);
  // The stored colour value of the day's cell as the grid paints it.
  static qint64 DayColor(TfrmCalendar& window, int day);
  // The lines of a list box.
  static QStringList Lines(const class TAHListBox& list);

  QStringList calendar;
  QStringList ids{"A", "B", "C"};
  QStringList colors;
  QStringList sets;

  ScriptedPrompter prompter;
  FakeClock clock{QDateTime(QDate(2001, 9, 27), QTime(10, 0))};
  ModalSteps modal;

private:
  ScopedPrompter scopedPrompter_{prompter};
  ScopedClock scopedClock_{clock};
};
