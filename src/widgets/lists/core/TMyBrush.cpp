/*
 * The setters store a value only when it differs, then Changed sets Modified and calls OnChange if
 * one is set.
 */
#include "widgets/lists/core/TMyBrush.h"

void TMyBrush::Changed() {
  modified_ = true;
  if (OnChange) OnChange();
}

void TMyBrush::SetColor(const QColor& color) {
  if (color == color_) return;
  color_ = color;
  Changed();
}

void TMyBrush::SetStyle(Qt::BrushStyle style) {
  if (style == style_) return;
  style_ = style;
  Changed();
}
