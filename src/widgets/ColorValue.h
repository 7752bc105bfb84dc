#pragma once
// Colours as the system stores them in its files and tables: one integer with red in the
// low byte, then green, then blue (255 is red, 16711680 blue). Every conversion between
// such a value and a QColor goes through here, since QColor's own integer form has the
// bytes the other way round.
#include <QColor>

namespace ColorValue {
QColor ToColor(qint64 value);
qint64 OfColor(const QColor& color);
} // namespace ColorValue
