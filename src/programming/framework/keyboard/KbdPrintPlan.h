#pragma once
// The keyboard printout's geometry: where every key and every empty cell goes on a
// printer of a given resolution, at the keys' real size with the gaps between them. The
// pad may stand at any zoom level: the sheet is the one of level 1.
#include "programming/framework/keyboard/KbdPad.h"

#include <QList>
#include <QRect>
#include <optional>

// A rectangle as the printout gives it: right and bottom are the first pixels outside.
struct KbdPrintRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  QRect ToRect() const { return QRect(left, top, right - left, bottom - top); }
  bool operator==(const KbdPrintRect&) const = default;
};

struct KbdPrintSetup {
  int gapX = 0;   // hundredths of an inch
  int gapY = 0;
  int margin = 0;
  int dpiX = 0;   // the printer's pixels an inch
  int dpiY = 0;
  bool grids = true;
};

struct KbdPrintKey {
  KbdPrintRect rect;
  TButtonProps props; // the font at its printed size
  int lines = 0;      // the rectangle's height in font sizes
};

struct KbdPrintPlan {
  QList<KbdPrintRect> emptyCells;      // framed, with grids only
  std::optional<KbdPrintRect> outline; // around the whole keyboard, with grids only
  QList<KbdPrintKey> keys;             // in the pad's order
};

namespace KbdPrintGeometry {
KbdPrintPlan Plan(const KbdPad& pad, const KbdPrintSetup& setup);

// Where a caption goes, by its height wrapped to the key's width in printer pixels: below
// 80 on one line centred in the key, from 160 on wrapped from the key's top, otherwise
// wrapped from `offset` pixels below the top.
struct CaptionPlace {
  bool oneLine = false;
  int offset = 0;
};
CaptionPlace PlaceCaption(int wrappedHeight, int fontSize, int lines);
} // namespace KbdPrintGeometry
