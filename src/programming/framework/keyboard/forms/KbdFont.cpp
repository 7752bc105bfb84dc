#include "programming/framework/keyboard/forms/KbdFont.h"

#include <algorithm>

namespace KbdFont {
QFont ToQFont(const TKbdFont& font, int pointSize) {
  QFont qfont(font.name);
  qfont.setPointSize(std::max(1, pointSize));
  qfont.setBold(font.bold);
  qfont.setItalic(font.italic);
  qfont.setUnderline(font.underline);
  qfont.setStrikeOut(font.strikeOut);
  return qfont;
}

TKbdFont OfQFont(const QFont& qfont, const TKbdFont& base) {
  TKbdFont font = base;
  font.name = qfont.family();
  font.size = qfont.pointSize() > 0 ? qfont.pointSize() : base.size;
  font.bold = qfont.bold();
  font.italic = qfont.italic();
  font.underline = qfont.underline();
  font.strikeOut = qfont.strikeOut();
  return font;
}
} // namespace KbdFont
