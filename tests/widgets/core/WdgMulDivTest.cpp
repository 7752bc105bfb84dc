/*
 * Checks WdgMulDiv(a, b, c): a*b/c rounded to the nearest, with halves going away from zero. So
 * 5*1/2 gives 3 and -5*1/2 gives -3.
 */
#include "widgets/core/WdgMulDiv.h"

#include <gtest/gtest.h>

TEST(WdgMulDiv, RoundsToTheNearestAndHalvesAwayFromZero) {
  struct Case {
    int32_t a, b, c, result;
  };
  // A zero divisor and a result beyond int32 both give -1, yet 2000000000*4/8 yields 1000000000
  // even though the product itself does not fit in int32.
  const Case cases[] = {
      {30, 96, 72, 40},   {150, 3, 2, 225},  {5, 1, 2, 3},          {-5, 1, 2, -3},
      {5, -1, 2, -3},     {7, 1, 3, 2},      {8, 1, 3, 3},          {-8, 1, -3, 3},
      {144, 120, 96, 180}, {1, 1, 0, -1},    {2000000000, 4, 2, -1}, {2000000000, 4, 8, 1000000000},
  };
  for (const Case& k : cases)
    EXPECT_EQ(WdgMulDiv(k.a, k.b, k.c), k.result) << k.a << " * " << k.b << " / " << k.c;
}
