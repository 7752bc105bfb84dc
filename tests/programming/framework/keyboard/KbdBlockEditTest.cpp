// Copy, paste and special paste, fill and special fill, Multi Select and the recently used
// keys, on the Keyboard program's pad without a window.
#include "KbdPadFixture.h"

#include "programming/framework/keyboard/KbdBlockEdit.h"
#include "programming/framework/keyboard/KbdGeometry.h"

#include <gtest/gtest.h>

namespace {
using namespace KbdPadFixture;
using namespace KbdBlockEdit;
using KbdGeometry::DualHorizontal;
using KbdGeometry::DualVertical;
using KbdGeometry::Quad;
using KbdGeometry::Single;
using KbdGeometry::TripleHorizontal;

// Each pair is taken as (column, row), with the column becoming x.
QList<QPoint> Cells(std::initializer_list<std::pair<int, int>> list) {
  QList<QPoint> cells;
  for (const auto& [c, r] : list) cells << QPoint(c, r);
  return cells;
}

QStringList Titles(const QList<TButtonProps>& list) {
  QStringList titles;
  for (const TButtonProps& p : list) titles << p.title;
  return titles;
}

// Columns and rows as the range dialogs show them, from 1.
KbdRange Range(int firstColumn, int lastColumn, int firstRow, int lastRow) {
  // Turns 1-based dialog values into 0-based indexes: Range(2, 3, 1, 2) gives columns 1 to 2 and
  // rows 0 to 1.
  return {firstColumn - 1, lastColumn - 1, firstRow - 1, lastRow - 1};
}

// Every test starts from a fresh Keyboard pad and an empty clipboard. The clipboard holds the copy
// buffer, its block width and the recently used keys.
class KbdBlockEditTest : public ::testing::Test {
protected:
  int At(int column, int row) const {
    const KbdButton* b = pad.Covering(column, row);
    return b ? b->id : 0;
  }
  KbdPad pad = KeyboardPad();
  KbdClipboard clipboard;
};

// Start cells step by the key's width and height from the range's first corner, with no check that
// the last key fits inside the range. Dual Horizontal over columns 1-5 (indexes 0 to 4) starts at
// 0, 2 and 4, and the key at 4 reaches index 5. Triple Horizontal uses offsets 2, 5 and 8. Over
// columns 4-5 (indexes 3 to 4), offset 2 would be index 5, which is outside the range, so it gives
// no cells.
TEST(KbdFillCells, TheSourcesTypeChoosesTheCells) {
  const struct {
    const char* what;
    int type;
    KbdRange range;
    QList<QPoint> cells;
  } cases[] = {
      {"Single: every cell", Single, Range(2, 3, 1, 2), Cells({{1, 0}, {2, 0}, {1, 1}, {2, 1}})},
      {"Dual Horizontal over columns 1-4: 1 and 3", DualHorizontal, Range(1, 4, 1, 1), Cells({{0, 0}, {2, 0}})},
      {"Dual Horizontal over columns 1-5: 1, 3 and 5", DualHorizontal, Range(1, 5, 1, 1), Cells({{0, 0}, {2, 0}, {4, 0}})},
      {"Dual Vertical: every column of every other row", DualVertical, Range(1, 2, 1, 3), Cells({{0, 0}, {1, 0}, {0, 2}, {1, 2}})},
      {"Quad: every other column of every other row", Quad, Range(3, 6, 2, 5), Cells({{2, 1}, {4, 1}, {2, 3}, {4, 3}})},
      {"Triple Horizontal over columns 1-9: 3, 6 and 9", TripleHorizontal, Range(1, 9, 1, 1), Cells({{2, 0}, {5, 0}, {8, 0}})},
      {"Triple Horizontal over columns 4-5: none", TripleHorizontal, Range(4, 5, 1, 1), {}},
  };
  for (const auto& c : cases) EXPECT_EQ(FillCells(c.type, c.range), c.cells) << c.what;
}

TEST(KbdPasteCells, EntriesWalkTheBlockRowByRow) {
  // A block width of 3 walks three cells across and then wraps to the next row. So 7 entries fill
  // two full rows and one cell of a third.
  EXPECT_EQ(PasteCells(QPoint(4, 2), 3, 7), Cells({{4, 2}, {5, 2}, {6, 2}, {4, 3}, {5, 3}, {6, 3}, {4, 4}}));
  EXPECT_EQ(PasteCells(QPoint(4, 2), 1, 3), Cells({{4, 2}, {4, 3}, {4, 4}}));
  EXPECT_EQ(PasteCells(QPoint(8, 0), 0, 3), Cells({{8, 0}, {9, 0}, {10, 0}})) << "no block: along the row";
}

TEST_F(KbdBlockEditTest, ACopiedQuadPastedOntoASingleTakesItsPlace) {
  TButtonProps quad = Key(Quad, QStringLiteral("Quad"), 8, 0xFF0000);
  quad.font.size = 14;
  // Font size 14 is set at level 1, and zoom comes only afterwards.
  const int source = pad.Create(0, 5, quad);
  const int single = pad.Create(3, 1, Key(Single, QStringLiteral("Old"), 2));
  // After ZoomIn everything is doubled. The 51 by 43 cell pitch seen in the fill tests becomes 102
  // by 86, which puts column 3, row 1 at (306, 86), and the font 14 is pasted as 28.
  pad.ZoomIn();
  Copy(pad, clipboard, source);
  ASSERT_EQ(clipboard.copyBuffer.size(), 1);
  EXPECT_EQ(clipboard.copyBuffer[0].font.size, 14) << "copies keep the level-1 size";
  // A return of 0 means the paste took place. The replaced key "Old" goes to the recent keys.
  EXPECT_EQ(PasteOnto(pad, clipboard, single, false), 0);
  const KbdButton* pasted = pad.Find(single);
  EXPECT_EQ(pasted->props.buttonType, Quad);
  EXPECT_EQ(pasted->props.title, QStringLiteral("Quad"));
  EXPECT_EQ(pasted->props.keyIndex, 8);
  EXPECT_EQ(pasted->props.colour, 0xFF0000);
  EXPECT_EQ(pasted->props.font.size, 28);
  EXPECT_EQ(pasted->rect, QRect(3 * 102, 86, 202, 170));
  EXPECT_EQ(Titles(clipboard.recentKeys), QStringList{QStringLiteral("Old")});
}

TEST_F(KbdBlockEditTest, PastingWhereTheNewShapeHasNoRoomLeavesTheButton) {
  const int source = pad.Create(0, 5, Key(Quad, QStringLiteral("Quad")));
  const int single = pad.Create(3, 1, Key(Single, QStringLiteral("Old")));
  pad.Create(4, 2, Key(Single, QStringLiteral("Below right")));
  Copy(pad, clipboard, source);
  // A quad at (3, 1) would also cover (4, 2), which is taken. The paste returns 1 and leaves the
  // single unchanged.
  EXPECT_EQ(PasteOnto(pad, clipboard, single, false), 1);
  EXPECT_EQ(pad.Find(single)->props.title, QStringLiteral("Old"));
  EXPECT_EQ(pad.Find(single)->props.buttonType, Single);
}

TEST_F(KbdBlockEditTest, SpecialPasteGivesTheShapeAndLookButKeepsKeyAndCaption) {
  TButtonProps red = Key(DualHorizontal, QStringLiteral("Red"), 30, 0x0000FF);
  red.font.name = QStringLiteral("Mono");
  const int source = pad.Create(0, 0, red);
  const int clear = pad.Create(2, 4, Key(Single, QStringLiteral("Clear"), 11, 0x8000000F));
  Copy(pad, clipboard, source);
  // A special paste takes the shape, colour and font from the copy but keeps the target's caption
  // and key index.
  EXPECT_EQ(PasteOnto(pad, clipboard, clear, true), 0);
  const KbdButton* b = pad.Find(clear);
  EXPECT_EQ(b->props.buttonType, DualHorizontal);
  EXPECT_EQ(b->props.colour, 0x0000FF);
  EXPECT_EQ(b->props.font.name, QStringLiteral("Mono"));
  EXPECT_EQ(b->props.title, QStringLiteral("Clear"));
  EXPECT_EQ(b->props.keyIndex, 11);
  // Into an empty cell a special paste makes a key without key and caption.
  EXPECT_EQ(PasteAt(pad, clipboard, QRect(pad.CellOrigin(5, 7), pad.Cell()), true), 0);
  EXPECT_EQ(pad.Covering(6, 7)->props.title, QString());
  EXPECT_EQ(pad.Covering(6, 7)->props.keyIndex, -1);
  EXPECT_EQ(pad.Covering(6, 7)->props.colour, 0x0000FF);
}

TEST_F(KbdBlockEditTest, FillWithASingleReplacesEveryKeyOfTheRange) {
  const int source = pad.Create(4, 6, Key(Single, QStringLiteral("Source"), 5, 0x00FF00));
  for (int c = 0; c < 10; c += 3) pad.Create(c, 0, Key(Single, QStringLiteral("Old %1").arg(c)));
  pad.Create(1, 1, Key(DualHorizontal, QStringLiteral("Old dual")));
  // Columns 1-10 and rows 1-2 give 20 cells. The singles at columns 0, 3, 6 and 9 and the dual
  // over columns 1 and 2 are all replaced, and the 20 copies plus the source make 21 buttons.
  EXPECT_EQ(Fill(pad, clipboard, source, Range(1, 10, 1, 2), false), 0);
  EXPECT_EQ(pad.Buttons().size(), 21u) << "20 copies and the source";
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 10; ++c) {
      ASSERT_NE(pad.Covering(c, r), nullptr) << c << "," << r;
      EXPECT_EQ(pad.Covering(c, r)->props.title, QStringLiteral("Source"));
      EXPECT_EQ(pad.Covering(c, r)->props.colour, 0x00FF00);
    }
  // Replaced keys are listed in the order the fill walks the cells, across row 0 first and then
  // row 1.
  EXPECT_EQ(Titles(clipboard.recentKeys),
            (QStringList{"Old 0", "Old 3", "Old 6", "Old 9", "Old dual"}));
}

TEST_F(KbdBlockEditTest, FillWithLargerKeysTakesEveryOtherOrEveryThirdColumn) {
  const int dual = pad.Create(0, 8, Key(DualHorizontal, QStringLiteral("Dual")));
  // Duals start at columns 0 and 2, so the second lands at x = 2 * 51 = 102. Together with the
  // source that makes 3 buttons.
  EXPECT_EQ(Fill(pad, clipboard, dual, Range(1, 4, 1, 1), false), 0);
  EXPECT_EQ(pad.Covering(0, 0)->rect.topLeft(), QPoint(0, 0));
  EXPECT_EQ(pad.Covering(2, 0)->rect.topLeft(), QPoint(102, 0));
  EXPECT_EQ(pad.Buttons().size(), 3u);

  const int triple = pad.Create(0, 10, Key(TripleHorizontal, QStringLiteral("Triple")));
  // Triples go to columns 2, 5 and 8 of row 3. The one at 8 would need columns 8 to 10, so it is
  // refused and the fill returns 1, while the other two are still placed: 3 + 1 + 2 = 6 buttons.
  EXPECT_EQ(Fill(pad, clipboard, triple, Range(1, 9, 3, 3), false), 1) << "column 9 leaves the grid";
  EXPECT_EQ(pad.Covering(2, 2)->rect.topLeft(), QPoint(102, 86));
  EXPECT_EQ(pad.Covering(5, 2)->rect.topLeft(), QPoint(255, 86));
  EXPECT_EQ(pad.Covering(8, 2), nullptr);
  EXPECT_EQ(pad.Buttons().size(), 6u);
}

TEST_F(KbdBlockEditTest, FillLeavesTheSourceAndRefusesWhereAnotherButtonIsInTheWay) {
  const int dual = pad.Create(0, 0, Key(DualHorizontal, QStringLiteral("Dual")));
  pad.Create(3, 0, Key(Single, QStringLiteral("In the way")));
  // Duals would start at columns 0, 2 and 4. Column 0 holds the source itself and is left alone.
  // The dual at 2 would cover column 3, which another key holds, so it is refused. Column 4 is
  // filled.
  EXPECT_EQ(Fill(pad, clipboard, dual, Range(1, 6, 1, 1), false), 1);
  EXPECT_EQ(pad.Covering(0, 0)->id, dual);
  EXPECT_EQ(pad.Covering(3, 0)->props.title, QStringLiteral("In the way")) << "the cell at 3 was refused";
  EXPECT_EQ(pad.Covering(4, 0)->props.title, QStringLiteral("Dual"));
  // Nothing was replaced, so no key is added to the recent list.
  EXPECT_TRUE(clipboard.recentKeys.isEmpty());
}

TEST_F(KbdBlockEditTest, SpecialFillKeepsEachCellsKeyAndCaption) {
  const int source = pad.Create(0, 5, Key(Single, QStringLiteral("Source"), 3, 0x00FFFF));
  pad.Create(1, 0, Key(Single, QStringLiteral("Cash"), 40));
  // An empty cell gets a key with no caption and key index -1. A cell that already has a key keeps
  // that key's caption and index and takes only the source's look.
  EXPECT_EQ(Fill(pad, clipboard, source, Range(1, 2, 1, 1), true), 0);
  EXPECT_EQ(pad.Covering(0, 0)->props.title, QString());
  EXPECT_EQ(pad.Covering(0, 0)->props.keyIndex, -1);
  EXPECT_EQ(pad.Covering(1, 0)->props.title, QStringLiteral("Cash"));
  EXPECT_EQ(pad.Covering(1, 0)->props.keyIndex, 40);
  EXPECT_EQ(pad.Covering(1, 0)->props.colour, 0x00FFFF);
  EXPECT_EQ(Titles(clipboard.recentKeys), QStringList{QStringLiteral("Cash")});
}

TEST_F(KbdBlockEditTest, MultiSelectCopiesEveryCellAndPastesTheBlockBack) {
  pad.Create(0, 0, Key(DualHorizontal, QStringLiteral("Dual"), 1));
  pad.Create(0, 1, Key(Single, QStringLiteral("Below"), 2));
  pad.Create(2, 1, Key(Single, QStringLiteral("Right"), 3));
  // Columns 1-3 and rows 1-2 give six entries, row by row. The dual covers two cells, so it is
  // copied twice, and each empty cell becomes an entry titled "There is No Key".
  MultiCopy(pad, clipboard, Range(1, 3, 1, 2));
  EXPECT_EQ(Titles(clipboard.copyBuffer),
            (QStringList{"Dual", "Dual", "There is No Key", "Below", "There is No Key", "Right"}));
  EXPECT_EQ(clipboard.blockWidth, 3);
  // Pasting at (5, 6) places the dual over columns 5 and 6. The second "Dual" entry finds its cell
  // already covered, and the empty entries create nothing. That leaves 3 old and 3 new buttons.
  EXPECT_EQ(PasteAt(pad, clipboard, QRect(pad.CellOrigin(5, 6), pad.Cell()), false), 0);
  EXPECT_EQ(pad.Buttons().size(), 6u);
  const KbdButton* dual = pad.Covering(5, 6);
  EXPECT_EQ(dual->props.buttonType, DualHorizontal);
  EXPECT_EQ(pad.Covering(6, 6), dual) << "the second entry found the new key covering its cell";
  EXPECT_EQ(pad.Covering(7, 6), nullptr);
  EXPECT_EQ(pad.Covering(5, 7)->props.title, QStringLiteral("Below"));
  EXPECT_EQ(pad.Covering(6, 7), nullptr);
  EXPECT_EQ(pad.Covering(7, 7)->props.title, QStringLiteral("Right"));
}

TEST_F(KbdBlockEditTest, APastedBlockSkipsCellsOffTheGrid) {
  for (int c = 0; c < 3; ++c) pad.Create(c, 0, Key(Single, QStringLiteral("K%1").arg(c)));
  MultiCopy(pad, clipboard, Range(1, 3, 1, 1));
  // The third key would land at column 10, which is off the grid. It is skipped and not counted as
  // a refusal, so the paste still returns 0 with two new keys.
  EXPECT_EQ(PasteAt(pad, clipboard, QRect(pad.CellOrigin(8, 11), pad.Cell()), false), 0);
  EXPECT_EQ(pad.Covering(8, 11)->props.title, QStringLiteral("K0"));
  EXPECT_EQ(pad.Covering(9, 11)->props.title, QStringLiteral("K1"));
  EXPECT_EQ(pad.Buttons().size(), 5u);
}

TEST_F(KbdBlockEditTest, MultiSelectDeleteListsTheKeysColumnByColumn) {
  pad.Create(0, 0, Key(Single, QStringLiteral("A")));
  pad.Create(1, 0, Key(Single, QStringLiteral("B")));
  pad.Create(0, 1, Key(DualHorizontal, QStringLiteral("C")));
  pad.Create(5, 5, Key(Single, QStringLiteral("Outside")));
  // The keys are gathered column by column: column 0 yields A and then C, and column 1 yields B. C
  // is listed once, although it also covers column 1 of row 1, and "Outside" stays on the pad.
  MultiDelete(pad, clipboard, Range(1, 2, 1, 2));
  EXPECT_EQ(Titles(clipboard.recentKeys), (QStringList{"A", "C", "B"}));
  EXPECT_EQ(pad.Buttons().size(), 1u);
  KbdPad window(13, 7, QSize(50, 42));
  window.SetGridSize(QSize(495, 293));
  // The return is the number of keys shown, with the newest first. B takes column 0, the dual C
  // takes columns 1 and 2, and A takes column 3.
  EXPECT_EQ(ShowRecent(window, clipboard.recentKeys), 3);
  EXPECT_EQ(window.Covering(0, 0)->props.title, QStringLiteral("B")) << "newest first";
  EXPECT_EQ(window.Covering(1, 0)->props.title, QStringLiteral("C"));
  EXPECT_EQ(window.Covering(2, 0), window.Covering(1, 0));
  EXPECT_EQ(window.Covering(3, 0)->props.title, QStringLiteral("A"));
}

TEST_F(KbdBlockEditTest, TheWindowShowsAtMost54SingleKeys) {
  for (int n = 0; n < 60; ++n) {
    TButtonProps key = Key(Single, QStringLiteral("R%1").arg(n));
    clipboard.recentKeys << key;
  }
  KbdPad window(13, 7, QSize(50, 42));
  window.SetGridSize(QSize(495, 293));
  // Nine columns by six rows fit the 495 by 293 panel, so 54 of the 60 keys are shown. R59 is
  // placed first, and the 54th key shown, at (8, 5), is R59 - 53 = R6.
  EXPECT_EQ(ShowRecent(window, clipboard.recentKeys), 54);
  EXPECT_EQ(window.Covering(0, 0)->props.title, QStringLiteral("R59"));
  EXPECT_EQ(window.Covering(8, 0)->props.title, QStringLiteral("R51"));
  EXPECT_EQ(window.Covering(9, 0), nullptr) << "the tenth column lies partly outside the panel";
  EXPECT_EQ(window.Covering(0, 1)->props.title, QStringLiteral("R50"));
  EXPECT_EQ(window.Covering(8, 5)->props.title, QStringLiteral("R6"));
  EXPECT_EQ(window.Covering(0, 6), nullptr);
}

TEST_F(KbdBlockEditTest, AKeyThatDoesNotFitTriesTheNextCell) {
  clipboard.recentKeys = {Key(Quad, QStringLiteral("Older quad")), Key(TripleHorizontal, QStringLiteral("Triple")),
                          Key(Single, QStringLiteral("Newest"))};
  KbdPad window(13, 7, QSize(50, 42));
  window.SetGridSize(QSize(495, 293));
  // Newest takes column 0, and the triple takes columns 1 to 3. The quad is placed from column 4.
  EXPECT_EQ(ShowRecent(window, clipboard.recentKeys), 3);
  EXPECT_EQ(window.Covering(0, 0)->props.title, QStringLiteral("Newest"));
  EXPECT_EQ(window.Covering(1, 0)->props.title, QStringLiteral("Triple"));
  EXPECT_EQ(window.Covering(4, 0)->props.title, QStringLiteral("Older quad"));
  // A key too large for any cell is not shown.
  clipboard.recentKeys = {Key(DualVertical), Key(Single)};
  // A panel 80 high has no room for a key two rows tall, so the dual vertical is left out and only
  // the single is shown.
  window.SetGridSize(QSize(495, 80));
  EXPECT_EQ(ShowRecent(window, clipboard.recentKeys), 1);
}

TEST_F(KbdBlockEditTest, PastingIntoTheWindowAddsEachPastedKeyToTheList) {
  KbdPad window(13, 7, QSize(50, 42));
  window.SetGridSize(QSize(495, 293));
  clipboard.copyBuffer = {Key(Single, QStringLiteral("One")), Key(Quad, QStringLiteral("Two"))};
  clipboard.blockWidth = 2;
  window.Create(1, 1, Key(Single, QStringLiteral("In the way")));
  // The final true makes each key pasted into the window go to the recent list. "One" goes to (0,
  // 0). The quad at (1, 0) would need (1, 1), which is taken, so it is refused and the paste
  // returns 1.
  EXPECT_EQ(PasteAt(window, clipboard, QRect(window.CellOrigin(0, 0), window.Cell()), false, true), 1);
  EXPECT_EQ(Titles(clipboard.recentKeys), QStringList{QStringLiteral("One")});
  EXPECT_EQ(window.Covering(0, 0)->props.title, QStringLiteral("One"));
}

TEST_F(KbdBlockEditTest, DeleteAndClearAllListEveryKey) {
  const int a = pad.Create(0, 0, Key(Single, QStringLiteral("A")));
  pad.Create(3, 3, Key(Quad, QStringLiteral("B")));
  pad.Create(6, 6, Key(Single, QStringLiteral("C")));
  // Delete lists its one key. ClearAll then lists each remaining key in turn, adding B and then C
  // after A.
  Delete(pad, clipboard, a);
  EXPECT_EQ(Titles(clipboard.recentKeys), QStringList{QStringLiteral("A")});
  ClearAll(pad, clipboard);
  EXPECT_TRUE(pad.Buttons().empty());
  EXPECT_EQ(Titles(clipboard.recentKeys), (QStringList{"A", "B", "C"}));
}
} // namespace
