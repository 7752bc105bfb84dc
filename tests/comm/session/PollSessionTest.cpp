// Polling sessions over the job queue: the retry matrix, cancels, waits, and a line that
// cannot be opened.
#include "SessionFixture.h"

#include "LinkTestSupport.h"
#include "comm/actions/tActnRpt.h"
#include "comm/jobs/HisStatus.h"
#include "comm/jobs/MenuJobNames.h"
#include "comm/jobs/SendAllChoice.h"
#include "model/MachineList.h"
#include "model/tMachine.h"
#include "comm/session/TPollSession.h"

#include <QCoreApplication>

#include <algorithm>

#include <gtest/gtest.h>

using namespace HisStatus;

namespace {
const QString Com1 = QStringLiteral("Direct to COM1");
const QString Com2 = QStringLiteral("Direct to COM2");
const QString A = QStringLiteral("Till A");
const QString B = QStringLiteral("Till B");

class PollSessionTest : public SessionFixture {
protected:
  void SetUp() override {
    AddTill(A, Com1);
    AddTill(B, Com2);
  }
  void Settings(int initRetry, int defRetry, int waitTime = 30) {
    history().SetInitRetry(initRetry);
    history().SetDefRetry(defRetry);
    history().SetWaitTime(waitTime);
  }
  // The one job "History" holds.
  std::unique_ptr<tHistoryEvent> OnlyEnded() {
    auto jobs = HistoryJobs();
    EXPECT_EQ(jobs.size(), 1u);
    return jobs.empty() ? nullptr : std::move(jobs.front());
  }
  int RetryLines() const { return int(lines.filter(QStringLiteral("Retry Number")).size()); }
};

struct MatrixCase {
  const char* name;
  int initRetry, defRetry;
  QList<tMpMessage> logons, actions;
  qint32 status, phase;
  QList<int> callbacks;
  QStringList retryLines;
  int sessions;
  int kept; // windows left open with the reason
};

class RetryMatrix : public PollSessionTest, public ::testing::WithParamInterface<MatrixCase> {};

TEST_P(RetryMatrix, EndsWithTheStatusPhaseCallbackAndRetryLines) {
  const MatrixCase& c = GetParam();
  Settings(c.initRetry, c.defRetry);
  logons = c.logons;
  actions = c.actions;
  const QString id = QueuePoll(A, Com1);
  history().StartNext(Com1);
  ASSERT_TRUE(RunUntilIdle());

  const auto job = OnlyEnded();
  ASSERT_TRUE(job);
  EXPECT_EQ(job->Status, c.status) << StatusText(job->Status).toStdString();
  EXPECT_EQ(job->State, c.phase) << StatusText(job->State).toStdString();
  EXPECT_EQ(callbacks[id], c.callbacks);
  EXPECT_EQ(lines.filter(QStringLiteral("Retry Number")), c.retryLines);
  EXPECT_EQ(windows.size(), c.sessions);
  EXPECT_EQ(keptWindows, c.kept);
  EXPECT_TRUE(history().GetPendingList().isEmpty());
  EXPECT_FALSE(history().IsPortBusy(Com1));
}

const QList<tMpMessage> ok{MpmSuccessfull};
INSTANTIATE_TEST_SUITE_P(
    Cases, RetryMatrix,
    ::testing::Values(
        MatrixCase{"NeverFailed", 1, 1, ok, ok, Successful, Polling, {2}, {}, 1, 0},
        MatrixCase{"LogonFailsWithoutRetries", 0, 0, {MpmFailed}, {}, Failed, Logon, {4}, {}, 1, 1},
        MatrixCase{"LogonRetriedInANewSession", 1, 0, {MpmFailed, MpmSuccessfull}, ok, SuccessWithRetry, Polling, {2},
                   {QStringLiteral("Retry Number 1")}, 2, 0},
        MatrixCase{"LogonFailsAfterItsRetries", 2, 0, {MpmFailed, MpmFailed, MpmFailed}, {}, Failed, Logon, {4},
                   {QStringLiteral("Retry Number 1"), QStringLiteral("Retry Number 2")}, 3, 1},
        MatrixCase{"ActionRetriedTwiceOnTheSameLine", 2, 0, ok, {MpmFailed, MpmFailed, MpmSuccessfull},
                   SuccessWithRetry, Polling, {2},
                   {QStringLiteral("Retry Number 1"), QStringLiteral("Retry Number 2")}, 1, 0},
        MatrixCase{"ActionFailsWithoutRetries", 0, 0, ok, {MpmFailed}, Failed, Polling, {4}, {}, 1, 1},
        MatrixCase{"ActionFailsAfterItsRetry", 1, 0, ok, {MpmFailed, MpmFailed}, Failed, Polling, {4},
                   {QStringLiteral("Retry Number 1")}, 1, 1}),
    [](const auto& p) { return std::string(p.param.name); });

// A deferred retry waits in "Pending" as Retry, and the session that runs it once the wait
// is over ends Success With Retry.
TEST_F(PollSessionTest, AFailedActionWithADeferredRetryLeftWaitsAndThenSucceedsWithRetry) {
  Settings(0, 1, 30);
  logons = {MpmSuccessfull, MpmSuccessfull};
  actions = {MpmFailed, MpmSuccessfull};
  const QString id = QueuePoll(A, Com1);
  history().StartNext(Com1);
  // The port's next job is the deferred one: its new session waits out the rest of the 30 s.
  ASSERT_TRUE(WaitFor([&] { return lines.contains(QStringLiteral("Waiting for Deferred Retry in 30 seconds")); }));
  EXPECT_TRUE(HistoryJobs().empty());
  auto waiting = Pending(id);
  ASSERT_TRUE(waiting);
  EXPECT_EQ(waiting->DefRetryCount, 0);
  EXPECT_EQ(waiting->InitRetryCount, -1);
  FakeWindow* second = LastWindow();
  ASSERT_EQ(windows.size(), 2);
  EXPECT_EQ(second->busyMs, 30000);
  EXPECT_FALSE(second->watching);

  clock.Advance(30000);
  second->Post(MpmBusyTimeOut);
  ASSERT_TRUE(RunUntilIdle());
  const auto job = OnlyEnded();
  EXPECT_EQ(job->Status, SuccessWithRetry);
  EXPECT_EQ(callbacks[id], QList<int>{2});
  EXPECT_EQ(keptWindows, 1) << "the failed session's window stays with the reason; the successful one goes";
}

struct WaitCase {
  const char* name;
  qint64 lastTryAgoMs;
  QString line; // empty: connects at once
  int busyMs;
};

class DeferredWait : public PollSessionTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(DeferredWait, WaitsTheRestOfTheWaitTimeSinceTheLastTry) {
  const WaitCase& c = GetParam();
  Settings(1, 3, 30);
  logons = {MpmSuccessfull};
  actions = {MpmSuccessfull};
  const QString id = QueuePoll(A, Com1);
  {
    auto job = Pending(id);
    job->Status = Retry;
    job->DefRetryCount = 0;
    job->LastTry = TDateTime::Now();
    history().StoreEvent(*job);
  }
  clock.Advance(c.lastTryAgoMs);
  history().StartNext(Com1);
  if (c.line.isEmpty()) {
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_FALSE(lines.filter(QStringLiteral("Waiting")).size());
    EXPECT_EQ(OnlyEnded()->Status, SuccessWithRetry);
    return;
  }
  ASSERT_TRUE(WaitFor([&] { return lines.contains(c.line); })) << lines.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(LastWindow()->busyMs, c.busyMs);
  EXPECT_TRUE(logons.size() == 1) << "no logon before the wait is over";
  clock.Advance(c.busyMs);
  LastWindow()->Post(MpmBusyTimeOut);
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(OnlyEnded()->Status, SuccessWithRetry);
}

INSTANTIATE_TEST_SUITE_P(Cases, DeferredWait,
                         ::testing::Values(WaitCase{"TenSecondsAgo", 10000,
                                                    QStringLiteral("Waiting for Deferred Retry in 20 seconds"), 20000},
                                           WaitCase{"TwentyFiveHoursAgo", 25LL * 3600 * 1000, QString(), 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PollSessionTest, ACancelWhileLoggingOnCancelsEveryPendingJobOfTheMachine) {
  Settings(3, 3);
  logons = {MpmInitial}; // the register stays silent
  const QString first = QueuePoll(A, Com1);
  const QString second = QueuePoll(A, Com1);
  const QString other = QueuePoll(B, Com1);
  history().StartNext(Com1);
  ASSERT_TRUE(WaitFor([&] { return LastWindow() != nullptr; }));
  actions = {MpmSuccessfull};
  logons = {MpmSuccessfull};
  LastWindow()->Post(MpmUserCancel);
  ASSERT_TRUE(RunUntilIdle());

  EXPECT_TRUE(lines.contains(QStringLiteral("Cancelling Initializing Communications")));
  EXPECT_TRUE(lines.contains(QStringLiteral("    ") + A));
  EXPECT_EQ(callbacks[first], QList<int>{4});
  EXPECT_EQ(callbacks[second], QList<int>{4});
  EXPECT_EQ(callbacks[other], QList<int>{2}) << "the next machine on the port runs";
  int cancelled = 0;
  for (const auto& job : HistoryJobs())
    if (job->MachineId == A) {
      EXPECT_EQ(job->Status, UserCancel);
      ++cancelled;
    }
  EXPECT_EQ(cancelled, 2);
  EXPECT_EQ(ends.first(), MpmUserCancelAll);
}

TEST_F(PollSessionTest, ACancelDuringAnActionCancelsThatJobAndTheNextRunsOnTheSameLine) {
  logons = {MpmSuccessfull};
  actions = {MpmInitial, MpmSuccessfull}; // the first poll hangs
  const QString first = QueuePoll(A, Com1);
  const QString second = QueuePoll(A, Com1);
  history().StartNext(Com1);
  ASSERT_TRUE(WaitFor([&] { return performed.size() == 1; }));
  LastWindow()->Post(MpmUserCancel);
  ASSERT_TRUE(RunUntilIdle());

  EXPECT_EQ(callbacks[first], QList<int>{4});
  EXPECT_EQ(callbacks[second], QList<int>{2});
  EXPECT_EQ(windows.size(), 1) << "one session, one line";
  EXPECT_TRUE(lines.contains(QStringLiteral("Cancelling Financial")));
  EXPECT_EQ(performed.size(), 2);
}

// A Cancel chosen just as the first job's end report came (the report is handled first,
// and the machine's next job starts) was for the first job: the next job is not cancelled,
// and runs to its end on the same line.
TEST_F(PollSessionTest, ACancelChosenInAJobThatHasEndedSinceCancelsNothing) {
  logons = {MpmSuccessfull};
  actions = {MpmInitial, MpmInitial};
  const QString first = QueuePoll(A, Com1);
  const QString second = QueuePoll(A, Com1);
  history().StartNext(Com1);
  ASSERT_TRUE(WaitFor([&] { return performed.size() == 1; }));
  LastWindow()->Post(MpmSuccessfull); // the first job's end report
  LastWindow()->Cancel();
  ASSERT_TRUE(WaitFor([&] { return lines.contains(QStringLiteral("Not cancelled: the job the Cancel was chosen in had ended")); }))
      << lines.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(performed.size(), 2);
  EXPECT_TRUE(callbacks[second].isEmpty()) << "the second job runs";
  LastWindow()->Post(MpmSuccessfull);
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(callbacks[first], QList<int>{2});
  EXPECT_EQ(callbacks[second], QList<int>{2});
  EXPECT_TRUE(lines.filter(QStringLiteral("Cancelling")).isEmpty());
  EXPECT_EQ(ends, QList<tMpMessage>{MpmSuccessfull});
}

// A Cancel chosen in the job under way cancels it, also when the job is retried meanwhile.
TEST_F(PollSessionTest, ACancelChosenBeforeARetryCancelsTheRetriedJob) {
  Settings(2, 0);
  logons = {MpmSuccessfull};
  actions = {MpmInitial, MpmInitial};
  const QString id = QueuePoll(A, Com1);
  history().StartNext(Com1);
  ASSERT_TRUE(WaitFor([&] { return performed.size() == 1; }));
  LastWindow()->Post(MpmFailed);
  LastWindow()->Cancel();
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(RetryLines(), 1);
  EXPECT_EQ(callbacks[id], QList<int>{4});
  EXPECT_EQ(OnlyEnded()->Status, UserCancel);
}

// The window is closed (by the user, or the watchdog's second stage) once the action had
// kept what it read: the transfer is stopped first, and the job is that read's success.
// The session's row says "Successful", unless the close also cancelled jobs of the machine
// that the session would have run: then it was cut short by the user.
class ClosedAfterTheKeep : public PollSessionTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ClosedAfterTheKeep, TheJobIsThatReadsSuccess) {
  const bool another = GetParam(); // the machine has another job queued
  logons = {MpmSuccessfull};
  actions = {MpmInitial};
  keptWhenStopped = true;
  const QString id = QueuePoll(A, Com1);
  const QString next = another ? QueuePoll(A, Com1) : QString();
  history().StartNext(Com1);
  ASSERT_TRUE(WaitFor([&] { return performed.size() == 1; }));
  LastWindow()->session->CloseRequested();
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(callbacks[id], QList<int>{2});
  EXPECT_TRUE(lines.contains(QStringLiteral("Cancelled after what it read was kept: the job has succeeded")));
  EXPECT_EQ(performed.size(), 1) << "not read again";
  QList<qint32> statuses;
  for (const auto& job : HistoryJobs()) statuses << job->Status;
  std::sort(statuses.begin(), statuses.end());
  EXPECT_EQ(statuses, another ? (QList<qint32>{UserCancel, Successful}) : QList<qint32>{Successful});
  if (another) {
    EXPECT_EQ(callbacks[next], QList<int>{4});
  }
  EXPECT_EQ(ends, QList<tMpMessage>{another ? MpmUserCancelAll : MpmSuccessfull});
}

INSTANTIATE_TEST_SUITE_P(Queued, ClosedAfterTheKeep, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "WithAnotherJob" : "Alone"; });

// The user's close of the window, or the watchdog's, ends the session through it: the
// job ends, the slot and the port are free and the window goes with the session.
TEST_F(PollSessionTest, ClosingTheWindowEndsTheSessionAndFreesSlotPortAndWindow) {
  logons = {MpmSuccessfull};
  actions = {MpmInitial};
  const QString id = QueuePoll(A, Com1);
  history().StartNext(Com1);
  ASSERT_TRUE(WaitFor([&] { return performed.size() == 1; }));
  QPointer<FakeWindow> window = LastWindow();
  ASSERT_TRUE(history().IsPortBusy(Com1));
  window->session->CloseRequested();
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(callbacks[id], QList<int>{4});
  EXPECT_EQ(OnlyEnded()->Status, UserCancel);
  EXPECT_FALSE(history().IsPortBusy(Com1));
  EXPECT_EQ(ctrl.HighSlot(), 0);
  EXPECT_TRUE(window.isNull());
}

// The watchdog fails a silent session; the failure goes through the retries like any other.
TEST_F(PollSessionTest, TheWatchdogsFailureEndsASilentLogon) {
  logons = {MpmInitial};
  const QString id = QueuePoll(A, Com1);
  history().StartNext(Com1);
  ASSERT_TRUE(WaitFor([&] { return LastWindow() != nullptr; }));
  LastWindow()->Post(MpmFailed);
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_TRUE(lines.contains(QStringLiteral("Logon Failed")));
  EXPECT_EQ(OnlyEnded()->Status, Failed);
  EXPECT_FALSE(history().IsPortBusy(Com1));
  EXPECT_EQ(keptWindows, 1) << "the window stays with the reason";
}

// A line that cannot be opened fails the logon at once, with the reason on the progress;
// the port does not stay busy.
TEST_F(PollSessionTest, AConnectThatFailsFailsTheLogonAtOnce) {
  connects = {ConnectFault::Fails};
  const QString id = QueuePoll(A, Com1);
  history().StartNext(Com1);
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_TRUE(lines.contains(QStringLiteral("'Direct to COM' is not a valid integer value")));
  EXPECT_TRUE(lines.contains(QStringLiteral("Logon Failed")));
  EXPECT_EQ(callbacks[id], QList<int>{4});
  EXPECT_FALSE(history().IsPortBusy(Com1));
  EXPECT_EQ(keptWindows, 1) << "the reason stays on the screen";
}

// A job that cannot open its line waits for its deferred retry, then fails: each of the two
// sessions ended in failure, and each leaves its window with its reason.
TEST_F(PollSessionTest, EverySessionThatEndsInFailureKeepsItsWindow) {
  Settings(0, 1, 0);
  connects = {ConnectFault::Fails, ConnectFault::Fails};
  const QString id = QueuePoll(A, Com1);
  history().StartNext(Com1);
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(OnlyEnded()->Status, Failed);
  EXPECT_EQ(windows.size(), 2);
  EXPECT_EQ(keptWindows, 2);
}

// A program refused inside Send All, then the rest sent: the last job went well, but the
// session failed, and its log row, its window and "History" all say so.
TEST_F(PollSessionTest, ASessionWithAFailedJobEndsFailedThoughItsLastJobWentWell) {
  Settings(0, 0);
  logons = {MpmSuccessfull};
  actions = {MpmSuccessfull, MpmFailed, MpmSuccessfull};
  for (int i = 0; i < 3; ++i) QueuePoll(A, Com1);
  history().StartNext(Com1);
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(ends, QList<tMpMessage>{MpmFailed});
  EXPECT_TRUE(lines.contains(QStringLiteral("Failed in this session: REPORT POLL - Financial")))
      << lines.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(keptWindows, 1);
  QList<qint32> statuses;
  for (const auto& job : HistoryJobs()) statuses << job->Status;
  std::sort(statuses.begin(), statuses.end());
  EXPECT_EQ(statuses, (QList<qint32>{Failed, Successful, Successful}));
}

// Jobs that all went well, or that the user cancelled, end the session as their last did.
TEST_F(PollSessionTest, ASessionWithoutAFailedJobEndsAsItsLastJobDid) {
  logons = {MpmSuccessfull};
  actions = {MpmInitial, MpmSuccessfull};
  QueuePoll(A, Com1);
  QueuePoll(A, Com1);
  history().StartNext(Com1);
  ASSERT_TRUE(WaitFor([&] { return performed.size() == 1; }));
  LastWindow()->Post(MpmUserCancel);
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(ends, QList<tMpMessage>{MpmSuccessfull});
  EXPECT_TRUE(lines.filter(QStringLiteral("Failed in this session")).isEmpty());
}

TEST_F(PollSessionTest, ADeviceInUseIsTriedAgainAfterTheBusyWait) {
  connects = {ConnectFault::Busy};
  logons = {MpmSuccessfull};
  actions = {MpmSuccessfull};
  const QString id = QueuePoll(A, Com1);
  history().StartNext(Com1);
  ASSERT_TRUE(WaitFor([&] { return lines.contains(QStringLiteral("Device Busy")); }));
  EXPECT_EQ(LastWindow()->busyMs, 1); // the profile's device-busy wait
  EXPECT_FALSE(LastWindow()->watching);
  LastWindow()->Post(MpmBusyTimeOut);
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(callbacks[id], QList<int>{2});
  EXPECT_EQ(keptWindows, 0);
}

TEST_F(PollSessionTest, MoreThanFiveBusyWaitsFailTheJobAsPhoneBusy) {
  const QString id = QueuePoll(A, Com1);
  connects = QList<ConnectFault>(7, ConnectFault::Busy);
  history().StartNext(Com1);
  for (int i = 0; i < 6 && WaitFor([&] { return LastWindow() && LastWindow()->busyMs > 0; }); ++i) {
    LastWindow()->busyMs = 0;
    LastWindow()->Post(MpmBusyTimeOut);
    QCoreApplication::processEvents();
  }
  ASSERT_TRUE(RunUntilIdle());
  const auto job = OnlyEnded();
  EXPECT_EQ(job->Status, Failed);
  EXPECT_EQ(job->State, PhoneBusy);
  EXPECT_EQ(callbacks[id], QList<int>{4});
  EXPECT_EQ(keptWindows, 1) << "the port never opened";
}

// A message that does not fit the state is a line and a notice, never a modal box; the
// session stays as it was and goes on.
TEST_F(PollSessionTest, AnUnexpectedMessageIsNotedAndTheSessionGoesOn) {
  QStringList notices;
  TPollSession::SetNoticeSink([&](const QString& text) { notices << text; });
  logons = {MpmInitial};
  const QString id = QueuePoll(A, Com1);
  history().StartNext(Com1);
  ASSERT_TRUE(WaitFor([&] { return LastWindow() != nullptr; }));
  LastWindow()->Post(MpmPollStart);
  ASSERT_TRUE(WaitFor([&] { return !notices.isEmpty(); }));
  EXPECT_EQ(notices.first(), QStringLiteral("Unexpected Message: MpmPollStart State: MpsLoggingOn"));
  EXPECT_TRUE(prompter.shown.isEmpty());
  actions = {MpmSuccessfull};
  LastWindow()->Post(MpmSuccessfull);
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(callbacks[id], QList<int>{2});
  TPollSession::SetNoticeSink(nullptr);
}

// The pause before an action's retry is a timer: other work goes on meanwhile.
TEST_F(PollSessionTest, TheRetryPauseLetsOtherSessionsGoOn) {
  profile.intervals.insert(QStringLiteral("session.actionRetryPauseMs"), 300);
  Settings(2, 1);
  logons = {MpmSuccessfull};
  actions = {MpmFailed};
  QueuePoll(A, Com1);
  history().StartNext(Com1);
  ASSERT_TRUE(WaitFor([&] { return performed.size() == 1 && actions.isEmpty(); }));
  // While A's session pauses, B's starts and logs on.
  logons = {MpmInitial};
  QueuePoll(B, Com2);
  history().StartNext(Com2);
  EXPECT_EQ(windows.size(), 2);
  EXPECT_EQ(RetryLines(), 0) << "the pause is still under way";
  actions = {MpmSuccessfull};
  ASSERT_TRUE(WaitFor([&] { return RetryLines() == 1; }));
  windows[1]->Post(MpmUserCancelAll);
  ASSERT_TRUE(RunUntilIdle());
}
} // namespace

namespace {
// A line that closes under an action fails that job and ends the session; the machine's
// next job gets a session of its own, with a line.
TEST_F(PollSessionTest, AClosedLineFailsTheJobAndTheNextJobGetsANewSession) {
  logons = {MpmSuccessfull, MpmSuccessfull};
  actions = {MpmInitial, MpmSuccessfull};
  const QString first = QueuePoll(A, Com1);
  const QString second = QueuePoll(A, Com1);
  history().StartNext(Com1);
  ASSERT_TRUE(WaitFor([&] { return performed.size() == 1; }));
  LastWindow()->Post(MpmTapiClosed);
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(callbacks[first], QList<int>{4});
  EXPECT_EQ(callbacks[second], QList<int>{2});
  EXPECT_EQ(windows.size(), 2);
  EXPECT_EQ(ends.first(), MpmTapiClosed);
}
} // namespace

namespace {
// The modem's call ends before the register has logged on: that logon has failed, and the
// logon's retries follow.
TEST_F(PollSessionTest, ALineClosedDuringTheLogonFailsTheLogon) {
  Settings(2, 1, 30);
  logons = {MpmInitial, MpmSuccessfull};
  actions = {MpmSuccessfull};
  const QString id = QueuePoll(A, Com1);
  history().StartNext(Com1);
  ASSERT_TRUE(WaitFor([&] { return LastWindow() != nullptr; }));
  LastWindow()->Post(MpmTapiClosed);
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_TRUE(lines.contains(QStringLiteral("Logon Failed")));
  EXPECT_TRUE(lines.contains(QStringLiteral("Retry Number 1")));
  EXPECT_EQ(ends.first(), MpmTapiClosed);
  EXPECT_EQ(callbacks[id], QList<int>{2}) << "the retry's session logged on and polled";
  EXPECT_EQ(OnlyEnded()->Status, SuccessWithRetry);
}

// The line closes once the action had kept what it read (a read whose clear went out):
// the job is that read's success, and no deferred retry reads it again.
TEST_F(PollSessionTest, ALineClosedAfterTheActionKeptWhatItReadIsThatJobsSuccess) {
  Settings(1, 2, 30);
  logons = {MpmSuccessfull};
  actions = {MpmInitial};
  keptWhenStopped = true;
  const QString id = QueuePoll(A, Com1);
  history().StartNext(Com1);
  ASSERT_TRUE(WaitFor([&] { return performed.size() == 1; }));
  LastWindow()->Post(MpmTapiClosed);
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(OnlyEnded()->Status, Successful);
  EXPECT_EQ(callbacks[id], QList<int>{2});
  EXPECT_TRUE(lines.contains(QStringLiteral("The line closed after what it read was kept: the job has succeeded")));
  EXPECT_EQ(performed.size(), 1) << "not read again";
  EXPECT_EQ(ends, QList<tMpMessage>{MpmSuccessfull});
}

// A line that closes under an action takes the deferred retry the settings leave.
TEST_F(PollSessionTest, ALineClosedUnderAnActionTakesADeferredRetry) {
  Settings(1, 2, 30);
  logons = {MpmSuccessfull};
  actions = {MpmInitial};
  const QString id = QueuePoll(A, Com1);
  history().StartNext(Com1);
  ASSERT_TRUE(WaitFor([&] { return performed.size() == 1; }));
  LastWindow()->Post(MpmTapiClosed);
  ASSERT_TRUE(WaitFor([&] { return lines.contains(QStringLiteral("Waiting for Deferred Retry in 30 seconds")); }));
  EXPECT_TRUE(HistoryJobs().empty());
  auto waiting = Pending(id);
  ASSERT_TRUE(waiting);
  EXPECT_EQ(waiting->DefRetryCount, 0);
  EXPECT_EQ(waiting->InitRetryCount, -1);
  EXPECT_TRUE(callbacks[id].isEmpty());
  LastWindow()->Post(MpmUserCancelAll);
  ASSERT_TRUE(RunUntilIdle());
}

// A busy modem (the window's TAPIFAIL) counts one deferred retry for its job, and one for
// each other job of the machine: the job's own is not counted twice.
TEST_F(PollSessionTest, ABusyModemCountsItsJobsDeferredRetryOnce) {
  Settings(0, 1, 30);
  logons = {MpmInitial};
  const QString first = QueuePoll(A, Com1);
  const QString second = QueuePoll(A, Com1);
  history().StartNext(Com1);
  ASSERT_TRUE(WaitFor([&] { return LastWindow() != nullptr; }));
  QPointer<FakeWindow> window = LastWindow();
  window->Post(MpmTapiBusy);
  ASSERT_TRUE(WaitFor([&] { return !ends.isEmpty(); }));
  EXPECT_EQ(ends.first(), MpmTapiBusy);
  for (const QString& id : {first, second}) {
    auto job = Pending(id);
    ASSERT_TRUE(job) << id.toStdString();
    EXPECT_EQ(job->DefRetryCount, 0) << id.toStdString();
  }
  EXPECT_TRUE(HistoryJobs().empty()) << "no job failed";
  EXPECT_TRUE(callbacks[first].isEmpty());
  // A session the deferred retry started meanwhile is cancelled.
  ASSERT_TRUE(WaitFor([&] { return window.isNull() || windows.size() == 2; }));
  if (windows.size() == 2 && LastWindow()) LastWindow()->Post(MpmUserCancelAll);
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(keptWindows, 1) << "the busy line's window stays; the cancelled one goes";
}
} // namespace

namespace {
// With Initial Retries 1 and Deferred Retries 1 each way of not reaching the register gets
// its rounds: a round of two attempts, one right after the other, then Time between
// Attempts later a second round. A silent register takes a session an attempt; a modem
// redials by itself, so its round is one session; a modem that cannot be had counts a
// round at once. The job keeps the retries it used.
struct KindCase {
  const char* name;
  bool redials;            // the line dials every attempt it is given (a modem's call)
  tMpMessage failure;      // how each logon ends
  QList<int> attempts;     // given to each session's line
  qint32 phase;            // of the failed job
  qint32 initRetryCount;   // its immediate retries in the last round, as stored
  int retryLines;          // "Retry Number 1" lines
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class FailureKinds : public PollSessionTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(FailureKinds, EachKindGetsTheRoundsTheSettingsGive) {
  const KindCase& c = GetParam();
  Settings(1, 1, 30);
  dialsEveryAttempt = c.redials;
  logons = QList<tMpMessage>(8, c.failure);
  const QString id = QueuePoll(A, Com1);
  history().StartNext(Com1);
  int waits = 0;
  for (;;) {
    // The second round's session waits out Time between Attempts on its busy timer.
    const auto waiting = [&] { return LastWindow() && LastWindow()->busyMs > 0; };
    ASSERT_TRUE(WaitFor([&] { return waiting() || (ctrl.SessionCount() == 0 && ctrl.PendingRelease() == 0); }));
    if (!waiting()) break;
    EXPECT_EQ(LastWindow()->busyMs, 30000);
    ++waits;
    clock.Advance(30000);
    LastWindow()->busyMs = 0;
    LastWindow()->Post(MpmBusyTimeOut);
  }
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(waits, 1);
  EXPECT_EQ(lines.filter(QStringLiteral("Waiting for Deferred Retry in 30 seconds")).size(), 1);
  EXPECT_EQ(attempts, c.attempts);
  EXPECT_EQ(lines.filter(QStringLiteral("Retry Number 1")).size(), c.retryLines);
  const auto job = OnlyEnded();
  ASSERT_TRUE(job);
  EXPECT_EQ(job->Status, Failed);
  EXPECT_EQ(job->State, c.phase) << StatusText(job->State).toStdString();
  EXPECT_EQ(job->InitRetryCount, c.initRetryCount);
  EXPECT_EQ(job->DefRetryCount, 0) << "its one deferred round used";
  EXPECT_EQ(callbacks[id], QList<int>{4});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailureKinds,
    ::testing::Values(KindCase{"SilentRegisterOnADirectLine", false, MpmFailed, {2, 1, 2, 1}, Logon, 0, 2},
                      KindCase{"UnansweredNumber", true, MpmFailed, {2, 2}, Logon, 0, 0},
                      KindCase{"SilentModem", false, MpmTapiBusy, {2, 2}, DeviceBusy, -1, 0}),
    [](const auto& p) { return std::string(p.param.name); });

// A call that connects after a redial used one of its round's attempts: the job ends
// Success With Retry, and a logon that then fails leaves the round's other attempts to a
// new session.
TEST_F(PollSessionTest, ACallsRedialsAreTheRoundsImmediateRetries) {
  Settings(2, 0, 30);
  dialsEveryAttempt = true;
  logons = {MpmSuccessfull};
  actions = {MpmSuccessfull};
  const QString done = QueuePoll(A, Com1);
  history().StartNext(Com1);
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(OnlyEnded()->Status, SuccessWithRetry) << "the modem dialled three times";
  EXPECT_EQ(callbacks[done], QList<int>{2});

  dialsEveryAttempt = false;
  attempts.clear();
  logons = {MpmFailed, MpmFailed, MpmFailed};
  QueuePoll(B, Com2);
  history().StartNext(Com2);
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(attempts, (QList<int>{3, 2, 1})) << "each session dials what is left of the round";
}

// A device found in use once the line is under way (a modem another program holds) is busy
// as one another window holds: "Device Busy", and the line is asked for again after the
// busy wait, without a retry counted.
TEST_F(PollSessionTest, ADeviceTheWindowFindsInUseIsTriedAgainAfterTheBusyWait) {
  Settings(1, 1, 30);
  logons = {MpmInitial};
  const QString id = QueuePoll(A, Com1);
  history().StartNext(Com1);
  ASSERT_TRUE(WaitFor([&] { return LastWindow() != nullptr && attempts.size() == 1; }));
  LastWindow()->session->LineBusy();
  EXPECT_TRUE(lines.contains(QStringLiteral("Device Busy")));
  EXPECT_EQ(LastWindow()->busyMs, 1); // the profile's device-busy wait
  EXPECT_FALSE(LastWindow()->watching);
  logons = {MpmSuccessfull};
  actions = {MpmSuccessfull};
  LastWindow()->Post(MpmBusyTimeOut);
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(attempts, (QList<int>{2, 2}));
  EXPECT_EQ(windows.size(), 1) << "the same session";
  EXPECT_EQ(OnlyEnded()->Status, Successful);
  EXPECT_EQ(callbacks[id], QList<int>{2});
}

// Once the line is known to have gone, the job under way and the machine's later jobs end
// at once, none tried again on that line: the reason once, a line naming each job, and the
// session's summary line last. A job with a deferred retry left waits for it.
TEST_F(PollSessionTest, OnceTheLineHasGoneEveryJobEndsAtOnceEachNamedAndTheSummaryEndsTheSession) {
  for (const int defRetry : {0, 1}) {
    SCOPED_TRACE(defRetry);
    lines.clear();
    performed.clear();
    lineGone.clear();
    ends.clear();
    callbacks.clear();
    windows.clear();
    Settings(2, defRetry, 30);
    logons = {MpmSuccessfull};
    actions = {MpmInitial}; // the register stops answering under the first job
    const QStringList ids{QueuePoll(A, Com1), QueuePoll(A, Com1), QueuePoll(A, Com1)};
    history().StartNext(Com1);
    ASSERT_TRUE(WaitFor([&] { return performed.size() == 1; }));
    const QString reason = QStringLiteral("COM1 is gone: its device was closed at the far end.");
    lineGone = reason;
    LastWindow()->Post(MpmFailed); // the first job's transfer ends as the line goes
    ASSERT_TRUE(WaitFor([&] { return ends.size() == 1 && ctrl.PendingRelease() == 0; }));
    EXPECT_EQ(performed.size(), 1) << "nothing more went to the line";
    EXPECT_EQ(RetryLines(), 0) << "a line that has gone is not tried again";
    const qsizetype at = lines.indexOf(reason);
    ASSERT_GE(at, 0) << lines.join(QLatin1Char('\n')).toStdString();
    const QString job = QStringLiteral("REPORT POLL - Financial");
    const QString each = (defRetry ? QStringLiteral("Waits for a deferred retry: ") : QStringLiteral("Failed: ")) + job;
    EXPECT_EQ(lines.mid(at), (QStringList{reason, each, each, each, QStringLiteral("Failed in this session: ") + job,
                                          QStringLiteral("Terminating Communications")}));
    EXPECT_EQ(lines.filter(QStringLiteral("Failed")).size(), defRetry ? 1 : 4) << "no bare \"Failed\" line";
    for (const QString& id : ids)
      EXPECT_EQ(callbacks[id], defRetry ? QList<int>() : QList<int>{4}) << id.toStdString();
    EXPECT_EQ(history().GetPendingList().size(), defRetry ? 3 : 0);
    EXPECT_EQ(ends, QList<tMpMessage>{MpmFailed});
    // The deferred round waits in a session of its own: called off.
    if (defRetry) {
      ASSERT_TRUE(WaitFor([&] { return windows.size() == 2 && windows.last(); }));
      windows.last()->Post(MpmUserCancelAll);
    }
    ASSERT_TRUE(RunUntilIdle());
  }
}

// A send refused before anything went out (the memory allocation of another register, PLU
// rows past its memory, a PLU Replace due) would be refused again: its job fails at once,
// with no retry on the line and no deferred one, and the machine's next job goes on in the
// same session.
TEST_F(PollSessionTest, ARefusedTransferFailsItsJobAtOnceWithoutARetry) {
  Settings(2, 2, 30);
  logons = {MpmSuccessfull};
  refusals = 1;
  actions = {MpmSuccessfull};
  const QString refused = QueuePoll(A, Com1);
  const QString next = QueuePoll(A, Com1);
  history().StartNext(Com1);
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(performed.size(), 2);
  EXPECT_EQ(RetryLines(), 0);
  EXPECT_EQ(lines.filter(QStringLiteral("Waiting for Deferred Retry")).size(), 0);
  EXPECT_EQ(windows.size(), 1) << "one session";
  EXPECT_EQ(callbacks[refused], QList<int>{4});
  EXPECT_EQ(callbacks[next], QList<int>{2});
  EXPECT_TRUE(history().GetPendingList().isEmpty()) << "no deferred retry waits";
  EXPECT_TRUE(lines.contains(QStringLiteral("Failed in this session: REPORT POLL - Financial")));
  EXPECT_EQ(ends, QList<tMpMessage>{MpmFailed});
}

// What a Send All left out opens the log of its session.
TEST_F(PollSessionTest, TheProgramsSendAllLeftOutOpenItsSessionsLog) {
  logons = {MpmSuccessfull};
  actions = {MpmSuccessfull};
  const QStringList leftOut{QStringLiteral("Left out of Send All Programs:"),
                            QStringLiteral("    Memory Allocation: Not sent: it is another register's.")};
  SendAllChoice::KeepLeftOut(A, leftOut);
  std::unique_ptr<tMachine> machine = FindMachine(A);
  auto actn = tActn::New<tActnRpt>(machine.get(), machine->Ecr());
  tHistoryEvent job(nullptr, actn.get(), Com1, A, MenuJobNames::SendAll(), QStringLiteral("User"), false);
  history().QueueEvent(job);
  history().StartNext(Com1);
  ASSERT_TRUE(RunUntilIdle());
  ASSERT_GE(lines.size(), 2);
  EXPECT_EQ(lines.mid(0, 2), leftOut);
  EXPECT_TRUE(SendAllChoice::TakeLeftOut(A).isEmpty());
}
} // namespace
