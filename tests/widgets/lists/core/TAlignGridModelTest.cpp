/*
 * Checks how TAlignGridModel resolves each cell's attributes: alignment, edit permission, selected
 * colour, font, brush and hint. A cell entry wins over a column entry, which wins over a row
 * entry, which wins over the grid's own value. Fixed cells use separate fixed column and row lists
 * for alignment, fonts and brushes. The tests also cover lists that grow on demand, cell fonts
 * copied from the grid font, brushes made by SetColorCell, the preset text comparers, and clamping
 * of the fixed counts.
 */
#include "widgets/lists/core/TAlignGridModel.h"

#include <QFont>
#include <functional>
#include <gtest/gtest.h>

namespace {
using A = TMyAlign;
const QColor kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255), kGrey(128, 128, 128);

// A 4 x 4 grid with one fixed column and one fixed row: (0, x) and (x, 0) are fixed.
struct Grid : TAlignGridModel {
  // The fixed counts are set explicitly, so row 0 and column 0 are fixed.
  Grid() {
    SetColCount(4);
    SetRowCount(4);
    SetFixedCols(1);
    SetFixedRows(1);
  }
};

// give applies a case's entries to a fresh grid before the cell is read.
struct AlignCase {
  const char* name;
  std::function<void(TAlignGridModel&)> give;
  int col, row;
  A expected;
};

TEST(AlignGridAttributes, AlignmentComesFromCellThenColumnThenRowWithTheFixedListsForFixedCells) {
  const AlignCase cases[] = {
      {"default", [](auto&) {}, 2, 2, A::alLeft},
      {"grid default changed", [](auto& g) { g.SetAlignment(A::alCenter); }, 2, 2, A::alCenter},
      {"row", [](auto& g) { g.SetAlignRow(2, A::alRight); }, 2, 2, A::alRight},
      {"column before row",
       [](auto& g) {
         g.SetAlignRow(2, A::alRight);
         // Both entries cover cell (2, 2); the column entry decides.
         g.SetAlignCol(2, A::alCenter);
       },
       2, 2, A::alCenter},
      {"cell before column",
       [](auto& g) {
         g.SetAlignCol(2, A::alCenter);
         g.SetAlignCell(2, 2, A::alRight);
       },
       2, 2, A::alRight},
      {"fixed cell ignores AlignCol", [](auto& g) { g.SetAlignCol(2, A::alRight); }, 2, 0, A::alLeft},
      {"fixed cell honours FixedAlignCol", [](auto& g) { g.SetFixedAlignCol(2, A::alRight); }, 2, 0, A::alRight},
      {"scrollable cell ignores FixedAlignCol", [](auto& g) { g.SetFixedAlignCol(2, A::alRight); }, 2, 2, A::alLeft},
      {"fixed cell ignores AlignRow", [](auto& g) { g.SetAlignRow(2, A::alCenter); }, 0, 2, A::alLeft},
      {"fixed cell honours FixedAlignRow", [](auto& g) { g.SetFixedAlignRow(2, A::alCenter); }, 0, 2, A::alCenter},
      {"fixed column before fixed row",
       [](auto& g) {
         // Cell (3, 0) lies in the fixed row but not in the fixed column, yet FixedAlignCol still
         // wins over FixedAlignRow for it.
         g.SetFixedAlignRow(0, A::alCenter);
         g.SetFixedAlignCol(3, A::alRight);
       },
       3, 0, A::alRight},
      {"cell entry on a fixed cell", [](auto& g) { g.SetAlignCell(0, 0, A::alCenter); }, 0, 0, A::alCenter},
      {"entry of another row", [](auto& g) { g.SetAlignRow(3, A::alRight); }, 2, 2, A::alLeft},
  };
  for (const auto& c : cases) {
    // Each case gets a fresh grid so no entry leaks into the next case.
    Grid grid;
    c.give(grid);
    EXPECT_EQ(grid.CellAlignment(c.col, c.row), c.expected) << c.name;
  }
}

TEST(AlignGridAttributes, EditPermissionAndSelectionColourHaveNoFixedVariant) {
  Grid grid;
  EXPECT_TRUE(grid.CellEditable(2, 2));
  grid.SetEditRow(2, false);
  EXPECT_FALSE(grid.CellEditable(2, 2));
  // Edit permission has no fixed list, so fixed cell (0, 2) reads the row 2 entry.
  EXPECT_FALSE(grid.CellEditable(0, 2)) << "a fixed cell reads the plain row list";
  grid.SetEditCol(2, true);
  EXPECT_TRUE(grid.CellEditable(2, 2)) << "column before row";
  grid.SetEditCell(2, 2, false);
  EXPECT_FALSE(grid.CellEditable(2, 2)) << "cell before column";
  // This changes the grid's default, so cell (3, 3), which has no entries, becomes read-only.
  grid.SetEditable(false);
  EXPECT_FALSE(grid.CellEditable(3, 3));

  // The default is captured before any entry is given, for comparison with cell (3, 3).
  const QColor byDefault = grid.SelectedCellColor();
  grid.SetSelectedColorRow(1, kRed);
  grid.SetSelectedColorCol(1, kGreen);
  grid.SetSelectedColorCell(1, 1, kBlue);
  EXPECT_EQ(grid.CellSelectedColor(1, 1), kBlue);
  EXPECT_EQ(grid.CellSelectedColor(1, 2), kGreen);
  EXPECT_EQ(grid.CellSelectedColor(2, 1), kRed);
  // Row 0 is fixed, but the selection colour has no fixed list, so column 1's green applies.
  EXPECT_EQ(grid.CellSelectedColor(1, 0), kGreen) << "fixed cells read the plain column list";
  EXPECT_EQ(grid.CellSelectedColor(3, 3), byDefault);
}

TEST(AlignGridAttributes, FontsAndBrushesResolveLikeAlignment) {
  Grid grid;
  grid.GetFontRow(2).SetColor(kRed);
  grid.GetFontFixedRow(2).SetColor(kGrey);
  grid.GetFontCol(3).SetColor(kGreen);
  grid.GetFontCell(3, 3).SetColor(kBlue);
  // Cell (1, 2) has no cell or column entry, so the row 2 font decides.
  EXPECT_EQ(grid.CellFont(1, 2).Color(), kRed);
  EXPECT_EQ(grid.CellFont(0, 2).Color(), kGrey) << "fixed cell: FontFixedRow";
  EXPECT_EQ(grid.CellFont(3, 2).Color(), kGreen) << "column before row";
  EXPECT_EQ(grid.CellFont(3, 3).Color(), kBlue) << "cell first";
  // With no entry, CellFont returns the grid's font object itself, not a copy.
  EXPECT_EQ(&grid.CellFont(1, 1), &grid.Font()) << "nothing given: the grid's font";

  grid.GetBrushCol(1).SetColor(kRed);
  grid.GetBrushFixedCol(1).SetColor(kGrey);
  EXPECT_EQ(grid.CellBrush(1, 2).Color(), kRed);
  EXPECT_EQ(grid.CellBrush(1, 0).Color(), kGrey);
  // A fixed cell with no entries falls back to FixedBrush, not Brush.
  EXPECT_EQ(&grid.CellBrush(2, 0), &grid.FixedBrush()) << "fixed cell without entries";
  EXPECT_EQ(&grid.CellBrush(2, 2), &grid.Brush());
  EXPECT_EQ(grid.CellHint(2, 2), QString());
  grid.SetHintCell(2, 2, QStringLiteral("two"));
  EXPECT_EQ(grid.CellHint(2, 2), QStringLiteral("two"));
}

TEST(AlignGridAttributes, AnIndexPastAListReadsAsNotGivenAndGivingGrowsIt) {
  Grid grid;
  // Giving index 40 grows the list to 41 entries. Index 39 in between and indices past the end or
  // negative all read as not given.
  grid.SetAlignCol(40, A::alRight);
  EXPECT_EQ(grid.Attrs().AlignCol.Size(), 41);
  EXPECT_EQ(grid.CellAlignment(39, 2), A::alLeft);
  EXPECT_EQ(grid.CellAlignment(400, 2), A::alLeft);
  EXPECT_EQ(grid.CellAlignment(-1, -1), A::alLeft);
}

TEST(AlignGridAttributes, GetFontCellMakesOneCopyOfTheGridFontAndReportsChanges) {
  Grid grid;
  QFont big = grid.Font().Font();
  big.setPointSize(20);
  // The grid font is changed before the cell font is made, so the copy must carry 20 points and
  // green.
  grid.Font().Assign(big, kGreen);
  int changes = 0;
  grid.OnChange = [&] { ++changes; };
  TMyFont& font = grid.GetFontCell(0, 0);
  // The second call returns the existing copy instead of making another.
  EXPECT_EQ(&font, &grid.GetFontCell(0, 0)) << "the same object both times";
  EXPECT_EQ(font.Font().pointSize(), 20);
  EXPECT_EQ(font.Color(), kGreen);
  // A fresh copy is unmodified; the first change marks it and fires OnChange once.
  EXPECT_FALSE(font.Modified());
  font.SetColor(kRed); // the calendar's red "Sun"
  EXPECT_TRUE(font.Modified());
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(grid.Font().Color(), kGreen) << "the grid's font is not touched";
  EXPECT_EQ(grid.CellFont(0, 0).Color(), kRed);
  EXPECT_EQ(grid.CellFont(1, 0).Color(), kGreen);
}

TEST(AlignGridAttributes, SetColorCellMakesTheBrushFromTheGridBrushWithItsStyle) {
  Grid grid;
  // The style is set on the grid brush before any cell brush is made from it.
  grid.Brush().SetStyle(Qt::Dense4Pattern);
  int changes = 0;
  grid.OnChange = [&] { ++changes; };
  // The cell brush copies the grid brush's style and takes the new colour; this fires OnChange
  // once.
  grid.SetColorCell(2, 3, kBlue);
  EXPECT_EQ(grid.CellBrush(2, 3).Color(), kBlue);
  EXPECT_EQ(grid.CellBrush(2, 3).Style(), Qt::Dense4Pattern);
  EXPECT_EQ(changes, 1);
  // Fixed cell (0, 0) copies Brush, not FixedBrush, so it also gets Dense4Pattern.
  grid.SetColorCell(0, 0, kRed); // a fixed cell also starts from the grid's brush
  EXPECT_EQ(grid.CellBrush(0, 0).Style(), Qt::Dense4Pattern);
  // (0, 1) has no entry of its own and still reads FixedBrush.
  EXPECT_EQ(grid.CellBrush(0, 1).Color(), grid.FixedBrush().Color());
}

TEST(AlignGridAttributes, ThePresetComparersCompareTextsPlainly) {
  Grid grid;
  grid.SetCell(1, 1, QStringLiteral("b"));
  grid.SetCell(1, 2, QStringLiteral("B"));
  grid.SetCell(1, 3, QStringLiteral("b"));
  // Rows 1 and 3 both hold "b", so the result is rel_equal, whose value is 1.
  EXPECT_EQ(grid.OnCompareCol(1, 1, 3), t_relation::rel_equal);
  EXPECT_EQ(int(grid.OnCompareCol(1, 1, 3)), 1);
  // The comparison keeps case, so "b" and "B" differ, and swapping the two rows below turns 0 into
  // 2.
  EXPECT_EQ(int(grid.OnCompareCol(1, 1, 2)), 0) << "\"b\" sorts after \"B\"";
  EXPECT_EQ(int(grid.OnCompareCol(1, 2, 1)), 2);
  // Comparing a cell with itself also gives the equal value, 1.
  EXPECT_EQ(int(grid.OnCompareRow(1, 1, 1)), 1);
}

TEST(AlignGridLayout, CountsKeepTheFixedOnesBelowThem) {
  TAlignGridModel grid;
  // A new grid has 5 columns, 1 of them fixed.
  EXPECT_EQ(grid.ColCount(), 5);
  EXPECT_EQ(grid.FixedCols(), 1);
  // The fixed count is clamped to one below the column count: 9 becomes 4.
  grid.SetFixedCols(9);
  EXPECT_EQ(grid.FixedCols(), 4);
  // Shrinking the grid to 2 columns pulls the fixed count down to 1.
  grid.SetColCount(2);
  EXPECT_EQ(grid.FixedCols(), 1);
  // The row count never drops below 1, and with a single row no row stays fixed.
  grid.SetRowCount(0);
  EXPECT_EQ(grid.RowCount(), 1);
  EXPECT_EQ(grid.FixedRows(), 0);
  // Column 7 lies outside the grid, so the text is dropped and reads back empty.
  grid.SetCell(7, 0, QStringLiteral("x"));
  EXPECT_EQ(grid.Cell(7, 0), QString());
}
} // namespace
