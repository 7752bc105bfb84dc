/*
 * Checks TGridGeometry's arithmetic on a small day grid: where each cell lies, which cell a client
 * point falls in, how scrolling moves the rows below the fixed header while the header stays, and
 * how many rows fit in the client height. Each geometry is built from the grid model, the line
 * widths, two scroll positions and the client size.
 */
#include "widgets/lists/core/TGridGeometry.h"

#include "widgets/lists/core/TAlignGridModel.h"

#include <gtest/gtest.h>

namespace {
// The calendar's day grid: 7 columns 30 wide, 18 rows 24 high, 1-pixel lines, the header
// row fixed, no fixed column: cells every 31 pixels across and 25 down.
struct DayGrid : TAlignGridModel {
  DayGrid() {
    SetColCount(7);
    SetRowCount(18);
    SetFixedCols(0);
    SetFixedRows(1);
    SetDefaultColWidth(30);
    SetDefaultRowHeight(24);
  }
};

TEST(GridGeometry, CellsFollowEachOtherEveryWidthPlusLine) {
  DayGrid grid;
  // With 1-pixel lines each cell takes 31 by 25 pixels, and with the top row at 1 nothing is
  // scrolled away.
  const TGridGeometry geometry(grid, QSize(1, 1), 0, 1, QSize(217, 450));
  EXPECT_EQ(geometry.CellRect(0, 0), QRect(0, 0, 30, 24));
  // Column 3 starts at 3 × 31 = 93 and row 2 at 2 × 25 = 50.
  EXPECT_EQ(geometry.CellRect(3, 2), QRect(93, 50, 30, 24));
  // The last cell starts at 6 × 31 = 186 and 17 × 25 = 425.
  EXPECT_EQ(geometry.CellRect(6, 17), QRect(186, 425, 30, 24));
  EXPECT_EQ(geometry.CellRect(7, 0), QRect()) << "no such column";
}

TEST(GridGeometry, MouseToCellCountsTheLineAfterACellToIt) {
  DayGrid grid;
  const TGridGeometry geometry(grid, QSize(1, 1), 0, 1, QSize(240, 460));
  // A line pixel counts to the cell before it, so (30, 24) is still cell 0. The grid ends at 7 ×
  // 31 = 217 and 18 × 25 = 450, so those coordinates and negative ones give (-1, -1).
  const std::pair<QPoint, QPoint> cases[] = {
      {{0, 0}, {0, 0}},    {{29, 23}, {0, 0}},   {{30, 24}, {0, 0}},   {{31, 25}, {1, 1}},
      {{123, 74}, {3, 2}}, {{216, 449}, {6, 17}}, {{217, 10}, {-1, -1}}, {{10, 450}, {-1, -1}},
      {{-1, 5}, {-1, -1}},
  };
  for (const auto& [point, cell] : cases)
    EXPECT_EQ(geometry.MouseToCell(point), cell) << point.x() << "," << point.y();
}

TEST(GridGeometry, ScrolledRowsLeaveTheFixedRowInPlace) {
  DayGrid grid;
  // A top row of 5 puts row 5 just below the header and its line: 24 + 1 = 25.
  const TGridGeometry geometry(grid, QSize(1, 1), 0, 5, QSize(217, 110));
  EXPECT_EQ(geometry.CellRect(2, 0), QRect(62, 0, 30, 24));
  EXPECT_EQ(geometry.CellRect(2, 5), QRect(62, 25, 30, 24));
  EXPECT_EQ(geometry.CellRect(2, 4), QRect()) << "scrolled away";
  EXPECT_EQ(geometry.MouseToCell({40, 30}), QPoint(1, 5));
  // Rows 5 to 8 start at 25, 50, 75 and 100, all below 110; row 9 would start at 125.
  EXPECT_EQ(geometry.LastVisibleRow(false), 8) << "rows 5..8 start inside 110 pixels";
  // With true a row must end inside the client height: row 7 ends at 99 and row 8 does not.
  EXPECT_EQ(geometry.LastVisibleRow(true), 7) << "row 8 ends at 125";
  // Below the header 110 − 25 = 85 pixels remain, and three rows take 75 of them; a fourth would
  // need 100.
  EXPECT_EQ(geometry.MaxTopRow(), 15) << "rows 15..17 fill the 85 pixels below the header";
}

TEST(GridGeometry, WithoutLinesCellsTouch) {
  DayGrid grid;
  const TGridGeometry geometry(grid, QSize(0, 0), 0, 1, QSize(300, 500));
  // Without lines the steps are just the sizes: 2 × 30 = 60 and 2 × 24 = 48.
  EXPECT_EQ(geometry.CellRect(2, 2), QRect(60, 48, 30, 24));
  // Seven columns of 30 and no lines give 210.
  EXPECT_EQ(geometry.UsedWidth(), 210);
  EXPECT_EQ(geometry.UsedHeight(), 18 * 24);
}
} // namespace
