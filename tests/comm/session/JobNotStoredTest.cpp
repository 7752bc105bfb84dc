// Sessions whose job the queue cannot write (its progress to "Pending", its end to
// "History"): each job fails once, in memory, with the reason in its session's lines and
// the log; the port's other jobs still run, none is run again in this run, and the next
// start fails what "Pending" still holds.
#include "SessionFixture.h"

#include "ActnDoubles.h"
#include "ScopedJobWriteFault.h"
#include "comm/jobs/HisStatus.h"
#include "comm/session/TPollSession.h"
#include "model/EcrForms.h"
#include "model/ScopedFullDisk.h"
#include "model/tEcrSelection.h"
#include "platform/sys/FormRegistry.h"

#include <gtest/gtest.h>

using namespace HisStatus;

namespace job_not_stored {
const QString Com1 = QStringLiteral("Direct to COM1");
const QString A = QStringLiteral("Till A");
const QString B = QStringLiteral("Till B");
const QString Said = QStringLiteral("\nIt has failed and is not run again; the next start of the program records it as failed.");

enum class Fault {
  HistoryMissingOnAFullDisk, // the first job of a data folder: "History" cannot be made
  HistoryInsertRefused,      // the move's insert into "History"
  PendingDeleteRefused,      // the move's removal from "Pending"
  PendingUpdateRefused       // the job's progress in "Pending", before its line is opened
};

struct NotStoredCase {
  const char* name;
  Fault fault;
  const char* cause;
  int performed; // the actions the register was asked for
};

class JobNotStored : public SessionFixture, public ::testing::WithParamInterface<NotStoredCase> {
protected:
  void SetUp() override {
    AddTill(A, Com1);
    AddTill(B, Com1);
    TPollSession::SetNoticeSink([this](const QString& text) { logged << text; });
  }
  void TearDown() override {
    Mend();
    TPollSession::SetNoticeSink(nullptr);
  }

  void Break(Fault fault) {
    using Write = ScopedJobWriteFault::Write;
    if (fault != Fault::HistoryMissingOnAFullDisk) history().HistoryFile();
    switch (fault) {
    case Fault::HistoryMissingOnAFullDisk:
      full = std::make_unique<ScopedFullDisk>();
      return;
    case Fault::HistoryInsertRefused:
      refused = std::make_unique<ScopedJobWriteFault>(QStringLiteral("History"), Write::Insert);
      return;
    case Fault::PendingDeleteRefused:
      refused = std::make_unique<ScopedJobWriteFault>(QStringLiteral("Pending"), Write::Delete);
      return;
    case Fault::PendingUpdateRefused:
      refused = std::make_unique<ScopedJobWriteFault>(QStringLiteral("Pending"), Write::Update);
      return;
    }
  }
  void Mend() {
    refused.reset();
    full.reset();
  }

  std::unique_ptr<ScopedFullDisk> full;
  std::unique_ptr<ScopedJobWriteFault> refused;
  QStringList logged;
};

TEST_P(JobNotStored, EachJobFailsOnceAndTheQueueGoesOn) {
  const NotStoredCase& c = GetParam();
  logons = {MpmSuccessfull, MpmSuccessfull, MpmSuccessfull, MpmSuccessfull};
  actions = {MpmFailed, MpmSuccessfull, MpmSuccessfull, MpmSuccessfull};
  const QString a = QueuePoll(A, Com1);
  const QString b = QueuePoll(B, Com1);
  Break(c.fault);
  history().StartNext(Com1);
  ASSERT_TRUE(RunUntilIdle()) << lines.join('\n').toStdString();

  EXPECT_EQ(performed.size(), c.performed);
  EXPECT_EQ(callbacks[a], QList<int>{JobCallback::Failure});
  EXPECT_EQ(callbacks[b], QList<int>{JobCallback::Failure});
  const QStringList said = logged.filter(QStringLiteral("could not be stored"));
  ASSERT_EQ(said.size(), 2) << logged.join('\n').toStdString();
  for (int i = 0; i < 2; ++i) {
    const QString id = i == 0 ? a : b;
    EXPECT_TRUE(said[i].startsWith(QStringLiteral("Job ") + id + QStringLiteral(" could not be stored: ")))
        << said[i].toStdString();
    EXPECT_TRUE(said[i].contains(QLatin1String(c.cause))) << said[i].toStdString();
    EXPECT_FALSE(said[i].contains(QLatin1String("does not exist"))) << "a full disk is called a full disk";
    EXPECT_TRUE(said[i].endsWith(Said)) << said[i].toStdString();
  }
  // A session with a line says it in its progress too, and ends failed, naming the job.
  if (c.performed > 0) {
    EXPECT_EQ(lines.filter(QStringLiteral("could not be stored")), said);
    EXPECT_EQ(ends, (QList<tMpMessage>{MpmFailed, MpmFailed}));
    EXPECT_EQ(keptWindows, 2);
  }
  EXPECT_FALSE(history().IsPortBusy(Com1));
  EXPECT_EQ(history().GetPendingList(), (QStringList{a, b}));
  ASSERT_TRUE(Pending(a));
  EXPECT_EQ(Pending(a)->Status, Failed) << "ended in memory";

  // Not run again in this run, also once the disk has room.
  Mend();
  history().StartNext(Com1);
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(performed.size(), c.performed);
  EXPECT_EQ(callbacks[a].size() + callbacks[b].size(), 2);
  EXPECT_TRUE(HistoryJobs().empty());

  // The next start fails them as it fails every job a run left pending.
  FreeTheHistory();
  history().FailPending();
  EXPECT_TRUE(history().GetPendingList().isEmpty());
  const auto ended = HistoryJobs();
  ASSERT_EQ(ended.size(), 2u);
  for (const auto& job : ended) EXPECT_EQ(job->Status, Failed);
  EXPECT_EQ((QStringList{ended[0]->MachineId, ended[1]->MachineId}), (QStringList{B, A}));
}

// On one line: the machine's next job runs after the one that could not be stored, and the
// session then ends, each job told once.
TEST_F(JobNotStored, TheMachinesNextJobRunsOnTheSameLine) {
  logons = {MpmSuccessfull};
  actions = {MpmSuccessfull, MpmSuccessfull};
  const QString first = QueuePoll(A, Com1);
  const QString second = QueuePoll(A, Com1);
  Break(Fault::HistoryInsertRefused);
  history().StartNext(Com1);
  ASSERT_TRUE(RunUntilIdle()) << lines.join('\n').toStdString();

  EXPECT_EQ(windows.size(), 1);
  EXPECT_EQ(performed.size(), 2);
  EXPECT_EQ(callbacks[first], QList<int>{JobCallback::Failure});
  EXPECT_EQ(callbacks[second], QList<int>{JobCallback::Failure});
  EXPECT_EQ(lines.filter(QStringLiteral("could not be stored")).size(), 2);
  EXPECT_EQ(ends, QList<tMpMessage>{MpmFailed});
  EXPECT_FALSE(history().IsPortBusy(Com1));
}

// The next report a finished job offers cannot be queued: the finished job keeps its end,
// is neither run nor failed again, and the session ends with the reason.
TEST_F(JobNotStored, AFollowUpThatCannotBeQueuedLeavesTheFinishedJobAsItEnded) {
  ScopedForm<RptSelectRequest> rpts([](RptSelectRequest& r) {
    r.selection.Chosen = QStringList{QStringLiteral("Financial")};
    return 1;
  });
  ScopedForm<RptOptsRequest> opts([](RptOptsRequest&) { return 1; }, ActnDoubles::kOptsForm);
  logons = {MpmSuccessfull};
  actions = {MpmSuccessfull, MpmSuccessfull};
  const QString id = QueuePoll(A, Com1);
  const ScopedJobWriteFault refused(QStringLiteral("Pending"), ScopedJobWriteFault::Write::Insert);
  history().StartNext(Com1);
  ASSERT_TRUE(RunUntilIdle()) << lines.join('\n').toStdString();

  EXPECT_EQ(performed.size(), 1);
  EXPECT_EQ(callbacks[id], QList<int>{JobCallback::Success});
  const auto ended = HistoryJobs();
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0]->Status, Successful);
  EXPECT_EQ(logged.filter(QStringLiteral("database or disk is full")).size(), 1) << logged.join('\n').toStdString();
  EXPECT_TRUE(history().GetPendingList().isEmpty());
  EXPECT_EQ(windows.size(), 1);
  EXPECT_FALSE(history().IsPortBusy(Com1));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, JobNotStored,
    ::testing::Values(
        NotStoredCase{"HistoryMissingOnAFullDisk", Fault::HistoryMissingOnAFullDisk, "The disk is full.", 2},
        NotStoredCase{"HistoryInsertRefused", Fault::HistoryInsertRefused, "database or disk is full", 2},
        NotStoredCase{"PendingDeleteRefused", Fault::PendingDeleteRefused, "database or disk is full", 2},
        NotStoredCase{"PendingUpdateRefused", Fault::PendingUpdateRefused, "database or disk is full", 0}),
    [](const auto& p) { return std::string(p.param.name); });
} // namespace job_not_stored
