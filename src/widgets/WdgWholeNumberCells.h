#pragma once
// The cells of a grid that hold whole numbers: their editor, a line edit or a spin box as
// the item view makes it, is held to the separator's stop (WdgSeparatorStop) as every box
// of a whole number is.
#include <QStyledItemDelegate>

class WdgWholeNumberCells final : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
