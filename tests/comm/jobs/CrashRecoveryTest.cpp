// Jobs left in "Pending" by a program that ended while they waited or ran.
#include "JobsFixture.h"

#include "comm/jobs/HisStatus.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {
const QString Com1 = QStringLiteral("Direct to COM1");

using CrashRecoveryTest = JobsFixture;

// A job of the last run has lost its callback and its print and export options: every one
// fails, running, waiting or deferred, and none runs ahead of the user's next job.
TEST_F(CrashRecoveryTest, EveryJobLeftPendingFailsIntoHistoryWithThePhaseItReached) {
  AddMachine(QStringLiteral("A"), Com1);
  Queue(QStringLiteral("A"), Com1);
  Queue(QStringLiteral("A"), Com1, -1, HisStatus::Active);
  Queue(QStringLiteral("A"), Com1, 0, HisStatus::Retry);
  history().SetPortBusy(Com1, true);

  // The program ends without any clean-up; the next start reads "Pending" again.
  FreeTheHistory();
  history().FailPending();

  EXPECT_TRUE(history().GetPendingList().isEmpty());
  EXPECT_FALSE(history().IsPortBusy(Com1));
  const auto done = HistoryJobs();
  ASSERT_EQ(done.size(), 3u);
  for (const auto& job : done) {
    EXPECT_EQ(job->Status, HisStatus::Failed);
    EXPECT_EQ(job->Mode, QStringLiteral("History"));
    EXPECT_EQ(job->State, HisStatus::Pending) << "none of them had begun";
  }
  // Moved last one first: the history ids follow that order.
  EXPECT_EQ(done[0]->EventId, QStringLiteral("000000"));
  EXPECT_EQ(done[0]->DefRetryCount, 0);

  // The user's next job is the port's only one, under the first pending id again.
  history().StartNext(Com1);
  EXPECT_TRUE(starter.Ids().isEmpty());
  const QString next = Queue(QStringLiteral("A"), Com1);
  EXPECT_EQ(next, QStringLiteral("000001"));
  history().StartNext(Com1);
  EXPECT_EQ(starter.Ids(), QStringList{next});
  EXPECT_TRUE(callbacks.value(next).isEmpty());
}
// Loading the jobs of the last run lets events run: a menu used meanwhile queues its job in
// the one queue being loaded, under an id of its own, and that job is not one of the last
// run's to fail.
TEST_F(CrashRecoveryTest, AJobQueuedWhileTheLeftJobsLoadJoinsTheSameQueueAndIsNotFailed) {
  AddMachine(QStringLiteral("A"), Com1);
  Queue(QStringLiteral("A"), Com1);
  Queue(QStringLiteral("A"), Com1, -1, HisStatus::Active);
  FreeTheHistory();

  tHistory* seenByMenu = nullptr;
  QString menuJob;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [&] {
        seenByMenu = &TheHistory();
        tHistoryEvent job(nullptr, nullptr, Com1, QStringLiteral("A"), QStringLiteral("Prompted"), QStringLiteral("User"),
                          false);
        seenByMenu->QueueEvent(job);
        menuJob = job.EventId;
      },
      Qt::QueuedConnection);
  tHistory& queue = TheHistory();
  ASSERT_NE(seenByMenu, nullptr) << "the menu ran while the queue loaded";
  EXPECT_EQ(seenByMenu, &queue);
  EXPECT_EQ(menuJob, QStringLiteral("000003"));
  EXPECT_EQ(queue.GetPendingList(), QStringList({"000001", "000002", "000003"}));

  queue.FailPending();
  EXPECT_EQ(queue.GetPendingList(), QStringList{menuJob});
  EXPECT_EQ(HistoryJobs().size(), 2u);
  history().StartNext(Com1);
  EXPECT_EQ(starter.Ids(), QStringList{menuJob});
}
} // namespace
