// Stored colour values as colours: plain values, palette-relative values and system colours.
#include "widgets/ColorValue.h"

#include <QApplication>
#include <QPalette>

#include <gtest/gtest.h>

namespace {
// The low byte is red, the next byte green and the third blue. For example, 0x00123456 gives red
// 0x56, green 0x34 and blue 0x12, and OfColor gives the same value back.
TEST(ColorValue, PlainValuesHaveRedInTheLowByte) {
  const struct {
    qint64 value;
    QColor color;
  } cases[] = {{0x000000FF, Qt::red}, {0x0000FF00, Qt::green}, {0x00FF0000, Qt::blue},
               {0x00808080, QColor(128, 128, 128)}, {0x00123456, QColor(0x56, 0x34, 0x12)}};
  for (const auto& c : cases) {
    EXPECT_EQ(ColorValue::ToColor(c.value), c.color) << std::hex << c.value;
    EXPECT_EQ(ColorValue::OfColor(c.color), c.value) << std::hex << c.value;
  }
}

// The 0x02 high byte is ignored for the colour: 0x02808000 gives red 0, green 0x80 and blue 0x80.
// Turned back into a value, the colour loses the 0x02.
TEST(ColorValue, PaletteRelativeValuesAreTheirOwnColour) {
  EXPECT_EQ(ColorValue::ToColor(0x020000FF), QColor(Qt::red));
  EXPECT_EQ(ColorValue::ToColor(0x02808000), QColor(0, 128, 128));
  EXPECT_EQ(ColorValue::OfColor(ColorValue::ToColor(0x020000FF)), 0x0000FF) << "a colour chosen anew is plain";
}

// Values with the 0x80000000 bit read the active group of the application palette. Three roles get
// distinct colours so that each lookup is told apart, and a number without a system colour gives
// black.
TEST(ColorValue, SystemColoursFollowTheApplicationsPalette) {
  const QPalette saved = QApplication::palette();
  QPalette palette = saved;
  palette.setColor(QPalette::Active, QPalette::Button, QColor(1, 2, 3));
  palette.setColor(QPalette::Active, QPalette::Highlight, QColor(4, 5, 6));
  palette.setColor(QPalette::Active, QPalette::ButtonText, QColor(7, 8, 9));
  QApplication::setPalette(palette);
  EXPECT_EQ(ColorValue::ToColor(ColorValue::kButtonFace), QColor(1, 2, 3));
  EXPECT_EQ(ColorValue::ToColor(0x8000000D), QColor(4, 5, 6)); // highlight
  EXPECT_EQ(ColorValue::ToColor(0x80000012), QColor(7, 8, 9)); // button text
  EXPECT_EQ(ColorValue::ToColor(0x80000019), QColor(Qt::black)) << "no system colour has number 25";
  // The palette is restored before the ASSERT, so a failing check cannot leave the changed palette
  // to later tests.
  QApplication::setPalette(saved);
  ASSERT_TRUE(ColorValue::SystemRole(ColorValue::kButtonFace));
  EXPECT_EQ(ColorValue::SystemRole(ColorValue::kButtonFace)->role, QPalette::Button);
  // Plain and palette-relative values name no system role.
  EXPECT_FALSE(ColorValue::SystemRole(0x0000000F));
  EXPECT_FALSE(ColorValue::SystemRole(0x0200000F));
}
} // namespace
