/*
 * Paints a cell's text inside its rectangle and helps subclasses draw a small triangular marker.
 * Both map the cell's alignment value onto Qt alignment flags through the two helpers below.
 * PaintText fills the background, then draws the text clipped to the cell, optionally under an
 * offset copy in a highlight colour for raised or lowered text. MarkerCorner places a marker
 * square by the same alignment, and PaintMarker fills it. Changing word wrap reports through
 * DoChanged.
 */
#include "widgets/table/TWdgTCBaseString.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

namespace {
// Any value not listed, the centred ones included, centres horizontally.
Qt::Alignment TextHorizontal(TWdgTblAdjust adjust) {
  switch (adjust) {
  case otaTopLeft: case otaCenterLeft: case otaBottomLeft: return Qt::AlignLeft;
  case otaTopRight: case otaCenterRight: case otaBottomRight: return Qt::AlignRight;
  default: return Qt::AlignHCenter;
  }
}

// Relies on the enum keeping the top values together and the bottom values together: every value
// from otaTopLeft to otaTopRight counts as top.
Qt::Alignment TextVertical(TWdgTblAdjust adjust) {
  if (adjust >= otaTopLeft && adjust <= otaTopRight) return Qt::AlignTop;
  if (adjust >= otaBottomLeft && adjust <= otaBottomRight) return Qt::AlignBottom;
  return Qt::AlignVCenter;
}
} // namespace

TWdgTCBaseString::TWdgTCBaseString(QObject* owner) : TWdgBaseTableCell(owner) {}

// Returns early so DoChanged fires only for a real change.
void TWdgTCBaseString::SetUseWordWrap(bool wrap) {
  if (wrap == wordWrap_) return;
  wordWrap_ = wrap;
  DoChanged();
}

void TWdgTCBaseString::PaintCell(QPainter& painter, const QRect& rect, int, int,
                                 const TWdgCellAttributes& attrs, const QString* data) const {
  PaintText(painter, rect, attrs, data ? *data : QString());
}

void TWdgTCBaseString::PaintText(QPainter& painter, const QRect& rect,
                                 const TWdgCellAttributes& attrs, const QString& text) const {
  painter.fillRect(rect, attrs.caColor);
  if (attrs.caAccess == otxInvisible || text.isEmpty()) return;
  // Half the margin on each side: with Margin() 4, a 100x20 cell gives a 96x16 box starting 2
  // pixels in.
  const int m = Margin() / 2;
  const QRect box = rect.adjusted(m, m, -m, -m);
  int flags = Qt::TextSingleLine;
  // Wrapped text keeps the horizontal alignment but always starts at the top, whatever the
  // vertical alignment says.
  if (wordWrap_) {
    flags = Qt::TextWordWrap | TextHorizontal(attrs.caAdjust) | Qt::AlignTop;
  } else {
    Qt::Alignment h = TextHorizontal(attrs.caAdjust);
    // A text wider than the cell starts at the left, so its beginning shows.
    if (QFontMetrics(attrs.caFont).horizontalAdvance(text) > box.width()) h = Qt::AlignLeft;
    flags |= h | TextVertical(attrs.caAdjust);
  }
  // Save and restore keep the clip, font and pen from leaking into the caller's later painting.
  painter.save();
  painter.setClipRect(rect);
  painter.setFont(attrs.caFont);
  // Raised text puts the highlight copy one pixel up and left, any other non-flat style one pixel
  // down and right; the main text is drawn over it afterwards.
  if (attrs.caTextStyle != tsFlat) {
    const int d = attrs.caTextStyle == tsRaised ? -1 : 1;
    painter.setPen(attrs.caFontHiColor);
    painter.drawText(box.translated(d, d), flags, text);
  }
  painter.setPen(attrs.caFontColor);
  painter.drawText(box, flags, text);
  painter.restore();
}

QPoint TWdgTCBaseString::MarkerCorner(const QRect& rect, TWdgTblAdjust adjust, int d) const {
  // right and bottom are one past the last pixel, unlike QRect::right(), so with left 0, width 30,
  // Margin 4 and d 6 the marker starts at x 20 and ends 4 short of the edge; centred it starts at
  // x 12.
  const int right = rect.left() + rect.width(), bottom = rect.top() + rect.height();
  const Qt::Alignment h = TextHorizontal(adjust), v = TextVertical(adjust);
  const int x = h == Qt::AlignLeft    ? rect.left() + Margin()
                : h == Qt::AlignRight ? right - Margin() - d
                                      : rect.left() + (rect.width() - d) / 2;
  const int y = v == Qt::AlignTop       ? rect.top() + Margin()
                : v == Qt::AlignBottom ? bottom - Margin() - d
                                       : rect.top() + (rect.height() - d) / 2;
  return {x, y};
}

void TWdgTCBaseString::PaintMarker(QPainter& painter, const QPolygon& triangle, const QColor& color) {
  painter.save();
  painter.setPen(color);
  painter.setBrush(color);
  painter.drawPolygon(triangle);
  painter.restore();
}
