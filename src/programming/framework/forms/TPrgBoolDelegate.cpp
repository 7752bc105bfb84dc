/*
 * Chooses and fills each grid cell's editor by the column's texts and field type, and stores the
 * editor's value back only when it differs from what the editor showed. createEditor picks a list,
 * a picker, a line editor or Qt's default editor. setEditorData loads the cell and records the
 * loaded value in the kShownValue property, and setModelData compares against that record before
 * converting and writing. The event filter makes Enter commit and close. TPrgGridModel supplies
 * the column types, texts, lengths and the edit text of numbers.
 */
#include "programming/framework/forms/TPrgBoolDelegate.h"

#include "platform/sys/Exception.h"
#include "platform/sys/Prompter.h"
#include "programming/framework/PrgNumberText.h"
#include "programming/framework/TPrgGridModel.h"
#include "programming/framework/forms/EditTypingLimit.h"
#include "programming/framework/forms/PrgTypedCombo.h"
#include "reports/engine/RptDateTimeText.h"
#include "widgets/WdgPickerLayout.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaProperty>
#include <QStyle>

namespace {
// The value an editor showed when it opened, to tell a cell looked at from one changed.
constexpr const char* kShownValue = "tbShownValue";

bool IsDay(TFieldType type) { return type == TFieldType::Date || type == TFieldType::Time || type == TFieldType::DateTime; }

bool IsTyped(TFieldType type) {
  switch (type) {
  case TFieldType::Alpha:
  case TFieldType::Memo:
  case TFieldType::Short:
  case TFieldType::Long:
  case TFieldType::Money:
  case TFieldType::Number: return true;
  default: return false;
  }
}

// These are the typed fields that are not text: Short, Long, Money and Number.
bool IsNumber(TFieldType type) { return IsTyped(type) && type != TFieldType::Alpha && type != TFieldType::Memo; }

// Only Money and Number pass through PrgNumberText::Stored before they are stored.
bool HasFraction(TFieldType type) { return type == TFieldType::Money || type == TFieldType::Number; }

// The picker of a date or time field in the cell's own layout: dates as the user's short
// date, times in hours and minutes as the register keeps them, both for a date-time.
QDateTimeEdit* Picker(TFieldType type, QWidget* parent) {
  QDateTimeEdit* picker = nullptr;
  QString layout;
  if (type == TFieldType::Date) {
    picker = new QDateEdit(parent);
    layout = RptDateTimeText::ShownDateLayout();
  } else if (type == TFieldType::Time) {
    picker = new QTimeEdit(parent);
    layout = RptDateTimeText::ShownTimeLayout(false);
  } else {
    picker = new QDateTimeEdit(parent);
    layout = RptDateTimeText::ShownDateLayout() + QLatin1Char(' ') + RptDateTimeText::ShownTimeLayout(true);
  }
  WdgPickerLayout(*picker, layout);
  return picker;
}

// A picker that shows no value (a cell without one) shows a blank at its least value.
bool ShowsNoValue(const QDateTimeEdit& picker) {
  // Both conditions are needed. setEditorData sets the special text only for an empty cell, and Qt
  // shows it only at the minimum, so moving off the minimum gives a value.
  return !picker.specialValueText().isEmpty() && picker.dateTime() == picker.minimumDateTime();
}

// What an editor holds now, in the form it was shown in.
QVariant EditorValue(const QWidget* editor) {
  // A blank picker reports null, so a blank opened and left blank compares equal to what it
  // showed.
  if (const auto* picker = qobject_cast<const QDateTimeEdit*>(editor))
    return ShowsNoValue(*picker) ? QVariant() : QVariant(picker->dateTime());
  if (const auto* list = qobject_cast<const QComboBox*>(editor)) return list->currentText();
  if (const auto* line = qobject_cast<const QLineEdit*>(editor)) return line->text();
  // Any other editor reports its user property, which is the property Qt's default delegate
  // writes.
  const QMetaProperty user = editor->metaObject()->userProperty();
  return user.isValid() ? user.read(editor) : QVariant();
}

// The comparison is against the value recorded by setEditorData or by the last setModelData.
bool Unchanged(const QWidget* editor) { return EditorValue(editor) == editor->property(kShownValue); }

// The picker's value as its field takes it.
QVariant PickerValue(const QDateTimeEdit& picker, TFieldType type) {
  if (type == TFieldType::Date) return picker.date();
  if (type == TFieldType::Time) return picker.time();
  return picker.dateTime();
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
  // Only Int and LongLong reach the digit form; every other type falls back to Qt's own text.
  if (value.typeId() != QMetaType::LongLong && value.typeId() != QMetaType::Int)
    return QStyledItemDelegate::displayText(value, locale);
  QLocale digits(locale);
  // For example, 1234567 shows as "1234567" rather than "1,234,567" in an English locale.
  digits.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
  return digits.toString(value.toLongLong());
}

QWidget* TPrgBoolDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
  const int column = index.column();
  // Texts take priority over the field type, so a column with texts gets a list whatever its type.
  if (model_.HasTexts(column)) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QStringLiteral("PickList"));
    const PrgDisplayList texts = model_.ColumnTexts(column);
    list->addItems(texts.Texts());
    if (texts.TakesTyping()) MakeTypedCombo(*list, texts);
    return list;
  }
  const TFieldType type = model_.ColumnType(column);
  QWidget* editor = nullptr;
  if (IsDay(type)) {
    editor = Picker(type, parent);
  } else if (IsTyped(type)) {
    // The cell's value shows whole; its field's width holds only what is typed.
    auto* line = new QLineEdit(parent);
    // The editor gets a frame only if the style draws one for view items.
    line->setFrame(line->style()->styleHint(QStyle::SH_ItemView_DrawDelegateFrame, nullptr, line));
    // The field's length and decimals limit only what is typed, not what is shown.
    EditTypingLimit::Hold(*line, model_.EditLength(column), model_.EditDecimals(column));
    editor = line;
  } else {
    editor = QStyledItemDelegate::createEditor(parent, option, index);
  }
  // When Qt's default gives no editor, the cell has none.
  if (!editor) return nullptr;
  // Filling the background with the base colour keeps the cell's painted text from showing through
  // the editor.
  editor->setBackgroundRole(QPalette::Base);
  editor->setAutoFillBackground(true);
  return editor;
}

void TPrgBoolDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  const TFieldType type = model_.ColumnType(index.column());
  if (auto* list = qobject_cast<QComboBox*>(editor); list && model_.HasTexts(index.column())) {
    // On a list that is not editable, a text matching no item leaves the current item unchanged.
    list->setCurrentText(index.data(Qt::EditRole).toString());
    if (list->isEditable()) list->lineEdit()->selectAll();
  } else if (auto* picker = qobject_cast<QDateTimeEdit*>(editor)) {
    const QVariant value = index.data(Qt::EditRole);
    // An empty cell gets a one-space special text and sits at the minimum, so the picker shows a
    // blank. A cell with a value clears the special text, so that value is never taken for a
    // blank.
    picker->setSpecialValueText(value.isValid() ? QString() : QStringLiteral(" "));
    if (!value.isValid()) picker->setDateTime(picker->minimumDateTime());
    else if (type == TFieldType::Date) picker->setDate(value.toDate());
    else if (type == TFieldType::Time) picker->setTime(value.toTime());
    else picker->setDateTime(value.toDateTime());
  } else if (auto* line = qobject_cast<QLineEdit*>(editor); line && IsTyped(type)) {
    // A number loads the model's edit text, while a text loads the raw edit value.
    EditTypingLimit::Show(*line, IsNumber(type) ? model_.EditText(index) : index.data(Qt::EditRole).toString());
    line->selectAll();
  } else {
    QStyledItemDelegate::setEditorData(editor, index);
  }
  editor->setProperty(kShownValue, EditorValue(editor));
}

// A cell left as it was shown stores nothing, whatever its value: only what the user typed
// or chose goes to the row.
void TPrgBoolDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  const TFieldType type = model_.ColumnType(index.column());
  if (auto* picker = qobject_cast<QDateTimeEdit*>(editor)) {
    // The typed text is taken first. A refusal is shown, nothing is stored, and the editor keeps
    // its value.
    if (const QString refusal = WdgPickerEndTyping(*picker); !refusal.isEmpty())
      return Prompter::ShowMessage(refusal, Prompter::Kind::Warning);
  }
  // This check comes after the typed text is taken, so a date that was typed but not yet
  // interpreted still counts as a change.
  if (Unchanged(editor)) return;
  if (auto* list = qobject_cast<QComboBox*>(editor); list && model_.HasTexts(index.column()))
    model->setData(index, list->currentText(), Qt::EditRole);
  else if (auto* picker = qobject_cast<QDateTimeEdit*>(editor))
    model->setData(index, PickerValue(*picker, type), Qt::EditRole);
  else if (auto* line = qobject_cast<QLineEdit*>(editor); line && IsTyped(type)) {
    QString typed = line->text();
    try {
      // A text that is not a number throws, and its message is shown instead of anything being
      // stored.
      if (HasFraction(type)) typed = PrgNumberText::Stored(typed);
    } catch (const std::exception& e) {
      return Prompter::ShowMessage(ExceptionMessage(e), Prompter::Kind::Error);
    }
    model->setData(index, typed, Qt::EditRole);
  } else
    QStyledItemDelegate::setModelData(editor, model, index);
  // Recording the stored value means a later commit from the same unchanged editor stores nothing
  // again.
  editor->setProperty(kShownValue, EditorValue(editor));
}

bool TPrgBoolDelegate::eventFilter(QObject* object, QEvent* event) {
  auto* editor = qobject_cast<QWidget*>(object);
  // Lists keep Qt's own handling of Enter.
  if (editor && event->type() == QEvent::KeyPress && !qobject_cast<QComboBox*>(editor)) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // interpretText makes a spin box, such as a picker, take its typed text before commitData
      // reads it.
      if (auto* number = qobject_cast<QAbstractSpinBox*>(editor)) number->interpretText();
      Q_EMIT commitData(editor);
      Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
      // With NoHint the current cell stays where it is. Returning true keeps the key from reaching
      // the view.
      return true;
    }
  }
  return QStyledItemDelegate::eventFilter(object, event);
}
