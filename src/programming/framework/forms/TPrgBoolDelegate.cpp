#include "programming/framework/forms/TPrgBoolDelegate.h"

#include "programming/framework/TPrgGridModel.h"
#include "programming/framework/forms/PrgTypedCombo.h"

#include <QComboBox>
#include <QLineEdit>

TPrgBoolDelegate::TPrgBoolDelegate(const TPrgGridModel& model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {}

QWidget* TPrgBoolDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
  if (!model_.HasTexts(index.column())) return QStyledItemDelegate::createEditor(parent, option, index);
  auto* list = new QComboBox(parent);
  list->setObjectName(QStringLiteral("PickList"));
  const PrgDisplayList texts = model_.ColumnTexts(index.column());
  list->addItems(texts.Texts());
  if (texts.TakesTyping()) MakeTypedCombo(*list, texts);
  return list;
}

void TPrgBoolDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  if (auto* list = qobject_cast<QComboBox*>(editor); list && model_.HasTexts(index.column())) {
    list->setCurrentText(index.data(Qt::EditRole).toString());
    if (list->isEditable()) list->lineEdit()->selectAll();
  }
  else QStyledItemDelegate::setEditorData(editor, index);
}

void TPrgBoolDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  if (auto* list = qobject_cast<QComboBox*>(editor); list && model_.HasTexts(index.column()))
    model->setData(index, list->currentText(), Qt::EditRole);
  else QStyledItemDelegate::setModelData(editor, model, index);
}
