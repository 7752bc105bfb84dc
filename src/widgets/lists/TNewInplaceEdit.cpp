/*
 * Routes the in-place editor's keys. While no cell is bound, typed characters are dropped. Enter
 * and Escape go to the grid's entered and cancelled handlers. Up, Down and the page keys always go
 * to the grid, and Left or Right go there at the text's edge. All other keys edit the text, and
 * each edit by the user is passed to the grid through textEdited.
 */
#include "widgets/lists/TNewInplaceEdit.h"

#include "widgets/lists/TStringAlignGrid.h"

#include <QKeyEvent>

TNewInplaceEdit::TNewInplaceEdit(TStringAlignGrid* grid, QWidget* parent) : QLineEdit(parent), grid_(grid) {
  setObjectName(QStringLiteral("InplaceEdit"));
  setFrame(false);
  connect(this, &QLineEdit::textEdited, grid_, &TStringAlignGrid::EditorTextEdited);
}

void TNewInplaceEdit::SetAlignment(TMyAlign alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  switch (alignment) {
  case TMyAlign::alRight: setAlignment(Qt::AlignRight | Qt::AlignVCenter); break;
  case TMyAlign::alCenter: setAlignment(Qt::AlignHCenter | Qt::AlignVCenter); break;
  case TMyAlign::alLeft: setAlignment(Qt::AlignLeft | Qt::AlignVCenter); break;
  }
  selectAll();
}

bool TNewInplaceEdit::GoesToGrid(const QKeyEvent& event) const {
  const bool noSelection = !hasSelectedText();
  switch (event.key()) {
  case Qt::Key_Up:
  case Qt::Key_Down:
  case Qt::Key_PageUp:
  case Qt::Key_PageDown: return true;
  // Left goes to the grid only with nothing selected and the cursor before the first character.
  // Right goes there likewise only after the last character.
  case Qt::Key_Left: return noSelection && cursorPosition() == 0;
  case Qt::Key_Right: return noSelection && cursorPosition() == text().size();
  default: return false;
  }
}

void TNewInplaceEdit::keyPressEvent(QKeyEvent* event) {
  const QString typed = event->text();
  // A character is printable text or a backspace typed without Ctrl, so Ctrl shortcuts still reach
  // the editor while it is unbound.
  const bool character = !typed.isEmpty() && (typed[0] >= QLatin1Char(' ') || typed[0] == QLatin1Char('\b')) &&
                         !(event->modifiers() & Qt::ControlModifier);
  if (!Bound() && character) {
    event->accept(); // no cell to write it to
    return;
  }
  switch (event->key()) {
  case Qt::Key_Enter:
  case Qt::Key_Return: grid_->EditorEntered(); return;
  case Qt::Key_Escape: grid_->EditorCancelled(); return;
  default: break;
  }
  if (GoesToGrid(*event)) {
    grid_->EditorKey(event);
    return;
  }
  QLineEdit::keyPressEvent(event);
}
