#include "widgets/lists/core/AHListLineLayout.h"

#include <gtest/gtest.h>

namespace {
using B = TBarStyle;
using P = TImagePos;
using T = TLineAlign;

// A line 100 wide and 20 high at (0, 40); pictures 16 by 16; offset 3 unless said.
TAHLineLayoutInput Line(T alignment, bool selected = false, B bar = B::tbsLowered) {
  TAHLineLayoutInput in;
  in.line = {0, 40, 100, 60};
  in.alignment = alignment;
  in.selected = selected;
  in.barStyle = bar;
  in.imageSize = QSize(16, 16);
  return in;
}

TAHLineLayoutInput WithImage(T alignment, P pos, int index, int offset = 3) {
  TAHLineLayoutInput in = Line(alignment);
  in.hasImages = true;
  in.imagePos = pos;
  in.imageIndex = index;
  in.offset = offset;
  return in;
}

TEST(AHListLineLayout, WithoutPicturesTheTextMarginFollowsTheAlignment) {
  struct Case {
    TAHLineLayoutInput in;
    TLineRect text;
    bool frame;
  };
  const Case cases[] = {
      // Unselected: the line shrinks by 1, then the margin; the bottom loses one more pixel.
      {Line(T::Left), {4, 41, 99, 58}, false},
      {Line(T::Right), {1, 41, 95, 58}, false},
      {Line(T::Center), {1, 41, 98, 58}, false},
      // A selected line with a 3-D frame shrinks the same; a flat colour bar does not.
      {Line(T::Left, true, B::tbsLowered), {4, 41, 99, 58}, true},
      {Line(T::Left, true, B::tbsRaised), {4, 41, 99, 58}, true},
      {Line(T::Left, true, B::tbsColor), {3, 40, 100, 59}, false},
  };
  for (const auto& c : cases) {
    const TAHLineLayout out = LayOutLine(c.in);
    EXPECT_EQ(out.text, c.text) << int(c.in.alignment) << " " << int(c.in.barStyle) << " " << c.in.selected;
    EXPECT_EQ(out.frame, c.frame);
    EXPECT_FALSE(out.picture);
  }
}

TEST(AHListLineLayout, PicturesTakeTheirRoomAndTheTextKeepsItsMarginsWithoutOne) {
  struct Case {
    TAHLineLayoutInput in;
    bool picture;
    QPoint at;
    TLineRect text;
  };
  const Case cases[] = {
      // Picture left at 1 + offset; text from after it + 3, then + 3 (left text, picture left).
      {WithImage(T::Left, P::ipLeft, 0), true, {4, 42}, {26, 41, 96, 58}},
      {WithImage(T::Left, P::ipLeft, 0, 6), true, {7, 42}, {29, 41, 96, 58}},
      // Left text beside a picture on the right keeps the offset on its left.
      {WithImage(T::Left, P::ipRight, 0, 6), true, {77, 42}, {7, 41, 71, 58}},
      // Right text beside a picture on the left keeps the offset on its right.
      {WithImage(T::Right, P::ipLeft, 0, 6), true, {7, 42}, {29, 41, 93, 58}},
      // No picture for this line (index -1): no room taken, margins of 3 (or the offset).
      {WithImage(T::Left, P::ipLeft, -1, 6), false, {}, {4, 41, 96, 58}},
      {WithImage(T::Right, P::ipLeft, -1, 6), false, {}, {4, 41, 93, 58}},
      {WithImage(T::Center, P::ipRight, -1, 6), false, {}, {4, 41, 96, 58}},
  };
  for (const auto& c : cases) {
    const TAHLineLayout out = LayOutLine(c.in);
    EXPECT_EQ(out.picture, c.picture);
    if (c.picture) {
      EXPECT_EQ(out.imageAt, c.at);
    }
    EXPECT_EQ(out.text, c.text) << int(c.in.alignment) << " " << int(c.in.imagePos) << " " << c.in.offset;
  }
}

TEST(AHListLineLayout, ThePictureTopHalvesTowardsZero) {
  TAHLineLayoutInput in = WithImage(T::Left, P::ipLeft, 0);
  in.line = {0, 0, 100, 21}; // shrunk to 1..20: middle 1 + 19 / 2 = 10
  in.imageSize = QSize(16, 15);
  EXPECT_EQ(LayOutLine(in).imageAt.y(), 10 - 7);
}

TEST(AHListLineLayout, TheLineHeightIsTheTallestOfTextsAndPicturesPlusFive) {
  EXPECT_EQ(AHLineHeight(13, 11, 0), 18);
  EXPECT_EQ(AHLineHeight(13, 20, 0), 25);
  EXPECT_EQ(AHLineHeight(13, 11, 16), 21);
}
} // namespace
