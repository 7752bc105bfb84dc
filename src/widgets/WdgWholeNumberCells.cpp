/*
 * Makes each cell editor as the standard delegate does, then holds it to the separator's stop
 * before the view gets it.
 */
#include "widgets/WdgWholeNumberCells.h"

#include "widgets/WdgSeparatorStop.h"

QWidget* WdgWholeNumberCells::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const {
  QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
  if (editor) WdgSeparatorStop::Hold(*editor);
  return editor;
}
