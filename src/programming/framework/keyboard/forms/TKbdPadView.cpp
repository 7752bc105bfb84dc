/*
 * Keeps one TPepBtn for each pad button, keyed by id and placed over the grid inside a one-pixel
 * frame, and turns the buttons' mouse signals into editor signals. A drag lives in pressed_,
 * pressedAt_ and dragStarted_ from press to release. Only the release moves the key, through
 * pad_.Move, and Sync then redraws.
 */
#include "programming/framework/keyboard/forms/TKbdPadView.h"

#include "programming/framework/keyboard/KbdPad.h"
#include "programming/framework/keyboard/forms/TKbdGrid.h"
#include "programming/framework/keyboard/forms/TPepBtn.h"

#include <QApplication>
#include <QSet>

namespace {
constexpr int kBorder = 1;
} // namespace

TKbdPadView::TKbdPadView(KbdPad& pad, bool dragging, QWidget* parent)
    : QFrame(parent), pad_(pad), dragging_(dragging), grid_(new TKbdGrid(pad, this)) {
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(kBorder);
  grid_->setObjectName(QStringLiteral("StringGrid1"));
  grid_->move(kBorder, kBorder);
  connect(grid_, &TKbdGrid::CellPressed, this, &TKbdPadView::CellPressed);
  Sync();
}

// The grid sits at (1,1) inside the border, so pad point (0,0) is (1,1) here.
QPoint TKbdPadView::FromPad(QPoint padPoint) const { return grid_->pos() + padPoint; }

void TKbdPadView::Sync() {
  grid_->Rebuild();
  // The panel: the grid and its border, 3 pixels at zoom level 1, scaled with the zoom.
  const int frame = 3 << (pad_.Zoom() - 1);
  setFixedSize(pad_.GridSize() + QSize(frame, frame));
  QSet<int> alive;
  for (const KbdButton& b : pad_.Buttons()) {
    alive.insert(b.id);
    // operator[] inserts a null entry for a new id, so each button is created and connected once
    // and reused after that.
    TPepBtn*& button = buttons_[b.id];
    if (!button) {
      button = new TPepBtn(this);
      button->id = b.id;
      button->setObjectName(QStringLiteral("PepBtn%1").arg(b.id));
      connect(button, &TPepBtn::LeftPressed, this, &TKbdPadView::Pressed);
      connect(button, &TPepBtn::MouseMoved, this, &TKbdPadView::Moved);
      connect(button, &TPepBtn::LeftReleased, this, &TKbdPadView::Released);
      connect(button, &TPepBtn::DoubleClicked, this, [this](TPepBtn* pressed) { Q_EMIT ButtonDoubleClicked(pressed->id); });
      connect(button, &TPepBtn::MenuAsked, this, [this](TPepBtn* pressed, QPoint at) { Q_EMIT ButtonMenu(pressed->id, at); });
    }
    button->setGeometry(QRect(FromPad(b.rect.topLeft()), b.rect.size()));
    button->SetKey(b.props);
    button->show();
    // Raised so the key stays above the grid and gets the presses over it.
    button->raise();
  }
  for (auto it = buttons_.begin(); it != buttons_.end();) {
    if (alive.contains(it.key())) {
      ++it;
      continue;
    }
    TPepBtn* gone = it.value();
    // Erased first so the map no longer hands it out; deleteLater defers the deletion to the event
    // loop while a signal of that button may still be handled.
    it = buttons_.erase(it);
    gone->hide();
    gone->deleteLater();
  }
  if (TPepBtn* focused = buttons_.value(pad_.Focus())) focused->setFocus();
}

void TKbdPadView::Pressed(TPepBtn* button, QPoint globalPos) {
  button->setFocus();
  if (!dragging_) return;
  pressed_ = button;
  pressedAt_ = globalPos;
  dragStarted_ = false;
}

std::optional<QPoint> TKbdPadView::DropCell(QPoint globalPos) const {
  return pad_.DropCell(pressed_->id, grid_->mapFromGlobal(globalPos));
}

int TKbdPadView::KeyUnder(QPoint globalPos) const { return pad_.OtherAt(pressed_->id, grid_->mapFromGlobal(globalPos)); }

void TKbdPadView::Moved(TPepBtn* button, QPoint globalPos) {
  if (!pressed_ || button != pressed_) return;
  if (!dragStarted_) {
    // Example: with a drag distance of 10, a move of (4,3) is ignored and one of (6,5), length 11,
    // starts the drag.
    if ((globalPos - pressedAt_).manhattanLength() < QApplication::startDragDistance()) return;
    dragStarted_ = true;
  }
  const std::optional<QPoint> cell = DropCell(globalPos);
  const KbdButton* moving = pad_.Find(button->id);
  button->setCursor(cell ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
  if (cell && moving) grid_->ShowTarget(QRect(pad_.CellOrigin(cell->x(), cell->y()), moving->rect.size()));
  else grid_->ShowTarget(QRect());
}

void TKbdPadView::Released(TPepBtn* button, QPoint globalPos) {
  if (!pressed_ || button != pressed_ || !dragStarted_) {
    EndDrag();
    return;
  }
  const int id = button->id;
  const std::optional<QPoint> cell = DropCell(globalPos);
  // DropCell and KeyUnder read pressed_, so all three values are taken before EndDrag clears it.
  const int other = cell ? 0 : KeyUnder(globalPos);
  const QPoint under = pad_.CellAt(grid_->mapFromGlobal(globalPos));
  EndDrag();
  // A cell where Move still fails falls through, and it is refused with other 0 when the mouse is
  // over the grid.
  if (cell && pad_.Move(id, cell->x(), cell->y())) {
    Sync();
    Q_EMIT ButtonMoved(id);
  } else if (other || pad_.IsCell(under.x(), under.y())) {
    Q_EMIT DropRefused(id, other); // a drop off the grid is no drop at all
  }
}

void TKbdPadView::EndDrag() {
  if (pressed_) pressed_->unsetCursor();
  pressed_ = nullptr;
  dragStarted_ = false;
  grid_->ShowTarget(QRect());
}
