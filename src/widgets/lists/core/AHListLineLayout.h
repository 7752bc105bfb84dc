#pragma once
// Where the owner-drawn list box puts the parts of one line: the band it fills, the frame of
// a selected line, the picture and the text. Pure geometry, so that the margins can be
// checked without painting. Rectangles here are (left, top, right, bottom) with right and
// bottom outside, as the rules that follow count them.
#include <QPoint>
#include <QRect>
#include <QSize>

enum class TBarStyle { tbsLowered, tbsRaised, tbsColor };
enum class TImagePos { ipLeft, ipRight };
enum class TLineAlign { Left, Right, Center };

struct TLineRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  QRect ToQRect() const { return QRect(left, top, right - left, bottom - top); }
  static TLineRect Of(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }
  bool operator==(const TLineRect&) const = default;
};

struct TAHLineLayoutInput {
  TLineRect line;       // the whole line
  bool selected = false;
  TBarStyle barStyle = TBarStyle::tbsLowered;
  TLineAlign alignment = TLineAlign::Left;
  int offset = 3;
  bool hasImages = false;
  QSize imageSize;
  int imageIndex = -1;  // -1: no picture on this line
  TImagePos imagePos = TImagePos::ipLeft;
};

struct TAHLineLayout {
  bool frame = false;   // a selected line with a 3-D frame around the whole line
  bool picture = false; // a picture is drawn, its top-left at imageAt
  QPoint imageAt;
  TLineRect text;       // the text is drawn in here, on one line, centred vertically
};

TAHLineLayout LayOutLine(const TAHLineLayoutInput& in);

// The line height for the given text heights of the control's font and of the bar font, and
// the height of the pictures (0 without): the tallest of them and 5 pixels more.
inline int AHLineHeight(int controlText, int barText, int images) {
  int h = controlText;
  if (images > h) h = images;
  if (barText > h) h = barText;
  return h + 5;
}
