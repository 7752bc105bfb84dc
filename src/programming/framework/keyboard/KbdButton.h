#pragma once
// One key button of the keyboard editor's pad.
#include "programming/framework/KbdEditRequest.h"

#include <QRect>

struct KbdButton {
  int id = 0;   // unique on its pad, never reused
  QRect rect;   // on the pad, in pixels at the pad's zoom level
  TButtonProps props; // props.font.size is the size shown at the pad's zoom level
  int baseFontSize = 0; // the font size at zoom level 1
};
