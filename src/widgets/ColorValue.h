#pragma once
// Colours as the system stores them in its files and tables: one integer with red in the
// low byte, then green, then blue (255 is red, 16711680 blue). Every conversion between
// such a value and a QColor goes through here, since QColor's own integer form has the
// bytes the other way round.
//
// Two forms of the top byte are understood: 0x02 asks for the nearest colour of the
// palette, which on a screen of millions of colours is the colour itself; 0x80 names a
// system colour by its number in the low bytes (0x8000000F, the button face), shown in the
// matching colour of the application's palette. The stored integers never change.
#include <QColor>
#include <QPalette>
#include <optional>

namespace ColorValue {
// The button face, the colour of a new key.
inline constexpr qint64 kButtonFace = 0x8000000F;

QColor ToColor(qint64 value);
// A plain colour value (no palette or system form) of a colour.
qint64 OfColor(const QColor& color);

// The palette colour a system colour stands for (group and role), none for other values.
struct SystemColor {
  QPalette::ColorGroup group;
  QPalette::ColorRole role;
};
std::optional<SystemColor> SystemRole(qint64 value);
} // namespace ColorValue
