#include "widgets/lists/core/TMyFont.h"

void TMyFont::Changed() {
  modified_ = true;
  if (OnChange) OnChange();
}

void TMyFont::SetColor(const QColor& color) {
  if (color == color_) return;
  color_ = color;
  Changed();
}

void TMyFont::SetFont(const QFont& font) {
  if (font == font_) return;
  font_ = font;
  Changed();
}

void TMyFont::SetName(const QString& family) {
  QFont font = font_;
  font.setFamily(family);
  SetFont(font);
}

void TMyFont::SetSize(int points) {
  QFont font = font_;
  font.setPointSize(points);
  SetFont(font);
}

void TMyFont::SetBold(bool bold) {
  QFont font = font_;
  font.setBold(bold);
  SetFont(font);
}

void TMyFont::SetItalic(bool italic) {
  QFont font = font_;
  font.setItalic(italic);
  SetFont(font);
}

void TMyFont::SetUnderline(bool underline) {
  QFont font = font_;
  font.setUnderline(underline);
  SetFont(font);
}

void TMyFont::Assign(const QFont& font, const QColor& color) {
  if (font == font_ && color == color_) return;
  font_ = font;
  color_ = color;
  Changed();
}
