// The table grid: keys, the wheel and the focus.
#include "widgets/table/TWdgTable.h"

#include "widgets/core/WdgCommandCodes.h"
#include "widgets/core/WdgGridCommands.h"
#include "widgets/table/TWdgBaseTableCell.h"
#include "widgets/table/TWdgTableClient.h"
#include "widgets/table/TWdgTableRedrawLock.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

bool TWdgTable::event(QEvent* event) {
  if (event->type() == QEvent::WindowDeactivate) CancelMouseMode();
  // With Tab taken as an arrow key, Tab moves inside the grid instead of leaving it.
  if (event->type() == QEvent::KeyPress && options_ & otoTabToArrow) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      keyPressEvent(key);
      return true;
    }
  }
  return TWdgCustomControlEx::event(event);
}

namespace {
// Space, digits, letters and the punctuation keys: what starts an edit with itself.
bool TypesACharacter(const QKeyEvent& event) {
  const QString text = event.text();
  return !text.isEmpty() && text.at(0).isPrint() &&
         !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}
} // namespace

void TWdgTable::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const auto mods = event->modifiers();
  if (key == Qt::Key_Escape && MouseBusy()) {
    CancelMouseMode();
    event->accept();
    return;
  }
  quint16 command = ccNone;
  if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && options_ & otoTabToArrow) {
    if (key == Qt::Key_Backtab || mods == Qt::ShiftModifier) command = ccLeft;
    else if (mods == Qt::NoModifier) command = ccRight;
  } else if ((key == Qt::Key_Return || key == Qt::Key_Enter) && options_ & otoEnterToArrow) {
    if (mods == Qt::NoModifier || mods == Qt::KeypadModifier) command = ccRight;
  } else {
    command = Commands().KeyToCommandIn({commandTable_}, key, mods);
  }
  if (IsEditing() && !(options_ & otoAlwaysEditing)) {
    if (key == Qt::Key_Escape || command == ccTableEdit) {
      StopCellEdit(key != Qt::Key_Escape);
      return;
    }
  } else if (!IsEditing()) {
    if (command == ccTableEdit) {
      if (!StartCellEdit()) InvalidateCell(activeRow_, activeCol_);
      return;
    }
    if (command >= 76 && command <= 255 && TypesACharacter(*event)) {
      // The key that opens the editor replaces the cell's text.
      if (StartCellEdit()) {
        if (QLineEdit* editor = Editor()) editor->selectAll();
        QKeyEvent again(QEvent::KeyPress, key, mods, event->text());
        QApplication::sendEvent(editingCell_->EditorControl(), &again);
      } else {
        TWdgTableRedrawLock lock(*this);
        InvalidateCell(activeRow_, activeCol_);
      }
      return;
    }
  }
  extending_ = false;
  if (WdgIsGridNavigation(command)) {
    MoveActiveCell(command);
  } else if (WdgGridPlainCommand(command) != ccNone) {
    extending_ = true;
    MoveActiveCell(WdgGridPlainCommand(command));
    extending_ = false;
  } else if (command == ccCopy && OnClipboardCopy) {
    OnClipboardCopy(this);
  } else if (command == ccCut && OnClipboardCut) {
    OnClipboardCut(this);
  } else if (command == ccPaste && OnClipboardPaste) {
    OnClipboardPaste(this);
  } else if (command >= 256 && OnUserCommand) {
    OnUserCommand(this, command);
  } else {
    event->ignore(); // Enter, Esc and the rest go on to the dialog
    return;
  }
  event->accept();
}

void TWdgTable::wheelEvent(QWheelEvent* event) {
  // The wheel is reported, then moves the active cell, not the view.
  const int delta = event->angleDelta().y();
  const QPoint at = event->globalPosition().toPoint();
  MouseWheel(WdgShiftState(event->modifiers(), event->buttons()), qint16(delta), qint16(at.x()), qint16(at.y()));
  if (delta != 0) MoveActiveCell(delta < 0 ? ccDown : ccUp);
  event->accept();
}

void TWdgTable::focusInEvent(QFocusEvent* event) {
  TWdgCustomControlEx::focusInEvent(event);
  focusedByThisClick_ = event->reason() == Qt::MouseFocusReason && !IsEditing();
  // An open editor takes the focus that comes to the table. (Shift+Tab in the editor goes
  // straight to the control before the table, so it never lands here.)
  if (editorShown_) {
    if (QWidget* editor = editingCell_->EditorControl()) editor->setFocus(event->reason());
    return;
  }
  TWdgTableRedrawLock lock(*this);
  InvalidateCell(activeRow_, activeCol_);
  if (options_ & otoBrowseRow) InvalidateRow(activeRow_);
}

void TWdgTable::focusOutEvent(QFocusEvent* event) {
  TWdgCustomControlEx::focusOutEvent(event);
  focusedByThisClick_ = false;
  CancelMouseMode();
  if (editorShown_) return;
  TWdgTableRedrawLock lock(*this);
  InvalidateCell(activeRow_, activeCol_);
  if (options_ & otoBrowseRow) InvalidateRow(activeRow_);
}

void TWdgTable::showEvent(QShowEvent* event) {
  TWdgCustomControlEx::showEvent(event);
  // Stored cell names are linked once the table stands in its window.
  LinkStoredCellsLater();
  if (shownOnce_) return;
  // The first showing tells the application where the table starts: the first cells shown
  // and, when there is one, the active cell; an always-editing table opens its editor.
  shownOnce_ = true;
  if (OnTopLeftCellChanged) OnTopLeftCellChanged(this, topRow_, leftCol_);
  if (OnActiveCellChanged && HasScrollableCell()) OnActiveCellChanged(this, activeRow_, activeCol_);
  if (options_ & otoAlwaysEditing) PostStartEdit();
}
