// Inserting and moving columns and rows carries texts, sizes and every kind of attribute.
#include "widgets/lists/core/TAlignGridModel.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {
using A = TMyAlign;
// Three distinct colours, so each moved entry can be told apart from its neighbours.
const QColor kRed(255, 0, 0), kBlue(0, 0, 255), kGreen(0, 255, 0);

// Five columns, four rows, one fixed column and row. Column 2 carries one entry of every
// kind, and the text "c2" in each row; column 4 a cell font and a text.
struct Marked : TAlignGridModel {
  // The constructor leaves the fixed counts at their defaults, so row 0 stays fixed and reads
  // FixedAlignCol. Column 2 gets both column-wide entries and cell entries in rows 1 to 3, so a
  // move must carry both kinds.
  Marked() {
    SetColCount(5);
    SetRowCount(4);
    for (int c = 0; c < 5; ++c)
      for (int r = 0; r < 4; ++r) SetCell(c, r, QStringLiteral("c%1r%2").arg(c).arg(r));
    SetColWidth(2, 40);
    SetTabStop(2, false);
    SetAlignCol(2, A::alRight);
    SetFixedAlignCol(2, A::alCenter);
    SetEditCol(2, false);
    GetFontCol(2).SetColor(kRed);
    GetBrushCol(2).SetColor(kBlue);
    SetSelectedColorCol(2, kGreen);
    SetAlignCell(2, 1, A::alCenter);
    SetHintCell(2, 1, QStringLiteral("hint"));
    GetFontCell(2, 1).SetColor(kBlue);
    SetColorCell(2, 3, kRed);
    // This cell entry overrides the column's false, so rows 1 and 2 of column 2 must differ in
    // edit permission.
    SetEditCell(2, 2, true);
    SetSelectedColorCell(2, 1, kRed);
    GetFontCell(4, 2).SetColor(kGreen);
  }
  // Everything column 2 carried, checked at column col.
  void ExpectColumnTwoAt(int col) const {
    // Row 2 has no cell entries and shows the column-wide ones; rows 1 and 3 show the cell entries
    // over them; row 0 shows the fixed alignment.
    EXPECT_EQ(Cell(col, 1), QStringLiteral("c2r1"));
    EXPECT_EQ(ColWidth(col), 40);
    EXPECT_FALSE(TabStop(col));
    EXPECT_EQ(CellAlignment(col, 2), A::alRight);
    EXPECT_EQ(CellAlignment(col, 0), A::alCenter);
    EXPECT_FALSE(CellEditable(col, 1));
    EXPECT_TRUE(CellEditable(col, 2));
    EXPECT_EQ(CellFont(col, 2).Color(), kRed);
    EXPECT_EQ(CellBrush(col, 2).Color(), kBlue);
    EXPECT_EQ(CellSelectedColor(col, 2), kGreen);
    EXPECT_EQ(CellAlignment(col, 1), A::alCenter);
    EXPECT_EQ(CellHint(col, 1), QStringLiteral("hint"));
    EXPECT_EQ(CellFont(col, 1).Color(), kBlue);
    EXPECT_EQ(CellBrush(col, 3).Color(), kRed);
    EXPECT_EQ(CellSelectedColor(col, 1), kRed);
  }
  // textCol names the column whose texts should now be here. A plain column has the default width
  // of 64 and tab stop, alLeft, is editable, and has no hint.
  void ExpectPlainAt(int col, int textCol) const {
    EXPECT_EQ(Cell(col, 1), QStringLiteral("c%1r1").arg(textCol));
    EXPECT_EQ(ColWidth(col), 64);
    EXPECT_TRUE(TabStop(col));
    EXPECT_EQ(CellAlignment(col, 2), A::alLeft);
    EXPECT_TRUE(CellEditable(col, 1));
    EXPECT_EQ(CellHint(col, 1), QString());
    // The addresses show that the cell has no font or brush entry and reads the grid's own
    // objects.
    EXPECT_EQ(&CellFont(col, 1), &Font());
    EXPECT_EQ(&CellBrush(col, 3), &Brush());
  }
};

TEST(AlignGridMove, MovingColumnTwoToZeroCarriesEverythingAndTheOthersCloseUp) {
  Marked grid;
  grid.SetFixedCols(0); // column 0 scrollable, so it reads the plain column lists
  std::vector<std::pair<int, int>> moved;
  // Every move reported through OnColumnMoved is recorded; a direct move reports a single pair.
  grid.OnColumnMoved = [&](int from, int to) { moved.emplace_back(from, to); };
  grid.MoveColumn(2, 0);
  grid.ExpectColumnTwoAt(0);
  // Old columns 0 and 1 shift one place right to make room at 0.
  grid.ExpectPlainAt(1, 0);
  grid.ExpectPlainAt(2, 1);
  EXPECT_EQ(grid.Cell(3, 1), QStringLiteral("c3r1"));
  // Column 4 lies past the moved span and keeps its cell font.
  EXPECT_EQ(grid.CellFont(4, 2).Color(), kGreen);
  EXPECT_EQ(moved, (std::vector<std::pair<int, int>>{{2, 0}}));
}

TEST(AlignGridMove, MovingAColumnRightAndARowCarryTheirEntries) {
  Marked grid;
  // Moving right closes up old columns 3 and 4 by one place to the left.
  grid.MoveColumn(2, 4);
  grid.ExpectColumnTwoAt(4);
  EXPECT_EQ(grid.CellFont(3, 2).Color(), kGreen) << "column 4 closed up to 3";
  EXPECT_EQ(grid.Cell(3, 2), QStringLiteral("c4r2"));

  Marked rows;
  // Row 1 also holds column 2's hint and font, so this row move must carry row entries and cell
  // entries together.
  rows.SetRowHeight(1, 30);
  rows.SetAlignRow(1, A::alRight);
  // Rows 2 and 3 close up by one: the red cell brush at (2, 3) is then at (2, 2).
  rows.MoveRow(1, 3);
  EXPECT_EQ(rows.Cell(2, 3), QStringLiteral("c2r1"));
  EXPECT_EQ(rows.CellHint(2, 3), QStringLiteral("hint"));
  EXPECT_EQ(rows.CellFont(2, 3).Color(), kBlue);
  // Column 1 has no alignment entry, so the moved row entry shows.
  EXPECT_EQ(rows.CellAlignment(1, 3), A::alRight);
  EXPECT_EQ(rows.RowHeight(3), 30);
  EXPECT_EQ(rows.CellBrush(2, 2).Color(), kRed) << "row 3 moved up to 2 with its cell brush";
  EXPECT_EQ(rows.Cell(2, 1), QStringLiteral("c2r2"));
}

TEST(AlignGridMove, MovingAColumnOntoItselfOrOutsideChangesNothing) {
  Marked grid;
  int moves = 0;
  grid.OnColumnMoved = [&](int, int) { ++moves; };
  // A move onto the same place or past the last column (9 with 5 columns) changes nothing and
  // fires no callback.
  grid.MoveColumn(2, 2);
  grid.MoveColumn(2, 9);
  grid.ExpectColumnTwoAt(2);
  EXPECT_EQ(moves, 0);
}

TEST(AlignGridInsert, InsertingAColumnShiftsTextsAndAttributesFromItsPlace) {
  Marked grid;
  std::vector<std::pair<int, int>> moved;
  grid.OnColumnMoved = [&](int from, int to) { moved.emplace_back(from, to); };
  // A new empty column goes in at 2, and old columns 2 to 4 become 3 to 5.
  grid.InsertColumn(2);
  EXPECT_EQ(grid.ColCount(), 6);
  grid.ExpectColumnTwoAt(3);
  grid.ExpectPlainAt(1, 1);
  EXPECT_EQ(grid.Cell(2, 1), QString()) << "the new column is empty";
  EXPECT_EQ(grid.ColWidth(2), 64);
  EXPECT_TRUE(grid.CellEditable(2, 1));
  EXPECT_EQ(grid.CellHint(2, 1), QString());
  // Old column 4's font and text are now at 5.
  EXPECT_EQ(grid.CellFont(5, 2).Color(), kGreen);
  EXPECT_EQ(grid.Cell(5, 2), QStringLiteral("c4r2"));
  // The new last column walks left one place at a time.
  EXPECT_EQ(moved, (std::vector<std::pair<int, int>>{{5, 4}, {4, 3}, {3, 2}}));
}

TEST(AlignGridInsert, InsertingARowAtZeroWithOneFixedRowInsertsItAtOne) {
  Marked grid;
  grid.SetAlignRow(1, A::alRight);
  // Old rows 1 to 3 become 2 to 4. The row alignment moves with row 1, while the new row reads the
  // default.
  grid.InsertRow(0);
  EXPECT_EQ(grid.RowCount(), 5);
  EXPECT_EQ(grid.Cell(2, 0), QStringLiteral("c2r0")) << "the fixed row stays";
  EXPECT_EQ(grid.Cell(2, 1), QString());
  EXPECT_EQ(grid.CellHint(2, 1), QString());
  EXPECT_EQ(grid.CellAlignment(3, 1), A::alLeft);
  EXPECT_EQ(grid.Cell(2, 2), QStringLiteral("c2r1"));
  EXPECT_EQ(grid.CellHint(2, 2), QStringLiteral("hint"));
  EXPECT_EQ(grid.CellAlignment(3, 2), A::alRight);
  // The colour cell entry at (2, 3) has moved down to (2, 4).
  EXPECT_EQ(grid.CellBrush(2, 4).Color(), kRed);
}

TEST(AlignGridInsert, InsertingPastTheEndAppends) {
  Marked grid;
  // An index past the end appends a column at 5, and column 2 keeps all its entries.
  grid.InsertColumn(99);
  EXPECT_EQ(grid.ColCount(), 6);
  EXPECT_EQ(grid.Cell(5, 1), QString());
  EXPECT_EQ(grid.Cell(4, 1), QStringLiteral("c4r1"));
  grid.ExpectColumnTwoAt(2);
}
} // namespace
