#pragma once
// The item painter of the owner-drawn list box: every line is drawn by the list box itself,
// at the list box's line height.
#include <QStyledItemDelegate>

class TAHListBox;

class TAHListBoxDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  explicit TAHListBoxDelegate(TAHListBox* list);
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
  TAHListBox* list_;
};
