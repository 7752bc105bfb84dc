// The job queue's messages on the screen: a box that does not hold the program up.
#include "app/forms/QueueMessageBox.h"

#include <QAbstractButton>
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
