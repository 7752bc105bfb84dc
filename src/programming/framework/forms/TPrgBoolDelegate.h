#pragma once
// The grid's editor: logical columns and columns with texts pick one of their texts
// ("False" or "True" unless the grid set its own) from a list, into which the user may also
// type where the texts take typed text by a rule of their own; every other column edits its
// text or number in an editor that covers its cell (nothing of the old value shows beside a
// number's arrows). Enter in such an editor answers as Tab does: the value goes to the row
// at once, or is refused with its field's limit, and the editor closes. A whole number
// shows by its digits, without the locale's group separators. Dates and times show, and are
// typed, in the user's layouts as every window's pickers take them (times in hours and
// minutes, as the register keeps them): typing over the whole text or into a cell not yet
// open starts at its first part, so "14:30" typed over "00:00" gives 14:30.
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
