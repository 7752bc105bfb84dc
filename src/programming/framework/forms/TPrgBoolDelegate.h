#pragma once
// The grid's editor: logical columns pick one of their texts ("False" or "True" unless
// the grid set its own) from a list, every other column edits its text.
#include <QStyledItemDelegate>

class TPrgGridModel;

class TPrgBoolDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  TPrgBoolDelegate(const TPrgGridModel& model, QObject* parent);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
  const TPrgGridModel& model_;
};
