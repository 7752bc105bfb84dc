/*
 * Every setter ends in Changed only when the font or colour really differs, which sets Modified
 * and calls OnChange if one is set.
 */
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

// Each edits a copy of the typeface and hands it to SetFont, so setting an attribute to its
// current value reports nothing.
void TMyFont::SetName(const QString& family) { Edit(&QFont::setFamily, family); }
void TMyFont::SetSize(int points) { Edit(&QFont::setPointSize, points); }
void TMyFont::SetBold(bool bold) { Edit(&QFont::setBold, bold); }
void TMyFont::SetItalic(bool italic) { Edit(&QFont::setItalic, italic); }
void TMyFont::SetUnderline(bool underline) { Edit(&QFont::setUnderline, underline); }

void TMyFont::Assign(const QFont& font, const QColor& color) {
  if (font == font_ && color == color_) return;
  font_ = font;
  color_ = color;
  Changed();
}
