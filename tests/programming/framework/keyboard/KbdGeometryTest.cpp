// The editor's sizes: rounding with halves to even, cells from inches, buttons by type.
#include "programming/framework/keyboard/KbdGeometry.h"

#include <gtest/gtest.h>

namespace {
using namespace KbdGeometry;

// Exact halves go to the even neighbour on both sides of zero, so 2.5 and 12.5 round down while
// 3.5 and 13.5 round up; anything off the half goes to the nearest whole number.
TEST(KbdGeometry, RoundingTakesHalvesToTheEvenNeighbour) {
  const struct {
    double value;
    int rounded;
  } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {2.4999, 2}, {2.5001, 3}, {-0.5, 0}, {-1.5, -2}, {41.6667, 42}, {13.5, 14}, {12.5, 12}};
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
}

// The quotient is rounded without a floating step: 8262 / 12 is 688.5 and goes to 688, 10 / 4 is
// 2.5 and goes to 2, and -7 / 2 is -3.5 and goes to -4.
TEST(KbdGeometry, RatiosRoundExactlyWithHalvesToEven) {
  const struct {
    long long numerator, denominator;
    int rounded;
  } cases[] = {{8262, 12, 688}, {5, 2, 2}, {7, 2, 4}, {9, 4, 2}, {10, 4, 2}, {14, 4, 4}, {-5, 2, -2}, {-7, 2, -4}, {2, 3, 1}, {4, 3, 1}};
  for (const auto& c : cases) EXPECT_EQ(RoundRatio(c.numerator, c.denominator), c.rounded) << c.numerator << "/" << c.denominator;
}

// A cell is inches x 100 x 2 / 3 rounded half to even: 0.75 gives 50, and 0.625 gives 41.67 and so
// 42.
TEST(KbdGeometry, ScreenCellsAreTwoThirdsOfAHundredthOfAnInch) {
  EXPECT_EQ(ScreenCell(0.75), 50);
  EXPECT_EQ(ScreenCell(0.625), 42); // 41.67
  EXPECT_EQ(ScreenCell(0.0375), 2); // 2.5 to even
  EXPECT_EQ(ScreenCell(0.0525), 4); // 3.5 to even
  EXPECT_EQ(Hundredths(0.03), 3);
  EXPECT_EQ(Hundredths(0), 0);
  EXPECT_EQ(Hundredths(0.125), 12); // 12.5 to even
}

// A button n cells across takes n cell widths plus the n - 1 lines between them: a Triple
// Horizontal is 3 x 50 + 2 x 1 = 152, or 3 x 200 + 2 x 4 = 608 with the larger cells.
TEST(KbdGeometry, ButtonsCoverTheirCellsAndTheLinesBetween) {
  const struct {
    int type;
    QSize level1, level3;
  } cases[] = {{Single, {50, 42}, {200, 168}},         {DualHorizontal, {101, 42}, {404, 168}},
               {DualVertical, {50, 85}, {200, 340}},   {Quad, {101, 85}, {404, 340}},
               {TripleHorizontal, {152, 42}, {608, 168}}};
  for (const auto& c : cases) {
    EXPECT_EQ(ButtonSize(c.type, QSize(50, 42), 1), c.level1) << c.type;
    EXPECT_EQ(ButtonSize(c.type, QSize(200, 168), 4), c.level3) << c.type;
  }
  EXPECT_FALSE(ButtonSize(-1, QSize(50, 42), 1));
  EXPECT_FALSE(ButtonSize(5, QSize(50, 42), 1));
  EXPECT_FALSE(ButtonSize(7, QSize(50, 42), 1));
}
} // namespace
