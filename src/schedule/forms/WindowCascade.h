#pragma once
// Places windows of one kind so that none hides another: the first in the middle of the
// screen, each further one, while the one before is still open, a step down and to the
// right of it (back to the screen's top left corner when it would leave the screen).
#include <QPointer>
#include <QWidget>

class TWindowCascade {
public:
  static constexpr int kStep = 32;
  // Call once, when the window is first shown.
  void Place(QWidget& window);

private:
  QPointer<QWidget> last_;
};
