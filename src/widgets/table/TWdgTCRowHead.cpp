/*
 * Paints row headings: each row's number, offset so the first row after the locked ones reads 1,
 * or, when enabled, a right-pointing triangle on the table's active row instead of text.
 */
#include "widgets/table/TWdgTCRowHead.h"

#include "widgets/table/TWdgTable.h"

#include <QPainter>
#include <QPolygon>

TWdgTCRowHead::TWdgTCRowHead(QObject* owner) : TWdgTCBaseString(owner) { SetAccess(otxReadOnly); }

void TWdgTCRowHead::SetShowNumbers(bool show) {
  if (show == showNumbers_) return;
  showNumbers_ = show;
  DoChanged();
}

void TWdgTCRowHead::SetShowActiveRow(bool show) {
  if (show == showActiveRow_) return;
  showActiveRow_ = show;
  DoChanged();
}

QString TWdgTCRowHead::RowText(int row) const {
  if (!showNumbers_) return QString();
  // With one locked row, row 1 reads 1 and the locked row 0 reads 0.
  return QString::number(row - (Table() ? Table()->LockedRows() : 0) + 1);
}

// The active row's heading shows a triangle pointing right, placed by the cell's alignment
// and margin.
void TWdgTCRowHead::PaintCell(QPainter& painter, const QRect& rect, int row, int,
                              const TWdgCellAttributes& attrs, const QString*) const {
  const int activeRow = Table() ? Table()->ActiveRow() : -1;
  if (!showActiveRow_ || row != activeRow) {
    PaintText(painter, rect, attrs, RowText(row));
    return;
  }
  PaintText(painter, rect, attrs, QString());
  // The side is the cell width less 8 or a third of its height, whichever is smaller: a 40x24 cell
  // gives min(32, 8), so 8.
  const int d = std::min(rect.width() - 8, rect.height() / 3);
  const QPoint at = MarkerCorner(rect, attrs.caAdjust, d);
  const int x = at.x(), y = at.y();
  PaintMarker(painter, QPolygon({QPoint(x + d, y + d / 2), QPoint(x, y), QPoint(x, y + d)}),
              attrs.caFontColor);
}
