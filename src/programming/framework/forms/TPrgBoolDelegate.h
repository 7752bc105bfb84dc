#pragma once
// The grid's editor: logical columns and columns with texts pick one of their texts
// ("False" or "True" unless the grid set its own) from a list, into which the user may also
// type where the texts take typed text by a rule of their own; a date or time column, with
// a value or without, has a picker in the user's layouts as every window's pickers (times in
// hours and minutes, as the register keeps them; see WdgPickerLayout), which refuses a text
// that is no date or time with its message; every other column edits its text or number in
// a line editor that covers its cell. The editor shows the cell's value whole, however wide
// (a number every digit and decimal, in the user's form: PrgNumberText); the field's width
// holds only what is typed, and a number's place its decimals typed. Enter in an editor
// answers as Tab does: the value goes to the row at once, or is refused with its field's
// limit, and the editor closes. A cell left as
// its editor showed it (Tab, Enter, a click elsewhere) stores nothing, so opening and
// leaving cells changes no row. A whole number shows by its digits, without the locale's
// group separators.
#include <QStyledItemDelegate>

class TPrgGridModel;

class TPrgBoolDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  TPrgBoolDelegate(const TPrgGridModel& model, QObject* parent);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  QString displayText(const QVariant& value, const QLocale& locale) const override;

protected:
  bool eventFilter(QObject* object, QEvent* event) override;

private:
  const TPrgGridModel& model_;
};
