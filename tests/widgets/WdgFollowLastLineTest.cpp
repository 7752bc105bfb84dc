// A list of lines that grows at its end keeps its last line in view: when lines come, when
// its last line grows and wraps, when the window is shown after lines came; it stays where
// the user scrolled up to, and follows again once the user is back at the bottom.
#include "widgets/WdgFollowLastLine.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace {
// The way a session's progress list grows: a line added, or text added to the last one.
void AddLine(QPlainTextEdit& list, const QString& line) { list.appendPlainText(line); }
void AddToLast(QPlainTextEdit& list, const QString& text) {
  QTextCursor cursor(list.document()->lastBlock());
  cursor.movePosition(QTextCursor::EndOfBlock);
  cursor.insertText(text);
}

bool LastLineShown(QPlainTextEdit& list) {
  QTextCursor end(list.document());
  end.movePosition(QTextCursor::End);
  return list.viewport()->rect().contains(list.cursorRect(end));
}

class WdgFollowLastLineTest : public ::testing::Test {
protected:
  WdgFollowLastLineTest() {
    list.resize(300, 120);
    WdgFollowLastLine(list);
  }
  void Lines(int from, int to) {
    for (int i = from; i <= to; ++i) AddLine(list, QStringLiteral("%1 line").arg(i));
  }
  QScrollBar& Bar() { return *list.verticalScrollBar(); }

  QPlainTextEdit list;
};

// A last line that grows over several lines of the window (the signals added to the port's
// line) must not leave the list behind.
TEST_F(WdgFollowLastLineTest, ALastLineThatGrowsAndWrapsIsFollowedAndSoAreTheLinesAfterIt) {
  list.show();
  Lines(1, 6);
  AddLine(list, QStringLiteral("Using Direct to COM1"));
  AddToLast(list, QStringLiteral(" CTS: ON   DSR: ON   DCD: OFF and more of the line, so that it wraps over the width"));
  EXPECT_TRUE(LastLineShown(list));
  Lines(7, 30);
  AddToLast(list, QStringLiteral(" Failed: the register did not answer, the session ends now with its reason"));
  EXPECT_EQ(Bar().value(), Bar().maximum());
  EXPECT_TRUE(LastLineShown(list));
}

TEST_F(WdgFollowLastLineTest, LinesAddedBeforeTheWindowIsShownShowTheLastOne) {
  Lines(1, 40);
  list.show();
  EXPECT_TRUE(LastLineShown(list));
  list.resize(300, 80);
  EXPECT_TRUE(LastLineShown(list));
}

TEST_F(WdgFollowLastLineTest, TheUserScrollingUpIsLeftAloneUntilTheUserIsBackAtTheBottom) {
  list.show();
  Lines(1, 40);
  Bar().triggerAction(QAbstractSlider::SliderPageStepSub);
  const int read = Bar().value();
  ASSERT_LT(read, Bar().maximum());
  Lines(41, 60);
  AddToLast(list, QStringLiteral(" and more"));
  EXPECT_EQ(Bar().value(), read) << "the lines the user reads stay where they are";
  EXPECT_FALSE(LastLineShown(list));

  Bar().triggerAction(QAbstractSlider::SliderToMaximum);
  Lines(61, 70);
  EXPECT_EQ(Bar().value(), Bar().maximum());
  EXPECT_TRUE(LastLineShown(list));
}
} // namespace
