// The calendar editor's day grid: where each of the 61 days goes, the month panels, the
// last row used and the grid's height, written out by hand for chosen start dates.
#include "schedule/calendar/CalendarGrid.h"

#include <gtest/gtest.h>

using namespace CalendarGrid;

namespace {
TDateTime D(int y, int m, int d) { return TDateTime::FromDate(QDate(y, m, d)); }

// The texts of rows 0..17, blank-separated, "-" for an empty cell.
QStringList Picture(const TLayout& layout) {
  // Reads the layout's text as text[col][row]. The header row's weekday names and panel rows count
  // like any other row, so the picture has kRows lines of kColumns entries.
  QStringList rows;
  for (int row = 0; row < kRows; ++row) {
    QStringList cells;
    for (int col = 0; col < kColumns; ++col) {
      const QString& text = layout.text[size_t(col)][size_t(row)];
      cells << (text.isEmpty() ? QStringLiteral("-") : text);
    }
    rows << cells.join(QLatin1Char(' '));
  }
  return rows;
}

// A panel row or an unused row: all seven cells are blank.
const char* const kEmpty = "- - - - - - -";

TEST(CalendarGrid, AThursdayStartLaysOutThreeMonthsUnderTheirPanels) {
  // 27 September 2001 is a Thursday, so day 0 lands in column 4 of the first week row. September's
  // panel sits just above it, in row 1.
  const TLayout grid = BuildGrid(D(2001, 9, 27));
  const QStringList expected{"Sun Mon Tue Wed Thu Fri Sat",
                             kEmpty, // September's panel
                             "- - - - 27 28 29",
                             "30 - - - - - -",
                             kEmpty, // October's
                             "- 1 2 3 4 5 6",
                             "7 8 9 10 11 12 13",
                             "14 15 16 17 18 19 20",
                             "21 22 23 24 25 26 27",
                             "28 29 30 31 - - -",
                             kEmpty, // November's
                             "- - - - 1 2 3",
                             "4 5 6 7 8 9 10",
                             "11 12 13 14 15 16 17",
                             "18 19 20 21 22 23 24",
                             "25 26 - - - - -",
                             kEmpty,
                             kEmpty};
  EXPECT_EQ(Picture(grid), expected);
  // Each entry is a column, a row and the expected day index. Day 34 is 31 October (column 3, row
  // 9), day 35 is 1 November (column 4, row 11) and day 60 is 26 November (column 1, row 15). The
  // kNoDay entries cover the header, the panel rows and blank cells.
  const struct {
    int col, row, day;
  } days[] = {{4, 2, 0}, {6, 2, 2}, {0, 3, 3}, {1, 5, 4}, {3, 9, 34}, {4, 11, 35}, {1, 15, 60},
              {0, 0, kNoDay}, {4, 1, kNoDay}, {0, 2, kNoDay}, {0, 4, kNoDay}, {2, 15, kNoDay}, {0, 16, kNoDay}};
  for (const auto& d : days) EXPECT_EQ(grid.Day({d.col, d.row}), d.day) << d.col << "," << d.row;
  // Cells outside the 7 by 18 grid give kNoDay rather than failing.
  EXPECT_EQ(grid.Day({7, 2}), kNoDay);
  EXPECT_EQ(grid.Day({-1, 2}), kNoDay);
  EXPECT_EQ(grid.Day({0, 18}), kNoDay);

  // This is an ASSERT, so the panel checks below only run when the first three panels are shown. A
  // window of three months leaves the fourth panel hidden.
  ASSERT_TRUE(grid.panels[0].visible && grid.panels[1].visible && grid.panels[2].visible);
  EXPECT_FALSE(grid.panels[3].visible);
  EXPECT_EQ(grid.panels[0].caption, QStringLiteral("September 2001"));
  EXPECT_EQ(grid.panels[0].row, 1);
  EXPECT_EQ(grid.panels[1].caption, QStringLiteral("October 2001"));
  EXPECT_EQ(grid.panels[1].row, 4);
  EXPECT_EQ(grid.panels[2].caption, QStringLiteral("November 2001"));
  EXPECT_EQ(grid.panels[2].row, 10);
  EXPECT_EQ(grid.lastRow, 15);
  // The height is 25 per row up to the last used row, plus 4: 25 x (15 + 1) + 4 = 404.
  EXPECT_EQ(grid.height, 404);
  EXPECT_EQ(grid.CellOf(35), (TCell{4, 11}));
  // Only days 0 to 60 exist, so 61 has no cell.
  EXPECT_EQ(grid.CellOf(61), std::nullopt);
}

TEST(CalendarGrid, ASaturdayThatEndsAMonthPutsTheNextPanelRightBelowItsWeek) {
  // 30 June 2001 is a Saturday and the last day of its month. It fills column 6 of row 2 alone,
  // and July's panel takes row 3 with no blank week between them.
  const TLayout grid = BuildGrid(D(2001, 6, 30));
  const QStringList expected{"Sun Mon Tue Wed Thu Fri Sat",
                             kEmpty,
                             "- - - - - - 30",
                             kEmpty, // July's panel, directly below the first week
                             "1 2 3 4 5 6 7",
                             "8 9 10 11 12 13 14",
                             "15 16 17 18 19 20 21",
                             "22 23 24 25 26 27 28",
                             "29 30 31 - - - -",
                             kEmpty, // August's
                             "- - - 1 2 3 4",
                             "5 6 7 8 9 10 11",
                             "12 13 14 15 16 17 18",
                             "19 20 21 22 23 24 25",
                             "26 27 28 29 - - -",
                             kEmpty,
                             kEmpty,
                             kEmpty};
  EXPECT_EQ(Picture(grid), expected);
  EXPECT_EQ(grid.panels[1].row, 3);
  EXPECT_EQ(grid.panels[1].caption, QStringLiteral("July 2001"));
  EXPECT_EQ(grid.panels[2].row, 9);
  EXPECT_EQ(grid.Day({6, 2}), 0);
  EXPECT_EQ(grid.Day({0, 4}), 1);
  EXPECT_EQ(grid.Day({3, 14}), 60);
  EXPECT_EQ(grid.lastRow, 14);
  // One row fewer than the Thursday start: 25 x (14 + 1) + 4 = 379.
  EXPECT_EQ(grid.height, 379);
}

TEST(CalendarGrid, AWindowOverFourMonthsShowsAllFourPanels) {
  // 31 January 2001 (a Wednesday) to 1 April 2001.
  const TLayout grid = BuildGrid(D(2001, 1, 31));
  QStringList captions;
  for (const TPanel& panel : grid.panels)
    if (panel.visible) captions << panel.caption;
  EXPECT_EQ(captions, (QStringList{"January 2001", "February 2001", "March 2001", "April 2001"}));
  EXPECT_EQ(grid.Day({3, 2}), 0);
  // April's first week sits in the row just below April's panel, so day 60 is in column 0 of that
  // row.
  EXPECT_EQ(grid.Day({0, grid.panels[3].row + 1}), 60) << "1 April 2001 is a Sunday";
}

// Over every start date the rows used end between 12 and 17, so the grid (height
// 25 x (last row + 1) + 4) always fits its 18 rows; each day is in its weekday's column
// and shows its day of the month.
TEST(CalendarGrid, EveryStartDateEndsBetweenRowTwelveAndSeventeen) {
  int lowest = kRows, highest = 0;
  // Covers every start date from 2000 through 2030, so each weekday meets each month length and
  // leap years.
  for (QDate start(2000, 1, 1); start <= QDate(2030, 12, 31); start = start.addDays(1)) {
    const TLayout grid = BuildGrid(TDateTime::FromDate(start));
    ASSERT_GE(grid.lastRow, 12) << start.toString().toStdString();
    ASSERT_LE(grid.lastRow, 17) << start.toString().toStdString();
    ASSERT_EQ(grid.height, 25 * (grid.lastRow + 1) + 4);
    lowest = std::min(lowest, grid.lastRow);
    highest = std::max(highest, grid.lastRow);
    for (int day = 0; day < 61; ++day) {
      const std::optional<TCell> cell = grid.CellOf(day);
      ASSERT_TRUE(cell) << start.toString().toStdString() << " day " << day;
      const QDate date = start.addDays(day);
      // QDate numbers the days Monday 1 to Sunday 7, so taking them modulo 7 puts Sunday in column
      // 0 and Saturday in column 6.
      ASSERT_EQ(cell->col, date.dayOfWeek() % 7);
      ASSERT_EQ(grid.text[size_t(cell->col)][size_t(cell->row)], QString::number(date.day()));
      ASSERT_LE(cell->row, grid.lastRow);
    }
  }
  // Both ends of the range are actually reached, so the bounds above are tight and not merely
  // loose limits.
  EXPECT_EQ(lowest, 12);
  EXPECT_EQ(highest, 17);
}

TEST(CalendarGrid, MonthsHaveTheirEnglishNames) {
  EXPECT_EQ(MonthName(1), QStringLiteral("January"));
  EXPECT_EQ(MonthName(5), QStringLiteral("May"));
  EXPECT_EQ(MonthName(12), QStringLiteral("December"));
  // A month number outside 1 to 12 gives an empty name.
  EXPECT_EQ(MonthName(0), QString());
}

TEST(CalendarGrid, TheDayListOpensBelowADayAndAboveOneInTheLastRows) {
  const QPoint grid(10, 50);
  // The horizontal place is the grid left plus 31 per column plus 2. In row 2 the list opens one
  // row below the day: 50 + 25 x 3 + 2.
  EXPECT_EQ(DayListPlace(grid, {3, 2}), QPoint(10 + 93 + 2, 50 + 75 + 2));
  // Row 13 still opens below, at 50 + 25 x 14 + 2.
  EXPECT_EQ(DayListPlace(grid, {0, 13}), QPoint(12, 50 + 350 + 2));
  // From row 14 on, the list opens above the day, at 50 + 25 x (row - 4) + 5. For row 14 that is
  // 50 + 250 + 5.
  EXPECT_EQ(DayListPlace(grid, {6, 14}), QPoint(10 + 186 + 2, 50 + 250 + 5));
  EXPECT_EQ(DayListPlace(grid, {1, 17}), QPoint(10 + 31 + 2, 50 + 325 + 5));
  // The panel top is the grid top plus 25 per row plus 2: 50 + 25 + 2 = 77, and 50 + 100 + 2 =
  // 152.
  EXPECT_EQ(PanelTop(50, 1), 77);
  EXPECT_EQ(PanelTop(50, 4), 152);
  // The schedule list is 16 less than the grid height: 404 - 16 = 388.
  EXPECT_EQ(ScheduleListHeight(404), 388);
}
} // namespace
