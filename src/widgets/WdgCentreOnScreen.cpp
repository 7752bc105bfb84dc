/*
 * Centres a window's frame on the primary screen's available area; without a primary screen, the
 * window stays where it is.
 */
#include "widgets/WdgCentreOnScreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void WdgCentreOnScreen(QWidget& window) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect frame = window.frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  window.move(frame.topLeft());
}
