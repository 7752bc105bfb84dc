#pragma once
// The small value types of the aligned string grid.

// Horizontal alignment of a cell's text (and of the in-place editor). The ordinals are
// those the grid has always used: right 0, left 1, centre 2.
enum class TMyAlign : unsigned char { alRight, alLeft, alCenter };

// The eight directions of the walk from one cell to the next: the first word is the step,
// the second where the walk goes when a row or column is done.
enum class T_nextcell { nc_rightdown, nc_downright, nc_leftdown, nc_downleft, nc_leftup, nc_upleft, nc_rightup, nc_upright };

// What the walk does after the last cell: add a row or column and go into it, stop, or
// start again at the first cell.
enum class t_lastcell { lc_newcolrow, lc_stop, lc_first };

// The answer of a comparer: the first sorts after the second, both are equal, the first sorts
// before the second.
enum class t_relation { rel_greater = 0, rel_equal = 1, rel_less = 2 };
