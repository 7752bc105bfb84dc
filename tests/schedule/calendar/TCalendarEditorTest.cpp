// The calendar editor driven as its user would drive the dialog: what it hands back,
// drops and moves between days, deletes from a day, the window's moves, "Clear", the
// menus' items, the load time and the auto-schedule dialogs it opens. Today is
// 27 September 2001: day 0 of the window is in column 4 of row 2, day 3 (30 September)
// in column 0 of row 3, day 4 (1 October) in column 1 of row 5.
#include "CalendarFixture.h"

#include "DecimalCommaLocale.h"
#include "model/EConvertError.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/TUtRegIni.h"

namespace {
using TSource = TCalendarEditor::TSource;

using CalendarEditor = CalendarFixture;

// A calendar holding only its date line has no entries, so closing writes nothing back. The id
// list is left unchanged.
TEST_F(CalendarEditor, AnEmptyCalendarOrOneOfItsDateAloneComesBackEmpty) {
  for (const QStringList& calendar : {QStringList{}, QStringList{"9/20/2001"}}) {
    Lists lists;
    lists.calendar = calendar;
    Run(lists);
    EXPECT_TRUE(lists.calendar.isEmpty()) << calendar.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lists.ids, (QStringList{"A", "B", "C"}));
  }
}

// A first line that is no date does not lock the editor out: it opens, names the file and
// the line it passed over, shows what the other files plan, and leaves the calendar's lines
// as they were, across the window's moves, until the user places a schedule on a day.
TEST_F(CalendarEditor, AFirstLineThatIsNoDateIsPassedOverAndTheRestKept) {
  // 12/45/2026 is not a valid date, so no day gets calendar entries, only C from the auto-schedule
  // set. The lines are written back unchanged. In the second run, dropping B on day 1 replaces
  // them with today's date and 1=B.
  Lists lists;
  lists.calendar = {"12/45/2026", "1=A", "x=B"};
  lists.colors = {"A=255"};
  lists.sets = {"C=9/1/2001,9/30/2001,1,1"};
  bool shown = false;
  Run(lists, [&](TCalendarEditor& e) {
    shown = true;
    for (int day = 0; day < CalendarRules::kWindowDays; ++day) EXPECT_TRUE(e.CalendarSet(day).empty()) << day;
    EXPECT_EQ(e.ShownSet(0), TIndexSet{2}) << "the auto-schedule set still shows";
    e.Next();
    e.Prev();
    // The lines come back unchanged even after Next and Prev, which otherwise save the window's
    // days.
    EXPECT_EQ(e.CalendarLines(), (QStringList{"12/45/2026", "1=A", "x=B"}));
  });
  EXPECT_TRUE(shown);
  // One warning box names the file and the skipped date line with its parse error.
  ASSERT_EQ(prompter.shown.size(), 1) << prompter.Texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(prompter.shown[0].kind, Prompter::Kind::Warning);
  EXPECT_TRUE(prompter.shown[0].text.startsWith(
      QStringLiteral("These lines of calendar.txt could not be read and were passed over:\n12/45/2026 (line 1: "
                     "'12/45/2026' is not a valid date and time;")))
      << prompter.shown[0].text.toStdString();
  EXPECT_EQ(lists.calendar, (QStringList{"12/45/2026", "1=A", "x=B"}));
  EXPECT_TRUE(lists.colors.contains(QStringLiteral("A=255")));
  EXPECT_EQ(lists.sets, QStringList{"C=9/1/2001,9/30/2001,1,1"});

  Run(lists, [&](TCalendarEditor& e) { e.DropSchedule(kDay1, 1); });
  EXPECT_EQ(lists.calendar, (QStringList{"9/27/2001", "1=B"})) << "a schedule placed starts the calendar anew";
}

// The calendar is handed back counted from today, with a four-digit year, whatever form
// its date line came in (a date-time, a two-digit year).
TEST_F(CalendarEditor, ClosingCountsTheLinesFromTodayAndDropsThePast) {
  // The date is 9/17/2001, ten days before today. So 75=A becomes 65=A, and 5=B, now in the past,
  // is dropped. 12=c\tGone falls on day 2 and keeps only C, written in upper case. 100=Gone,
  // beyond the window, is kept as 90=Gone.
  Lists lists;
  lists.calendar = {"9/17/01 10:15:00 AM", "75=A", "5=B", "12=c\tGone", "100=Gone"};
  Run(lists);
  EXPECT_EQ(lists.calendar, (QStringList{"9/27/2001", "65=A", "90=Gone", "2=C"})) << "the window's days come last";
}

// The first drop saves at once, selects day 1, opens its list and gives B the first preset colour.
// After the drop on day 0, day 1 shows B's colour and day 0 the selected-day colour. After the
// background press, day 0 shows C's colour, the second preset.
TEST_F(CalendarEditor, DroppingAScheduleOnADayPutsItThereAndShowsTheDay) {
  Lists lists;
  Run(lists, [&](TCalendarEditor& e) {
    EXPECT_EQ(Cell(e, 1), kDay1);
    e.DropSchedule(kDay1, 1);
    EXPECT_EQ(e.CalendarSet(1), TIndexSet{1});
    EXPECT_EQ(e.ShownSet(1), TIndexSet{1});
    EXPECT_EQ(e.CalendarLines(), (QStringList{"9/27/2001", "1=B"})) << "saved at once";
    EXPECT_TRUE(e.DayListVisible());
    EXPECT_EQ(e.DayList(), QStringList{"B"});
    EXPECT_EQ(e.DayListCell(), kDay1);
    EXPECT_EQ(e.SelectedCell(), kDay1);
    EXPECT_EQ(e.CellColor(kDay1), TCalendarEditor::kSelectedDay);
    EXPECT_EQ(e.ColorSets().Lines(), QStringList{"B=8421631"});

    e.DropSchedule(kDay1, 1); // already there
    e.DropSchedule(kDay0, 2);
    EXPECT_EQ(e.CalendarSet(1), TIndexSet{1});
    EXPECT_EQ(e.CellColor(kDay1), 8421631) << "no longer the selected day";
    EXPECT_EQ(e.CellColor(kDay0), TCalendarEditor::kSelectedDay);
    e.PressBackground();
    EXPECT_FALSE(e.DayListVisible());
    EXPECT_EQ(e.SelectedCell(), kDay0) << "the selection stays";
    EXPECT_EQ(e.CellColor(kDay0), 8454143);

    e.DropSchedule({0, 2}, 0); // a cell without a day
    e.DropSchedule({4, 1}, 0); // the first month's panel row
    EXPECT_EQ(e.CalendarLines(), (QStringList{"9/27/2001", "0=C", "1=B"}));
  });
  EXPECT_EQ(lists.calendar, (QStringList{"9/27/2001", "0=C", "1=B"}));
  EXPECT_EQ(lists.colors, (QStringList{"B=8421631", "C=8454143"}));
}

// Index 299, the last of 300 ids, is dropped like any other. A drop with index -1 leaves the day
// as it was.
TEST_F(CalendarEditor, EveryScheduleOfALongListCanBeDropped) {
  Lists lists;
  lists.ids.clear();
  for (int i = 0; i < 300; ++i) lists.ids << QStringLiteral("S%1").arg(i, 3, 10, QLatin1Char('0'));
  Run(lists, [&](TCalendarEditor& e) {
    e.DropSchedule(kDay0, 299);
    EXPECT_EQ(e.DayList(), QStringList{"S299"});
    e.DropSchedule(kDay0, -1); // nothing selected in the schedule list
    EXPECT_EQ(e.ShownSet(0), TIndexSet{299});
    EXPECT_EQ(e.SelectedCell(), kDay0);
  });
  EXPECT_EQ(lists.calendar, (QStringList{"9/27/2001", "0=S299"}));
}

// The drag from the day list is refused over the cell {0,2}, which has no day, and accepted over
// day 3, which hides the list. The drop moves B from day 0 to day 3 and selects day 3.
TEST_F(CalendarEditor, AScheduleMovesFromTheDayListToAnotherDay) {
  Lists lists;
  lists.calendar = {"9/27/2001", "0=A\tB"};
  Run(lists, [&](TCalendarEditor& e) {
    e.DropFromGrid(kDay0); // a drag within the grid selects the day
    ASSERT_EQ(e.DayList(), (QStringList{"A", "B"}));
    e.SelectDayListLine(1);
    EXPECT_FALSE(e.DragOver({0, 2}, TSource::DayList));
    EXPECT_TRUE(e.DayListVisible()) << "not over a day yet";
    EXPECT_TRUE(e.DragOver(kDay3, TSource::DayList));
    EXPECT_FALSE(e.DayListVisible()) << "hidden once the drag is over a day";
    EXPECT_NE(e.CellColor(kDay0), TCalendarEditor::kSelectedDay);
    e.DropFromDayList(kDay3);
    EXPECT_EQ(e.ShownSet(0), TIndexSet{0});
    EXPECT_EQ(e.CalendarSet(3), TIndexSet{1});
    EXPECT_EQ(e.SelectedCell(), kDay3);
    EXPECT_EQ(e.DayList(), QStringList{"B"});
    EXPECT_EQ(e.CalendarLines(), (QStringList{"9/27/2001", "0=A", "3=B"}));

    e.SelectDayListLine(0); // onto its own day: nothing changes
    e.DropFromDayList(kDay3);
    EXPECT_EQ(e.CalendarLines(), (QStringList{"9/27/2001", "0=A", "3=B"}));
    e.DropFromDayList(kDay0); // no line selected: only selects the day
    EXPECT_EQ(e.CalendarLines(), (QStringList{"9/27/2001", "0=A", "3=B"}));
    EXPECT_EQ(e.SelectedCell(), kDay0);
  });
}

// A schedule the day has only through an auto-schedule set, dragged from the day list
// back onto its own day, does not become a calendar entry of that day.
TEST_F(CalendarEditor, MovingAnAutoScheduledScheduleOntoItsOwnDayChangesNothing) {
  // C is on day 1 only through the auto-schedule set covering 28 September. Dropping it back on
  // day 1 leaves the calendar set as A alone and the saved line unchanged.
  Lists lists;
  lists.calendar = {"9/27/2001", "1=A"};
  lists.sets = {"C=9/28/2001,9/28/2001,1,1"};
  Run(lists, [&](TCalendarEditor& e) {
    e.DropFromGrid(kDay1);
    ASSERT_EQ(e.DayList(), (QStringList{"A", "C"}));
    e.SelectDayListLine(1);
    EXPECT_TRUE(e.DragOver(kDay1, TSource::DayList));
    e.DropFromDayList(kDay1);
    EXPECT_EQ(e.CalendarSet(1), TIndexSet{0});
    EXPECT_EQ(e.ShownSet(1), (TIndexSet{0, 2}));
    EXPECT_EQ(e.DayList(), (QStringList{"A", "C"}));
    EXPECT_EQ(e.SelectedCell(), kDay1);
    EXPECT_EQ(e.CalendarLines(), (QStringList{"9/27/2001", "1=A"}));
  });
  EXPECT_EQ(lists.calendar, (QStringList{"9/27/2001", "1=A"}));
}

// After the move, day 0 has nothing and shows the empty-day colour. Day 1, once unselected, shows
// A's colour.
TEST_F(CalendarEditor, MovingTheLastScheduleOfADayLeavesItWhite) {
  Lists lists;
  lists.calendar = {"9/27/2001", "0=A"};
  Run(lists, [&](TCalendarEditor& e) {
    e.DropFromGrid(kDay0);
    e.SelectDayListLine(0);
    e.DropFromDayList(kDay1);
    EXPECT_EQ(e.CellColor(kDay0), TCalendarEditor::kWhite);
    EXPECT_EQ(e.CellColor(kDay1), TCalendarEditor::kSelectedDay);
    e.PressBackground();
    EXPECT_EQ(e.CellColor(kDay1), 8421631) << "the colour of A";
  });
}

// The day list's "Delete" takes out the schedule whose id is exactly the line, also when
// another id differs only in case (the files name such a pair's first id only).
TEST_F(CalendarEditor, DeletingFromADayTakesTheExactId) {
  Lists lists;
  lists.ids = {"A", "B", "a", "C"};
  lists.calendar = {"9/27/2001", "1=A\tB"};
  lists.sets = {"C=9/28/2001,9/28/2001,1,1"};
  Run(lists, [&](TCalendarEditor& e) {
    e.DropSchedule(kDay1, 2);
    ASSERT_EQ(e.DayList(), (QStringList{"A", "B", "a", "C"}));
    e.DayDelete();
    EXPECT_EQ(prompter.Texts(), QStringList{"No item selected!"});
    EXPECT_EQ(prompter.shown[0].kind, Prompter::Kind::Information);
    e.SelectDayListLine(2);
    e.DayDelete();
    EXPECT_EQ(e.DayList(), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(e.ShownSet(1), (TIndexSet{0, 1, 3}));
    EXPECT_EQ(e.CalendarLines(), (QStringList{"9/27/2001", "1=A\tB"}));
    e.SelectDayListLine(2);
    e.DayDelete();
    EXPECT_EQ(e.ShownSet(1), (TIndexSet{0, 1})) << "the auto-scheduled one is gone from the display";
    EXPECT_EQ(e.CellColor(kDay1), TCalendarEditor::kSelectedDay) << "the day stays selected";
    e.SelectDayListLine(0);
    e.DayDelete();
    EXPECT_EQ(e.CalendarLines(), (QStringList{"9/27/2001", "1=B"}));
    e.Next();
    e.Prev();
    EXPECT_EQ(e.ShownSet(1), (TIndexSet{1, 3})) << "and back once the window is loaded again";
  });
  EXPECT_EQ(lists.sets, QStringList{"C=9/28/2001,9/28/2001,1,1"});
}

// The file is dated a day before today, so 1=A and 62=B become days 0 and 61. Next moves the
// window to 27 November, 61 days on, clears the selection and saves the days it left. B then shows
// on day 0 of the new window, and A dropped on that window's day 1 is day 62.
TEST_F(CalendarEditor, TheWindowMovesBySixtyOneDaysAndNeverBeforeToday) {
  Lists lists;
  lists.calendar = {"9/26/2001", "1=A", "62=B"};
  Run(lists, [&](TCalendarEditor& e) {
    EXPECT_FALSE(e.PrevEnabled());
    e.Prev();
    EXPECT_EQ(e.WindowStart(), Today());
    e.DropSchedule(kDay1, 2);
    e.Next();
    EXPECT_EQ(e.WindowStart(), D(2001, 11, 27));
    EXPECT_TRUE(e.PrevEnabled());
    EXPECT_EQ(e.SelectedCell(), TCell{});
    EXPECT_FALSE(e.DayListVisible());
    EXPECT_EQ(e.Grid().panels[0].caption, QStringLiteral("November 2001"));
    EXPECT_EQ(e.ShownSet(0), TIndexSet{1}) << "27 November";
    // Leaving the window saves it, and its days are written after the line of B beyond it.
    EXPECT_EQ(e.CalendarLines(), (QStringList{"9/27/2001", "61=B", "0=A", "1=C"}));
    e.DropSchedule(Cell(e, 1), 0);
    EXPECT_EQ(e.CalendarLines(), (QStringList{"9/27/2001", "0=A", "1=C", "61=B", "62=A"}));
    e.Prev();
    EXPECT_EQ(e.WindowStart(), Today());
    EXPECT_FALSE(e.PrevEnabled());
    EXPECT_EQ(e.ShownSet(0), TIndexSet{0});
    EXPECT_EQ(e.ShownSet(1), TIndexSet{2});
  });
  EXPECT_EQ(lists.calendar, (QStringList{"9/27/2001", "61=B", "62=A", "0=A", "1=C"}));
}

// The first Clear is cancelled. The second, confirmed, leaves only the date line and hides the day
// list, while C from the auto-schedule set still shows on day 0. On closing, a calendar with only
// its date comes back empty.
TEST_F(CalendarEditor, ClearEmptiesTheCalendarOnceConfirmedAndKeepsTheAutoSets) {
  Lists lists;
  lists.calendar = {"9/27/2001", "0=A", "100=B"};
  lists.sets = {"C=9/27/2001,9/27/2001,1,1"};
  lists.colors = {"A=255"};
  prompter.answers = {Prompter::Cancel, Prompter::Ok};
  Run(lists, [&](TCalendarEditor& e) {
    e.Clear();
    EXPECT_EQ(e.CalendarLines(), (QStringList{"9/27/2001", "0=A", "100=B"})) << "cancelled";
    e.DropFromGrid(kDay0);
    e.Clear();
    EXPECT_FALSE(e.DayListVisible());
    EXPECT_EQ(e.CalendarLines(), QStringList{"9/27/2001"});
    EXPECT_TRUE(e.CalendarSet(0).empty());
    EXPECT_EQ(e.ShownSet(0), TIndexSet{2});
  });
  ASSERT_EQ(prompter.shown.size(), 2);
  EXPECT_EQ(prompter.shown[0].text, QStringLiteral("Are you sure you want To clear the contents of the calendar?"));
  EXPECT_EQ(prompter.shown[0].kind, Prompter::Kind::Confirmation);
  EXPECT_EQ(prompter.shown[0].buttons, Prompter::Ok | Prompter::Cancel);
  EXPECT_TRUE(lists.calendar.isEmpty());
  EXPECT_EQ(lists.sets, QStringList{"C=9/27/2001,9/27/2001,1,1"});
  // A alone matched nothing from the start, A and C (day 0) took the first preset colour
  // and C alone, after "Clear", the second.
  EXPECT_EQ(lists.colors, QStringList{"C=8454143"});
}

// Only cells of window days accept a drag, for the schedule list and the grid alike. {0,2} has no
// day and {4,1} is the first month's panel row, as the drop test treats them.
TEST_F(CalendarEditor, ADragIsAcceptedOverDaysOnly) {
  Lists lists;
  Run(lists, [&](TCalendarEditor& e) {
    const struct {
      TCell cell;
      bool accepted;
    } cases[] = {{{4, 0}, false}, {{4, 1}, false}, {{0, 2}, false}, {kDay0, true},  {{6, 2}, true},
                 {{0, 4}, false}, {{1, 5}, true},  {{1, 15}, true}, {{2, 15}, false}, {{7, 2}, false}};
    for (const auto& c : cases)
      for (const TSource source : {TSource::ScheduleList, TSource::Grid})
        EXPECT_EQ(e.DragOver(c.cell, source), c.accepted) << c.cell.col << "," << c.cell.row;
  });
}

// A right press on a cell without a day returns false, hides the day list and clears the menu
// cell. A day with schedules offers every grid item, an empty day only Paste. In the day list,
// only Paste stays on after a press with false, and Delete is off for an empty list.
TEST_F(CalendarEditor, TheMenusOfferWhatTheDayHas) {
  Lists lists;
  lists.calendar = {"9/27/2001", "0=A"};
  Run(lists, [&](TCalendarEditor& e) {
    e.DropFromGrid(kDay0);
    EXPECT_FALSE(e.GridRightPress({0, 2}));
    EXPECT_FALSE(e.DayListVisible()) << "a right press on the grid closes the day list";
    EXPECT_EQ(e.MenuCell(), TCell{});
    ASSERT_TRUE(e.GridRightPress(kDay0));
    EXPECT_EQ(e.MenuCell(), kDay0);
    TCalendarEditor::TMenu menu = e.GridMenu();
    EXPECT_TRUE(menu.cut && menu.copy && menu.paste && menu.setColor);
    ASSERT_TRUE(e.GridRightPress(kDay1));
    menu = e.GridMenu();
    EXPECT_FALSE(menu.cut || menu.copy || menu.setColor);
    EXPECT_TRUE(menu.paste);

    e.DropFromGrid(kDay0);
    e.DayListPress(true);
    menu = e.DayMenu();
    EXPECT_TRUE(menu.cut && menu.copy && menu.del && menu.autoSchedule && menu.paste);
    e.DayListPress(false);
    menu = e.DayMenu();
    EXPECT_FALSE(menu.cut || menu.copy || menu.del || menu.autoSchedule);
    EXPECT_TRUE(menu.paste);
    e.DropFromGrid(kDay1);
    e.DayListPress(true);
    EXPECT_FALSE(e.DayMenu().del) << "an empty day list";
  });
}

TEST_F(CalendarEditor, TheLoadTimeComesFromTheSettingsAndGoesBackOnClosing) {
  Lists lists;
  Run(lists, [&](TCalendarEditor& e) { EXPECT_EQ(e.LoadTime(), 0.0) << "midnight when none is set"; });
  OpenSettingsFile(QStringLiteral("CalendarFiles"))->WriteFloat(QStringLiteral("Start Time"), 37000.25);
  Run(lists, [&](TCalendarEditor& e) {
    EXPECT_EQ(e.LoadTime(), 0.25) << "its time of day";
    e.SetLoadTime(3.5);
  });
  EXPECT_EQ(OpenSettingsFile(QStringLiteral("CalendarFiles"))->ReadString(QStringLiteral("Start Time"), QString()),
            QStringLiteral("5.00000000000000E-0001"));
}

// Under a locale whose decimal separator is a comma, 0.75 is still written with a point and reads
// back as 0.75.
TEST_F(CalendarEditor, TheLoadTimeIsWrittenWithAPointUnderADecimalCommaLocale) {
  DecimalCommaLocale comma;
  ASSERT_TRUE(comma.Active()) << "localedef could not make the test's locale";
  Lists lists;
  Run(lists, [&](TCalendarEditor& e) { e.SetLoadTime(0.75); });
  EXPECT_EQ(OpenSettingsFile(QStringLiteral("CalendarFiles"))->ReadString(QStringLiteral("Start Time"), QString()),
            QStringLiteral("7.50000000000000E-0001"));
  Run(lists, [&](TCalendarEditor& e) { EXPECT_EQ(e.LoadTime(), 0.75) << "and read back"; });
}

// The callback plays the auto-schedule dialog. It is offered the day's schedules as A, B, though
// the line lists B first, sets the end to 29 September and presses OK. The new set covers 27 to 29
// September, so day 2 shows A and B with no calendar entries.
TEST_F(CalendarEditor, AutoScheduleThisSetPutsTheDaysSchedulesInANewSet) {
  Lists lists;
  lists.calendar = {"9/27/2001", "0=B\tA"};
  QStringList offered;
  ScopedForm<AutoScheduleRequest> window([&](AutoScheduleRequest& r) {
    offered = r.editor.SetList();
    EXPECT_EQ(r.editor.AvailableSchedules(), (QStringList{"A", "B", "C"}));
    r.editor.SetEndDate(QDate(2001, 9, 29));
    return r.editor.Ok() ? 1 : 0;
  });
  Run(lists, [&](TCalendarEditor& e) {
    e.DropFromGrid(kDay0);
    e.DayAutoSchedule();
    EXPECT_EQ(e.AutoSets(), QStringList{"A\tB=9/27/2001,9/29/2001,1,1"});
    EXPECT_EQ(e.ShownSet(2), (TIndexSet{0, 1})) << "the days are loaded again";
    EXPECT_TRUE(e.CalendarSet(2).empty());
  });
  EXPECT_EQ(offered, (QStringList{"A", "B"}));
  EXPECT_EQ(lists.sets, QStringList{"A\tB=9/27/2001,9/29/2001,1,1"});
}

// Day 3, 30 September, shows B and C from the two sets. The browser callback activates the form
// and deletes the set of C, confirmed by the Yes answer. Afterwards day 3 shows B alone, and only
// the set of B is saved.
TEST_F(CalendarEditor, TheSetBrowserWorksOnTheEditorsSetsAndTheDaysFollow) {
  Lists lists;
  lists.sets = {"C=9/27/2001,9/30/2001,1,1", "B=9/27/2001,9/30/2001,1,1"};
  prompter.answers = {Prompter::Yes};
  ScopedForm<AutoSetBrowserRequest> window([&](AutoSetBrowserRequest& r) {
    EXPECT_EQ(r.browser.AllSchedules(), (QStringList{"A", "B", "C"}));
    r.browser.FormActivate();
    r.browser.Delete();
    return 1;
  });
  Run(lists, [&](TCalendarEditor& e) {
    EXPECT_EQ(e.ShownSet(3), (TIndexSet{1, 2}));
    e.ShowAutoSets();
    EXPECT_EQ(e.ShownSet(3), TIndexSet{1});
  });
  EXPECT_EQ(lists.sets, QStringList{"B=9/27/2001,9/30/2001,1,1"});
}

// x=A has no day number and 31 September is not a date, so each file gets one warning. The
// window's moves and the drop do not repeat it, and both unreadable lines are saved as they were.
TEST_F(CalendarEditor, LinesThatCannotBeReadAreToldOnceAndKept) {
  Lists lists;
  lists.calendar = {"9/27/2001", "x=A", "1=B"};
  lists.sets = {"C=9/31/2001,10/1/2001,1,1"};
  Run(lists, [&](TCalendarEditor& e) {
    EXPECT_EQ(e.ShownSet(1), TIndexSet{1});
    e.Next();
    e.Prev();
    e.DropSchedule(kDay0, 0);
  });
  const QStringList told = prompter.Texts();
  ASSERT_EQ(told.size(), 2) << told.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(told[0], QStringLiteral("These lines of calendar.txt could not be read and were passed over:\n"
                                    "x=A ('x' is not a valid integer value)"));
  EXPECT_EQ(told[1], QStringLiteral("These lines of autosets.txt could not be read and were passed over:\n"
                                    "C=9/31/2001,10/1/2001,1,1 ('9/31/2001' is not a valid date)"));
  EXPECT_EQ(lists.calendar, (QStringList{"9/27/2001", "x=A", "0=A", "1=B"}));
  EXPECT_EQ(lists.sets, QStringList{"C=9/31/2001,10/1/2001,1,1"});
}

// A damaged calendar.txt: every line that cannot be read is named, each once, in one box,
// a line without "=" too (but not an empty one); closing the editor keeps every such line,
// in its order among the lines kept, and writes the window's days after them.
TEST_F(CalendarEditor, EveryUnreadableLineIsNamedOnceAndKept) {
  // The input has two garbage lines, but only one is named, and the empty line is not named. All
  // of them are kept, with 70=C, before the window's days. The second run again shows one box and
  // adds C to day 1.
  Lists lists;
  lists.calendar = {"9/27/2001", "0=A", "x=B", "garbage", "1=B", "y=C", "garbage", "7", "", "70=C"};
  Run(lists);
  ASSERT_EQ(prompter.Texts(),
            QStringList{"These lines of calendar.txt could not be read and were passed over:\n"
                        "x=B ('x' is not a valid integer value)\n"
                        "garbage (it has no \"=\" between a day number and schedule ids)\n"
                        "y=C ('y' is not a valid integer value)\n"
                        "7 (it has no \"=\" between a day number and schedule ids)"})
      << prompter.Texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(lists.calendar, (QStringList{"9/27/2001", "x=B", "garbage", "y=C", "garbage", "7", "", "70=C", "0=A", "1=B"}));

  prompter.shown.clear();
  Run(lists, [&](TCalendarEditor& e) { e.DropSchedule(kDay1, 2); });
  EXPECT_EQ(prompter.shown.size(), 1);
  EXPECT_EQ(lists.calendar,
            (QStringList{"9/27/2001", "x=B", "garbage", "y=C", "garbage", "7", "", "70=C", "0=A", "1=B\tC"}));
}
} // namespace
