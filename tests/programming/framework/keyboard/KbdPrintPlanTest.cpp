// The printout's geometry at the Keyboard program's key size (0.75 x 0.625 inch: cells of
// 50 x 42, gaps of 3 hundredths, no margin) on a 600-dpi printer.
#include "KbdPadFixture.h"

#include "programming/framework/keyboard/KbdGeometry.h"
#include "programming/framework/keyboard/KbdPrintPlan.h"

#include <gtest/gtest.h>

namespace {
using namespace KbdPadFixture;
using KbdGeometry::DualHorizontal;
using KbdGeometry::Single;

// Gaps of 3 hundredths of an inch, no margin, 600 dpi each way, and the grid switch; a level-1
// pixel of 0.75 / 50 = 0.015 inch is 9 printer pixels, and a 0.03-inch gap is 18.
KbdPrintSetup At600(bool grids = true) { return {3, 3, 0, 600, 600, grids}; }

KbdPrintRect R(int left, int top, int right, int bottom) { return {left, top, right, bottom}; }

// A Single is 50 x 42 level-1 pixels, or 450 x 378 printed; the second key starts at 51 x 9 + 18 =
// 477, and the Dual Horizontal in row 1 starts at 43 x 9 + 18 = 405.
TEST(KbdPrintPlan, KeysPrintAtTheirRealSizeWithTheGapsBetween) {
  KbdPad pad = KeyboardPad();
  pad.Create(0, 0, Key(Single, QStringLiteral("First")));
  pad.Create(1, 0, Key(Single, QStringLiteral("Second")));
  pad.Create(0, 1, Key(DualHorizontal, QStringLiteral("Dual")));
  const KbdPrintPlan plan = KbdPrintGeometry::Plan(pad, At600());
  ASSERT_EQ(plan.keys.size(), 3);
  EXPECT_EQ(plan.keys[0].rect, R(0, 0, 450, 378));
  EXPECT_EQ(plan.keys[1].rect.left, 477) << "51 x 9 for the screen pitch, 18 for the gap";
  EXPECT_EQ(plan.keys[1].rect, R(477, 0, 927, 378));
  // 2 x 50 + 2 + 1 = 103 level-1 pixels, round(103 x 6 x 1.5) = 927 printer pixels.
  EXPECT_EQ(plan.keys[2].rect.right - plan.keys[2].rect.left, 927);
  EXPECT_EQ(plan.keys[2].rect, R(0, 405, 927, 783)); // 43 x 9 + 18 down
  EXPECT_EQ(plan.keys[0].props.font.size, 15) << "10 points x 1.5";
  // The caption's line count is the key's height over the printed font size, 378 / 15 = 25.
  EXPECT_EQ(plan.keys[0].lines, 378 / 15);
}

// The Dual Horizontal takes 2 of the 120 cells, leaving 118 to frame, and the outline reaches the
// last cell's right and bottom edges.
TEST(KbdPrintPlan, EmptyCellsAndTheKeyboardAreFramedWithGridsOnly) {
  KbdPad pad = KeyboardPad();
  pad.Create(0, 0, Key(DualHorizontal));
  const KbdPrintPlan plan = KbdPrintGeometry::Plan(pad, At600());
  EXPECT_EQ(plan.emptyCells.size(), 118);
  EXPECT_FALSE(plan.emptyCells.contains(R(0, 0, 450, 378)));
  EXPECT_TRUE(plan.emptyCells.contains(R(954, 0, 1404, 378))) << "column 2: 102 x 9 + 2 x 18";
  // The last cell: column 9 at 459 x 9 + 9 x 18, row 11 at 473 x 9 + 11 x 18.
  EXPECT_EQ(plan.emptyCells.last(), R(4293, 4455, 4743, 4833));
  ASSERT_TRUE(plan.outline);
  EXPECT_EQ(*plan.outline, R(0, 0, 4743, 4833));

  // Without grids, neither empty cells nor an outline are planned.
  const KbdPrintPlan bare = KbdPrintGeometry::Plan(pad, At600(false));
  EXPECT_TRUE(bare.emptyCells.isEmpty());
  EXPECT_FALSE(bare.outline);
}

// Without grids, each key grows by one level-1 pitch step and one gap, so its right edge is the
// next key's left edge and its bottom is the top of the key below.
TEST(KbdPrintPlan, WithoutGridsNeighbouringKeysMeet) {
  KbdPad pad = KeyboardPad();
  pad.Create(0, 0, Key(Single));
  pad.Create(1, 0, Key(Single));
  pad.Create(0, 1, Key(Single));
  const KbdPrintPlan plan = KbdPrintGeometry::Plan(pad, At600(false));
  // One cell unit and one gap larger: right = 0 + round(51 x 9) + 18.
  EXPECT_EQ(plan.keys[0].rect, R(0, 0, 477, 405));
  EXPECT_EQ(plan.keys[0].rect.right, plan.keys[1].rect.left);
  EXPECT_EQ(plan.keys[0].rect.bottom, plan.keys[2].rect.top);
}

// A margin of 10 hundredths at 600 dpi is 60 printer pixels; every key moves by it, and the
// outline keeps its left at 0 while its right grows by two margins.
TEST(KbdPrintPlan, TheMarginMovesEveryKeyAndWidensTheFrame) {
  KbdPad pad = KeyboardPad();
  pad.Create(1, 1, Key(Single));
  KbdPrintSetup setup = At600();
  setup.margin = 10; // 60 printer pixels
  const KbdPrintPlan plan = KbdPrintGeometry::Plan(pad, setup);
  // The key at 1,1 sits at 51 x 9 = 459 and 43 x 9 = 387, plus one gap and the margin.
  EXPECT_EQ(plan.keys[0].rect, R(459 + 60 + 18, 387 + 60 + 18, 909 + 60 + 18, 765 + 60 + 18));
  EXPECT_EQ(plan.outline->left, 0);
  EXPECT_EQ(plan.outline->right, 4743 + 120);
}

// Both pads hold the same three keys, and the pad zoomed to level 3 must give the same rects,
// frames and font sizes as the one at level 1.
TEST(KbdPrintPlan, ZoomLevelThreePrintsTheSheetOfLevelOne) {
  KbdPad one = KeyboardPad();
  KbdPad three = KeyboardPad();
  for (KbdPad* pad : {&one, &three}) {
    pad->Create(3, 4, Key(KbdGeometry::Quad));
    pad->Create(7, 11, Key(KbdGeometry::TripleHorizontal));
    pad->Create(9, 0, Key(KbdGeometry::DualVertical));
  }
  three.ZoomIn();
  three.ZoomIn();
  for (bool grids : {true, false}) {
    const KbdPrintPlan a = KbdPrintGeometry::Plan(one, At600(grids));
    const KbdPrintPlan b = KbdPrintGeometry::Plan(three, At600(grids));
    EXPECT_EQ(a.emptyCells, b.emptyCells);
    EXPECT_EQ(a.outline, b.outline);
    ASSERT_EQ(a.keys.size(), b.keys.size());
    for (int k = 0; k < a.keys.size(); ++k) {
      EXPECT_EQ(a.keys[k].rect, b.keys[k].rect) << k;
      EXPECT_EQ(a.keys[k].props.font.size, b.keys[k].props.font.size) << k;
    }
  }
}

// At 300 dpi a level-1 pixel is 4.5 printer pixels, and each edge is rounded from its own level-1
// position: the key from 51 to 101 runs from 230 + 9 = 239 to 454 + 9 = 463, which is 224 wide
// rather than 225.
TEST(KbdPrintPlan, OtherResolutionsRoundHalvesToEven) {
  KbdPad pad = KeyboardPad();
  pad.Create(1, 0, Key(Single));
  // 300 dpi: 51 x 4.5 = 229.5 -> 230, 101 x 4.5 = 454.5 -> 454, gap 9.
  const KbdPrintPlan plan = KbdPrintGeometry::Plan(pad, {3, 3, 0, 300, 300, true});
  EXPECT_EQ(plan.keys[0].rect, R(239, 0, 463, 189));
}

// At 15 points, a height of 79 prints the caption on one line; heights from 80 to 159 give an
// offset of 75 and 160 gives 0, while 100 pixels at 12 points give 74.
TEST(KbdPrintPlan, CaptionsSitByTheirWrappedHeight) {
  const struct {
    int height, fontSize, lines;
    bool oneLine;
    int offset;
  } cases[] = {{79, 15, 25, true, 0}, {80, 15, 25, false, 75}, {159, 15, 25, false, 75}, {160, 15, 25, false, 0}, {100, 12, 31, false, 74}};
  for (const auto& c : cases) {
    const auto place = KbdPrintGeometry::PlaceCaption(c.height, c.fontSize, c.lines);
    EXPECT_EQ(place.oneLine, c.oneLine) << c.height;
    EXPECT_EQ(place.offset, c.offset) << c.height;
  }
}
} // namespace
