/*
 * Checks how a cursor moves through the scrollable cells of the grid. NextCell moves it one cell
 * in one of eight directions and applies one of three rules at the last cell, and Reversed pairs
 * each direction with its Shift partner. WalkUntil repeats the step until a callback accepts a
 * cell. The kCases table drives NextCell over a fresh grid each time. Each case checks where the
 * cursor ends, how large the grid is, and where the old text of cell (1, 1) went, which shows
 * where any new column or row was placed.
 */
#include "widgets/lists/core/AlignGridWalk.h"

#include "widgets/lists/core/TAlignGridModel.h"

#include <QPoint>
#include <gtest/gtest.h>

namespace {
using N = T_nextcell;
using L = t_lastcell;

// Four columns and four rows, one of each fixed: the walk runs over columns 1..3, rows 1..3.
// Every cell's text names it, so an insertion shows where the old cells went.
struct Grid : TAlignGridModel {
  // Only the counts are set, so the fixed column and row come from the model's defaults. The walk
  // range of 1..3 depends on them.
  Grid() {
    SetColCount(4);
    SetRowCount(4);
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) SetCell(c, r, QStringLiteral("%1,%2").arg(c).arg(r));
  }
};

// When a rule ends the walk, to is (-1, -1).
struct WalkCase {
  N direction;
  L rule;
  QPoint from, to;
  QSize grown;          // the grid's size afterwards
  QPoint oldFirstCell;  // where the text of cell (1, 1) is afterwards
};

// k5x4 means one column was added and k4x5 one row; k4x4 means nothing was inserted.
const QSize k4x4(4, 4), k5x4(5, 4), k4x5(4, 5);
// Where an insertion lands before (1, 1), the old first cell moves. For example, downleft from (1,
// 3) under lc_newcolrow grows the grid to 5 x 4, lands on (1, 1) and leaves "1,1" at (2, 1), so
// the new column went in at 1. Leftup from (1, 1) adds a row at 1 instead, lands on (3, 1) and
// moves "1,1" to (1, 2).
const QPoint kStays(1, 1);

// Every direction: a step, a wrap, and its end under each of the three rules.
const WalkCase kCases[] = {
    {N::nc_rightdown, L::lc_stop, {1, 1}, {2, 1}, k4x4, kStays},
    {N::nc_rightdown, L::lc_stop, {3, 1}, {1, 2}, k4x4, kStays},
    {N::nc_rightdown, L::lc_stop, {3, 3}, {-1, -1}, k4x4, kStays},
    {N::nc_rightdown, L::lc_first, {3, 3}, {1, 1}, k4x4, kStays},
    {N::nc_rightdown, L::lc_newcolrow, {3, 3}, {1, 4}, k4x5, kStays},

    {N::nc_downright, L::lc_stop, {1, 1}, {1, 2}, k4x4, kStays},
    {N::nc_downright, L::lc_stop, {1, 3}, {2, 1}, k4x4, kStays},
    {N::nc_downright, L::lc_stop, {3, 3}, {-1, -1}, k4x4, kStays},
    {N::nc_downright, L::lc_first, {3, 3}, {1, 1}, k4x4, kStays},
    {N::nc_downright, L::lc_newcolrow, {3, 3}, {4, 1}, k5x4, kStays},

    {N::nc_leftdown, L::lc_stop, {3, 1}, {2, 1}, k4x4, kStays},
    {N::nc_leftdown, L::lc_stop, {1, 1}, {3, 2}, k4x4, kStays},
    {N::nc_leftdown, L::lc_stop, {1, 3}, {-1, -1}, k4x4, kStays},
    {N::nc_leftdown, L::lc_first, {1, 3}, {3, 1}, k4x4, kStays},
    {N::nc_leftdown, L::lc_newcolrow, {1, 3}, {3, 4}, k4x5, kStays},

    {N::nc_downleft, L::lc_stop, {3, 1}, {3, 2}, k4x4, kStays},
    {N::nc_downleft, L::lc_stop, {3, 3}, {2, 1}, k4x4, kStays},
    {N::nc_downleft, L::lc_stop, {1, 3}, {-1, -1}, k4x4, kStays},
    {N::nc_downleft, L::lc_first, {1, 3}, {3, 1}, k4x4, kStays},
    {N::nc_downleft, L::lc_newcolrow, {1, 3}, {1, 1}, k5x4, {2, 1}},

    {N::nc_leftup, L::lc_stop, {3, 3}, {2, 3}, k4x4, kStays},
    {N::nc_leftup, L::lc_stop, {1, 3}, {3, 2}, k4x4, kStays},
    {N::nc_leftup, L::lc_stop, {1, 1}, {-1, -1}, k4x4, kStays},
    {N::nc_leftup, L::lc_first, {1, 1}, {3, 3}, k4x4, kStays},
    {N::nc_leftup, L::lc_newcolrow, {1, 1}, {3, 1}, k4x5, {1, 2}},

    {N::nc_upleft, L::lc_stop, {3, 3}, {3, 2}, k4x4, kStays},
    {N::nc_upleft, L::lc_stop, {3, 1}, {2, 3}, k4x4, kStays},
    {N::nc_upleft, L::lc_stop, {1, 1}, {-1, -1}, k4x4, kStays},
    {N::nc_upleft, L::lc_first, {1, 1}, {3, 3}, k4x4, kStays},
    {N::nc_upleft, L::lc_newcolrow, {1, 1}, {1, 3}, k5x4, {2, 1}},

    {N::nc_rightup, L::lc_stop, {1, 3}, {2, 3}, k4x4, kStays},
    {N::nc_rightup, L::lc_stop, {3, 3}, {1, 2}, k4x4, kStays},
    {N::nc_rightup, L::lc_stop, {3, 1}, {-1, -1}, k4x4, kStays},
    {N::nc_rightup, L::lc_first, {3, 1}, {1, 3}, k4x4, kStays},
    {N::nc_rightup, L::lc_newcolrow, {3, 1}, {1, 1}, k4x5, {1, 2}},

    {N::nc_upright, L::lc_stop, {1, 3}, {1, 2}, k4x4, kStays},
    {N::nc_upright, L::lc_stop, {1, 1}, {2, 3}, k4x4, kStays},
    {N::nc_upright, L::lc_stop, {3, 1}, {-1, -1}, k4x4, kStays},
    {N::nc_upright, L::lc_first, {3, 1}, {1, 3}, k4x4, kStays},
    {N::nc_upright, L::lc_newcolrow, {3, 1}, {4, 3}, k5x4, kStays},
};

TEST(AlignGridWalk, NextCellForEveryDirectionAndEveryRuleAfterTheLastCell) {
  // Each case gets a fresh grid because the lc_newcolrow cases change its size.
  for (const auto& c : kCases) {
    Grid grid;
    int col = c.from.x(), row = c.from.y();
    // NextCell writes the new position back through col and row.
    AlignGridWalk::NextCell(grid, c.direction, c.rule, col, row);
    const auto what = testing::Message() << "direction " << int(c.direction) << " rule " << int(c.rule) << " from ("
                                         << c.from.x() << ", " << c.from.y() << ")";
    EXPECT_EQ(QPoint(col, row), c.to) << what;
    EXPECT_EQ(QSize(grid.ColCount(), grid.RowCount()), c.grown) << what;
    EXPECT_EQ(grid.Cell(c.oldFirstCell.x(), c.oldFirstCell.y()), QStringLiteral("1,1")) << what;
    // A grown grid must put the cursor into the inserted cells, which are still empty.
    if (c.grown != k4x4) {
      EXPECT_EQ(grid.Cell(col, row), QString()) << what << ": the walk goes into the new cells";
    }
  }
}

TEST(AlignGridWalk, ShiftReversesEachDirectionIntoItsPartner) {
  // Each pair is checked in both directions, so Reversed must be its own inverse.
  const std::pair<N, N> pairs[] = {{N::nc_rightdown, N::nc_leftup},
                                   {N::nc_downright, N::nc_upleft},
                                   {N::nc_leftdown, N::nc_rightup},
                                   {N::nc_downleft, N::nc_upright}};
  for (const auto& [a, b] : pairs) {
    EXPECT_EQ(AlignGridWalk::Reversed(a), b);
    EXPECT_EQ(AlignGridWalk::Reversed(b), a);
  }
}

TEST(AlignGridWalk, AWalkThatNoInsertedCellSatisfiesInsertsOnceAndEnds) {
  Grid grid;
  int col = 1, row = 1;
  int asked = 0;
  // The callback never accepts, so asked counts every cell the walk offers.
  AlignGridWalk::WalkUntil(grid, N::nc_rightdown, L::lc_newcolrow, col, row, [&](int, int) {
    ++asked;
    return false;
  });
  EXPECT_EQ(QPoint(col, row), QPoint(-1, -1));
  // After the rest of the grid fails, one row is added. When that row fails too, the walk ends at
  // (-1, -1) rather than inserting again.
  EXPECT_EQ(grid.RowCount(), 5) << "one row added, not one per pass";
  // From (1, 1), the other 8 of the 9 scrollable cells are asked, then the 3 columns of the new
  // row; the start cell itself is not asked.
  EXPECT_EQ(asked, 8 + 3) << "the rest of the grid, then the new row";
}

TEST(AlignGridWalk, AWalkFindsACellInTheInsertedRow) {
  Grid grid;
  int col = 2, row = 3;
  // From (2, 3), only (3, 3) is left and it is refused. Row 4 is then inserted, and its first
  // column, 1, is accepted.
  AlignGridWalk::WalkUntil(grid, N::nc_rightdown, L::lc_newcolrow, col, row, [](int c, int) { return c == 1; });
  EXPECT_EQ(QPoint(col, row), QPoint(1, 4));
  EXPECT_EQ(grid.RowCount(), 5);
}

TEST(AlignGridWalk, AWalkThatStartsAgainEndsBackAtItsStart) {
  Grid grid;
  int col = 2, row = 2;
  // Under lc_first the walk wraps around. Once every cell is refused it stops on its start cell,
  // and the grid does not grow.
  AlignGridWalk::WalkUntil(grid, N::nc_downleft, L::lc_first, col, row, [](int, int) { return false; });
  EXPECT_EQ(QPoint(col, row), QPoint(2, 2));
  EXPECT_EQ(grid.ColCount(), 4);

  // The same grid is reused; the first walk left it unchanged at 4 x 4.
  col = 2, row = 2;
  AlignGridWalk::WalkUntil(grid, N::nc_rightdown, L::lc_stop, col, row, [](int, int) { return false; });
  EXPECT_EQ(QPoint(col, row), QPoint(-1, -1));
}

TEST(AlignGridWalk, AWalkSkipsCellsItDoesNotAccept) {
  Grid grid;
  int col = 1, row = 1;
  // Column 2 is skipped, as the Tab walk skips columns without a tab stop.
  AlignGridWalk::WalkUntil(grid, N::nc_rightdown, L::lc_first, col, row, [](int c, int) { return c != 2; });
  // From (1, 1), the walk steps to (2, 1), refuses it and accepts (3, 1).
  EXPECT_EQ(QPoint(col, row), QPoint(3, 1));
  // From (3, 1) the next accepted cell wraps to (1, 2), the first column of the next row.
  AlignGridWalk::WalkUntil(grid, N::nc_rightdown, L::lc_first, col, row, [](int c, int) { return c != 2; });
  EXPECT_EQ(QPoint(col, row), QPoint(1, 2));
}
} // namespace
