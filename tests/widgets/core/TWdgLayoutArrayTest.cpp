/*
 * Checks how a layout of numbered columns is built from a count of locked columns, a first
 * scrollable one and a client extent, with widths and hidden flags given by callbacks, and how its
 * entries are then found by number or by position. Each entry holds a column's number and its
 * offset. Locked columns come first, then scrollable ones until the extent is filled or the
 * numbers run out.
 */
#include "widgets/core/TWdgLayoutArray.h"

#include <gtest/gtest.h>
#include <set>

namespace {
// Ten columns 40 wide, column 3 60 wide, the hidden ones given.
TWdgLayoutArray LayoutBuilt(int32_t locked, int32_t first, int32_t extent, std::set<int32_t> hidden = {}) {
  TWdgLayoutArray layout;
  layout.Build(
      locked, first, 10, extent, [](int32_t n) { return n == 3 ? 60 : 40; },
      [hidden](int32_t n) { return hidden.count(n) != 0; });
  return layout;
}

// Flattens the layout into (number, offset) pairs, so a whole layout can be compared with one
// expected list.
std::vector<std::pair<int32_t, int32_t>> LayoutEntries(const TWdgLayoutArray& layout) {
  std::vector<std::pair<int32_t, int32_t>> out;
  for (int32_t i = 0; i < layout.Count(); ++i) out.emplace_back(layout.At(i).Number, layout.At(i).Offset);
  return out;
}
} // namespace

TEST(WdgLayoutArray, ListsTheLockedOnesThenTheScrollableOnesUntilTheClientIsFull) {
  const TWdgLayoutArray layout = LayoutBuilt(2, 5, 150);
  const std::vector<std::pair<int32_t, int32_t>> expected{{0, 0}, {1, 40}, {5, 80}, {6, 120}};
  EXPECT_EQ(LayoutEntries(layout), expected);
  EXPECT_EQ(layout.Total(), 160); // the last one listed is cut off by the client's edge
  // EndOf takes an entry index, not a column number: entry 2 is column 5 at 80, so it ends at 120.
  EXPECT_EQ(layout.EndOf(2), 120);
  EXPECT_EQ(layout.EndOf(3), 160);
  EXPECT_EQ(layout.LastNumber(), 6);
}

TEST(WdgLayoutArray, HiddenOnesAreSkippedAndAFirstBelowTheLockedOnesStartsAfterThem) {
  const TWdgLayoutArray layout = LayoutBuilt(2, 0, 200, {1, 3});
  const std::vector<std::pair<int32_t, int32_t>> expected{{0, 0}, {2, 40}, {4, 80}, {5, 120}, {6, 160}};
  EXPECT_EQ(LayoutEntries(layout), expected);
}

TEST(WdgLayoutArray, RunsOutOfNumbersBeforeTheClientIsFull) {
  const TWdgLayoutArray layout = LayoutBuilt(1, 8, 1000);
  // Column 0 is locked, then 8 and 9 are the last of the ten columns, so there are three entries
  // and 120 is the total.
  EXPECT_EQ(layout.Count(), 3);
  EXPECT_EQ(layout.Total(), 120);
}

TEST(WdgLayoutArray, FindsNumbersAndPositions) {
  const TWdgLayoutArray layout = LayoutBuilt(1, 3, 150); // 0 @0, 3 @40 (60 wide), 4 @100, 5 @140
  EXPECT_EQ(layout.IndexOf(3), 1);
  EXPECT_EQ(layout.IndexOf(2), -1);
  EXPECT_EQ(layout.IndexOf(9), -1);
  struct Case {
    int32_t pos, extent, index;
  };
  // A position counts only from 0 up to, but not including, the extent: 150 is past the client,
  // and 120 is past an extent of 110 even though column 4 covers it.
  const Case cases[] = {{0, 150, 0},   {39, 150, 0}, {40, 150, 1},  {99, 150, 1},   {139, 150, 2},
                        {149, 150, 3}, {150, 150, -1}, {-1, 150, -1}, {120, 110, -1}};
  for (const Case& c : cases) EXPECT_EQ(layout.IndexAt(c.pos, c.extent), c.index) << c.pos;
  TWdgLayoutArray empty;
  EXPECT_EQ(empty.IndexAt(0, 100), -1);
  EXPECT_EQ(empty.LastNumber(), -1);
}
