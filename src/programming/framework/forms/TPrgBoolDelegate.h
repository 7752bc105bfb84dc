#pragma once
// The grid's editor: logical columns and columns with texts pick one of their texts
// ("False" or "True" unless the grid set its own) from a list, into which the user may also
// type where the texts take typed text by a rule of their own; every other column edits its
// text.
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
