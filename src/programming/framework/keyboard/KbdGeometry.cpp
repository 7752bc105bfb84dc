/*
 * Implements the editor's rounding and button sizes. RoundHalfEven works on doubles. RoundRatio
 * gives the same result in integers with no floating error.
 */
#include "programming/framework/keyboard/KbdGeometry.h"

#include <cmath>

namespace KbdGeometry {
int RoundHalfEven(double value) {
  const double whole = std::floor(value);
  const double rest = value - whole;
  if (rest > 0.5) return int(whole) + 1;
  if (rest < 0.5) return int(whole);
  // An exact half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 gives -2.
  return std::fmod(whole, 2.0) == 0 ? int(whole) : int(whole) + 1;
}

int RoundRatio(long long numerator, long long denominator) {
  long long quotient = numerator / denominator;
  long long rest = numerator % denominator;
  // Integer division truncates toward zero, so a negative quotient is moved to the floor: -7/2
  // first gives -3 rem -1, then -4 rem 1.
  if (rest < 0) {
    rest += denominator;
    --quotient;
  }
  const long long twice = 2 * rest;
  // Comparing 2*rest with the denominator detects halves exactly: 5/2 ties to 2, 7/2 ties to 4.
  if (twice > denominator || (twice == denominator && quotient % 2 != 0)) ++quotient;
  return int(quotient);
}

int ScreenCell(double inches) { return RoundHalfEven(inches * 100 * 2 / 3); }

int Hundredths(double inches) { return RoundHalfEven(inches * 100); }

std::optional<QSize> ButtonSize(int type, QSize cell, int line) {
  const int w = cell.width();
  const int h = cell.height();
  switch (type) {
  case Single: return QSize(w, h);
  case DualHorizontal: return QSize(2 * w + line, h);
  case DualVertical: return QSize(w, 2 * h + line);
  case Quad: return QSize(2 * w + line, 2 * h + line);
  case TripleHorizontal: return QSize(3 * w + 2 * line, h);
  default: return std::nullopt;
  }
}
} // namespace KbdGeometry
