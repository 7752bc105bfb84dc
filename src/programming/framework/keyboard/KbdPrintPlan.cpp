/*
 * Turns a pad at any zoom level into printer-pixel rectangles. Each pad coordinate is first
 * brought back to level 1 by dividing by 2^(zoom-1). It is then scaled by the printer's resolution
 * and shifted by the margin plus one printed gap for each column or row before it. With grids,
 * every cell is placed so that the empty ones and the outline can be framed; every button then
 * becomes a key with its printed font size and line count. PlaceCaption later picks the caption's
 * layout from its wrapped height.
 */
#include "programming/framework/keyboard/KbdPrintPlan.h"

#include "programming/framework/keyboard/KbdGeometry.h"

namespace KbdPrintGeometry {
namespace {
using KbdGeometry::RoundRatio;

// Sizes on the printer: screen pixels at level 1 are two thirds of a hundredth of an inch.
struct Scale {
  const KbdPrintSetup& setup;
  // Example: 30 level-1 pixels at 300 dpi give 30 * 300 * 3 / 200 = 135 printer pixels.
  int X(long long screen) const { return RoundRatio(screen * setup.dpiX * 3, 200); }
  int Y(long long screen) const { return RoundRatio(screen * setup.dpiY * 3, 200); }
  // The margin and gaps are in hundredths of an inch, so 50 at 300 dpi gives 150 pixels.
  int MarginX() const { return RoundRatio(1LL * setup.margin * setup.dpiX, 100); }
  int MarginY() const { return RoundRatio(1LL * setup.margin * setup.dpiY, 100); }
  int GapX() const { return RoundRatio(1LL * setup.gapX * setup.dpiX, 100); }
  int GapY() const { return RoundRatio(1LL * setup.gapY * setup.dpiY, 100); }
};

// A key's size in level-1 pixels by type; the multi-cell types bridge the printed gaps.
QSize KeySize(int type, QSize cell, const KbdPrintSetup& setup) {
  const int w = cell.width();
  const int h = cell.height();
  // Each spanned gap adds two thirds of the gap value, and each spanned grid line adds 1; with a
  // 30x20 cell and gapX 15, bridgeX is 10 and a Dual Horizontal key is 2 * 30 + 10 + 1 = 71 wide.
  const int bridgeX = RoundRatio(2LL * setup.gapX, 3);
  const int bridgeY = RoundRatio(2LL * setup.gapY, 3);
  switch (type) {
  case KbdGeometry::DualHorizontal: return QSize(2 * w + bridgeX + 1, h);
  case KbdGeometry::DualVertical: return QSize(w, 2 * h + bridgeY + 1);
  case KbdGeometry::Quad: return QSize(2 * w + bridgeX + 1, 2 * h + bridgeY + 1);
  case KbdGeometry::TripleHorizontal: return QSize(3 * w + 2 * bridgeX + 2, h);
  default: return QSize(w, h);
  }
}
} // namespace

KbdPrintPlan Plan(const KbdPad& pad, const KbdPrintSetup& setup) {
  const Scale s{setup};
  // Zoom 1, 2 and 3 give factors 1, 2 and 4; level1 divides a pad pixel value by this with
  // RoundRatio.
  const int factor = 1 << (pad.Zoom() - 1);
  const auto level1 = [factor](int value) { return RoundRatio(value, factor); };
  const QSize cell(level1(pad.Cell().width()), level1(pad.Cell().height()));
  KbdPrintPlan plan;

  if (setup.grids) {
    KbdPrintRect first, last;
    // Columns are the outer loop and rows the inner, so `last` ends as cell (columns-1, rows-1);
    // with no columns or rows, `first` and `last` stay all zero.
    for (int c = 0; c < pad.Columns(); ++c)
      for (int r = 0; r < pad.Rows(); ++r) {
        const QPoint origin = pad.CellOrigin(c, r);
        const int x1 = level1(origin.x()), y1 = level1(origin.y());
        const int x2 = level1(origin.x() + pad.Cell().width()), y2 = level1(origin.y() + pad.Cell().height());
        const KbdPrintRect printed{s.X(x1) + s.MarginX() + s.GapX() * c, s.Y(y1) + s.MarginY() + s.GapY() * r,
                                   s.X(x2) + s.MarginX() + s.GapX() * c, s.Y(y2) + s.MarginY() + s.GapY() * r};
        if (c == 0 && r == 0) first = printed;
        last = printed;
        // A cell no button covers gets its own frame; covered cells are left to the key drawn over
        // them.
        if (!pad.Covering(c, r)) plan.emptyCells << printed;
      }
    // The outline reaches one margin beyond the first and last cells, so it starts at the
    // unshifted position of cell (0, 0).
    plan.outline = KbdPrintRect{first.left - s.MarginX(), first.top - s.MarginY(), last.right + s.MarginX(),
                                last.bottom + s.MarginY()};
  }

  for (const KbdButton& button : pad.Buttons()) {
    const QSize size = KeySize(button.props.buttonType, cell, setup);
    const int l = level1(button.rect.left());
    const int t = level1(button.rect.top());
    // The column is recovered from the key's level-1 left edge over the pitch of a cell plus its
    // line, and the +3 tolerates an edge a few pixels short; with width 30 and left 62, (62 + 3) /
    // 31 = 2.
    const int c = (l + 3) / (cell.width() + 1);
    const int r = (t + 3) / (cell.height() + 1);
    KbdPrintKey key;
    key.rect.left = s.X(l) + s.MarginX() + s.GapX() * c;
    key.rect.top = s.Y(t) + s.MarginY() + s.GapY() * r;
    // With grids, the far edge is scaled from the key's level-1 extent and shifted like its start;
    // otherwise the width is left plus the scaled size + 1, plus a margin and a gap.
    if (setup.grids) {
      key.rect.right = s.X(l + size.width()) + s.MarginX() + s.GapX() * c;
      key.rect.bottom = s.Y(t + size.height()) + s.MarginY() + s.GapY() * r;
    } else {
      key.rect.right = key.rect.left + s.X(size.width() + 1) + s.MarginX() + s.GapX();
      key.rect.bottom = key.rect.top + s.Y(size.height() + 1) + s.MarginY() + s.GapY();
    }
    key.props = pad.BaseProps(button);
    // The printed font is one and a half times the level-1 size: a base of 8 prints at 12.
    key.props.font.size = RoundRatio(3LL * button.baseFontSize, 2);
    // Lines count how many font sizes fit the key's height; a non-positive font size gives 0
    // instead of dividing by it.
    key.lines = key.props.font.size > 0 ? (key.rect.bottom - key.rect.top) / key.props.font.size : 0;
    plan.keys << key;
  }
  return plan;
}

CaptionPlace PlaceCaption(int wrappedHeight, int fontSize, int lines) {
  if (wrappedHeight < 80) return {true, 0};
  if (wrappedHeight >= 160) return {false, 0};
  // Example: font 12 with 20 lines gives an offset of 12 * 20 / 5 = 48 pixels.
  return {false, RoundRatio(1LL * fontSize * lines, 5)};
}
} // namespace KbdPrintGeometry
