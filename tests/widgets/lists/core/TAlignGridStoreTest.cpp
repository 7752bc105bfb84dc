// The aligned grid's stored properties: their names in order, written only once read, the
// entries in column-then-row order, what reading gives each cell, column and row, the
// colour properties that are only read, and the texts taken when the grid is loaded.
#include "widgets/lists/core/TAlignGridModel.h"
#include "widgets/lists/core/TAlignGridStore.h"

#include <gtest/gtest.h>

namespace {
using StoredEntry = TAlignGridStore::Entry;

// A 4 x 3 grid with one fixed column and one fixed row.
struct StoreGrid : TAlignGridModel {
  StoreGrid() {
    SetColCount(4);
    SetRowCount(3);
  }
};

constexpr int kStoredRight = 0, kStoredLeft = 1, kStoredCenter = 2;
} // namespace

TEST(AlignGridStore, ThePropertiesAreDefinedInTheirOrder) {
  EXPECT_EQ(TAlignGridStore::Names(),
            (QStringList{"AlignCell", "AlignCol", "FixedAlignCol", "AlignRow", "FixedAlignRow", "EditCell", "EditCol",
                         "EditRow", "HintCell", "Cells", "FontCell", "FontCol", "FontFixedCol", "FontRow",
                         "FontFixedRow", "BrushCell", "BrushCol", "BrushFixedCol", "BrushRow", "BrushFixedRow",
                         "ColorCell", "ColorCol", "ColorFixedCol", "ColorRow", "ColorFixedRow", "SelectedColorCell",
                         "SelectedColorCol", "SelectedColorRow"}));
}

// Attributes given while the program runs are never written; a property read from a saved
// form is written back with the entries the grid holds then, columns outer, rows inner.
TEST(AlignGridStore, OnlyWhatWasReadIsWrittenWithTheEntriesOfNow) {
  StoreGrid grid;
  TAlignGridStore store(grid);
  grid.SetAlignCell(2, 1, TMyAlign::alRight);
  grid.SetEditCol(1, false);
  grid.SetColorCell(1, 1, QColor(255, 0, 0));
  grid.GetFontCell(3, 2).SetBold(true);
  EXPECT_TRUE(store.Written().isEmpty());

  store.Read(QStringLiteral("AlignCell"), {{3, 1, kStoredCenter}, {1, 2, kStoredRight}, {9, 9, kStoredLeft}});
  EXPECT_EQ(grid.CellAlignment(3, 1), TMyAlign::alCenter);
  EXPECT_EQ(grid.CellAlignment(1, 2), TMyAlign::alRight);
  EXPECT_EQ(store.Written(), QStringList{"AlignCell"});
  EXPECT_EQ(store.Entries(QStringLiteral("AlignCell")),
            (QList<StoredEntry>{{1, 2, kStoredRight}, {2, 1, kStoredRight}, {3, 1, kStoredCenter}}))
      << "the run-time entry too, and nothing outside the grid";
  EXPECT_EQ(store.Entries(QStringLiteral("EditCol")), (QList<StoredEntry>{{1, 0}}));
}

TEST(AlignGridStore, ReadEntriesReplaceThoseOfTheirCellColumnOrRow) {
  StoreGrid grid;
  TAlignGridStore store(grid);
  grid.SetEditCell(2, 2, false);
  store.Read(QStringLiteral("EditCell"), {{2, 2, 1}});
  store.Read(QStringLiteral("FixedAlignCol"), {{0, kStoredCenter}});
  store.Read(QStringLiteral("AlignRow"), {{2, kStoredRight}});
  store.Read(QStringLiteral("HintCell"), {{1, 1, QStringLiteral("Monday")}});
  store.Read(QStringLiteral("SelectedColorRow"), {{2, 0x0000FF}});
  EXPECT_TRUE(grid.CellEditable(2, 2));
  EXPECT_EQ(grid.CellAlignment(0, 2), TMyAlign::alCenter) << "a fixed cell: its fixed column";
  EXPECT_EQ(grid.CellAlignment(1, 2), TMyAlign::alRight);
  EXPECT_EQ(grid.CellHint(1, 1), QStringLiteral("Monday"));
  EXPECT_EQ(grid.CellSelectedColor(3, 2), QColor(255, 0, 0)) << "red in the low byte";
  EXPECT_EQ(store.Written(),
            (QStringList{"FixedAlignCol", "AlignRow", "EditCell", "HintCell", "SelectedColorRow"}));
  EXPECT_EQ(store.Entries(QStringLiteral("SelectedColorRow")), (QList<StoredEntry>{{2, 0x0000FF}}));
}

// Fonts and brushes are written only when changed since they were made; a font's style is
// the set of its bits (bold 1, italic 2, underline 4, strike-out 8).
TEST(AlignGridStore, FontsAndBrushesAreWrittenWhenChanged) {
  StoreGrid grid;
  TAlignGridStore store(grid);
  store.Read(QStringLiteral("FontCell"), {{1, 1, 0x0000FF, -13, QStringLiteral("Sans"), 0, 1 | 4}});
  store.Read(QStringLiteral("BrushRow"), {{2, 0x00FF00, 1}});
  const TMyFont& font = grid.CellFont(1, 1);
  EXPECT_EQ(font.Color(), QColor(255, 0, 0));
  EXPECT_EQ(font.Font().pixelSize(), 13);
  EXPECT_EQ(font.Font().family(), QStringLiteral("Sans"));
  EXPECT_TRUE(font.Font().bold() && font.Font().underline() && !font.Font().italic());
  EXPECT_EQ(grid.CellBrush(2, 2).Color(), QColor(0, 255, 0));
  EXPECT_EQ(grid.CellBrush(2, 2).Style(), Qt::NoBrush);

  (void)grid.GetFontCell(2, 2); // made, never changed
  EXPECT_EQ(store.Entries(QStringLiteral("FontCell")),
            (QList<StoredEntry>{{1, 1, 0x0000FF, -13, QStringLiteral("Sans"), 0, 5}}));
  EXPECT_EQ(store.Entries(QStringLiteral("BrushRow")), (QList<StoredEntry>{{2, 0x00FF00, 1}}));
}

// The colour properties only colour a brush (made from the grid's own where missing); they
// are never written, and the brush's own property is written only when it was read.
TEST(AlignGridStore, ColourPropertiesAreReadOnly) {
  StoreGrid grid;
  grid.Brush().SetStyle(Qt::Dense4Pattern);
  TAlignGridStore store(grid);
  store.Read(QStringLiteral("ColorCell"), {{2, 1, 0xFF0000}});
  store.Read(QStringLiteral("ColorFixedRow"), {{0, 0x808080}});
  EXPECT_EQ(grid.CellBrush(2, 1).Color(), QColor(0, 0, 255));
  EXPECT_EQ(grid.CellBrush(2, 1).Style(), Qt::Dense4Pattern);
  EXPECT_EQ(grid.CellBrush(3, 0).Color(), QColor(128, 128, 128));
  EXPECT_TRUE(store.Written().isEmpty());
  EXPECT_TRUE(store.Entries(QStringLiteral("ColorCell")).isEmpty());
}

// "Cells" waits until the grid is loaded: then every cell has the text stored for it or
// none, whatever it held before.
TEST(AlignGridStore, StoredTextsTakeTheirCellsWhenTheGridIsLoaded) {
  StoreGrid grid;
  TAlignGridStore store(grid);
  grid.SetCell(3, 2, QStringLiteral("old"));
  store.Read(QStringLiteral("Cells"), {{1, 0, QStringLiteral("Mon")}, {2, 1, QStringLiteral("A\rB")}, {7, 7, QStringLiteral("x")}});
  EXPECT_EQ(grid.Cell(1, 0), QString());
  store.Loaded();
  EXPECT_EQ(grid.Cell(1, 0), QStringLiteral("Mon"));
  EXPECT_EQ(grid.Cell(2, 1), QStringLiteral("A\rB"));
  EXPECT_EQ(grid.Cell(3, 2), QString());
  EXPECT_EQ(store.Written(), QStringList{"Cells"});
  EXPECT_EQ(store.Entries(QStringLiteral("Cells")),
            (QList<StoredEntry>{{1, 0, QStringLiteral("Mon")}, {2, 1, QStringLiteral("A\rB")}}));
}

TEST(AlignGridStore, EntriesOfTheWrongFormAndUnknownPropertiesArePassedOver) {
  StoreGrid grid;
  TAlignGridStore store(grid);
  store.Read(QStringLiteral("AlignCell"), {{1, 1}, {-1, 1, kStoredRight}, {1, 1, kStoredRight, 5}});
  store.Read(QStringLiteral("Width"), {{1, 2}});
  EXPECT_EQ(grid.CellAlignment(1, 1), TMyAlign::alLeft);
  EXPECT_EQ(store.Written(), QStringList{"AlignCell"});
}
