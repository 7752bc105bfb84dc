#pragma once
// The pad on the screen: a bordered panel holding the grid and a key button for every
// button of the pad. It follows the pad after every change (Sync) and, where dragging is
// on, moves a key by dragging it to a cell once the mouse has moved by the system's drag
// distance. A key is never dropped on another: that drop is refused.
#include <QFrame>
#include <QHash>
#include <QPointer>
#include <optional>

class KbdPad;
class TKbdGrid;
class TPepBtn;

class TKbdPadView : public QFrame {
  Q_OBJECT
public:
  TKbdPadView(KbdPad& pad, bool dragging, QWidget* parent);

  // Rebuilds the panel and grid at the pad's size and the buttons from the pad.
  void Sync();
  TKbdGrid* Grid() const { return grid_; }
  TPepBtn* Button(int id) const { return buttons_.value(id); }
  QList<TPepBtn*> Buttons() const { return buttons_.values(); }
  // Where a pad point is in this panel.
  QPoint FromPad(QPoint padPoint) const;

Q_SIGNALS:
  void CellPressed(QPoint cell, Qt::MouseButton button, QPoint globalPos);
  void ButtonMenu(int id, QPoint globalPos);
  void ButtonDoubleClicked(int id);
  void ButtonMoved(int id);
  // A drop that moved nothing: onto another key (other), or onto the grid where the key has
  // no room (other 0).
  void DropRefused(int id, int other);

private:
  void Pressed(TPepBtn* button, QPoint globalPos);
  void Moved(TPepBtn* button, QPoint globalPos);
  void Released(TPepBtn* button, QPoint globalPos);
  std::optional<QPoint> DropCell(QPoint globalPos) const;
  // The key under the mouse other than the dragged one; 0 for none.
  int KeyUnder(QPoint globalPos) const;
  void EndDrag();

  KbdPad& pad_;
  bool dragging_;
  TKbdGrid* grid_;
  QHash<int, TPepBtn*> buttons_;
  // The drag under way: the button pressed, where, and whether it moved far enough.
  QPointer<TPepBtn> pressed_;
  QPoint pressedAt_;
  bool dragStarted_ = false;
};
