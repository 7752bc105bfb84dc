// A job whose read kept its polls has succeeded: its success goes into "Pending" with the
// keep (StoreKept, in the keep's transaction), so that whatever then becomes of the job's
// end (it cannot be stored on a full disk, the program stops) the job stays a success in
// memory and the next start records it as one, never as failed. Until its session ends it,
// the machine's group operations leave it alone.
#include "JobsFixture.h"

#include "ScopedCommitFault.h"
#include "ScopedJobWriteFault.h"
#include "comm/jobs/EJobNotStored.h"
#include "comm/jobs/HisStatus.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TSession.h"
#include "platform/sys/Exception.h"

#include <functional>
#include <gtest/gtest.h>

namespace kept_job {
const QString Com1 = QStringLiteral("Direct to COM1");
const QString Com2 = QStringLiteral("Direct to COM2");
const QString A = QStringLiteral("A");
const QString B = QStringLiteral("B");
using Write = ScopedJobWriteFault::Write;

class KeptJobTest : public JobsFixture {
protected:
  void SetUp() override {
    AddMachine(A, Com1);
    history().HistoryFile();
  }
  static TDatabase& Data() { return TSession::Default().Database(QString::fromLatin1(EngineConfig::kDataAlias)); }
  // The job as its session holds it while its read runs: Active, polling.
  std::unique_ptr<tHistoryEvent> Running(const QString& id) {
    std::unique_ptr<tHistoryEvent> job = Pending(id);
    job->Status = HisStatus::Active;
    job->State = HisStatus::Polling;
    history().StoreEvent(*job);
    return job;
  }
  // The read keeps its polls: the job's success goes with the keep.
  void Keep(const tHistoryEvent& job) {
    Data().RunInTransaction([&] { history().StoreKept(job); });
  }
  // The session ends the job as it does after a read: its success into "History".
  static void Succeed(tHistoryEvent& job) {
    job.Status = HisStatus::SuccessOf(job.InitRetryCount, job.DefRetryCount);
    job.Mode = QStringLiteral("History");
  }
};

struct RetryCase {
  const char* name;
  qint32 initRetryCount;
  qint32 defRetryCount;
  HisStatus::Code success;
};

void PrintTo(const RetryCase& c, std::ostream* os) { *os << c.name; }

class AKeptJob : public KeptJobTest, public ::testing::WithParamInterface<RetryCase> {};

// The job's end cannot be stored (the move into "History" is refused as on a full disk):
// it stays a success in memory, is said so, is not run again, and the next start records
// the success stored with the keep.
TEST_P(AKeptJob, WhoseEndCannotBeStoredIsRecordedAsTheSuccessItWas) {
  const RetryCase& c = GetParam();
  const QString id = Queue(A, Com1);
  std::unique_ptr<tHistoryEvent> job = Running(id);
  job->InitRetryCount = c.initRetryCount;
  job->DefRetryCount = c.defRetryCount;
  Keep(*job);
  EXPECT_EQ(Pending(id)->Status, c.success) << "the success is in \"Pending\" with the keep";
  EXPECT_EQ(Pending(id)->State, HisStatus::Polling);
  EXPECT_EQ(job->Status, HisStatus::Active) << "the job in memory goes on as it was";

  Succeed(*job);
  try {
    const ScopedJobWriteFault refused(QStringLiteral("History"), Write::Insert);
    history().StoreEvent(*job);
    FAIL() << "the end was stored";
  } catch (const EJobNotStored& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Job %1 could not be stored: ").arg(id))) << e.Message().toStdString();
    EXPECT_TRUE(e.Message().endsWith(QStringLiteral("\nIts read kept its polls: it has succeeded and is not run again; the "
                                                    "next start of the program records it as successful.")))
        << e.Message().toStdString();
  }
  EXPECT_EQ(job->Status, c.success) << "a success in memory";
  history().StartNext(Com1);
  EXPECT_TRUE(starter.Ids().isEmpty()) << "not run again";

  FreeTheHistory(); // the next start
  history().FailPending();
  EXPECT_TRUE(history().GetPendingList().isEmpty());
  const auto ended = HistoryJobs();
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0]->Status, c.success);
  EXPECT_EQ(ended[0]->State, HisStatus::Polling);
}

INSTANTIATE_TEST_SUITE_P(Retries, AKeptJob,
                         ::testing::Values(RetryCase{"FirstTry", -1, -1, HisStatus::Successful},
                                           RetryCase{"AfterARetry", 0, -1, HisStatus::SuccessWithRetry},
                                           RetryCase{"AfterADeferredRetry", -1, 0, HisStatus::SuccessWithRetry}),
                         [](const auto& param) { return std::string(param.param.name); });

// The program stops (killed, a power cut) once the read has kept its polls: the next start
// records the job's success, as it fails a job whose read kept nothing.
TEST_F(KeptJobTest, AJobLeftByAStoppedProgramAfterItsKeepIsRecordedAsASuccess) {
  AddMachine(B, Com2);
  Keep(*Running(Queue(A, Com1)));
  Running(Queue(B, Com2)); // its read had kept nothing
  FreeTheHistory();
  history().FailPending();
  const auto ended = HistoryJobs();
  ASSERT_EQ(ended.size(), 2u);
  for (const auto& job : ended)
    EXPECT_EQ(job->Status, job->MachineId == A ? HisStatus::Successful : HisStatus::Failed) << job->MachineId.toStdString();
}

// The keep fails after the job's success was written in its transaction (its polls cannot
// be kept): nothing of the success stays, and the job is ended as before.
TEST_F(KeptJobTest, AKeepThatFailsLeavesTheJobAsItWas) {
  const QString id = Queue(A, Com1);
  std::unique_ptr<tHistoryEvent> job = Running(id);
  EXPECT_THROW(Data().RunInTransaction([&] {
    history().StoreKept(*job);
    throw Exception(QStringLiteral("The disk is full."));
  }),
               Exception);
  EXPECT_EQ(Pending(id)->Status, HisStatus::Active);
  FreeTheHistory();
  history().FailPending();
  const auto ended = HistoryJobs();
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0]->Status, HisStatus::Failed);
}

struct WalkCase {
  const char* name;
  std::function<void(tHistory&)> walk;
  HisStatus::Code ended;
};

void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class AJobWhoseKeepWasNotCommitted : public KeptJobTest, public ::testing::WithParamInterface<WalkCase> {};

// The keep's transaction wrote the job's success, and then its commit failed (the disk had
// no room for it): the read kept nothing, and fails. Waiting for its retry, the job is one
// of the machine's jobs as any other: the machine's group operations end it.
TEST_P(AJobWhoseKeepWasNotCommitted, IsEndedByTheMachinesGroupOperations) {
  history().SetInitRetry(0);
  history().SetDefRetry(0);
  const QString id = Queue(A, Com1);
  std::unique_ptr<tHistoryEvent> job = Running(id);
  {
    const ScopedCommitFault refused(QStringLiteral("Pending"));
    EXPECT_THROW(Keep(*job), Exception);
  }
  EXPECT_EQ(Pending(id)->Status, HisStatus::Active) << "nothing of the success was stored";
  job->Status = HisStatus::Retry;
  history().StoreEvent(*job);

  GetParam().walk(history());
  EXPECT_TRUE(history().GetPendingList().isEmpty());
  EXPECT_EQ(callbacks[id], QList<int>{JobCallback::Failure});
  const auto ended = HistoryJobs();
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0]->Status, GetParam().ended);
}

INSTANTIATE_TEST_SUITE_P(
    Walks, AJobWhoseKeepWasNotCommitted,
    ::testing::Values(WalkCase{"CancelAll", [](tHistory& h) { h.CancelMachine(A); }, HisStatus::UserCancel},
                      WalkCase{"FailAll", [](tHistory& h) { h.FailList(A); }, HisStatus::Failed},
                      WalkCase{"Defer", [](tHistory& h) { h.DeferMachine(A); }, HisStatus::Failed}),
    [](const auto& param) { return std::string(param.param.name); });

// The machine's other jobs are cancelled, failed or deferred while the kept job's session
// still runs: the kept job is its session's to end, and keeps its success.
TEST_F(KeptJobTest, TheMachinesGroupOperationsLeaveAKeptJobToItsSession) {
  history().SetInitRetry(0);
  history().SetDefRetry(0);
  const std::function<void(tHistory&)> walks[] = {[](tHistory& h) { h.CancelMachine(A); },
                                                   [](tHistory& h) { h.FailList(A); },
                                                   [](tHistory& h) { h.DeferMachine(A); }};
  for (const auto& walk : walks) {
    const QString id = Queue(A, Com1);
    std::unique_ptr<tHistoryEvent> job = Running(id);
    Keep(*job);
    walk(history());
    EXPECT_EQ(history().GetPendingList(), QStringList{id});
    EXPECT_TRUE(callbacks[id].isEmpty());
    Succeed(*job);
    history().StoreEvent(*job);
  }
  const auto ended = HistoryJobs();
  ASSERT_EQ(ended.size(), 3u);
  for (const auto& job : ended) EXPECT_EQ(job->Status, HisStatus::Successful);
}
} // namespace kept_job
