#pragma once
// What the calendar model tests share: a clock standing at 27 September 2001 (a Thursday)
// 10:00, a scripted prompter, settings in the test's own home, and the calendar editor
// run over four lists with the test in place of the window.
#include "platform/sys/Clock.h"
#include "platform/sys/FormRegistry.h"
#include "platform/sys/Prompter.h"
#include "platform/sys/TDateTime.h"
#include "schedule/calendar/CalendarForms.h"
#include "schedule/calendar/TCalendarEditor.h"

#include <QDate>
#include <QStringList>
#include <functional>

#include <gtest/gtest.h>

using TCell = CalendarGrid::TCell;
using TIndexSet = CalendarRules::TIndexSet;
// Days of the window that starts today.
constexpr TCell kDay0{4, 2}; // 27 September 2001
constexpr TCell kDay1{5, 2};
constexpr TCell kDay2{6, 2};
constexpr TCell kDay3{0, 3}; // 30 September

class CalendarFixture : public ::testing::Test {
protected:
  CalendarFixture();
  ~CalendarFixture() override;

  static TDateTime D(int y, int m, int d) { return TDateTime::FromDate(QDate(y, m, d)); }
  static TDateTime Today() { return D(2001, 9, 27); }

  // The lists the editor gets and hands back.
  struct Lists {
    QStringList calendar;
    QStringList ids{"A", "B", "C"};
    QStringList colors;
    QStringList sets;
  };
  // Runs the editor over the lists; the test acts as the user while the dialog is shown.
  void Run(Lists& lists, const std::function<void(TCalendarEditor&)>& user = {});
  // The cell of the window day (the window starting today: 27 September 2001 is in column 4
  // of row 2; 1 October in column 1 of row 5).
  static CalendarGrid::TCell Cell(const TCalendarEditor& editor, int day);

  ScriptedPrompter prompter;
  FakeClock clock{QDateTime(QDate(2001, 9, 27), QTime(10, 0))};
  std::unique_ptr<TCalendarEditor> editor;

private:
  ScopedPrompter scopedPrompter_{prompter};
  ScopedClock scopedClock_{clock};
};
