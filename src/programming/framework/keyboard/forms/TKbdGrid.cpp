/*
 * Paints the pad's cells and the drop outline, and turns presses into cell coordinates. It only
 * reads the pad, so Rebuild must follow any change of the pad's size.
 */
#include "programming/framework/keyboard/forms/TKbdGrid.h"

#include "programming/framework/keyboard/KbdPad.h"

#include <QMouseEvent>
#include <QPainter>

TKbdGrid::TKbdGrid(const KbdPad& pad, QWidget* parent) : QWidget(parent), pad_(pad) { Rebuild(); }

void TKbdGrid::Rebuild() {
  setFixedSize(pad_.GridSize());
  update();
}

void TKbdGrid::ShowTarget(const QRect& target) {
  if (target == target_) return;
  target_ = target;
  update();
}

void TKbdGrid::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The white cells leave the grey between them uncovered, and that grey shows as the grid lines.
  painter.fillRect(rect(), QColor(128, 128, 128)); // the grid lines
  for (int r = 0; r < pad_.Rows(); ++r)
    for (int c = 0; c < pad_.Columns(); ++c) painter.fillRect(QRect(pad_.CellOrigin(c, r), pad_.Cell()), Qt::white);
  if (!target_.isEmpty()) {
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    // Shrunk by one pixel so the outline's right and bottom edges fall inside the target.
    painter.drawRect(target_.adjusted(0, 0, -1, -1));
  }
}

void TKbdGrid::mousePressEvent(QMouseEvent* event) {
  const QPoint cell = pad_.CellAt(event->position().toPoint());
  if (pad_.IsCell(cell.x(), cell.y())) Q_EMIT CellPressed(cell, event->button(), event->globalPosition().toPoint());
  event->accept();
}
