// The pad without a window: where buttons stand, the room check, resizing, dragging,
// zooming, and a level's cells in and out.
#include "KbdPadFixture.h"

#include "programming/framework/keyboard/KbdGeometry.h"
#include "programming/framework/keyboard/KbdLevel.h"

#include <gtest/gtest.h>

#include <optional>

namespace {
using namespace KbdPadFixture;
using KbdGeometry::DualHorizontal;
using KbdGeometry::DualVertical;
using KbdGeometry::Quad;
using KbdGeometry::Single;
using KbdGeometry::TripleHorizontal;

// The grid's pitch is a cell plus one line, 51 x 43 at level 1, so 10 columns and 12 rows give 510
// x 516; a Quad at column 3, row 2 starts at 3 x 51 = 153, 2 x 43 = 86 and spans 2 x 50 + 1 by 2 x
// 42 + 1.
TEST(KbdPad, ButtonsStandOnCellCornersWithTheirTypesSize) {
  KbdPad pad = KeyboardPad();
  EXPECT_EQ(pad.GridSize(), QSize(510, 516));
  const int id = pad.Create(3, 2, Key(Quad));
  // Create answers 0 when it refuses a button, otherwise the new button's id.
  ASSERT_NE(id, 0);
  EXPECT_EQ(pad.Find(id)->rect, QRect(153, 86, 101, 85));
  // Covering answers the same button for each of the Quad's four cells, and nothing for the cells
  // just right of and below it.
  for (const QPoint cell : {QPoint(3, 2), QPoint(4, 2), QPoint(3, 3), QPoint(4, 3)})
    EXPECT_EQ(pad.Covering(cell.x(), cell.y()), pad.Find(id)) << cell.x() << "," << cell.y();
  EXPECT_EQ(pad.Covering(5, 2), nullptr);
  EXPECT_EQ(pad.Covering(3, 4), nullptr);
  EXPECT_EQ(pad.Focus(), id);
}

// Columns run 0 to 9 and rows 0 to 11, so a button whose last cell passes column 9 or row 11 is
// refused, as is one with any cell on the Single at 5,5; types 7 and -1 have no size and are
// refused as well.
TEST(KbdPad, ButtonsThatWouldLeaveTheGridOrMeetAnotherAreRefused) {
  const struct {
    const char* what;
    int type, column, row;
    bool fits;
  } cases[] = {{"Dual Horizontal in the last column", DualHorizontal, 9, 0, false},
               {"Dual Horizontal before the last column", DualHorizontal, 8, 0, true},
               {"Dual Vertical in the last row", DualVertical, 0, 11, false},
               {"Dual Vertical before the last row", DualVertical, 0, 10, true},
               {"Quad in the last column", Quad, 9, 5, false},
               {"Triple Horizontal in columns 8-10", TripleHorizontal, 7, 0, true},
               {"Triple Horizontal in columns 9-11", TripleHorizontal, 8, 0, false},
               {"Single on the Single at 5,5", Single, 5, 5, false},
               {"Dual Horizontal whose right half meets 5,5", DualHorizontal, 4, 5, false},
               {"Dual Vertical whose lower half meets 5,5", DualVertical, 5, 4, false},
               {"Quad whose lower right cell is 5,5", Quad, 4, 4, false},
               {"Triple Horizontal whose middle is 5,5", TripleHorizontal, 4, 5, false},
               {"Triple Horizontal beside 5,5", TripleHorizontal, 6, 5, true},
               {"Quad beside 5,5", Quad, 6, 4, true},
               {"unknown type 7", 7, 0, 0, false},
               {"no button", -1, 0, 0, false}};
  // Each case starts from a fresh pad holding only the Single at 5,5, and the button count shows
  // that a refused Create adds nothing.
  for (const auto& c : cases) {
    KbdPad pad = KeyboardPad();
    ASSERT_NE(pad.Create(5, 5, Key(Single)), 0);
    EXPECT_EQ(pad.Create(c.column, c.row, Key(c.type)) != 0, c.fits) << c.what;
    EXPECT_EQ(pad.Buttons().size(), c.fits ? 2u : 1u) << c.what;
  }
}

TEST(KbdPad, AButtonIsCheckedAgainstEveryOtherEvenTheOneCreatedLast) {
  KbdPad pad = KeyboardPad();
  // The Dual Horizontal at 0,0 takes cells 0,0 and 1,0, so the Single asked for at 1,0 must be
  // refused.
  ASSERT_NE(pad.Create(0, 0, Key(DualHorizontal)), 0);
  EXPECT_EQ(pad.Create(1, 0, Key(Single)), 0) << "the cell lies under the button just created";
}

TEST(KbdPad, ResizingChecksTheRoomAtTheButtonsOwnPlace) {
  KbdPad pad = KeyboardPad();
  const int single = pad.Create(2, 2, Key(Single));
  pad.Create(3, 2, Key(Single));
  // A refused Resize leaves the button's type and rect as they were.
  EXPECT_FALSE(pad.Resize(single, Quad)) << "the cell to its right holds a button";
  EXPECT_EQ(pad.Find(single)->props.buttonType, Single);
  EXPECT_EQ(pad.Find(single)->rect.size(), QSize(50, 42));
  EXPECT_TRUE(pad.Resize(single, DualVertical));
  // The Dual Vertical keeps its corner at 2 x 51, 2 x 43 and grows down to 2 x 42 + 1 = 85.
  EXPECT_EQ(pad.Find(single)->rect, QRect(102, 86, 50, 85));
  EXPECT_TRUE(pad.Resize(single, Single)) << "the button itself is no obstacle";
  // Type 9 has no size, so Resize refuses it.
  EXPECT_FALSE(pad.Resize(single, 9));
}

// DropCell divides the mouse point by the 51 x 43 pitch to find the cell, then answers it only if
// the dragged button would fit there, with its own cells left out of the check.
TEST(KbdPad, DraggingDropsOnTheCellUnderTheMouseWhereTheButtonFits) {
  KbdPad pad = KeyboardPad();
  const int dual = pad.Create(0, 0, Key(DualHorizontal));
  const int single = pad.Create(0, 3, Key(Single));
  pad.Create(5, 3, Key(Single));
  // A Single goes to any free cell; the mouse on another button refuses the drop.
  EXPECT_EQ(pad.DropCell(single, QPoint(7 * 51 + 10, 9 * 43 + 40)), QPoint(7, 9));
  EXPECT_EQ(pad.DropCell(single, QPoint(5 * 51 + 10, 3 * 43 + 10)), std::nullopt);
  // The Dual Horizontal's right half would cover the Single at 5,3.
  EXPECT_EQ(pad.DropCell(dual, QPoint(4 * 51 + 1, 3 * 43 + 1)), std::nullopt);
  // One column further left, the Dual Horizontal takes 3,3 and 4,3 and stays clear of 5,3.
  EXPECT_EQ(pad.DropCell(dual, QPoint(3 * 51 + 1, 3 * 43 + 1)), QPoint(3, 3));
  // Over itself: the cell under the mouse, here its own right half.
  EXPECT_EQ(pad.DropCell(dual, QPoint(51 + 20, 20)), QPoint(1, 0));
  // Column 9 would put the right half in column 10, past the grid.
  EXPECT_EQ(pad.DropCell(dual, QPoint(9 * 51 + 1, 0)), std::nullopt) << "would leave the grid";
  EXPECT_EQ(pad.DropCell(single, QPoint(-5, 10)), std::nullopt);
  // Move takes a column and a row, and the rect follows to 3 x 51, 3 x 43.
  EXPECT_TRUE(pad.Move(dual, 3, 3));
  EXPECT_EQ(pad.Find(dual)->rect.topLeft(), QPoint(153, 129));
}

// The key a drag would be dropped on is the one under the mouse, never the dragged one.
TEST(KbdPad, TheKeyUnderTheMouseIsTheOneADropWouldLandOn) {
  // OtherAt answers the id of a button other than the dragged one under the point, or 0 over the
  // dragged button itself or over empty grid.
  KbdPad pad = KeyboardPad();
  const int dragged = pad.Create(0, 0, Key(Single));
  const int other = pad.Create(3, 2, Key(DualVertical));
  // The point 163, 139 lies in cell 3,3, the lower half of the Dual Vertical placed at 3,2.
  EXPECT_EQ(pad.OtherAt(dragged, QPoint(3 * 51 + 10, 3 * 43 + 10)), other) << "its lower half";
  EXPECT_EQ(pad.OtherAt(dragged, QPoint(10, 10)), 0) << "over itself";
  EXPECT_EQ(pad.OtherAt(dragged, QPoint(6 * 51 + 10, 10)), 0) << "over the grid";
}

// The grid line right of or below a key belongs to the key's cell but lies outside the
// key: a Single dropped there must not land on the key.
TEST(KbdPad, ASingleDroppedOnTheGridLineBesideAKeyIsRefused) {
  // A cell is 50 pixels wide, so offset 50 within the 51-pixel pitch is the line to its right, and
  // offset 42 within 43 is the line below it.
  KbdPad pad = KeyboardPad();
  const int single = pad.Create(0, 3, Key(Single));
  const int blocker = pad.Create(5, 3, Key(Single));
  const int dual = pad.Create(0, 6, Key(DualHorizontal));
  const struct {
    const char* what;
    QPoint point;
  } lines[] = {{"right of the Single at 5,3", {5 * 51 + 50, 3 * 43 + 10}},
               {"below the Single at 5,3", {5 * 51 + 10, 3 * 43 + 42}},
               {"right of the Dual Horizontal at 0,6", {51 + 50, 6 * 43 + 10}}};
  for (const auto& line : lines) {
    // ButtonAt finds nothing on a line, yet DropCell must still refuse, because the cell the line
    // belongs to holds a key.
    EXPECT_EQ(pad.ButtonAt(line.point), nullptr) << line.what << ": the point is on the grid";
    EXPECT_EQ(pad.DropCell(single, line.point), std::nullopt) << line.what;
  }
  // Move refuses 5,3 for the Single there and 1,6 for the right half of the Dual Horizontal, so
  // the Single stays at 0,3.
  EXPECT_FALSE(pad.Move(single, 5, 3));
  EXPECT_FALSE(pad.Move(single, 1, 6));
  EXPECT_EQ(pad.Find(single)->rect.topLeft(), QPoint(0, 3 * 43));
  // At zoom level 3 the lines are 4 pixels wide.
  pad.ZoomIn();
  pad.ZoomIn();
  // At level 3 the pitch is 204 x 172, so offset 202 within column 5 lies in the 4-pixel line
  // right of the blocker.
  EXPECT_EQ(pad.DropCell(single, QPoint(5 * 204 + 202, 3 * 172 + 40)), std::nullopt);
  EXPECT_EQ(pad.Find(blocker)->rect.topLeft(), QPoint(5 * 204, 3 * 172));
  EXPECT_NE(pad.Find(dual), nullptr);
}

// Zoom runs from level 1 to level 3, and each step doubles or halves the cell, the line and the
// font; ZoomOut at level 1 and ZoomIn at level 3 answer false.
TEST(KbdPad, ZoomDoublesAndHalvesEverySizeBetweenLevelsOneAndThree) {
  KbdPad pad = KeyboardPad();
  TButtonProps key = Key(TripleHorizontal);
  key.font.size = 9;
  const int id = pad.Create(7, 11, key);
  EXPECT_FALSE(pad.ZoomOut());
  ASSERT_TRUE(pad.ZoomIn());
  ASSERT_TRUE(pad.ZoomIn());
  EXPECT_FALSE(pad.ZoomIn());
  EXPECT_EQ(pad.Zoom(), 3);
  EXPECT_EQ(pad.Cell(), QSize(200, 168));
  EXPECT_EQ(pad.Line(), 4);
  // The grid is 10 x (200 + 4) by 12 x (168 + 4).
  EXPECT_EQ(pad.GridSize(), QSize(2040, 2064));
  // The Triple Horizontal at 7,11 takes columns 7 to 9 of the last row and is 3 x 200 + 2 x 4 =
  // 608 wide.
  EXPECT_EQ(pad.Find(id)->rect, QRect(7 * 204, 11 * 172, 608, 168));
  EXPECT_EQ(pad.Find(id)->props.font.size, 36);
  EXPECT_EQ(pad.Covering(9, 11)->id, id);
  // BaseProps gives the level-1 properties, so its font reads 9 while the shown font is 36.
  EXPECT_EQ(pad.BaseProps(*pad.Find(id)).font.size, 9);
  ASSERT_TRUE(pad.ZoomOut());
  EXPECT_EQ(pad.Cell(), QSize(100, 84));
  // Level 2 has 100 x 84 cells and 2-pixel lines, so the Triple is 3 x 100 + 2 x 2 = 304 wide.
  EXPECT_EQ(pad.Find(id)->rect, QRect(7 * 102, 11 * 86, 304, 84));
}

// ShownFontSize scales a level-1 size to the current zoom, 9 x 4 = 36 at level 3, and Create
// scales it back so that 9 stays the button's base size.
TEST(KbdPad, AButtonCreatedWhileZoomedKeepsItsLevelOneFontSize) {
  KbdPad pad = KeyboardPad();
  pad.ZoomIn();
  pad.ZoomIn();
  TButtonProps key = Key(Single);
  key.font.size = pad.ShownFontSize(9);
  EXPECT_EQ(key.font.size, 36);
  const int id = pad.Create(1, 1, key);
  EXPECT_EQ(pad.Find(id)->rect, QRect(204, 172, 200, 168));
  EXPECT_EQ(pad.Find(id)->baseFontSize, 9);
}

// Cells run row by row, 10 to a row: index 1 is 1,0 under the Quad at 0,0, index 9 is 9,0 where a
// Dual Horizontal would pass column 9, index 20 is 0,2 with unknown type 7, and index 30 is 0,3.
TEST(KbdLevel, LoadCreatesTheCellsButtonsAndRefusesWhatHasNoRoom) {
  KbdPad pad = KeyboardPad();
  QList<TKbdCell> cells = EmptyLevel();
  cells[0].props = Key(Quad, QStringLiteral("Big"));
  cells[1].props = Key(Single, QStringLiteral("Under the quad"));
  cells[9].props = Key(DualHorizontal, QStringLiteral("Off the edge"));
  cells[20].props = Key(7, QStringLiteral("Type 7"));
  cells[30].props = Key(Single, QStringLiteral("Fine"));
  // Load answers the indices of the cells it could not place, in order.
  EXPECT_EQ(KbdLevel::Load(pad, cells), (QList<int>{1, 9, 20}));
  ASSERT_EQ(pad.Buttons().size(), 2u);
  EXPECT_EQ(pad.Covering(1, 1)->props.title, QStringLiteral("Big"));
  EXPECT_EQ(pad.Covering(0, 3)->props.title, QStringLiteral("Fine"));
  // Nothing stands at 0,2 because type 7 was refused.
  EXPECT_EQ(pad.Covering(0, 2), nullptr);
}

// Rewrite writes an entry for each of the 120 cells from the pad's buttons: a button's own cell
// gets its properties back, its other cells become "second key" entries, and cells without a
// button become "Unused".
TEST(KbdLevel, CloseRewritesOneEntryPerCell) {
  KbdPad pad = KeyboardPad();
  QList<TKbdCell> cells = EmptyLevel();
  TButtonProps triple = Key(TripleHorizontal, QStringLiteral("Triple"), 17, 0x0000FF);
  triple.font.name = QStringLiteral("Serif");
  cells[0].props = triple;
  cells[5].props = Key(Single, QStringLiteral("Clear"), 4);
  cells[5].props.picture = QImage(4, 4, QImage::Format_RGB32);
  cells[5].props.hasPicture = true;
  cells[7].props.font.name = QStringLiteral("Kept");
  KbdLevel::Load(pad, cells);
  KbdLevel::Rewrite(pad, cells);
  ASSERT_EQ(cells.size(), 120);
  EXPECT_EQ(cells[0].props.buttonType, TripleHorizontal);
  EXPECT_EQ(cells[0].props.title, QStringLiteral("Triple"));
  EXPECT_EQ(cells[0].props.keyIndex, 17);
  EXPECT_EQ(cells[0].props.colour, 0x0000FF);
  EXPECT_EQ(cells[0].props.font.name, QStringLiteral("Serif"));
  // Cells 1 and 2 lie under the Triple at 0; their entries carry its key index but type -1, the
  // grey 0x808080 and no picture.
  for (int n : {1, 2}) {
    EXPECT_EQ(cells[n].props.title, QStringLiteral("second key")) << n;
    EXPECT_EQ(cells[n].props.buttonType, -1) << n;
    EXPECT_EQ(cells[n].props.keyIndex, 17) << n;
    EXPECT_EQ(cells[n].props.colour, 0x808080) << n;
    EXPECT_FALSE(cells[n].props.hasPicture) << n;
  }
  EXPECT_TRUE(cells[5].props.hasPicture);
  // Cell 7 held no button, so it is written as "Unused" with key index and type both -1.
  EXPECT_EQ(cells[7].props.title, QStringLiteral("Unused"));
  EXPECT_EQ(cells[7].props.keyIndex, -1);
  EXPECT_EQ(cells[7].props.buttonType, -1);
  EXPECT_EQ(cells[7].props.colour, 0x808080);
  EXPECT_EQ(cells[7].props.font.name, QStringLiteral("Kept")) << "an unused cell keeps its font";
  EXPECT_EQ(cells[3].props.title, QStringLiteral("Unused"));
}

// A cell whose picture could not be read comes with a picture but none to show: the
// button keeps saying so, for the layout form to keep the stored one.
TEST(KbdLevel, APictureThatCouldNotBeShownIsStillThereAtClose) {
  // Cell 3 claims a picture but holds a null image; after Load and Rewrite the flag must still be
  // set, while cell 4, which has none, stays without.
  KbdPad pad = KeyboardPad();
  QList<TKbdCell> cells = EmptyLevel();
  cells[3].props = Key(Single, QStringLiteral("Unreadable"));
  cells[3].props.hasPicture = true;
  cells[4].props = Key(Single, QStringLiteral("None"));
  KbdLevel::Load(pad, cells);
  KbdLevel::Rewrite(pad, cells);
  EXPECT_TRUE(cells[3].props.hasPicture);
  EXPECT_FALSE(cells[4].props.hasPicture);
}

// Both lists load the same five keys; one pad is written back at level 1 and the other after two
// ZoomIn calls, and every entry must match.
TEST(KbdLevel, ClosingAtZoomLevelThreeGivesTheEntriesOfLevelOne) {
  QList<TKbdCell> cells = EmptyLevel();
  const int types[] = {Single, DualHorizontal, DualVertical, Quad, TripleHorizontal};
  // Indices 0, 22, 44, 64 and 84 are cells 0,0, 2,2, 4,4, 4,6 and 4,8, far enough apart for each
  // key to fit.
  const int at[] = {0, 22, 44, 64, 84};
  for (int t = 0; t < 5; ++t) {
    cells[at[t]].props = Key(types[t], QStringLiteral("K%1").arg(t), t);
    cells[at[t]].props.font.size = 7 + t;
  }
  QList<TKbdCell> atLevel1 = cells, atLevel3 = cells;
  KbdPad one = KeyboardPad(), three = KeyboardPad();
  KbdLevel::Load(one, atLevel1);
  KbdLevel::Load(three, atLevel3);
  ASSERT_EQ(one.Buttons().size(), 5u);
  three.ZoomIn();
  three.ZoomIn();
  KbdLevel::Rewrite(one, atLevel1);
  KbdLevel::Rewrite(three, atLevel3);
  // Rewrite leaves the zoomed pad at level 1.
  EXPECT_EQ(three.Zoom(), 1);
  for (int n = 0; n < 120; ++n) {
    EXPECT_EQ(atLevel3[n].props.title, atLevel1[n].props.title) << n;
    EXPECT_EQ(atLevel3[n].props.buttonType, atLevel1[n].props.buttonType) << n;
    EXPECT_EQ(atLevel3[n].props.keyIndex, atLevel1[n].props.keyIndex) << n;
    EXPECT_EQ(atLevel3[n].props.font, atLevel1[n].props.font) << n;
  }
  // The Quad was loaded with 7 + 3 = 10 points, and that level-1 size is what comes back, not the
  // size it was shown at.
  EXPECT_EQ(atLevel3[64].props.font.size, 10);
  // The Quad at 4,6 also covers 5,6, 4,7 and 5,7 (65, 74, 75), and the Triple at 4,8 covers 5,8
  // and 6,8 (85, 86).
  for (int n : {65, 74, 75, 85, 86})
    EXPECT_EQ(atLevel3[n].props.title, QStringLiteral("second key")) << n;
}

// Only 100 entries come in; the Dual Vertical at index 99, cell 9,9, reaches down to 9,10, index
// 109, which has no entry yet, so Rewrite must extend the list to all 120 cells.
TEST(KbdLevel, AShortLevelGetsAnEntryForEveryCell) {
  KbdPad pad = KeyboardPad();
  QList<TKbdCell> cells = EmptyLevel(100);
  cells[99].props = Key(DualVertical);
  EXPECT_TRUE(KbdLevel::Load(pad, cells).isEmpty());
  KbdLevel::Rewrite(pad, cells);
  ASSERT_EQ(cells.size(), 120);
  EXPECT_EQ(cells[109].props.title, QStringLiteral("second key"));
  EXPECT_EQ(cells[119].props.title, QStringLiteral("Unused"));
}
} // namespace
