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
