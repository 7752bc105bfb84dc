/*
 * Computes a*b/c with a 64-bit product, so the multiplication cannot overflow, then rounds half
 * away from zero.
 */
#include "widgets/core/WdgMulDiv.h"

#include <cstdlib>
#include <limits>

int32_t WdgMulDiv(int32_t a, int32_t b, int32_t c) {
  if (c == 0) return -1;
  const int64_t product = int64_t(a) * b;
  int64_t quotient = product / c;
  const int64_t rest = product % c;
  // Example: -7*1/2 truncates to -3 with rest -1; twice 1 reaches 2, so -4.
  if (2 * std::llabs(rest) >= std::llabs(int64_t(c))) quotient += (product < 0) == (c < 0) ? 1 : -1;
  if (quotient > std::numeric_limits<int32_t>::max() || quotient < std::numeric_limits<int32_t>::min())
    return -1;
  return int32_t(quotient);
}
