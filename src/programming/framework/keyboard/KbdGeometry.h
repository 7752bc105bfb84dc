#pragma once
// The sizes of the keyboard editor. The screen shows keys at two thirds of 100 pixels an
// inch; gaps and the margin are hundredths of an inch. Every rounding of the editor and of
// its printout is to the nearest integer with halves to even.
#include <QSize>
#include <optional>

namespace KbdGeometry {
// The button types, in the order the Button Type dialog lists them.
enum Type { Single = 0, DualHorizontal = 1, DualVertical = 2, Quad = 3, TripleHorizontal = 4 };
inline constexpr int kTypeCount = 5;

// Nearest integer, halves to even (2.5 -> 2, 3.5 -> 4).
int RoundHalfEven(double value);
// numerator / denominator rounded the same way, exactly (denominator > 0).
int RoundRatio(long long numerator, long long denominator);

// A key's width or height in screen pixels: round(inches x 100 x 2/3) (0.75 -> 50).
int ScreenCell(double inches);
// A gap or margin in hundredths of an inch: round(inches x 100) (0.03 -> 3).
int Hundredths(double inches);

// A button's size by type over cells of the given size and grid line width; none for a
// type outside 0-4.
std::optional<QSize> ButtonSize(int type, QSize cell, int line);
} // namespace KbdGeometry
