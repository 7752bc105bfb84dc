/*
 * Draws every cell itself and never calls the base painter. Column 0 is a plain marker, and every
 * other cell is filled with the colour read from its row's hidden colour column.
 */
#include "comm/jobs/forms/HistoryCellDelegate.h"

#include <QPainter>

void HistoryCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
  painter->save();
  if (index.column() == 0) {
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    painter->fillRect(option.rect, option.palette.color(selected ? QPalette::Highlight : QPalette::Button));
    painter->restore();
    return;
  }
  bool isNumber = false;
  // The colour cell holds a decimal RGB number, such as 16711680 for 0xFF0000, which is drawn
  // opaque red. Empty or non-numeric text, as in the blank row, gives white.
  const QRgb rgb = index.sibling(index.row(), colourColumn_).data().toString().toUInt(&isNumber);
  const QColor fill = isNumber ? QColor::fromRgb(rgb) : QColor(Qt::white);
  painter->fillRect(option.rect, fill);
  painter->setPen(fill == QColor(Qt::white) ? Qt::black : Qt::white);
  painter->setFont(option.font);
  const QRect text = option.rect.adjusted(2, 2, 0, 0);
  painter->drawText(text, Qt::AlignLeft | Qt::AlignTop, index.data().toString());
  painter->restore();
}
