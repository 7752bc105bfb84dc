/*
 * Routes the in-place editor's keys. Keys the table claims go to it through KeyFromEditor, and so
 * do Left and Right at the text's edge when the cell allows it. Enter is swallowed. The rest edit
 * the text, after which a full text can move the table on as if Right were pressed. Tab and
 * Backtab are caught in event(), before Qt's focus handling, and are either passed to the table or
 * used to focus a neighbour.
 */
#include "widgets/table/TWdgTCStringEdit.h"

#include "widgets/table/TWdgTCString.h"
#include "widgets/table/TWdgTable.h"

#include <QKeyEvent>

TWdgTCStringEdit::TWdgTCStringEdit(TWdgTCString& cell, TWdgTable* table, QWidget* parent)
    : QLineEdit(parent), cell_(cell), table_(table) {}

bool TWdgTCStringEdit::event(QEvent* event) {
  // Tab is not a focus change inside the grid unless the table takes it as a key.
  if (event->type() == QEvent::KeyPress && table_) {
    // QWidget::event handles Tab as focus navigation before keyPressEvent, so it has to be caught
    // here.
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      // Only a FilterKey result of 2 passes the key on; any other result makes Tab or Backtab move
      // focus forward or back.
      if (table_->FilterKey(key->key(), key->modifiers()) == 2)
        table_->KeyFromEditor(key->key(), key->modifiers(), key->text());
      else
        table_->FocusNeighbour(key->key() == Qt::Key_Tab);
      // Returning true keeps QLineEdit from seeing the key at all.
      return true;
    }
  }
  return QLineEdit::event(event);
}

bool TWdgTCStringEdit::GoesToTable(int key, Qt::KeyboardModifiers modifiers) const {
  if (!table_) return false;
  // A FilterKey result of 2 sends the key to the table, 1 leaves it to the rules below, and any
  // other value keeps it in the editor.
  switch (table_->FilterKey(key, modifiers)) {
  case 2: return true;
  case 1: break;
  default: return false;
  }
  const bool leftRight = cell_.AutoAdvanceLeftRight();
  switch (key) {
  case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_Up: case Qt::Key_Down: return true;
  case Qt::Key_Left:
    // Left leaves only with the cursor at position 0 and nothing selected.
    return leftRight && !hasSelectedText() && cursorPosition() == 0;
  case Qt::Key_Right: {
    if (!leftRight) return false;
    // Right leaves with the cursor at the end and no selection, or with the whole text selected:
    // for "abc" fully selected, end is 3 and selectionStart is 0.
    const int end = hasSelectedText() ? selectionEnd() : cursorPosition();
    return end == text().size() && (!hasSelectedText() || selectionStart() == 0);
  }
  default: return false;
  }
}

void TWdgTCStringEdit::keyPressEvent(QKeyEvent* event) {
  if (GoesToTable(event->key(), event->modifiers())) {
    table_->KeyFromEditor(event->key(), event->modifiers(), event->text());
    return;
  }
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept(); // Enter does not end the edit or reach the dialog
    return;
  }
  QLineEdit::keyPressEvent(event);
  // Every typed character, taken or not, moves on once the text is full.
  const bool typed = !event->text().isEmpty() && event->text().at(0).isPrint();
  // maxLength() is the limit BeginEditor gave the editor: with 3, typing the third character sends
  // Right to the table.
  if (typed && cell_.AutoAdvanceChar() && text().size() >= maxLength() && table_)
    table_->KeyFromEditor(Qt::Key_Right, Qt::NoModifier, QString());
}
