// A window opened beside another stays on the screen: right of the other where there is
// room for it (its frame included), else left of it, else against the screen's right edge,
// and a window wider than the screen starts at its left edge.
#include "widgets/WdgPlaceBeside.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

TEST(WdgPlaceBeside, TheWindowStaysOnTheScreenBesideTheOther) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const QMargins frame(8, 32, 8, 8); // the room kept for a frame not yet drawn
  const int width = 200, height = 100;
  const struct {
    const char* where;
    QRect anchor;
    int windowWidth;
    QPoint expected;
  } cases[] = {
      {"room on the right", QRect(area.left(), area.top() + 10, 100, 50), width, {area.left() + 108, area.top() + 10}},
      {"room on the left only", QRect(area.right() - 99, area.top() + 10, 100, 50), width,
       {area.right() - 99 - 8 - (width + 16), area.top() + 10}},
      {"no room either side", QRect(area.left() + 10, area.top(), area.width() - 20, 50), width,
       {area.right() + 1 - (width + 16), area.top()}},
      {"wider than the screen", QRect(area.left(), area.top(), 100, 50), area.width() + 50, {area.left(), area.top()}},
      {"the other low on the screen", QRect(area.left(), area.bottom() - 20, 100, 50), width,
       {area.left() + 108, area.bottom() + 1 - (height + 40)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    QWidget anchor;
    anchor.setGeometry(c.anchor);
    QWidget window;
    window.resize(c.windowWidth, height);
    WdgPlaceBeside(window, anchor);
    EXPECT_EQ(window.pos(), c.expected);
    if (c.windowWidth < area.width()) {
      EXPECT_TRUE(area.contains(QRect(window.pos(), window.size().grownBy(frame))));
    }
  }
}
