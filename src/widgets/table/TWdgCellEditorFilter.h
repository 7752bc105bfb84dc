#pragma once
// Passes the events of a cell's editor to the cell's handlers (OnMouseDown, OnKeyDown,
// OnEnter and the rest), with the editor as the sender, before the editor handles them. A key
// handler that clears the key takes it away from the editor; a character handler that changes
// the character has the editor type the new one instead. It lives as long as the editor.
#include <QObject>

class QKeyEvent;
class QMouseEvent;
class QWidget;
class TWdgBaseTableCell;

class TWdgCellEditorFilter : public QObject {
  Q_OBJECT
public:
  TWdgCellEditorFilter(TWdgBaseTableCell& cell, QWidget& editor);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  bool KeyDown(QKeyEvent& event);
  bool KeyUp(QKeyEvent& event);
  bool Mouse(QMouseEvent& event);

  TWdgBaseTableCell& cell_;
  QWidget& editor_;
  bool pressed_ = false;
  bool retyping_ = false;
};
