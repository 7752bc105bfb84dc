/*
 * Sits on a cell's editor as an event filter and turns its key, mouse and focus events into calls
 * to the cell's handlers. Returning true takes an event away from the editor: key events only,
 * when a handler clears the key or character. A changed character is sent back to the editor as a
 * new key press, guarded by retyping_. Mouse and focus events always go on to the editor.
 */
#include "widgets/table/TWdgCellEditorFilter.h"

#include "widgets/table/TWdgBaseTableCell.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

TWdgCellEditorFilter::TWdgCellEditorFilter(TWdgBaseTableCell& cell, QWidget& editor)
    : QObject(&editor), cell_(cell), editor_(editor) {
  editor.installEventFilter(this);
}

bool TWdgCellEditorFilter::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &editor_) return false;
  switch (event->type()) {
  case QEvent::KeyPress: return KeyDown(*static_cast<QKeyEvent*>(event));
  case QEvent::KeyRelease: return KeyUp(*static_cast<QKeyEvent*>(event));
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonRelease:
  case QEvent::MouseButtonDblClick:
  case QEvent::MouseMove: return Mouse(*static_cast<QMouseEvent*>(event));
  case QEvent::FocusIn:
    if (cell_.OnEnter) cell_.OnEnter(&editor_);
    return false;
  case QEvent::FocusOut:
    if (cell_.OnExit) cell_.OnExit(&editor_);
    return false;
  default: return false;
  }
}

bool TWdgCellEditorFilter::KeyDown(QKeyEvent& event) {
  // The retyped event below passes through this filter again; without this guard the handlers
  // would see it a second time.
  if (retyping_) return false;
  if (cell_.OnKeyDown) {
    int key = event.key();
    cell_.OnKeyDown(&editor_, key, WdgShiftState(event.modifiers(), Qt::NoButton));
    // A cleared key also skips OnKeyPress for this press.
    if (key == 0) return true;
  }
  const QString text = event.text();
  // Only a single printable character reaches OnKeyPress, so control keys and composed text go
  // straight to the editor.
  if (!cell_.OnKeyPress || text.size() != 1 || !text.at(0).isPrint()) return false;
  QChar ch = text.at(0);
  cell_.OnKeyPress(&editor_, ch);
  if (ch.isNull()) return true;
  if (ch == text.at(0)) return false;
  // Typed as the handler's character instead.
  QKeyEvent retyped(QEvent::KeyPress, 0, event.modifiers(), QString(ch));
  retyping_ = true;
  QApplication::sendEvent(&editor_, &retyped);
  retyping_ = false;
  return true;
}

bool TWdgCellEditorFilter::KeyUp(QKeyEvent& event) {
  if (!cell_.OnKeyUp) return false;
  int key = event.key();
  cell_.OnKeyUp(&editor_, key, WdgShiftState(event.modifiers(), Qt::NoButton));
  return key == 0;
}

bool TWdgCellEditorFilter::Mouse(QMouseEvent& event) {
  const QPoint at = event.position().toPoint();
  const TWdgShiftState shift = WdgShiftState(event.modifiers(), event.buttons());
  switch (event.type()) {
  case QEvent::MouseButtonPress:
    // Remembers a left press, so OnClick fires only on a left release inside the editor that
    // follows a left press.
    pressed_ = event.button() == Qt::LeftButton;
    if (cell_.OnMouseDown) cell_.OnMouseDown(&editor_, event.button(), shift, at.x(), at.y());
    break;
  case QEvent::MouseButtonRelease:
    if (cell_.OnMouseUp) cell_.OnMouseUp(&editor_, event.button(), shift, at.x(), at.y());
    if (pressed_ && event.button() == Qt::LeftButton && editor_.rect().contains(at) && cell_.OnClick)
      cell_.OnClick(&editor_);
    pressed_ = false;
    break;
  case QEvent::MouseButtonDblClick:
    if (cell_.OnDblClick) cell_.OnDblClick(&editor_);
    break;
  default:
    if (cell_.OnMouseMove) cell_.OnMouseMove(&editor_, shift, at.x(), at.y());
    break;
  }
  return false;
}
