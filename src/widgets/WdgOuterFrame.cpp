#include "widgets/WdgOuterFrame.h"

#include <QWidget>

namespace {
// Room for the frame of a window the window manager has not framed yet.
constexpr QMargins kUnframedAllowance(8, 32, 8, 8);
} // namespace

QRect WdgOuterFrame(const QWidget& window) {
  const QRect frame = window.frameGeometry();
  if (frame != window.geometry()) return frame;
  return QRect(window.pos(), window.size().grownBy(kUnframedAllowance));
}
