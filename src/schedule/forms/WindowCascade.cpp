/*
 * Remembers the last window it placed through a QPointer, which reads as null once that window is
 * destroyed, and steps each new window off that one's frame.
 */
#include "schedule/forms/WindowCascade.h"

#include "widgets/WdgCentreOnScreen.h"

#include <QGuiApplication>
#include <QScreen>

void TWindowCascade::Place(QWidget& window) {
  // Centres when nothing was placed yet, when the last window is closed or destroyed, or when the
  // same window is placed again.
  if (!last_ || !last_->isVisible() || last_ == &window) {
    WdgCentreOnScreen(window);
  } else {
    QRect frame = window.frameGeometry();
    frame.moveTopLeft(last_->frameGeometry().topLeft() + QPoint(kStep, kStep));
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Only the primary screen is checked, and the whole frame must fit inside its available area.
    if (screen && !screen->availableGeometry().contains(frame)) frame.moveTopLeft(screen->availableGeometry().topLeft());
    window.move(frame.topLeft());
  }
  last_ = &window;
}
