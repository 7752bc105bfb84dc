// A window's title naming something after a fixed text: whole while it fits the window,
// else the name cut with "…", and fitted again as the window's width changes.
#include "widgets/WdgFittedTitle.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QWidget>

#include <gtest/gtest.h>

namespace {
int TitleWidth(const QWidget& window) {
  QFont font = window.font();
  font.setBold(true);
  return QFontMetrics(font).horizontalAdvance(window.windowTitle());
}

TEST(WdgFittedTitle, ALongNameIsCutWithAnEllipsisAndComesBackWholeInAWiderWindow) {
  const QString text = QStringLiteral("Communicating with: ");
  const QString name = QStringLiteral("Warehouse Dial-Up North Store 12");
  QWidget window;
  window.resize(324, 420);
  WdgKeepTitleFitted(window, text, name);
  const QString cut = window.windowTitle();
  ASSERT_TRUE(cut.endsWith(QChar(0x2026))) << cut.toStdString();
  EXPECT_TRUE(cut.startsWith(text + QStringLiteral("W"))) << cut.toStdString();
  EXPECT_LE(TitleWidth(window), 324 - 96);
  EXPECT_EQ(window.toolTip(), text + name) << "whole in the tooltip";

  window.resize(1200, 420);
  window.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(window.windowTitle(), text + name) << "room enough now";
  EXPECT_TRUE(window.toolTip().isEmpty());
  window.resize(324, 420);
  QCoreApplication::processEvents();
  EXPECT_EQ(window.windowTitle(), cut);

  QWidget small;
  small.resize(324, 420);
  WdgKeepTitleFitted(small, text, QStringLiteral("Front"));
  EXPECT_EQ(small.windowTitle(), QStringLiteral("Communicating with: Front"));
}
} // namespace
