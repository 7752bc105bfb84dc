/*
 * Holds the colours, style and line effect of one table pen; each setter stores only a differing
 * value and then calls OnChange, while Assign copies everything and reports once.
 */
#include "widgets/table/TWdgGridPen.h"

#include <QRect>

void TWdgGridPen::Changed() const {
  if (OnChange) OnChange();
}

void TWdgGridPen::SetNormalColor(const QColor& color) {
  if (color == normal_) return;
  normal_ = color;
  Changed();
}

void TWdgGridPen::SetSecondColor(const QColor& color) {
  if (color == second_) return;
  second_ = color;
  Changed();
}

void TWdgGridPen::SetStyle(Qt::PenStyle style) {
  if (style == style_) return;
  style_ = style;
  Changed();
}

void TWdgGridPen::SetEffect(TGridEffect effect) {
  if (effect == effect_) return;
  effect_ = effect;
  Changed();
}

void TWdgGridPen::Assign(const TWdgGridPen& source) {
  normal_ = source.normal_;
  second_ = source.second_;
  style_ = source.style_;
  effect_ = source.effect_;
  // Reports the change even when every copied value was already the same.
  Changed();
}

// Example: a 20 by 10 cell at (0, 0) keeps 19 by 9 with geBoth, and 18 by 8 at (1, 1) with ge3D,
// which loses one pixel on every side.
QRect TWdgGridPen::Inside(const QRect& cell) const {
  switch (effect_) {
  case geVertical: return cell.adjusted(0, 0, -1, 0);
  case geHorizontal: return cell.adjusted(0, 0, 0, -1);
  case geBoth: return cell.adjusted(0, 0, -1, -1);
  case ge3D: return cell.adjusted(1, 1, -1, -1);
  default: return cell;
  }
}
