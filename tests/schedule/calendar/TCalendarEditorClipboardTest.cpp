// The calendar editor's two clipboards: a schedule from the day list, and a whole day
// from the grid, taken from what the day shows and pasted as calendar entries.
#include "CalendarFixture.h"

namespace {

using CalendarClipboard = CalendarFixture;

// Dropping the day from the grid again leaves no day-list line selected, so the second copy has
// nothing to take. It says so and clears the earlier copy. A paste on day 1 then adds nothing, and
// a cut with no line selected only prompts again.
TEST_F(CalendarClipboard, CopyWithNothingSelectedEmptiesTheCopiedSchedule) {
  Lists lists;
  lists.calendar = {"9/27/2001", "0=A", "1=B"};
  Run(lists, [&](TCalendarEditor& e) {
    e.DropFromGrid(kDay0);
    e.SelectDayListLine(0);
    e.DayCopy();
    EXPECT_EQ(e.CopiedSchedule(), QStringLiteral("A"));
    e.DropFromGrid(kDay0);
    e.DayCopy();
    EXPECT_EQ(prompter.Texts(), QStringList{"No item selected!"});
    EXPECT_TRUE(e.CopiedSchedule().isEmpty());
    e.DropFromGrid(kDay1);
    e.DayPaste();
    EXPECT_EQ(e.ShownSet(1), TIndexSet{1}) << "nothing to paste";
    e.DayCut();
    EXPECT_EQ(prompter.Texts().size(), 2);
  });
}

TEST_F(CalendarClipboard, AScheduleIsCutFromOneDayAndPastedOnAnother) {
  Lists lists;
  lists.calendar = {"9/27/2001", "0=A\tB", "1=C"};
  Run(lists, [&](TCalendarEditor& e) {
    e.DropFromGrid(kDay0);
    e.SelectDayListLine(1);
    e.DayCut();
    EXPECT_EQ(e.CopiedSchedule(), QStringLiteral("B"));
    EXPECT_EQ(e.DayList(), QStringList{"A"});
    EXPECT_EQ(e.CalendarLines(), (QStringList{"9/27/2001", "0=A", "1=C"}));
    e.DropFromGrid(kDay1);
    e.DayPaste();
    EXPECT_EQ(e.DayList(), (QStringList{"C", "B"})) << "appended at the end";
    EXPECT_EQ(e.CalendarLines(), (QStringList{"9/27/2001", "0=A", "1=B\tC"}));
    e.DayPaste(); // the day has it already
    EXPECT_EQ(e.DayList(), (QStringList{"C", "B"}));
    e.DropFromGrid(kDay2);
    e.DayPaste();
    EXPECT_EQ(e.CalendarSet(2), TIndexSet{1}) << "the copied schedule stays copied";
  });
  EXPECT_TRUE(prompter.shown.isEmpty());
}

// A day shown with schedules of an auto-schedule set carries them; pasted, they are
// calendar entries of the target day, joined to what it had.
TEST_F(CalendarClipboard, APastedDayAddsWhatTheCopiedDayShowedAsCalendarEntries) {
  Lists lists;
  lists.calendar = {"9/27/2001", "0=A", "2=B"};
  lists.sets = {"C=9/27/2001,9/27/2001,1,1"};
  Run(lists, [&](TCalendarEditor& e) {
    ASSERT_TRUE(e.GridRightPress(kDay0));
    e.GridCopy();
    // A comes from the calendar line and C from the auto-schedule set that covers 27 September.
    EXPECT_EQ(e.CopiedDay(), (TIndexSet{0, 2}));
    ASSERT_TRUE(e.GridRightPress(kDay2));
    e.GridPaste();
    EXPECT_EQ(e.CalendarSet(2), (TIndexSet{0, 1, 2}));
    EXPECT_EQ(e.CalendarLines(), (QStringList{"9/27/2001", "0=A", "2=A\tB\tC"}));

    ASSERT_TRUE(e.GridRightPress(kDay0));
    e.GridCut();
    EXPECT_TRUE(e.CalendarSet(0).empty());
    EXPECT_TRUE(e.ShownSet(0).empty()) << "until the window is loaded again";
    EXPECT_EQ(e.CellColor(kDay0), TCalendarEditor::kWhite);
    e.GridPaste();
    EXPECT_EQ(e.CalendarSet(0), (TIndexSet{0, 2})) << "C is now a calendar entry of the day";
    EXPECT_EQ(e.CalendarLines(), (QStringList{"9/27/2001", "0=A\tC", "2=A\tB\tC"}));
  });
}

// The copied day holds A, B and C. Pasting it on the selected day 1 refills the open day list as
// C, B, A. Cutting empties the list, and the cell keeps the selected-day colour.
TEST_F(CalendarClipboard, PastingOnTheSelectedDayRefillsItsListBackwards) {
  Lists lists;
  lists.calendar = {"9/27/2001", "0=A\tB\tC"};
  Run(lists, [&](TCalendarEditor& e) {
    ASSERT_TRUE(e.GridRightPress(kDay0));
    e.GridCopy();
    e.DropFromGrid(kDay1);
    ASSERT_TRUE(e.GridRightPress(kDay1));
    e.GridPaste();
    EXPECT_EQ(e.CellColor(kDay1), TCalendarEditor::kSelectedDay);
    EXPECT_EQ(e.DayList(), (QStringList{"C", "B", "A"}));
    e.GridCut();
    EXPECT_TRUE(e.DayList().isEmpty());
    EXPECT_EQ(e.CellColor(kDay1), TCalendarEditor::kSelectedDay);
  });
}

// Day 0's B and C are pasted on 27 November, day 61 of the calendar. The copy still holds both
// after the window moves back. On closing, the line beyond the window is written before the
// window's day.
TEST_F(CalendarClipboard, ACopiedDayKeepsItsSchedulesAcrossTheWindowsMoves) {
  Lists lists;
  lists.calendar = {"9/27/2001", "0=B\tC"};
  Run(lists, [&](TCalendarEditor& e) {
    ASSERT_TRUE(e.GridRightPress(kDay0));
    e.GridCopy();
    e.Next();
    ASSERT_TRUE(e.GridRightPress(Cell(e, 0))); // 27 November
    e.GridPaste();
    e.Prev();
    EXPECT_EQ(e.CopiedDay(), (TIndexSet{1, 2}));
  });
  EXPECT_EQ(lists.calendar, (QStringList{"9/27/2001", "61=B\tC", "0=B\tC"}));
}
} // namespace
