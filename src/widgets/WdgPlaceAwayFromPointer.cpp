/*
 * Moves a window whose outer frame comes within kPointerGap of the pointer to the first of four
 * places around the pointer that fits the screen's free area.
 */
#include "widgets/WdgPlaceAwayFromPointer.h"
#include "widgets/WdgOuterFrame.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <array>

namespace {
// How far from the pointer the frame stays.
constexpr int kPointerGap = 24;
} // namespace

void WdgPlaceAwayFromPointer(QWidget& window) {
  const QPoint pointer = QCursor::pos();
  const QScreen* screen = QGuiApplication::screenAt(pointer);
  // A pointer off every screen falls back to the primary one; with no screen at all, the window
  // stays where it is.
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  QRect outer = WdgOuterFrame(window);
  // A square 49 pixels wide (2 × 24 + 1), centred on the pointer.
  const QRect nearPointer(pointer - QPoint(kPointerGap, kPointerGap), QSize(2 * kPointerGap + 1, 2 * kPointerGap + 1));
  if (outer.intersects(nearPointer)) {
    // Beside the pointer, right or left, else below or above it, on the screen.
    const int w = outer.width(), h = outer.height();
    // The std::max keeps clamp's bounds ordered for a window taller than the area, which then
    // starts at the area's top.
    const int y = std::clamp(outer.top(), area.top(), std::max(area.top(), area.bottom() - h + 1));
    const int x = std::clamp(outer.left(), area.left(), std::max(area.left(), area.right() - w + 1));
    const std::array<QRect, 4> places{QRect(nearPointer.right() + 1, y, w, h), QRect(nearPointer.left() - w, y, w, h),
                                      QRect(x, nearPointer.bottom() + 1, w, h), QRect(x, nearPointer.top() - h, w, h)};
    // When no place fits, the window goes right of the pointer, even if partly off the screen.
    outer = places.front();
    for (const QRect& place : places)
      if (area.contains(place)) {
        outer = place;
        break;
      }
  }
  window.move(outer.topLeft());
}
