// Running a script: one job per action in order on the machine's port, the port started
// once, and the run's callback counting the jobs as they end.
#include "ScrptFixture.h"

#include "comm/actions/tActn.h"
#include "comm/jobs/HisStatus.h"
#include "comm/jobs/JobActions.h"
#include "comm/scripts/ScrptList.h"
#include "model/EcrForms.h"
#include "model/tMachine.h"
#include "platform/sys/FormRegistry.h"
#include "platform/sys/Termination.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <utility>

namespace {
using Calls = QList<std::pair<int, qint32>>;

// The helpers read the queue back through history(). Jobs() loads each id of GetPendingList() in
// that order, and End() looks a job up again by its EventId before calling its callback.
class RunScrptTest : public ScrptFixture {
protected:
  // The pending jobs in queue order.
  std::vector<std::unique_ptr<tHistoryEvent>> Jobs() {
    std::vector<std::unique_ptr<tHistoryEvent>> jobs;
    for (const QString& id : history().GetPendingList()) jobs.push_back(Pending(id));
    return jobs;
  }
  // A session ends the job: its callback gets the code, as a session's end gives it.
  void End(const tHistoryEvent& job, int code) { Pending(job.EventId)->CallBack(code); }
};

// "PSL" gives three actions, shown as report poll Financial, program send Alpha and report poll
// PLU. Every job must carry the script id, the schedule id, the calendar flag and the export
// options passed to RunScrpt, together with the machine's id and port.
TEST_F(RunScrptTest, EachActionBecomesAJobInOrderWithTheSameNameSourceAndOptions) {
  history();
  std::unique_ptr<tScrpt> script = MakeScrpt(QStringLiteral("Nightly"), QStringLiteral("PSL"));
  script->RunScrpt(*front, true, nullptr, true, false, QStringLiteral("night.txt"), true, QStringLiteral("SCHED01"));

  const auto jobs = Jobs();
  ASSERT_EQ(jobs.size(), 3u);
  const QStringList titles{"REPORT POLL - Financial", "PROGRAM SEND - Alpha", "REPORT POLL - PLU"};
  for (size_t i = 0; i < jobs.size(); ++i) {
    SCOPED_TRACE(i);
    const tHistoryEvent& job = *jobs[i];
    EXPECT_EQ(job.ScriptId, QStringLiteral("Nightly"));
    EXPECT_EQ(job.ScheduleId, QStringLiteral("SCHED01"));
    EXPECT_TRUE(job.StartedByCalendar);
    EXPECT_EQ(job.MachineId, QStringLiteral("Front"));
    EXPECT_EQ(job.ComPort, Com1);
    ASSERT_TRUE(job.GetActn());
    EXPECT_EQ(job.GetActn()->DispTitle(), titles[int(i)]);
    const TActnOptions options = ActionOptions(job.GetActn());
    EXPECT_TRUE(options.AutoReport);
    EXPECT_TRUE(options.AutoExport);
    EXPECT_FALSE(options.AppendExport);
    EXPECT_EQ(options.ExportFile, QStringLiteral("night.txt"));
    // A null callback leaves every job without an EventCallBack.
    EXPECT_FALSE(job.EventCallBack) << "no callback was given";
  }
  // Only the first job is handed to the port starter, and Com1 is then reported busy.
  ASSERT_EQ(starter.started.size(), 1) << "the port is started once";
  EXPECT_EQ(starter.started[0].pendingId, jobs[0]->EventId);
  EXPECT_TRUE(history().IsPortBusy(Com1));
}

TEST_F(RunScrptTest, TheCallbackCountsTheJobsInTheOrderTheyEnd) {
  history();
  std::unique_ptr<tScrpt> script = MakeScrpt(QStringLiteral("Nightly"), QStringLiteral("PSL"));
  Calls calls;
  script->RunScrpt(*front, false, [&](int result, qint32 finished) { calls.append({result, finished}); }, false,
                   false, QString(), false, QStringLiteral("User"));
  const auto jobs = Jobs();
  ASSERT_EQ(jobs.size(), 3u);
  // Jobs are ended out of queue order. Each ending calls back with the result code (Failure
  // arrives as 4, Success as 2) and the number of jobs finished so far, so the second value runs
  // 1, 2, 3 whichever job ends.
  End(*jobs[1], JobCallback::Failure);
  End(*jobs[0], JobCallback::Success);
  End(*jobs[2], JobCallback::Success);
  EXPECT_EQ(calls, (Calls{{4, 1}, {2, 2}, {2, 3}}));
  // Finished() holds the same count the callback last reported.
  EXPECT_EQ(script->Finished(), 3);
}

TEST_F(RunScrptTest, ACancelledMachineEndsTheRunsJobsThroughTheCallback) {
  std::unique_ptr<tScrpt> script = MakeScrpt(QStringLiteral("Nightly"), QStringLiteral("PSL"));
  Calls calls;
  script->RunScrpt(*front, false, [&](int result, qint32 finished) { calls.append({result, finished}); }, false,
                   false, QString(), false, QStringLiteral("User"));
  // Cancelling the machine ends all three pending jobs, each passed on as code 4 with the running
  // count.
  history().CancelMachine(QStringLiteral("Front"));
  EXPECT_EQ(calls, (Calls{{4, 1}, {4, 2}, {4, 3}}));
}

TEST_F(RunScrptTest, JobsEndingAfterTheScriptWasFreedCallNoOne) {
  std::unique_ptr<tScrpt> script = MakeScrpt(QStringLiteral("Nightly"), QStringLiteral("PS"));
  int calls = 0;
  script->RunScrpt(*front, false, [&](int, qint32) { ++calls; }, false, false, QString(), false,
                   QStringLiteral("User"));
  // Once the script is freed, its jobs must no longer reach its callback. Ending them afterwards
  // leaves the captured counter at 0.
  script.reset();
  for (const auto& job : Jobs()) End(*job, JobCallback::Success);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Jobs().size(), 2u) << "the jobs themselves stay queued";
}

TEST_F(RunScrptTest, AScriptWithoutActionsQueuesNothingButStartsThePort) {
  // A job of another machine is already waiting on Com1 before the run.
  const QString waiting = Queue(QStringLiteral("Back"), Com1);
  std::unique_ptr<tScrpt> script = MakeScrpt(QStringLiteral("Empty"), QString());
  // An empty action string gives a script with no actions.
  script->RunScrpt(*front, false, nullptr, false, false, QString(), false, QStringLiteral("User"));
  // Nothing is added to the queue, yet the port start is still requested, and it starts the job
  // that was already waiting.
  EXPECT_EQ(history().GetPendingList(), QStringList{waiting});
  EXPECT_EQ(starter.Ids(), QStringList{waiting});
}

TEST_F(RunScrptTest, TheRunShowsItsProgressUpTo100AndCloses) {
  history();
  QList<int> steps;
  bool closed = false;
  // The progress form is answered for every update. The caption must not change; percents are
  // collected and the close request is noted.
  ScopedForm<SaveProgressRequest> progress([&](SaveProgressRequest& r) {
    EXPECT_EQ(r.caption, QStringLiteral("Getting Script List"));
    if (r.close) closed = true;
    else steps << r.percent;
    return 1;
  });
  MakeScrpt(QStringLiteral("Nightly"), QStringLiteral("PSL"))
      ->RunScrpt(*front, false, nullptr, false, false, QString(), false, QStringLiteral("User"));
  // Three actions give steps of i*100/3 with integer division: 0, 33 and 66, then 100 after the
  // last.
  EXPECT_EQ(steps, (QList<int>{0, 33, 66, 100}));
  EXPECT_TRUE(closed);
}

TEST_F(RunScrptTest, TheScriptsOwnCallbackMethodCountsToo) {
  std::unique_ptr<tScrpt> script = MakeScrpt(QStringLiteral("Nightly"), QStringLiteral("P"));
  // Called before any run, this counts one finished job but has no callback to call.
  script->ScrptCallBack(JobCallback::Success);
  Calls calls;
  script->RunScrpt(*front, false, [&](int result, qint32 finished) { calls.append({result, finished}); }, false,
                   false, QString(), false, QStringLiteral("User"));
  // The count was already 1, so the callback sees 2, and the failure arrives as 4.
  script->ScrptCallBack(JobCallback::Failure);
  EXPECT_EQ(calls, (Calls{{4, 2}})) << "the count runs from the object's creation";
}
TEST_F(RunScrptTest, AScriptReadForOneMachineRunsItsJobsOnTheMachineItIsRunFor) {
  // The script is stored, then read while the script windows' machine and the published action
  // machine are both "Back". The run for front must retarget every job and its action to "Front".
  InsertScrpt(*MakeScrpt(QStringLiteral("Nightly"), QStringLiteral("PS")));
  SetScrptMachineId(QStringLiteral("Back")); // the script windows were last open for "Back"
  std::unique_ptr<tScrpt> script = LoadScrpt(QStringLiteral("Nightly"));
  const TActnMachineScope elsewhere(QStringLiteral("Back"));
  script->RunScrpt(*front, false, nullptr, false, false, QString(), false, QStringLiteral("User"));
  const auto jobs = Jobs();
  ASSERT_EQ(jobs.size(), 2u);
  for (const auto& job : jobs) {
    EXPECT_EQ(job->MachineId, QStringLiteral("Front"));
    ASSERT_TRUE(job->GetActn() && job->GetActn()->Machine());
    EXPECT_EQ(job->GetActn()->Machine()->MachineId, QStringLiteral("Front"));
  }
}

// Events run between the actions: one that ends the program, or stops the run, keeps the
// rest of the actions from being queued and the port from being started.
TEST_F(RunScrptTest, AStopWhileTheActionsAreQueuedQueuesNoMoreAndStartsNoPort) {
  history();
  std::unique_ptr<tScrpt> script = MakeScrpt(QStringLiteral("Nightly"), QStringLiteral("PSL"));
  // stopAfterOne posts itself again through the event loop until one job is pending. This makes
  // the stop land inside RunScrpt after its first action was queued.
  std::function<void()> stopAfterOne = [&] {
    if (history().GetPendingList().size() < 1) return void(QMetaObject::invokeMethod(qApp, stopAfterOne, Qt::QueuedConnection));
    script->StopQueuing();
  };
  QMetaObject::invokeMethod(qApp, stopAfterOne, Qt::QueuedConnection);
  // The posted events run inside RunScrpt, and a stopped run returns false.
  EXPECT_FALSE(script->RunScrpt(*front, false, nullptr, false, false, QString(), false, QStringLiteral("User")));
  EXPECT_EQ(Jobs().size(), 1u) << "the job queued before the stop stays queued";
  EXPECT_TRUE(starter.started.isEmpty());

  // The empty hook lets RequestTermination be posted without ending the test program. The run that
  // meets it returns false, and ResetTermination with the hook removed restores the state for the
  // last run.
  SetTerminationHook([] {});
  QMetaObject::invokeMethod(qApp, [] { RequestTermination(); }, Qt::QueuedConnection);
  EXPECT_FALSE(script->RunScrpt(*front, false, nullptr, false, false, QString(), false, QStringLiteral("User")));
  ResetTermination();
  SetTerminationHook({});
  EXPECT_EQ(Jobs().size(), 1u) << "the program ending: nothing more";
  EXPECT_TRUE(starter.started.isEmpty());

  // A third run, with nothing posted, queues all three actions behind the leftover one and starts
  // the port once.
  EXPECT_TRUE(script->RunScrpt(*front, false, nullptr, false, false, QString(), false, QStringLiteral("User")))
      << "a stop holds for the run it came in";
  EXPECT_EQ(Jobs().size(), 4u);
  EXPECT_EQ(starter.started.size(), 1);
}
} // namespace
