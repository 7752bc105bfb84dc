#pragma once
// The walk from one cell of the aligned grid to the next, used by the Tab key and by the jump
// to the next editable cell after Enter. "First" and "last" column and row mean the first and
// last scrollable ones (FixedCols .. ColCount-1, FixedRows .. RowCount-1).
//
//   direction     step        on wrapping                              the walk ends when
//   nc_rightdown  column + 1  past the last column: first column, row+1  row passes the last
//   nc_downright  row + 1     past the last row: first row, column+1     column passes the last
//   nc_leftdown   column - 1  before the first column: last column, row+1  row passes the last
//   nc_downleft   row + 1     past the last row: first row, column-1     column falls before the first
//   nc_leftup     column - 1  before the first column: last column, row-1  row falls before the first
//   nc_upleft     row - 1     before the first row: last row, column-1   column falls before the first
//   nc_rightup    column + 1  past the last column: first column, row-1  row falls before the first
//   nc_upright    row - 1     before the first row: last row, column+1   column passes the last
//
// At the end lc_stop gives (-1, -1); lc_first starts again at the walk's first cell; and
// lc_newcolrow inserts a row or column (at the end, or at the first scrollable place for walks
// that run up or left) and goes into it.
#include "widgets/lists/core/AlignGridTypes.h"

#include <functional>

class TAlignGridModel;

namespace AlignGridWalk {
// One step from (col, row); may insert a row or column into the grid (lc_newcolrow).
void NextCell(TAlignGridModel& grid, T_nextcell direction, t_lastcell afterLast, int& col, int& row);

// Steps until accept(col, row) holds, the walk is back at its start (which it then gives), or
// it gives (-1, -1). A walk inserts at most once: when the inserted cells are passed without
// one being accepted, it ends with (-1, -1) rather than growing the grid without end.
void WalkUntil(TAlignGridModel& grid, T_nextcell direction, t_lastcell afterLast, int& col, int& row,
               const std::function<bool(int col, int row)>& accept);

// The direction of the walk backwards (Shift+Tab).
T_nextcell Reversed(T_nextcell direction);
} // namespace AlignGridWalk
