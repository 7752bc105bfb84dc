#pragma once
// The scaling of sizes by a ratio, as the platform's own routine rounds it.
#include <cstdint>

// a * b / c rounded to the nearest whole number, a half away from zero; -1 when c is 0 or
// the result does not fit in 32 bits.
int32_t WdgMulDiv(int32_t a, int32_t b, int32_t c);
