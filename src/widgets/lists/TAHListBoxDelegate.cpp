/*
 * Lets the list box draw every line itself: each row is painted by TAHListBox::DrawLine with the
 * option's rectangle and state, and is sized to the viewport's width and the list's ItemHeight.
 */
#include "widgets/lists/TAHListBoxDelegate.h"

#include "widgets/lists/TAHListBox.h"

TAHListBoxDelegate::TAHListBoxDelegate(TAHListBox* list) : QStyledItemDelegate(list), list_(list) {}

void TAHListBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  list_->DrawLine(*painter, option.rect, index.row(), option.state);
}

QSize TAHListBoxDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
  return QSize(list_->viewport()->width(), list_->ItemHeight());
}
