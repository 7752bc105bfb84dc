/*
 * Moves a cursor over the scrollable cells of the grid in one of eight directions. NextCell reads
 * the grid's bounds, tries one Step, and applies the end rule only when that step leaves the grid.
 * The end rule gives (-1, -1), goes back to the walk's first corner through StartAgain, or calls
 * Grow, which inserts a row or column and lands in it. WalkUntil repeats NextCell and reads the
 * grid's size before each step, so it can tell that an insertion happened.
 */
#include "widgets/lists/core/AlignGridWalk.h"

#include "widgets/lists/core/TAlignGridModel.h"

namespace AlignGridWalk {
namespace {
using N = T_nextcell;

struct Bounds {
  int firstCol, lastCol, firstRow, lastRow;
};

// Moves one step; false when the walk ran off the grid.
bool Step(const Bounds& b, T_nextcell direction, int& col, int& row) {
  switch (direction) {
  case N::nc_rightdown:
    // The comma operator runs both the reset and the row step only when the column wrapped. The
    // returned check then ends the walk once the row passes the last.
    if (++col > b.lastCol) col = b.firstCol, ++row;
    return row <= b.lastRow;
  case N::nc_downright:
    if (++row > b.lastRow) row = b.firstRow, ++col;
    return col <= b.lastCol;
  case N::nc_leftdown:
    if (--col < b.firstCol) col = b.lastCol, ++row;
    return row <= b.lastRow;
  case N::nc_downleft:
    if (++row > b.lastRow) row = b.firstRow, --col;
    return col >= b.firstCol;
  case N::nc_leftup:
    if (--col < b.firstCol) col = b.lastCol, --row;
    return row >= b.firstRow;
  case N::nc_upleft:
    if (--row < b.firstRow) row = b.lastRow, --col;
    return col >= b.firstCol;
  case N::nc_rightup:
    if (++col > b.lastCol) col = b.firstCol, --row;
    return row >= b.firstRow;
  case N::nc_upright:
    if (--row < b.firstRow) row = b.lastRow, ++col;
    return col <= b.lastCol;
  }
  return false;
}

void StartAgain(const Bounds& b, T_nextcell direction, int& col, int& row) {
  const bool right = direction == N::nc_rightdown || direction == N::nc_downright || direction == N::nc_rightup ||
                     direction == N::nc_upright;
  const bool down = direction == N::nc_rightdown || direction == N::nc_downright || direction == N::nc_leftdown ||
                    direction == N::nc_downleft;
  // The walk's first cell is the corner it starts from: for nc_leftup that is the last column of
  // the last row.
  col = right ? b.firstCol : b.lastCol;
  row = down ? b.firstRow : b.lastRow;
}

// Inserts the row or column the walk goes on in, and gives its cell.
void Grow(TAlignGridModel& grid, const Bounds& b, T_nextcell direction, int& col, int& row) {
  switch (direction) {
  case N::nc_rightdown: grid.InsertRow(grid.RowCount()), col = b.firstCol, row = b.lastRow + 1; break;
  case N::nc_downright: grid.InsertColumn(grid.ColCount()), col = b.lastCol + 1, row = b.firstRow; break;
  case N::nc_leftdown: grid.InsertRow(grid.RowCount()), col = b.lastCol, row = b.lastRow + 1; break;
  // Walks that run left insert at the first scrollable column, so the new column takes index
  // firstCol and the old cells move one to the right.
  case N::nc_downleft: grid.InsertColumn(b.firstCol), col = b.firstCol, row = b.firstRow; break;
  case N::nc_leftup: grid.InsertRow(b.firstRow), col = b.lastCol, row = b.firstRow; break;
  case N::nc_upleft: grid.InsertColumn(b.firstCol), col = b.firstCol, row = b.lastRow; break;
  case N::nc_rightup: grid.InsertRow(b.firstRow), col = b.firstCol, row = b.firstRow; break;
  case N::nc_upright: grid.InsertColumn(grid.ColCount()), col = b.lastCol + 1, row = b.lastRow; break;
  }
}
} // namespace

void NextCell(TAlignGridModel& grid, T_nextcell direction, t_lastcell afterLast, int& col, int& row) {
  // The bounds are read anew on every call, so a row or column inserted by an earlier call is part
  // of the next step.
  const Bounds b{grid.FixedCols(), grid.ColCount() - 1, grid.FixedRows(), grid.RowCount() - 1};
  if (Step(b, direction, col, row)) return;
  switch (afterLast) {
  case t_lastcell::lc_stop: col = row = -1; break;
  case t_lastcell::lc_first: StartAgain(b, direction, col, row); break;
  case t_lastcell::lc_newcolrow: Grow(grid, b, direction, col, row); break;
  }
}

void WalkUntil(TAlignGridModel& grid, T_nextcell direction, t_lastcell afterLast, int& col, int& row,
               const std::function<bool(int, int)>& accept) {
  const int startCol = col, startRow = row;
  for (;;) {
    const int cols = grid.ColCount(), rows = grid.RowCount();
    NextCell(grid, direction, afterLast, col, row);
    if (col < 0 || row < 0) return;
    // A change in size means Grow ran. Switching to lc_stop makes the next fall off the grid give
    // (-1, -1) instead of inserting again.
    if (cols != grid.ColCount() || rows != grid.RowCount()) afterLast = t_lastcell::lc_stop; // inserted once
    // Coming back to the start cell ends the walk there even when accept refuses it. Without this,
    // an lc_first walk over a grid with no acceptable cell would loop forever.
    if (accept(col, row) || (col == startCol && row == startRow)) return;
  }
}

T_nextcell Reversed(T_nextcell direction) {
  switch (direction) {
  case N::nc_rightdown: return N::nc_leftup;
  case N::nc_leftup: return N::nc_rightdown;
  case N::nc_downright: return N::nc_upleft;
  case N::nc_upleft: return N::nc_downright;
  case N::nc_leftdown: return N::nc_rightup;
  case N::nc_rightup: return N::nc_leftdown;
  case N::nc_downleft: return N::nc_upright;
  case N::nc_upright: return N::nc_downleft;
  }
  return direction;
}
} // namespace AlignGridWalk
