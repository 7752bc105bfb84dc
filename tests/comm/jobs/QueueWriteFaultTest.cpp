// Jobs that the queue itself ends (a machine that no longer exists, a machine's other jobs,
// the jobs the last run left) while their files refuse the write: each is told once, the
// queue goes on with the others, and no port picks such a job again in this run.
#include "JobsFixture.h"

#include "ScopedJobWriteFault.h"
#include "comm/jobs/EJobNotStored.h"
#include "comm/jobs/HisStatus.h"

#include <gtest/gtest.h>
#include <functional>

namespace queue_write_fault {
const QString Com1 = QStringLiteral("Direct to COM1");
const QString A = QStringLiteral("A");
const QString B = QStringLiteral("B");
using Write = ScopedJobWriteFault::Write;

class QueueWriteFaultTest : public JobsFixture {
protected:
  void SetUp() override {
    AddMachine(A, Com1);
    AddMachine(B, Com1);
    history().HistoryFile();
  }
};

// The store raises, the job is Failed in memory, and a new job still gets an id of its own
// after it (its record stays in "Pending").
TEST_F(QueueWriteFaultTest, AJobThatCannotBeStoredFailsInMemoryAndKeepsItsId) {
  const QString a = Queue(A, Com1);
  std::unique_ptr<tHistoryEvent> job = Pending(a);
  job->Status = HisStatus::Successful;
  job->Mode = QStringLiteral("History");
  {
    const ScopedJobWriteFault refused(QStringLiteral("History"), Write::Insert);
    EXPECT_THROW(history().StoreEvent(*job), EJobNotStored);
  }
  EXPECT_EQ(job->Status, HisStatus::Failed);
  EXPECT_EQ(job->EventId, a) << "its pending id, not a history id it never got";
  EXPECT_EQ(Pending(a)->Status, HisStatus::Failed);
  history().StartNext(Com1);
  EXPECT_TRUE(starter.Ids().isEmpty());
  const QString next = Queue(A, Com1);
  EXPECT_EQ(next, QStringLiteral("000002"));
  history().StartNext(Com1);
  EXPECT_EQ(starter.Ids(), QStringList{next});
}

// A job whose machine was deleted is failed by the scan; when its end cannot be written the
// scan still goes on with the port's next job, says the machine is gone once, and leaves
// the port free when nothing runs.
TEST_F(QueueWriteFaultTest, AJobOfAGoneMachineThatCannotBeStoredDoesNotHoldUpThePort) {
  const QString gone = Queue(QStringLiteral("Gone"), Com1);
  const QString b = Queue(B, Com1);
  const ScopedJobWriteFault refused(QStringLiteral("History"), Write::Insert);
  history().StartNext(Com1);
  EXPECT_EQ(starter.Ids(), QStringList{b});
  EXPECT_EQ(notices, QStringList{QStringLiteral("Machine Gone does not exist")});
  EXPECT_EQ(callbacks[gone], QList<int>{JobCallback::Failure});

  history().SetPortBusy(Com1, false);
  starter.accept = false;
  history().StartNext(Com1);
  EXPECT_EQ(starter.Ids(), (QStringList{b, b}));
  EXPECT_EQ(notices.size(), 1);
  EXPECT_EQ(callbacks[gone].size(), 1);
  EXPECT_FALSE(history().IsPortBusy(Com1));
}

struct GroupFault {
  const char* name;
  std::function<void(tHistory&)> operation;
  qint32 initRetry;
  const char* table;
  Write write;
};

// The machine's other jobs are each told once and the walk goes on; the other machine's job
// is untouched and is the only one the port runs afterwards.
TEST_F(QueueWriteFaultTest, AGroupOperationEndsEachJobOnceWhenItsWriteIsRefused) {
  const QList<GroupFault> cases = {
      {"FailList", [](tHistory& h) { h.FailList(A); }, 0, "History", Write::Insert},
      {"CancelMachine", [](tHistory& h) { h.CancelMachine(A); }, 0, "Pending", Write::Delete},
      {"DeferMachine, a retry that cannot be written", [](tHistory& h) { h.DeferMachine(A); }, 2, "Pending",
       Write::Update},
      {"DeferMachine, a failure that cannot be written", [](tHistory& h) { h.DeferMachine(A); }, 0, "History",
       Write::Insert},
  };
  for (const GroupFault& c : cases) {
    SCOPED_TRACE(c.name);
    FreeTheHistory();
    callbacks.clear();
    starter.started.clear();
    history().SetInitRetry(c.initRetry);
    history().SetDefRetry(0);
    const QString a1 = Queue(A, Com1);
    const QString other = Queue(B, Com1);
    const QString a2 = Queue(A, Com1);
    {
      const ScopedJobWriteFault refused(QString::fromLatin1(c.table), c.write);
      EXPECT_NO_THROW(c.operation(history()));
    }
    EXPECT_EQ(callbacks[a1], QList<int>{JobCallback::Failure});
    EXPECT_EQ(callbacks[a2], QList<int>{JobCallback::Failure});
    EXPECT_EQ(callbacks[other], QList<int>{});
    EXPECT_EQ(Pending(other)->Status, HisStatus::Pending);
    EXPECT_EQ(history().GetPendingList(), (QStringList{a1, other, a2}));
    // A second walk does not tell them again.
    c.operation(history());
    EXPECT_EQ(callbacks[a1].size() + callbacks[a2].size(), 2);
    history().StartNext(Com1);
    EXPECT_EQ(starter.Ids(), QStringList{other});
    for (const QString& id : history().GetPendingList()) history().RemovePending(*Pending(id));
  }
}

// A start whose writes are refused leaves the jobs of the last run in "Pending", runs none of
// them, and starts; the start after fails them.
TEST_F(QueueWriteFaultTest, JobsLeftByTheLastRunThatCannotBeFailedStayForTheNextStart) {
  Queue(A, Com1);
  Queue(B, Com1, -1, HisStatus::Active);
  FreeTheHistory();
  {
    history().HistoryFile();
    const ScopedJobWriteFault refused(QStringLiteral("History"), Write::Insert);
    EXPECT_NO_THROW(history().FailPending());
    history().StartWaitingPorts();
    EXPECT_TRUE(starter.Ids().isEmpty());
    EXPECT_FALSE(history().IsPortBusy(Com1));
    EXPECT_EQ(history().GetPendingList().size(), 2);
  }
  FreeTheHistory();
  history().FailPending();
  EXPECT_TRUE(history().GetPendingList().isEmpty());
  const auto ended = HistoryJobs();
  ASSERT_EQ(ended.size(), 2u);
  for (const auto& job : ended) EXPECT_EQ(job->Status, HisStatus::Failed);
}
} // namespace queue_write_fault
