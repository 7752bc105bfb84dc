// The job queue's messages on the screen: a box that does not hold the program up.
#include "app/forms/QueueMessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

TEST(QueueMessageBoxTest, ShowsTheMessageWithoutWaitingAndGoesAwayWhenClosed) {
  QPointer<QMessageBox> box = ShowQueueMessage(QStringLiteral("Machine Gone does not exist"));
  ASSERT_TRUE(box);
  EXPECT_TRUE(box->isVisible());
  EXPECT_FALSE(box->isModal());
  EXPECT_EQ(box->text(), QStringLiteral("Machine Gone does not exist"));
  box->button(QMessageBox::Ok)->click();
  QTest::qWait(0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(box.isNull());
}

// What the start found left is one box: what is found later joins it while it is open, and
// comes in a box of its own once it was closed.
TEST(QueueMessageBoxTest, TheStartsBoxTakesInWhatIsFoundLaterWhileItIsOpen) {
  QPointer<QMessageBox> box = ShowStartMessage(QStringLiteral("Removed what a read saved"));
  ASSERT_TRUE(box);
  EXPECT_FALSE(box->isModal());
  EXPECT_EQ(ShowStartMessage(QStringLiteral("The calendar's run was dropped")), box.data());
  EXPECT_EQ(box->text(), QStringLiteral("Removed what a read saved\n\nThe calendar's run was dropped"));
  box->button(QMessageBox::Ok)->click();
  QTest::qWait(0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(box.isNull());

  QPointer<QMessageBox> later = ShowStartMessage(QStringLiteral("Another"));
  ASSERT_TRUE(later);
  EXPECT_EQ(later->text(), QStringLiteral("Another"));
  later->button(QMessageBox::Ok)->click();
  QTest::qWait(0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {
// Lets the windows shown come up, and what each queued after it run.
void LetWindowsSettle() {
  for (int i = 0; i < 3; ++i) QTest::qWait(0);
}

void CloseStartBox(QMessageBox& box) {
  box.button(QMessageBox::Ok)->click();
  QTest::qWait(0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

// A window that opens after the start's box (a calendar run's, at the first tick) comes up
// under it: the box is the window the user sees and answers first. Once the user has turned
// to the program, a window that opens comes up over it as usual.
TEST(QueueMessageBoxTest, TheStartsBoxStaysAboveWindowsOpenedAfterItUntilTheUserTurnsToTheProgram) {
  QPointer<QMessageBox> box = ShowStartMessage(QStringLiteral("Removed what a read saved"));
  ASSERT_TRUE(box);
  LetWindowsSettle();
  QDialog run;
  run.setWindowTitle(QStringLiteral("Schedule"));
  run.show();
  LetWindowsSettle();
  EXPECT_TRUE(run.isVisible());
  EXPECT_EQ(QApplication::activeWindow(), box.data()) << "the box over the window opened after it";

  QTest::keyClick(&run, Qt::Key_Tab); // the user turns to the program
  QDialog later;
  later.show();
  LetWindowsSettle();
  EXPECT_EQ(QApplication::activeWindow(), &later);
  CloseStartBox(*box);
  EXPECT_TRUE(box.isNull());
}

// A modal window the start opens (an error box) is not covered by the box it blocks.
TEST(QueueMessageBoxTest, TheStartsBoxStaysUnderAModalWindow) {
  QPointer<QMessageBox> box = ShowStartMessage(QStringLiteral("Removed what a read saved"));
  ASSERT_TRUE(box);
  LetWindowsSettle();
  QDialog modal;
  modal.setModal(true);
  modal.show();
  LetWindowsSettle();
  EXPECT_EQ(QApplication::activeWindow(), &modal);
  modal.hide();
  CloseStartBox(*box);
}
