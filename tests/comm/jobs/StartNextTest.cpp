// Which job a port runs next, and a port's busy flag around it.
#include "JobsFixture.h"

#include "comm/jobs/HisStatus.h"
#include "model/MachineList.h"

#include <gtest/gtest.h>

namespace {
// Every case in LevelScanTable queues its jobs on this port and checks only what StartNext starts
// here.
const QString Com1 = QStringLiteral("Direct to COM1");
// Machine C sits on this port, so its jobs must never start on Com1.
const QString Com2 = QStringLiteral("Direct to COM2");

// One queued job of a table case: the machine, the port, the deferral level stored as
// DefRetryCount (-1 for a job not yet deferred) and the status code it is queued with.
struct QueuedJob {
  const char* machine;
  QString port;
  qint32 defRetryCount;
  qint32 status;
};

// A table case: the DefRetry setting for the run, the jobs in queue order, and the order in which
// sessions start on Com1.
struct ScanCase {
  const char* name;
  qint32 defRetry;
  QList<QueuedJob> jobs;
  QList<int> expected; // indexes into jobs, in the order their sessions start on COM1
};

class StartNextTest : public JobsFixture {
protected:
  // The cases name machines A, B and C, so they must exist before anything is queued for them.
  void SetUp() override {
    AddMachine(QStringLiteral("A"), Com1);
    AddMachine(QStringLiteral("B"), Com1);
    AddMachine(QStringLiteral("C"), Com2);
  }
};

// In the first case, with DefRetry 1, the two level -1 jobs (indexes 1 and 2) start in queue order
// before the level 0 job (index 0), which gives {1, 2, 0}.
TEST_F(StartNextTest, LevelScanTable) {
  const QList<ScanCase> cases = {
      {"fresh jobs first, in queue order", 1,
       {{"A", Com1, 0, 10}, {"B", Com1, -1, 5}, {"A", Com1, -1, 5}},
       {1, 2, 0}},
      {"DefRetry 0 still runs level 0", 0, {{"A", Com1, 0, 10}}, {0}},
      {"DefRetry 0 leaves level 1 queued", 0, {{"A", Com1, 1, 10}, {"B", Com1, -1, 5}}, {1}},
      {"a level beyond DefRetry never runs", 1, {{"A", Com1, 2, 10}}, {}},
      {"DefRetry below 0 still scans -1 and 0", -3, {{"A", Com1, 0, 10}, {"B", Com1, -1, 5}}, {1, 0}},
      {"lower levels before higher, queue order within", 2,
       {{"A", Com1, 1, 10}, {"B", Com1, 0, 10}, {"A", Com1, 1, 10}, {"B", Com1, 0, 10}},
       {1, 3, 0, 2}},
      {"other ports' jobs are not taken", 1, {{"C", Com2, -1, 5}, {"A", Com1, -1, 5}}, {1}},
      {"an Active job left by a logon retry runs again", 1, {{"A", Com1, -1, 6}, {"B", Com1, -1, 5}}, {0, 1}},
  };
  for (const ScanCase& c : cases) {
    SCOPED_TRACE(c.name);
    FreeTheHistory();
    history().SetDefRetry(c.defRetry);
    QStringList ids;
    for (const QueuedJob& job : c.jobs)
      ids << Queue(QString::fromLatin1(job.machine), job.port, job.defRetryCount, job.status);
    QStringList expected;
    for (int i : c.expected) expected << ids[i];

    starter.started.clear();
    // StartNext may start at most one session per job, plus one round that starts nothing and ends
    // the loop; the cap turns a job that keeps restarting into an extra id in the comparison, not
    // an endless loop.
    for (int round = 0; round <= c.jobs.size(); ++round) {
      const qsizetype before = starter.started.size();
      history().StartNext(Com1);
      // No start means nothing left on Com1 that the scan may take.
      if (starter.started.size() == before) break;
      // A started session holds the port until its session is ended.
      EXPECT_TRUE(history().IsPortBusy(Com1));
      // Ending the session frees the port, so the next round can start another job.
      EndSession(starter.started.last().pendingId);
    }
    EXPECT_EQ(starter.Ids(), expected);
    // Once every session has ended the port must be free, even when jobs above DefRetry remain
    // queued.
    EXPECT_FALSE(history().IsPortBusy(Com1));
    // Clear the queue for the next case.
    for (const QString& id : history().GetPendingList()) {
      // RemovePending takes the job object, not its id, so each job is loaded first.
      std::unique_ptr<tHistoryEvent> job = Pending(id);
      history().RemovePending(*job);
    }
  }
}

// While a session runs, StartNext leaves the queue alone; the second job starts only after
// EndSession frees the port.
TEST_F(StartNextTest, ABusyPortStartsNothingUntilItsSessionEnds) {
  const QString first = Queue(QStringLiteral("A"), Com1, 1, HisStatus::Retry);
  const QString second = Queue(QStringLiteral("B"), Com1, 1, HisStatus::Retry);
  history().StartNext(Com1);
  ASSERT_EQ(starter.Ids(), QStringList{first});
  // The job found at deferral level 1 holds the port while its session runs.
  EXPECT_TRUE(history().IsPortBusy(Com1));
  // PortEvent names the pending id of the job that holds the port.
  EXPECT_EQ(history().PortEvent(Com1), first);
  history().StartNext(Com1);
  EXPECT_EQ(starter.Ids(), QStringList{first});
  EndSession(first);
  history().StartNext(Com1);
  EXPECT_EQ(starter.Ids(), (QStringList{first, second}));
}

// The first job's own session defers it to level 0, so the fresh second job (level -1) runs before
// the first job runs again.
TEST_F(StartNextTest, AJobDeferredByItsSessionGoesBehindTheFreshOnes) {
  const QString first = Queue(QStringLiteral("A"), Com1);
  const QString second = Queue(QStringLiteral("B"), Com1);
  history().StartNext(Com1);
  ASSERT_EQ(starter.Ids(), QStringList{first});
  std::unique_ptr<tHistoryEvent> job = Pending(first);
  job->Status = HisStatus::Retry;
  job->DefRetryCount = 0;
  history().StoreEvent(*job);
  // The session ends by deferring its job rather than through EndSession, so the port is freed by
  // hand.
  history().SetPortBusy(Com1, false);
  history().StartNext(Com1);
  EndSession(second);
  history().StartNext(Com1);
  EXPECT_EQ(starter.Ids(), (QStringList{first, second, first}));
}

// With InitRetry 1, the first DeferMachine only uses up the immediate retry and leaves LastTry
// zero; the second sets status Retry and stamps LastTry with the clock.
TEST_F(StartNextTest, TheSessionGetsTheJobWithItsLastTry) {
  history().SetInitRetry(1);
  history().SetDefRetry(3);
  const QString id = Queue(QStringLiteral("A"), Com1);
  history().DeferMachine(QStringLiteral("A")); // counts its immediate retry
  ASSERT_TRUE(Pending(id)->LastTry.IsZero());
  // The clock is set before the deferring call so that LastTry holds this time.
  clock.SetNow(QDateTime(QDate(2026, 3, 4), QTime(11, 0)));
  history().DeferMachine(QStringLiteral("A")); // defers it
  ASSERT_EQ(Pending(id)->Status, HisStatus::Retry);
  history().StartNext(Com1);
  ASSERT_EQ(starter.started.size(), 1);
  // The starter receives the job's LastTry and deferral level as they were stored.
  EXPECT_EQ(starter.started[0].lastTry.ToQDateTime(), QDateTime(QDate(2026, 3, 4), QTime(11, 0)));
  EXPECT_EQ(starter.started[0].defRetryCount, 0);

  // A session that defers its own job stores the time beside the pending id, too.
  std::unique_ptr<tHistoryEvent> job = Pending(id);
  job->LastTry = TDateTime::FromQDateTime(QDateTime(QDate(2026, 3, 4), QTime(11, 5)));
  // The session's own deferral raises the level and stamps a new LastTry, and the next start must
  // pass that time on.
  job->DefRetryCount = 1;
  history().StoreEvent(*job);
  history().SetPortBusy(Com1, false);
  history().StartNext(Com1);
  ASSERT_EQ(starter.started.size(), 2);
  EXPECT_EQ(starter.started[1].lastTry.ToQDateTime(), QDateTime(QDate(2026, 3, 4), QTime(11, 5)));
}

// With WaitTime 30, the result is 30 minus the whole seconds since LastTry, never below 0: tried
// 10.6 s ago counts as 10 s and gives 20, and 25 hours ago gives 0.
TEST_F(StartNextTest, ADeferredJobWaitsUntilWaitTimeHasPassedSinceItsLastTry) {
  history().SetWaitTime(30);
  const QDateTime now = clock.Now();
  const struct {
    const char* name;
    QDateTime lastTry; // invalid: never tried
    qint32 seconds;
  } cases[] = {{"never tried", QDateTime(), 0},
               {"tried 10 s ago", now.addSecs(-10), 20},
               {"tried 10.6 s ago (whole seconds)", now.addMSecs(-10600), 20},
               {"tried just now", now, 30},
               {"tried 30 s ago", now.addSecs(-30), 0},
               {"tried 25 hours ago", now.addSecs(-25 * 3600), 0}};
  for (const auto& c : cases) {
    // A blank job; only LastTry is set, and only for cases that have a time.
    tHistoryEvent job{TBlank{}};
    if (c.lastTry.isValid()) job.LastTry = TDateTime::FromQDateTime(c.lastTry);
    EXPECT_EQ(history().SecondsToDeferredRetry(job), c.seconds) << c.name;
  }
}

// A job whose machine was deleted after queueing goes to history as Failed, and in the same
// StartNext call the next job on the port starts.
TEST_F(StartNextTest, AJobOfADeletedMachineFailsIntoHistoryAndThePortGoesOn) {
  AddMachine(QStringLiteral("Gone"), Com1);
  const QString orphan = Queue(QStringLiteral("Gone"), Com1);
  const QString next = Queue(QStringLiteral("A"), Com1);
  ASSERT_TRUE(DeleteMachine(QStringLiteral("Gone")));

  history().StartNext(Com1);

  EXPECT_EQ(starter.Ids(), QStringList{next});
  EXPECT_EQ(history().GetPendingList(), QStringList{next});
  const auto done = HistoryJobs();
  ASSERT_EQ(done.size(), 1u);
  // The history record keeps no pending id.
  EXPECT_EQ(done[0]->PendingId, QString()); // not stored
  EXPECT_EQ(done[0]->MachineId, QStringLiteral("Gone"));
  EXPECT_EQ(done[0]->Status, HisStatus::Failed);
  EXPECT_EQ(done[0]->Mode, QStringLiteral("History"));
  EXPECT_EQ(callbacks[orphan], QList<int>{4});
  EXPECT_EQ(notices, QStringList{QStringLiteral("Machine Gone does not exist")});
}

// When every queued job is an orphan, StartNext removes them all, starts nothing and leaves the
// port free.
TEST_F(StartNextTest, OnlyOrphansLeaveThePortFree) {
  AddMachine(QStringLiteral("Gone"), Com1);
  Queue(QStringLiteral("Gone"), Com1);
  Queue(QStringLiteral("Gone"), Com1);
  DeleteMachine(QStringLiteral("Gone"));
  history().StartNext(Com1);
  EXPECT_TRUE(starter.started.isEmpty());
  EXPECT_TRUE(history().GetPendingList().isEmpty());
  EXPECT_FALSE(history().IsPortBusy(Com1));
}

// A refused start is still recorded by the starter, but the port is freed and the job stays
// pending.
TEST_F(StartNextTest, APortWhoseStarterRefusesIsFreeAgain) {
  starter.accept = false;
  Queue(QStringLiteral("A"), Com1);
  history().StartNext(Com1);
  EXPECT_EQ(starter.started.size(), 1);
  EXPECT_FALSE(history().IsPortBusy(Com1));
  EXPECT_EQ(history().GetPendingList().size(), 1);
}
} // namespace
