// "Schedule Calendar" worked with the mouse: the month layout of the window's 61 days,
// schedules dragged onto days and moved between them, the day list and its menu, the grid's
// menu, the window moved by 61 days, Clear, the load time, and the set dialogs it opens.
#include "CalendarWindowFixture.h"
#include "PickerTyping.h"
#include "ShownDateTimes.h"

#include "platform/sys/FormRegistry.h"
#include "platform/sys/HelpRequest.h"
#include "schedule/calendar/CalendarForms.h"
#include "schedule/forms/TAutoBrowser.h"
#include "schedule/forms/TfrmAutoSchedule.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/TUtRegIni.h"
#include "widgets/ColorValue.h"
#include "widgets/lists/TAHListBox.h"
#include "widgets/lists/TStringAlignGrid.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>

namespace {
using namespace CalendarDriver;

// The packed value a day without schedules shows.
constexpr qint64 kWhite = 16777215;
// The packed colour a selected day shows in place of its combination's colour; the colour chooser
// refuses the colour that packs to it as reserved.
constexpr qint64 kSelected = 14084567;

class TfrmCalendarTest : public CalendarWindowFixture {
protected:
  // Finds the action by object name among the window's QAction children; a renamed action makes
  // this return null and the test crash on use.
  static QAction* Item(TfrmCalendar& w, const char* name) { return w.findChild<QAction*>(QLatin1String(name)); }
  // A press on the form itself, below the schedule list.
  static void PressBackground(TfrmCalendar& w) { QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(300, 450)); }
  // The point is in viewport coordinates, because the grid's mouse events arrive through its
  // viewport.
  static void RightPressDay(TfrmCalendar& w, int day) {
    RightPress(w.grdCalendarDays->viewport(), w.DayRect(day).center());
  }
};

TEST_F(TfrmCalendarTest, TheWindowShowsTodaysSixtyOneDaysAsAMonthCalendar) {
  Run([](TfrmCalendar& w) {
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Schedule Calendar"));
    EXPECT_EQ(w.size(), QSize(639, 475));
    const TStringAlignGrid& grid = *w.grdCalendarDays;
    EXPECT_EQ(grid.Cells(0, 0), QStringLiteral("Sun"));
    EXPECT_EQ(grid.Cells(6, 0), QStringLiteral("Sat"));
    EXPECT_EQ(ColorValue::OfColor(grid.CellFont(0, 0).Color()), 255) << "a red Sun";
    EXPECT_NE(grid.CellFont(1, 0).Color(), grid.CellFont(0, 0).Color());
    // Thursday 27 September 2001 to Monday 26 November 2001.
    EXPECT_EQ(grid.Cells(4, 2), QStringLiteral("27"));
    // Wednesday 26 September comes before the window, so its cell is blank.
    EXPECT_EQ(grid.Cells(3, 2), QString());
    EXPECT_EQ(grid.Cells(0, 3), QStringLiteral("30"));
    // Monday 1 October goes in row 5 because row 4 carries the October panel.
    EXPECT_EQ(grid.Cells(1, 5), QStringLiteral("1")) << "October starts under its own panel";
    // November's panel takes row 10, so Thursday 1 November starts row 11 and Sunday 18 November
    // lands in row 14.
    EXPECT_EQ(grid.Cells(0, 14), QStringLiteral("18"));
    // Monday 26 November is day 60, counting 27 September as day 0, and it is the window's last
    // day; the Tuesday after it stays blank.
    EXPECT_EQ(grid.Cells(1, 15), QStringLiteral("26"));
    EXPECT_EQ(grid.Cells(2, 15), QString());
    // The panels cover rows 1, 4 and 10; the grid ends after row 15.
    const int top = grid.y();
    // Rows are 25 pixels high. Row 1 starts 27 pixels below the grid's top, row 4 is three rows
    // (75) further down and row 10 is nine rows (225) further down.
    const struct {
      QLabel* panel;
      const char* caption;
      int y;
    } panels[] = {{w.pnlMonthName[0], "September 2001", top + 27},
                  {w.pnlMonthName[1], "October 2001", top + 27 + 75},
                  {w.pnlMonthName[2], "November 2001", top + 27 + 225}};
    for (const auto& p : panels) {
      EXPECT_TRUE(p.panel->isVisible()) << p.caption;
      EXPECT_EQ(p.panel->text(), QLatin1String(p.caption));
      EXPECT_EQ(p.panel->geometry(), QRect(grid.x() + 2, p.y, 216, 24)) << p.caption;
    }
    // Three months span the window, so the fourth panel stays hidden.
    EXPECT_FALSE(w.pnlMonthName[3]->isVisible());
    EXPECT_EQ(grid.height(), 404);
    EXPECT_EQ(w.lstSchedules->height(), 388);
    EXPECT_EQ(Lines(*w.lstSchedules), (QStringList{"A", "B", "C"}));
    EXPECT_FALSE(w.btnPrev->isEnabled());
    EXPECT_FALSE(w.lstSchedulesOnDay->isVisible());
    EXPECT_FALSE(w.pnlColorScheme->isVisible());
    EXPECT_EQ(w.btnShowColorBrowser->text(), QStringLiteral("Show browser"));
    // With no stored start time, the load time reads midnight.
    EXPECT_EQ(w.edtLoadTime->time(), QTime(0, 0));
  });
}

TEST_F(TfrmCalendarTest, AScheduleDroppedOnADayIsShownThereAndTheDayTakesItsColour) {
  Run([](TfrmCalendar& w) {
    DropSchedule(w, 1, 1); // B on Friday 28 September
    ASSERT_TRUE(w.lstSchedulesOnDay->isVisible());
    EXPECT_EQ(Lines(*w.lstSchedulesOnDay), QStringList{"B"});
    const QPoint grid = w.grdCalendarDays->pos();
    // Day 1 sits in row 2, whose bottom edge is three rows of 25 below the grid's top; the list
    // starts 2 pixels under that edge.
    EXPECT_EQ(w.lstSchedulesOnDay->pos().y(), grid.y() + 25 * 3 + 2) << "just below the day";
    EXPECT_LT(w.lstSchedulesOnDay->geometry().right(), w.lstSchedules->x()) << "beside the schedule list";
    EXPECT_EQ(DayColor(w, 1), kSelected);
    PressBackground(w);
    EXPECT_FALSE(w.lstSchedulesOnDay->isVisible());
    // Leaving the day restores its combination's colour. A combination seen for the first time
    // takes the first colour, as the colours file checked after Run shows.
    EXPECT_EQ(DayColor(w, 1), 8421631) << "the first colour of a new combination";
    EXPECT_EQ(DayColor(w, 0), kWhite);
  });
  // Written when the window closes: the date line first, then one line per day that has schedules.
  EXPECT_EQ(calendar, (QStringList{"9/27/2001", "1=B"}));
  EXPECT_EQ(colors, QStringList{"B=8421631"});
}

TEST_F(TfrmCalendarTest, TheDayListOfALateDayOpensAboveIt) {
  Run([](TfrmCalendar& w) {
    DropSchedule(w, 0, 52); // Sunday 18 November, row 14
    // Day 52 is in row 14, too low for the list to fit below it, so the list is placed above, 5
    // pixels into row 10, and ends above the day's top.
    EXPECT_EQ(w.lstSchedulesOnDay->pos(), w.grdCalendarDays->pos() + QPoint(2, 25 * 10 + 5));
    EXPECT_LT(w.lstSchedulesOnDay->geometry().bottom(), w.grdCalendarDays->y() + w.DayRect(52).top());
  });
}

// The day list never covers the schedule list, so the next drag from the schedule list
// picks up a schedule and not a line of the day: for the days of the right-hand columns it
// opens beside the schedule list, still under its day.
TEST_F(TfrmCalendarTest, TheDayListOpensBesideTheScheduleListNotOverIt) {
  Run([](TfrmCalendar& w) {
    for (const int day : {0, 1, 2, 3, 51, 52}) { // columns 4, 5, 6 and 0; a Saturday of row 13, a Sunday of row 14
      SCOPED_TRACE(day);
      DropSchedule(w, 0, day);
      ASSERT_TRUE(w.lstSchedulesOnDay->isVisible());
      EXPECT_FALSE(w.lstSchedulesOnDay->geometry().intersects(w.lstSchedules->geometry()));
      // DayRect is in grid coordinates; shifting it by the grid's position puts it in the
      // coordinates the day list is placed in.
      const QRect dayRect = w.DayRect(day).translated(w.grdCalendarDays->pos());
      EXPECT_LE(w.lstSchedulesOnDay->x(), dayRect.left() + 2) << "it starts under its day";
      EXPECT_GT(w.lstSchedulesOnDay->geometry().right(), dayRect.left()) << "and reaches under it";
      // The next drag from the schedule list is a schedule's.
      DropSchedule(w, 1, day);
      EXPECT_EQ(Lines(*w.lstSchedulesOnDay), (QStringList{"A", "B"}));
    }
  });
}

TEST_F(TfrmCalendarTest, AScheduleDraggedFromTheDayListMovesToAnotherDay) {
  calendar = {"9/27/2001", "1=A\tB"};
  Run([](TfrmCalendar& w) {
    DragDay(w, 1, 1); // a drag within the grid selects the day it ends on
    ASSERT_TRUE(w.lstSchedulesOnDay->isVisible());
    EXPECT_EQ(Lines(*w.lstSchedulesOnDay), (QStringList{"A", "B"}));
    MoveFromDayList(w, 0, 2);
    EXPECT_TRUE(w.lstSchedulesOnDay->isVisible());
    EXPECT_EQ(Lines(*w.lstSchedulesOnDay), QStringList{"A"}) << "the day it went to is shown";
    EXPECT_EQ(DayColor(w, 2), kSelected);
    // B alone is a combination not seen before, so it takes the next colour, 8454143, after A's
    // 8421631.
    EXPECT_EQ(DayColor(w, 1), 8454143) << "B alone is a combination of its own";
  });
  EXPECT_EQ(calendar, (QStringList{"9/27/2001", "1=B", "2=A"}));
  EXPECT_EQ(colors, (QStringList{"A=8421631", "B=8454143"})) << "A and B together matched nothing any more";
}

// A click on a day opens its list, as a drag ending on the day does; a click on the header
// or on a cell without a day opens nothing, and a press on one day let go on another is no
// click.
TEST_F(TfrmCalendarTest, AClickOnADayOpensItsList) {
  calendar = {"9/27/2001", "1=A\tB"};
  Run([](TfrmCalendar& w) {
    QWidget* grid = w.grdCalendarDays->viewport();
    QTest::mouseClick(grid, Qt::LeftButton, {}, w.DayRect(1).center());
    ASSERT_TRUE(w.lstSchedulesOnDay->isVisible());
    EXPECT_EQ(Lines(*w.lstSchedulesOnDay), (QStringList{"A", "B"}));
    EXPECT_EQ(DayColor(w, 1), kSelected);
    QTest::mouseClick(grid, Qt::LeftButton, {}, w.DayRect(3).center());
    EXPECT_TRUE(w.lstSchedulesOnDay->isVisible()) << "a day without schedules shows its empty list";
    EXPECT_EQ(Lines(*w.lstSchedulesOnDay), QStringList());
    EXPECT_EQ(DayColor(w, 3), kSelected);
    EXPECT_NE(DayColor(w, 1), kSelected) << "the day before takes its own colour again";

    PressBackground(w);
    // Cell (1,0) is the header's "Mon" and (0,2) is Sunday 23 September, before the window, so
    // neither holds a day.
    for (const QPoint cell : {QPoint(1, 0), QPoint(0, 2)}) {
      QTest::mouseClick(grid, Qt::LeftButton, {}, w.grdCalendarDays->CellRect(cell.x(), cell.y()).center());
      EXPECT_FALSE(w.lstSchedulesOnDay->isVisible()) << cell.x() << "," << cell.y();
    }
    // A press on day 1 released on day 2 does not count as a click, so the list stays shut.
    QTest::mousePress(grid, Qt::LeftButton, {}, w.DayRect(1).center());
    QTest::mouseRelease(grid, Qt::LeftButton, {}, w.DayRect(2).center());
    EXPECT_FALSE(w.lstSchedulesOnDay->isVisible());
  });
  EXPECT_EQ(calendar, (QStringList{"9/27/2001", "1=A\tB"})) << "a click changes no day";
}

TEST_F(TfrmCalendarTest, DropsOutsideTheDaysAreRefused) {
  Run([](TfrmCalendar& w) {
    QWidget* grid = w.grdCalendarDays->viewport();
    // The third cell, (2,15), would be 27 November, one day past the window's end.
    for (const QPoint cell : {QPoint(1, 0), QPoint(0, 2), QPoint(2, 15)}) {
      Drag(w.lstSchedules->viewport(), w.lstSchedules->ItemRect(0).center(), grid,
           w.grdCalendarDays->CellRect(cell.x(), cell.y()).center());
      EXPECT_FALSE(w.lstSchedulesOnDay->isVisible()) << cell.x() << "," << cell.y();
    }
  });
  EXPECT_EQ(calendar, QStringList()) << "a calendar of its date line alone comes back empty";
}

TEST_F(TfrmCalendarTest, TheGridMenuOffersWhatTheDayHas) {
  calendar = {"9/27/2001", "0=A"};
  Run([](TfrmCalendar& w) {
    const struct {
      int day;
      bool any;
    } cases[] = {{0, true}, {1, false}};
    // Day 0 holds A and day 1 holds nothing. Cut, Copy and Set color need schedules on the day,
    // while Paste is offered either way.
    for (const auto& c : cases) {
      RightPressDay(w, c.day);
      ASSERT_TRUE(w.mnuGridPopup->isVisible()) << c.day;
      for (const char* item : {"mnuGridCut", "mnuGridCopy", "mnuGridSetColor"})
        EXPECT_EQ(Item(w, item)->isEnabled(), c.any) << item << " on day " << c.day;
      EXPECT_TRUE(Item(w, "mnuGridPaste")->isEnabled());
      // Hidden by hand so the next right press opens the menu afresh.
      w.mnuGridPopup->hide();
    }
    // Cell (2,0) is the header's "Tue", outside every day.
    RightPress(w.grdCalendarDays->viewport(), w.grdCalendarDays->CellRect(2, 0).center());
    EXPECT_FALSE(w.mnuGridPopup->isVisible()) << "no menu off the days";
  });
}

TEST_F(TfrmCalendarTest, TheGridMenuCutsCopiesAndPastesWholeDays) {
  calendar = {"9/27/2001", "0=A\tB"};
  Run([](TfrmCalendar& w) {
    RightPressDay(w, 0);
    // Copy takes day 0's whole list, A and B, which the paste below puts on day 3.
    ASSERT_TRUE(ClickMenuItem(*w.mnuGridPopup, "mnuGridCopy"));
    RightPressDay(w, 3);
    ASSERT_TRUE(ClickMenuItem(*w.mnuGridPopup, "mnuGridPaste"));
    EXPECT_EQ(DayColor(w, 3), DayColor(w, 0)) << "one combination, one colour";
    RightPressDay(w, 0);
    // Cut empties day 0, but the clipboard still holds A and B, so the paste onto day 1 recreates
    // the combination there.
    ASSERT_TRUE(ClickMenuItem(*w.mnuGridPopup, "mnuGridCut"));
    EXPECT_EQ(DayColor(w, 0), kWhite);
    RightPressDay(w, 1);
    ASSERT_TRUE(ClickMenuItem(*w.mnuGridPopup, "mnuGridPaste"));
  });
  // Days 1 and 3 hold A and B; day 0 no longer appears at all.
  EXPECT_EQ(calendar, (QStringList{"9/27/2001", "1=A\tB", "3=A\tB"}));
}

TEST_F(TfrmCalendarTest, TheDayListsMenuDeletesCopiesAndPastesOneSchedule) {
  calendar = {"9/27/2001", "1=A\tB"};
  Run([this](TfrmCalendar& w) {
    DragDay(w, 1, 1);
    TAHListBox& list = *w.lstSchedulesOnDay;
    // A press below the last line picks no line, yet every item is enabled because the day has
    // schedules; Delete then only warns.
    RightPress(list.viewport(), QPoint(10, list.viewport()->height() - 5)); // below the lines
    ASSERT_TRUE(w.mnuDaySchedPopup->isVisible());
    for (const char* item : {"mnuDayCut", "mnuDayCopy", "mnuDayDelete", "mnuDayAutoSched", "mnuDayPaste"})
      EXPECT_TRUE(Item(w, item)->isEnabled()) << item;
    ASSERT_TRUE(ClickMenuItem(*w.mnuDaySchedPopup, "mnuDayDelete"));
    EXPECT_EQ(prompter.Texts(), QStringList{"No item selected!"});
    EXPECT_EQ(Lines(list), (QStringList{"A", "B"}));

    RightPress(list.viewport(), list.ItemRect(0).center()); // picks A
    // Cut takes A off day 1 and keeps it for the paste onto day 2 below.
    ASSERT_TRUE(ClickMenuItem(*w.mnuDaySchedPopup, "mnuDayCut"));
    EXPECT_EQ(Lines(list), QStringList{"B"});
    EXPECT_EQ(DayColor(w, 1), kSelected) << "the day stays selected";

    // Day 2 has no schedules, so every item that needs a line is disabled and only Paste is left.
    DragDay(w, 2, 2);
    EXPECT_EQ(Lines(list), QStringList());
    RightPress(list.viewport(), QPoint(10, 10));
    for (const char* item : {"mnuDayCut", "mnuDayCopy", "mnuDayDelete", "mnuDayAutoSched"})
      EXPECT_FALSE(Item(w, item)->isEnabled()) << item << " on an empty day";
    ASSERT_TRUE(ClickMenuItem(*w.mnuDaySchedPopup, "mnuDayPaste"));
    EXPECT_EQ(Lines(list), QStringList{"A"});
    // A left press disables what needs a line.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.ItemRect(0).center());
    EXPECT_FALSE(Item(w, "mnuDayCopy")->isEnabled());
  });
  EXPECT_EQ(calendar, (QStringList{"9/27/2001", "1=B", "2=A"}));
}

TEST_F(TfrmCalendarTest, NextAndPrevMoveTheWindowBySixtyOneDaysNeverBeforeToday) {
  Run([](TfrmCalendar& w) {
    // Puts C on day 0, 27 September, before the window moves.
    DropSchedule(w, 2, 0);
    // Next moves the window 61 days on, to Tuesday 27 November, which is why that date sits in
    // column 2 of row 2.
    QTest::mouseClick(w.btnNext, Qt::LeftButton);
    EXPECT_EQ(w.pnlMonthName[0]->text(), QStringLiteral("November 2001")) << "from 27 November";
    EXPECT_EQ(w.grdCalendarDays->Cells(2, 2), QStringLiteral("27"));
    EXPECT_TRUE(w.btnPrev->isEnabled());
    EXPECT_FALSE(w.lstSchedulesOnDay->isVisible());
    // Day 1 of this window is 28 November, 62 days after 27 September, so it is stored as "62=A"
    // against the first window's date line.
    DropSchedule(w, 0, 1);
    QTest::mouseClick(w.btnPrev, Qt::LeftButton);
    EXPECT_EQ(w.pnlMonthName[0]->text(), QStringLiteral("September 2001"));
    EXPECT_FALSE(w.btnPrev->isEnabled());
    EXPECT_EQ(DayColor(w, 0), 8421631);
  });
  EXPECT_EQ(calendar, (QStringList{"9/27/2001", "62=A", "0=C"})) << "the window's days are written last";
}

TEST_F(TfrmCalendarTest, ClearEmptiesTheCalendarOnceConfirmedAndKeepsTheAutoSets) {
  calendar = {"9/27/2001", "0=A", "3=C"};
  sets = {"B=9/27/2001,9/27/2001,1,1"};
  // Cancel then Ok, one answer for each of the two Clear presses.
  prompter.answers = {Prompter::Cancel, Prompter::Ok};
  Run([](TfrmCalendar& w) {
    QTest::mouseClick(w.btnClear, Qt::LeftButton);
    EXPECT_NE(DayColor(w, 3), kWhite) << "cancelled";
    QTest::mouseClick(w.btnClear, Qt::LeftButton);
    EXPECT_EQ(DayColor(w, 3), kWhite);
    // Day 0 keeps a colour because set B, from 27 to 27 September, still covers it after the
    // calendar entries are gone.
    EXPECT_NE(DayColor(w, 0), kWhite) << "B comes from its set";
  });
  EXPECT_EQ(prompter.Texts(), QStringList(2, "Are you sure you want To clear the contents of the calendar?"));
  EXPECT_EQ(calendar, QStringList());
  // Clear leaves the auto-schedule sets untouched.
  EXPECT_EQ(sets, QStringList{"B=9/27/2001,9/27/2001,1,1"});
}

TEST_F(TfrmCalendarTest, TheLoadTimeComesFromTheSettingsAndGoesBackOnClosing) {
  // Start Time is stored as a fraction of a day: 0.25 is 6 hours, so the picker shows 06:00.
  OpenSettingsFile(QStringLiteral("CalendarFiles"))->WriteFloat(QStringLiteral("Start Time"), 0.25);
  Run([](TfrmCalendar& w) {
    EXPECT_EQ(w.edtLoadTime->time(), QTime(6, 0));
    w.edtLoadTime->setFocus();
    w.edtLoadTime->setCurrentSection(QDateTimeEdit::HourSection);
    // Up on the hour section adds one hour, so closing writes back 7/24 of a day.
    QTest::keyClick(w.edtLoadTime, Qt::Key_Up);
    EXPECT_EQ(w.edtLoadTime->time(), QTime(7, 0));
  });
  EXPECT_NEAR(OpenSettingsFile(QStringLiteral("CalendarFiles"))->ReadFloat(QStringLiteral("Start Time"), -1), 7.0 / 24,
              1e-9);
}

// Under the user's locale, as the program's start loads it, the load time shows and takes the
// user's long time; calendar.txt keeps its one form.
TEST_F(TfrmCalendarTest, TheLoadTimeIsInTheUsersLongTimeAndTheFileKeepsItsOwnForm) {
  // Scoped to this test, the German region puts the picker in its 24-hour long time with seconds.
  const ScopedProgramRegion region(QLocale(QLocale::German, QLocale::Germany));
  OpenSettingsFile(QStringLiteral("CalendarFiles"))->WriteFloat(QStringLiteral("Start Time"), 0.25);
  // Stored against 20 September, day 8 is 28 September. Loaded into today's window it becomes day
  // 1, and it is written back as "1=A" under 9/27/2001, still month/day/year.
  calendar = {"9/20/2001", "8=A"};
  Run([](TfrmCalendar& w) {
    EXPECT_EQ(w.edtLoadTime->text(), QStringLiteral("06:00:00"));
    EXPECT_TRUE(TypeIntoPicker(*w.edtLoadTime, QStringLiteral("05:15:30")));
    EXPECT_EQ(w.edtLoadTime->time(), QTime(5, 15, 30));
  });
  // 5:15:30 is 18930 seconds, so 18930 / 86400 of a day, about 0.2191.
  EXPECT_NEAR(OpenSettingsFile(QStringLiteral("CalendarFiles"))->ReadFloat(QStringLiteral("Start Time"), -1),
              (5 * 3600 + 15 * 60 + 30) / 86400.0, 1e-9);
  EXPECT_EQ(calendar, (QStringList{"9/27/2001", "1=A"}));
}

TEST_F(TfrmCalendarTest, HelpOpensTheCalendarsTopics) {
  QStringList asked;
  // While this is in scope, help requests go to the lambda, which records each topic and returns
  // 1.
  ScopedForm<HelpRequest> help([&](HelpRequest& r) {
    asked << r.topic;
    return 1;
  });
  Run([](TfrmCalendar& w) {
    QTest::mouseClick(w.btnHelp, Qt::LeftButton);
    QTest::mouseClick(w.btnShowColorBrowser, Qt::LeftButton);
    QTest::mouseClick(w.btnColorHelp, Qt::LeftButton);
  });
  // One topic per help button, in the order they were pressed, and no message box appears.
  EXPECT_EQ(asked, (QStringList{"setup__calendar_index", "setup__cal_func_show_browser"}));
  EXPECT_TRUE(prompter.Texts().isEmpty());
}

TEST_F(TfrmCalendarTest, AutoScheduleThisSetMakesASetOfTheDaysSchedules) {
  calendar = {"9/27/2001", "1=A\tC"};
  Run([this](TfrmCalendar& w) {
    DragDay(w, 1, 1);
    // Armed before the menu click that opens the dialog. It checks the prefilled dialog, moves the
    // end date to 29 September and confirms.
    modal.When<TfrmAutoSchedule>([](TfrmAutoSchedule& d) {
      EXPECT_EQ(Lines(*d.lstSchedulesInSet), (QStringList{"A", "C"}));
      EXPECT_EQ(Lines(*d.lstAllSchedules), (QStringList{"A", "B", "C"}));
      EXPECT_TRUE(d.rgpDaily->isChecked());
      EXPECT_TRUE(d.rgpEveryday->isChecked());
      EXPECT_EQ(d.cbxStartDate->date(), QDate(2001, 9, 27));
      d.cbxEndDate->setDate(QDate(2001, 9, 29));
      QTest::mouseClick(d.btnOK, Qt::LeftButton);
    });
    RightPress(w.lstSchedulesOnDay->viewport(), w.lstSchedulesOnDay->ItemRect(0).center());
    ASSERT_TRUE(ClickMenuItem(*w.mnuDaySchedPopup, "mnuDayAutoSched"));
    // The set runs daily from 27 to 29 September, which is days 0 to 2, so day 2 is coloured and
    // day 3 is not.
    EXPECT_NE(DayColor(w, 2), kWhite) << "the set's last day";
    EXPECT_EQ(DayColor(w, 3), kWhite);
  });
  // The set's key is the day's combination, tab-separated as in the calendar file.
  EXPECT_EQ(sets, QStringList{"A\tC=9/27/2001,9/29/2001,1,1"});
}

TEST_F(TfrmCalendarTest, ASetMadeInTheBrowserPutsItsSchedulesOnTheDays) {
  Run([this](TfrmCalendar& w) {
    // The dialog handler must be armed inside this one, before New opens the dialog. The browser
    // starts with no sets and counts one afterwards.
    modal.When<TAutoBrowser>([this](TAutoBrowser& browser) {
      EXPECT_EQ(browser.edtCurrentSet->text(), QStringLiteral("Set 0 of 0"));
      modal.When<TfrmAutoSchedule>([](TfrmAutoSchedule& d) {
        // Item 2 of the list is C, the third schedule.
        QTest::mouseClick(d.lstAllSchedules->viewport(), Qt::LeftButton, {}, d.lstAllSchedules->ItemRect(2).center());
        QTest::mouseClick(d.btnAddSchedule, Qt::LeftButton);
        QTest::mouseClick(d.rgpEveryNDays, Qt::LeftButton);
        d.spnNumDays->setValue(2);
        d.cbxEndDate->setDate(QDate(2001, 10, 1));
        QTest::mouseClick(d.btnOK, Qt::LeftButton);
      });
      QTest::mouseClick(browser.btnNew, Qt::LeftButton);
      EXPECT_EQ(browser.edtCurrentSet->text(), QStringLiteral("Set 1 of 1"));
      QTest::mouseClick(browser.btnClose, Qt::LeftButton);
    });
    QTest::mouseClick(w.btnAutoScheduleSets, Qt::LeftButton);
    // Every 2 days from 27 September to 1 October gives days 0, 2 and 4; the days between them and
    // day 6 stay white.
    for (const int day : {0, 2, 4}) EXPECT_NE(DayColor(w, day), kWhite) << day;
    for (const int day : {1, 3, 6}) EXPECT_EQ(DayColor(w, day), kWhite) << day;
  });
  // If this fails, the message shows whatever prompts appeared along the way.
  EXPECT_EQ(sets, QStringList{"C=9/27/2001,10/1/2001,1,2"}) << prompter.Texts().join(" / ").toStdString();
  EXPECT_EQ(calendar, QStringList()) << "the set's days are no calendar entries";
}
} // namespace
