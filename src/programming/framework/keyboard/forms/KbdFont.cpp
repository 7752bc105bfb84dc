/*
 * Converts a key's stored font to a QFont and back, and shrinks a caption's font in half-point
 * steps until the caption fits its key.
 */
#include "programming/framework/keyboard/forms/KbdFont.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QRectF>
#include <QStringList>

#include <algorithm>

namespace KbdFont {
QFont ToQFont(const TKbdFont& font, int pointSize) {
  QFont qfont(font.name);
  // QFont needs a positive point size, so a stored size of 0 or less becomes 1.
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
  // pointSize() is not positive for a font sized in pixels, so the base size is kept then.
  font.size = qfont.pointSize() > 0 ? qfont.pointSize() : base.size;
  font.bold = qfont.bold();
  font.italic = qfont.italic();
  font.underline = qfont.underline();
  font.strikeOut = qfont.strikeOut();
  return font;
}
QFont FittingCaption(const QFont& font, const QString& caption, QSize room) {
  constexpr double kSmallest = 5;
  constexpr double kStep = 0.5;
  const QStringList words = caption.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  QFont fitted = font;
  // From a 9-point font the tries are 9, 8.5, … 5; a font already below 5 points skips the loop
  // and comes back unchanged.
  for (double size = font.pointSizeF(); size >= kSmallest; size -= kStep) {
    fitted.setPointSizeF(size);
    const QFontMetricsF metrics(fitted);
    // Each word is checked alone, because word wrap cannot break inside a word.
    const bool wordsFit = std::all_of(words.begin(), words.end(),
                                      [&](const QString& word) { return metrics.horizontalAdvance(word) <= room.width(); });
    // A tall box (1e6) lets the wrapped caption take its full height, which is then compared with
    // the room.
    const QRectF lines = metrics.boundingRect(QRectF(0, 0, room.width(), 1e6), Qt::AlignHCenter | Qt::TextWordWrap, caption);
    if (wordsFit && lines.height() <= room.height()) return fitted;
  }
  // When no size fits, the last size tried is returned: 5 for a 9-point start.
  return fitted;
}
} // namespace KbdFont
