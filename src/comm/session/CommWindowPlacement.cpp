/*
 * Places communication windows. CommWindowTopLeft centres the 324 by 600 window and shifts it by
 * port column. CommWindowClearOf steps it diagonally off positions already taken.
 */
#include "comm/session/CommWindowPlacement.h"

#include <algorithm>

namespace {
constexpr int kWidth = 324, kHeight = 600, kColumn = 234, kStep = 32;
} // namespace

QPoint CommWindowTopLeft(int portIndex, QSize screen) {
  int left = (screen.width() - kWidth) / 2;
  if (portIndex >= 0 && portIndex % 3 == 0) left -= kColumn;
  if (portIndex >= 0 && portIndex % 3 == 1) left += kColumn;
  // On a screen too small for it, the title bar stays on the screen.
  return {std::max(left, 0), std::max((screen.height() - kHeight) / 2, 0)};
}

QPoint CommWindowClearOf(QPoint place, const QList<QPoint>& taken, QSize screen) {
  // The cap is never less than the place, so a step never moves the window up or to the left.
  const QPoint last(std::max(screen.width() - kWidth, place.x()), std::max(screen.height() - kHeight, place.y()));
  // At most taken.size() steps. Example: with (100,100) taken, the place moves to (132,132),
  // within the cap.
  for (qsizetype tries = 0; tries < taken.size() && taken.contains(place); ++tries)
    place = QPoint(std::min(place.x() + kStep, last.x()), std::min(place.y() + kStep, last.y()));
  return place;
}
