// What a machine's failure or cancel does to its other pending jobs.
#include "JobsFixture.h"

#include "comm/jobs/HisStatus.h"
#include "model/EcrForms.h"
#include "platform/sys/FormRegistry.h"

#include <QTimer>
#include <gtest/gtest.h>
#include <functional>

namespace {
// The port both machines share, so machine B's job sits in the same queue as machine A's and shows
// that a group operation picks jobs by machine, not by port.
const QString Com1 = QStringLiteral("Direct to COM1");

// Expected end of one job. When status is a pending status the job must still be in "Pending" with
// these counts; otherwise it must be gone and some history job of machine A must carry that
// status. callbacks lists the codes the job's callback received, in order.
struct Outcome {
  qint32 status;
  qint32 initRetryCount;
  qint32 defRetryCount;
  bool lastTrySet;
  QList<int> callbacks;
};

// One group operation run on machine A, with initRetry and defRetry set as the queue's retry
// settings before its jobs are queued.
struct GroupCase {
  const char* name;
  std::function<void(tHistory&)> operation;
  qint32 initRetry;
  qint32 defRetry;
  Outcome fresh;    // machine A's fresh pending job
  Outcome deferred; // machine A's job waiting as Retry (InitRetryCount 0, DefRetryCount 0)
};

class GroupOperationsTest : public JobsFixture {
protected:
  void SetUp() override {
    AddMachine(QStringLiteral("A"), Com1);
    AddMachine(QStringLiteral("B"), Com1);
  }

  // LastTry, when expected, must equal the fake clock's time after the 60000 advance, so it proves
  // the operation itself stamped it.
  void Check(const QString& id, const Outcome& expected) {
    SCOPED_TRACE(id.toStdString());
    std::unique_ptr<tHistoryEvent> job = Pending(id);
    if (HisStatus::IsPendingStatus(expected.status)) {
      ASSERT_TRUE(job);
      EXPECT_EQ(job->Status, expected.status);
      EXPECT_EQ(job->InitRetryCount, expected.initRetryCount);
      EXPECT_EQ(job->DefRetryCount, expected.defRetryCount);
      EXPECT_EQ(!job->LastTry.IsZero(), expected.lastTrySet);
      if (expected.lastTrySet) {
        EXPECT_EQ(job->LastTry.ToQDateTime(), clock.Now());
      }
    } else {
      EXPECT_FALSE(job);
      bool found = false;
      for (const auto& done : HistoryJobs())
        if (done->MachineId == QLatin1String("A") && done->Status == expected.status) found = true;
      EXPECT_TRUE(found);
    }
    EXPECT_EQ(callbacks.value(id), expected.callbacks);
  }
};

TEST_F(GroupOperationsTest, EachJobsNewStatusAndCallback) {
  const Outcome failed{HisStatus::Failed, 0, 0, false, {4}};
  const Outcome cancelled{HisStatus::UserCancel, 0, 0, false, {4}};
  // Traced: with settings 3 and 1, DeferMachine turns the fresh job (InitRetryCount -1) into Retry
  // with InitRetryCount 0, its first immediate retry, and the deferred job (0, 0) into
  // InitRetryCount 1. With 0 and 3 the fresh job skips immediate retries and gets DefRetryCount 0
  // with LastTry set. With 1 and 1 the deferred job has used both kinds of retry, so it fails.
  const QList<GroupCase> cases = {
      {"FailList", [](tHistory& h) { h.FailList(QStringLiteral("A")); }, 1, 1, failed, failed},
      {"CancelMachine, which counts the jobs it cancelled",
       [](tHistory& h) { EXPECT_EQ(h.CancelMachine(QStringLiteral("A")), 2); }, 1, 1, cancelled, cancelled},
      {"DeferMachine, no retries at all", [](tHistory& h) { h.DeferMachine(QStringLiteral("A")); }, 0, 0, failed,
       failed},
      {"DeferMachine, settings of 1: a fresh job's immediate retry, a deferred job's last round",
       [](tHistory& h) { h.DeferMachine(QStringLiteral("A")); }, 1, 1, {HisStatus::Retry, 0, -1, false, {}}, failed},
      {"DeferMachine, immediate retries left", [](tHistory& h) { h.DeferMachine(QStringLiteral("A")); }, 3, 1,
       {HisStatus::Retry, 0, -1, false, {}}, {HisStatus::Retry, 1, 0, false, {}}},
      {"DeferMachine, deferred retries left", [](tHistory& h) { h.DeferMachine(QStringLiteral("A")); }, 0, 3,
       {HisStatus::Retry, -1, 0, true, {}}, {HisStatus::Retry, -1, 1, true, {}}},
      {"DeferMachine, one deferred retry: the fresh job's, and the deferred job's last round",
       [](tHistory& h) { h.DeferMachine(QStringLiteral("A")); }, 0, 1, {HisStatus::Retry, -1, 0, true, {}}, failed},
  };
  for (const GroupCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case reloads the history and clears the callbacks, so callbacks from earlier cases do
    // not carry over.
    FreeTheHistory();
    callbacks.clear();
    history().SetInitRetry(c.initRetry);
    history().SetDefRetry(c.defRetry);
    const QString active = Queue(QStringLiteral("A"), Com1, -1, HisStatus::Active);
    const QString fresh = Queue(QStringLiteral("A"), Com1);
    const QString other = Queue(QStringLiteral("B"), Com1);
    // The third argument sets DefRetryCount 0; the block below also sets InitRetryCount 0 and
    // stores it, so this job has used one retry of each kind.
    const QString deferred = Queue(QStringLiteral("A"), Com1, 0, HisStatus::Retry);
    {
      std::unique_ptr<tHistoryEvent> job = Pending(deferred);
      job->InitRetryCount = 0;
      history().StoreEvent(*job);
    }
    // Moves the fake clock on, so a LastTry stamped by the operation differs from the time the
    // jobs were queued.
    clock.Advance(60000);

    c.operation(history());

    // The running job and machine B's job must come through untouched in every case.
    Check(active, {HisStatus::Active, -1, -1, false, {}});
    Check(other, {HisStatus::Pending, -1, -1, false, {}});
    Check(fresh, c.fresh);
    Check(deferred, c.deferred);
    // Empties "Pending" so the next case queues into an empty queue.
    for (const QString& id : history().GetPendingList()) history().RemovePending(*Pending(id));
  }
}

TEST_F(GroupOperationsTest, WalksShowTheirProgressWithACaption) {
  QStringList captions;
  QList<int> percents;
  // Stands in for the progress form: it records the caption and percent of each request that is
  // not a close, and returns 1.
  ScopedForm<SaveProgressRequest> progress([&](SaveProgressRequest& r) {
    if (!r.close) {
      captions << r.caption;
      percents << r.percent;
    }
    return 1;
  });
  // Four jobs, all of machine B: the walk reports progress over every pending job even when none
  // of them is machine A's.
  for (int i = 0; i < 4; ++i) Queue(QStringLiteral("B"), Com1);
  history().FailList(QStringLiteral("A"));
  EXPECT_EQ(captions.first(), QStringLiteral("Failing History List"));
  // One report before the walk, then one per job at index*100/4: 0, 25, 50, 75.
  EXPECT_EQ(percents, (QList<int>{0, 0, 25, 50, 75}));
  captions.clear();
  percents.clear();
  history().CancelMachine(QStringLiteral("A"));
  EXPECT_EQ(captions.first(), QStringLiteral("Cancelling History List"));
  EXPECT_EQ(percents, (QList<int>{0, 0, 25, 50, 75})); // walked from the last job
  captions.clear();
  history().DeferMachine(QStringLiteral("A"));
  EXPECT_EQ(captions.first(), QStringLiteral("History List to Retry Later"));
}
} // namespace

namespace {
// Between jobs a walk lets events run: a session may store, queue or end jobs meanwhile.
TEST_F(GroupOperationsTest, AWalkCopesWithJobsChangedWhileItLetsEventsRun) {
  const QString first = Queue(QStringLiteral("A"), Com1);
  const QString second = Queue(QStringLiteral("A"), Com1);
  const QString third = Queue(QStringLiteral("A"), Com1);
  QString added;
  // Runs when the walk first lets events run, which must come before the walk reaches the second
  // job.
  QTimer::singleShot(0, [&] {
    history().RemovePending(*Pending(second)); // ended by its session meanwhile
    added = Queue(QStringLiteral("A"), Com1);  // queued meanwhile
  });
  history().FailList(QStringLiteral("A"));
  EXPECT_FALSE(added.isEmpty());
  // The job queued meanwhile is left pending: the walk does not take up jobs that appeared after
  // it began.
  EXPECT_EQ(history().GetPendingList(), QStringList{added});
  EXPECT_EQ(callbacks[first], QList<int>{4});
  // The job removed meanwhile is skipped, and its callback is never called.
  EXPECT_EQ(callbacks[second], QList<int>{});
  EXPECT_EQ(callbacks[third], QList<int>{4});
}
} // namespace
