/*
 * Draws the navigation button and keeps its look in step with the pointer. The face is a flat fill
 * with a light top and left edge and a dark bottom and right edge, and the edges swap when the
 * button is both held down and under the mouse. The glyph is plotted pixel by pixel in black.
 * Entering or leaving only asks for a repaint, since the sunken look depends on Hot().
 */
#include "programming/framework/forms/TPrgNavButton.h"

#include <QPainter>
#include <QStyleOptionButton>

TPrgNavButton::TPrgNavButton(Direction direction, QWidget* parent) : QAbstractButton(parent), direction_(direction) {
  // NoFocus keeps keyboard focus in the window's editors when the button is clicked.
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_Hover);
  setToolTip(direction == Direction::Next ? QStringLiteral("Next (Ctrl+N)") : QStringLiteral("Prev (Ctrl+P)"));
}

QSize TPrgNavButton::sizeHint() const { return {22, 18}; }

// Repaints because Hot() has changed, so a held press that comes back over the button shows sunken
// again.
void TPrgNavButton::enterEvent(QEnterEvent* event) {
  QAbstractButton::enterEvent(event);
  update();
}

void TPrgNavButton::leaveEvent(QEvent* event) {
  QAbstractButton::leaveEvent(event);
  update();
}

void TPrgNavButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Sunken needs both states, so a press dragged off the button is drawn raised.
  const bool sunken = isDown() && Hot();
  const QRect face = rect().adjusted(0, 0, -1, -1);
  painter.fillRect(face, palette().button());
  painter.setPen(sunken ? palette().dark().color() : palette().light().color());
  painter.drawLine(face.topLeft(), face.topRight());
  painter.drawLine(face.topLeft(), face.bottomLeft());
  painter.setPen(sunken ? palette().light().color() : palette().dark().color());
  painter.drawLine(face.bottomLeft(), face.bottomRight());
  painter.drawLine(face.topRight(), face.bottomRight());

  // Two chevrons 7 by 6 pixels, centred when pressed, a pixel up and left otherwise.
  QPoint origin = face.center() - QPoint(3, 3);
  if (!sunken) origin -= QPoint(1, 1);
  painter.setPen(Qt::black);
  for (int tip : {0, 3}) {
    for (int y = 0; y < 6; ++y) {
      // reach runs 0,1,2,2,1,0 for y = 0..5. Each stroke is two pixels wide and each chevron is
      // offset by its tip: Next at y = 2 with tip 3 plots x = 5 and x = 4.
      const int reach = y < 3 ? y : 5 - y;
      const int x = direction_ == Direction::Next ? tip + reach : 6 - tip - reach;
      painter.drawPoint(origin + QPoint(x, y));
      painter.drawPoint(origin + QPoint(direction_ == Direction::Next ? x - 1 : x + 1, y));
    }
  }
}
