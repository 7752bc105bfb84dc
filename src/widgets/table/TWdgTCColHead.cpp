/*
 * Supplies the heading row's text and marker. A heading reads as column letters counted from the
 * first scrollable column, else the application's data, else a stored heading; the table's active
 * column can show a downward triangle instead. The stored headings are inserted, removed or
 * swapped in step with the table's column changes, so each stays with its column.
 */
#include "widgets/table/TWdgTCColHead.h"

#include "widgets/table/TWdgTable.h"
#include "widgets/core/WdgColumnLetters.h"

#include <QPainter>
#include <QPolygon>

TWdgTCColHead::TWdgTCColHead(QObject* owner) : TWdgTCBaseString(owner) { SetAccess(otxReadOnly); }

void TWdgTCColHead::SetHeadings(const QStringList& headings) {
  headings_ = headings;
  DoChanged();
}

void TWdgTCColHead::SetShowLetters(bool show) {
  if (show == showLetters_) return;
  showLetters_ = show;
  DoChanged();
}

void TWdgTCColHead::SetShowActiveCol(bool show) {
  if (show == showActiveCol_) return;
  showActiveCol_ = show;
  DoChanged();
}

// Out-of-range indexes leave the list as it is; an exchange first pads the list with empty
// headings up to the larger index, but an empty list stays empty.
void TWdgTCColHead::ColumnsChanged(int col1, int col2, TWdgTblActions action) {
  const int count = int(headings_.size());
  switch (action) {
  case taAdded:
    if (col1 >= 0 && col1 <= count) headings_.insert(col1, QString());
    break;
  case taDeleted:
    if (col1 >= 0 && col1 < count) headings_.removeAt(col1);
    break;
  case taExchanged:
    if (headings_.isEmpty()) break;
    while (int(headings_.size()) <= std::max(col1, col2)) headings_.append(QString());
    if (col1 >= 0 && col2 >= 0) headings_.swapItemsAt(col1, col2);
    break;
  default:
    break;
  }
}

QString TWdgTCColHead::HeadingText(int col, const QString* data) const {
  // With two locked columns, column 2 is passed as 1, the first scrollable letters; without a
  // table nothing is subtracted.
  if (showLetters_) return WdgColumnLetters(col - (Table() ? Table()->LockedCols() : 0) + 1);
  if (data) return *data;
  return col >= 0 && col < int(headings_.size()) ? headings_[col] : QString();
}

// The active column's heading shows a triangle pointing down, a third of the cell's smaller
// side, placed by the cell's alignment and margin.
void TWdgTCColHead::PaintCell(QPainter& painter, const QRect& rect, int, int col,
                              const TWdgCellAttributes& attrs, const QString* data) const {
  // Without a table no column is active, so every heading shows text.
  const int activeCol = Table() ? Table()->ActiveCol() : -1;
  if (!showActiveCol_ || col != activeCol) {
    PaintText(painter, rect, attrs, HeadingText(col, data));
    return;
  }
  // The text is left out, but the background is still filled.
  PaintText(painter, rect, attrs, QString());
  // A 60x21 cell gives d 7: the triangle's top edge runs 7 pixels and its tip sits at x plus 3, 7
  // pixels down.
  const int d = std::min(rect.width(), rect.height()) / 3;
  const QPoint at = MarkerCorner(rect, attrs.caAdjust, d);
  const int x = at.x(), y = at.y();
  PaintMarker(painter, QPolygon({QPoint(x, y), QPoint(x + d, y), QPoint(x + d / 2, y + d)}),
              attrs.caFontColor);
}
