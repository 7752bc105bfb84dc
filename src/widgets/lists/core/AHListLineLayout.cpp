/*
 * Turns one line's rectangle into the places where its parts are drawn. Unless the line is a
 * selected colour bar, the rectangle is first shrunk by a pixel on each side. PlacePicture then
 * takes the picture's room from one side, and LayOutLine trims the remaining margins for the text.
 * PlacePicture must run before the alignment margins, since they are taken from the rectangle it
 * has already narrowed.
 */
#include "widgets/lists/core/AHListLineLayout.h"

namespace {
// Puts the picture beside the text and takes its room from the text rectangle.
void PlacePicture(const TAHLineLayoutInput& in, TAHLineLayout& out, TLineRect& r) {
  if (in.imageIndex < 0) return;
  out.picture = true;
  // The picture is centred on the already shrunk rectangle: with top 1, bottom 19 and a picture 16
  // high, top is 1 + 9 - 8 = 2.
  const int top = (r.top + (r.bottom - r.top) / 2) - in.imageSize.height() / 2;
  if (in.imagePos == TImagePos::ipLeft) {
    out.imageAt = QPoint(r.left + in.offset, top);
    r.left += in.offset + in.imageSize.width() + 3;
  } else {
    out.imageAt = QPoint(r.right - in.offset - in.imageSize.width(), top);
    r.right -= in.offset + in.imageSize.width() + 3;
  }
}
} // namespace

TAHLineLayout LayOutLine(const TAHLineLayoutInput& in) {
  TAHLineLayout out;
  TLineRect r = in.line;
  // A selected tbsColor line keeps its full rectangle for the colour band. Every other line is
  // inset by one pixel, and a selected one of those also gets the frame.
  const bool shrink = !in.selected || in.barStyle != TBarStyle::tbsColor;
  out.frame = in.selected && in.barStyle != TBarStyle::tbsColor;
  if (shrink) r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  if (in.hasImages) {
    PlacePicture(in, out, r);
    const bool left = in.alignment == TLineAlign::Left, right = in.alignment == TLineAlign::Right;
    // With pictures, the side away from the picture gets the offset only when the text is aligned
    // to that side; every other side gets 3 pixels.
    r.left += left && in.imagePos == TImagePos::ipRight ? in.offset : 3;
    r.right -= right && in.imagePos == TImagePos::ipLeft ? in.offset : 3;
  } else if (in.alignment == TLineAlign::Left) {
    r.left += in.offset;
  } else if (in.alignment == TLineAlign::Right) {
    r.right -= in.offset + 1;
  } else {
    r.right -= 1;
  }
  r.bottom -= 1;
  out.text = r;
  return out;
}
