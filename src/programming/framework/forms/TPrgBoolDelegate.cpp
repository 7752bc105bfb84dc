#include "programming/framework/forms/TPrgBoolDelegate.h"

#include "programming/framework/TPrgGridModel.h"
#include "programming/framework/forms/PrgTypedCombo.h"
#include "reports/engine/RptDateTimeText.h"
#include "widgets/WdgPickerLayout.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {
// The layout a grid's date or time editor shows and takes: the cell's own.
QString PickerLayout(const QDateTimeEdit& picker) {
  if (qobject_cast<const QTimeEdit*>(&picker)) return RptDateTimeText::ShownTimeLayout(false);
  if (qobject_cast<const QDateEdit*>(&picker)) return RptDateTimeText::ShownDateLayout();
  return RptDateTimeText::ShownDateLayout() + QLatin1Char(' ') + RptDateTimeText::ShownTimeLayout(true);
}
} // namespace

TPrgBoolDelegate::TPrgBoolDelegate(const TPrgGridModel& model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {}

// A date or time in the user's layouts; a number, a code or a whole floating value
// (123456789) by its digits.
QString TPrgBoolDelegate::displayText(const QVariant& value, const QLocale& locale) const {
  switch (value.typeId()) {
  case QMetaType::QDate: return RptDateTimeText::ShownDate(value.toDate());
  case QMetaType::QTime: return RptDateTimeText::ShownClock(value.toTime());
  case QMetaType::QDateTime: return RptDateTimeText::Shown(value.toDateTime());
  default: break;
  }
  if (value.typeId() != QMetaType::LongLong && value.typeId() != QMetaType::Int)
    return QStyledItemDelegate::displayText(value, locale);
  QLocale digits(locale);
  digits.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
  return digits.toString(value.toLongLong());
}

QWidget* TPrgBoolDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
  if (!model_.HasTexts(index.column())) {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    // A text stops at what its field holds as it is typed; a number takes every decimal its
    // field keeps (a rate in thousandths is not rounded to hundredths on the way).
    if (auto* line = qobject_cast<QLineEdit*>(editor); line && model_.EditLength(index.column()) > 0)
      line->setMaxLength(model_.EditLength(index.column()));
    if (auto* number = qobject_cast<QDoubleSpinBox*>(editor); number && model_.EditDecimals(index.column()) > number->decimals())
      number->setDecimals(model_.EditDecimals(index.column()));
    if (auto* picker = qobject_cast<QDateTimeEdit*>(editor)) WdgPickerLayout(*picker, PickerLayout(*picker));
    editor->setBackgroundRole(QPalette::Base);
    editor->setAutoFillBackground(true);
    return editor;
  }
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

bool TPrgBoolDelegate::eventFilter(QObject* object, QEvent* event) {
  auto* editor = qobject_cast<QWidget*>(object);
  if (editor && event->type() == QEvent::KeyPress && !qobject_cast<QComboBox*>(editor)) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (auto* number = qobject_cast<QAbstractSpinBox*>(editor)) number->interpretText();
      Q_EMIT commitData(editor);
      Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
      return true;
    }
  }
  return QStyledItemDelegate::eventFilter(object, event);
}
