/*
 * Moves a window beside an anchor window, 8 pixels from its frame, and keeps it within the free
 * area of the anchor's screen.
 */
#include "widgets/WdgPlaceBeside.h"
#include "widgets/WdgOuterFrame.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {
constexpr int kBesideGap = 8;
} // namespace

void WdgPlaceBeside(QWidget& window, const QWidget& anchor) {
  const QScreen* screen = anchor.screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QRect by = anchor.frameGeometry();
  const QSize outer = WdgOuterFrame(window).size();
  const int right = by.right() + 1 + kBesideGap;
  const int left = by.left() - kBesideGap - outer.width();
  int x = right;
  // For example, with the area's right edge at 1919, a width of 600 and the anchor's right edge at
  // 1500: right is 1509, and 2109 exceeds 1920, so the window goes left when that fits.
  if (right + outer.width() > area.right() + 1) x = left >= area.left() ? left : area.right() + 1 - outer.width();
  x = std::max(x, area.left());
  // The std::max keeps the bounds ordered for a window taller than the area.
  const int y = std::clamp(by.top(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height()));
  window.move(x, y);
}
