// A schedule's run: events started at their times one at a time, their scripts' jobs
// queued under the schedule's name, results gathered into each event's status, events
// whose machine or script is gone failing without stopping the others, and a run freed
// while its jobs are still queued.
#include "ScheduleRunFixture.h"
#include "ScopedJobWriteFault.h"
#include "StoredRecordBytes.h"

#include "comm/actions/tActnRpt.h"
#include "comm/jobs/HisStatus.h"
#include "comm/scripts/ScrptList.h"
#include "comm/scripts/tScrpt.h"
#include "model/MachineList.h"
#include "model/tEcr.h"
#include "model/tMachine.h"
#include "platform/sys/TBusyFlag.h"
#include "schedule/TScheduleRun.h"
#include "schedule/tSchEvent.h"
#include "schedule/tSchedule.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
using ScheduleRunTest = ScheduleRunFixture;

TEST_F(ScheduleRunTest, EventsStartAtTheirTimesAndTheirJobsResultsSetTheirStatus) {
  Start(0, {"Front/Nightly@11:00", "Back/Quick@10:30"}, At(10, 0));
  EXPECT_EQ(Lines(), (QStringList{"2001/09/27  10:30:00   Back  Quick  Pending",
                                  "2001/09/27  11:00:00   Front  Nightly  Pending"}));
  TScheduleRun::TStep step = run->Tick(At(10, 0, 0, 100));
  EXPECT_EQ(step.countdown, QStringLiteral("29 minutes."));
  EXPECT_EQ(step.intervalMs, 20000);
  EXPECT_TRUE(Jobs().empty());

  step = run->Tick(At(10, 30));
  EXPECT_EQ(step.intervalMs, 100);
  EXPECT_EQ(run->Status(0), 1);
  auto jobs = Jobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0]->MachineId, QStringLiteral("Back"));
  EXPECT_EQ(jobs[0]->ScriptId, QStringLiteral("Quick"));
  EXPECT_EQ(jobs[0]->ScheduleId, QStringLiteral("Daily"));

  EXPECT_EQ(run->Tick(At(10, 30, 0, 100)).countdown, QStringLiteral("29 minutes."));
  run->Tick(At(11, 0));
  jobs = Jobs();
  ASSERT_EQ(jobs.size(), 4u);
  End(*jobs[0], JobCallback::Success);
  End(*jobs[1], JobCallback::Success);
  End(*jobs[2], JobCallback::Success);
  EXPECT_EQ(run->Status(0), 2);
  EXPECT_EQ(run->Status(1), 1) << "the event waits for its last job";
  EXPECT_EQ(run->Tick(At(11, 0, 0, 100)).intervalMs, 10000) << "a result is still out";
  End(*jobs[3], JobCallback::Failure);
  EXPECT_EQ(run->Status(1), 3);
  EXPECT_TRUE(run->HoldsSchedule());
  EXPECT_EQ(run->Tick(At(11, 0, 10)).intervalMs, -1);
  EXPECT_FALSE(run->HoldsSchedule());
  EXPECT_EQ(Lines(), (QStringList{"2001/09/27  10:30:00   Back  Quick  Successfull",
                                  "2001/09/27  11:00:00   Front  Nightly  Partial"}))
      << "the last lines stay";
  EXPECT_TRUE(reports.isEmpty());
}

TEST_F(ScheduleRunTest, ARunAsAListStartsOneEventATickInMachineThenScriptOrder) {
  Start(1, {"Front/Quick", "Back/Quick", "Front/Nightly"}, At(10, 0), 1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(run->Tick(At(10, 0, 0, 100 * (i + 1))).intervalMs, 100);
  QStringList started;
  for (const auto& job : Jobs()) started << job->MachineId + QLatin1Char('/') + job->ScriptId;
  EXPECT_EQ(started, (QStringList{"Back/Quick", "Front/Nightly", "Front/Nightly", "Front/Nightly", "Front/Quick"}));
  for (const auto& job : Jobs()) {
    EXPECT_TRUE(job->StartedByCalendar);
    ASSERT_NE(job->GetActn(), nullptr);
    EXPECT_TRUE(job->GetActn()->AutoExport);
    EXPECT_TRUE(job->GetActn()->AppendExport);
    EXPECT_EQ(job->GetActn()->ExportFile, dir.filePath(QStringLiteral("daily.txt")));
  }
}

TEST_F(ScheduleRunTest, EventsThatCannotStartFailWithoutStoppingTheOthers) {
  Start(1, {"Gone/Quick", "Front/Missing", "Front/Empty", "Front/Quick"}, At(10, 0));
  for (int i = 0; i < 4; ++i) run->Tick(At(10, 0, 0, 100 * (i + 1)));
  // Rows in start order: Front/Empty, Front/Missing, Front/Quick, Gone/Quick.
  EXPECT_EQ((QList<int>{run->Status(0), run->Status(1), run->Status(2), run->Status(3)}), (QList<int>{4, 4, 1, 4}));
  EXPECT_EQ(reports, (QStringList{"Script Empty has no actions", "Script Missing does not exist",
                                  "Machine Gone does not exist"}));
  ASSERT_EQ(Jobs().size(), 1u);
  End(*Jobs()[0], JobCallback::Success);
  EXPECT_EQ(run->Status(2), 2);
  EXPECT_EQ(run->Tick(At(10, 1)).intervalMs, -1);
}

// A machine or script that is stored but cannot be read fails its event with the reason,
// not as if it were gone; the others still start.
TEST_F(ScheduleRunTest, AMachineOrScriptThatCannotBeReadFailsItsEventWithTheReason) {
  StoredRecordBytes::Write(QStringLiteral("Machine"), QStringLiteral("MachineId"), QStringLiteral("Back"),
                           QByteArray("TPF0garbage"));
  StoredRecordBytes::Write(QStringLiteral("Scripts"), QStringLiteral("ScrptId"), QStringLiteral("Nightly"),
                           QByteArray("TPF0garbage"));
  CloseScrptFile(); // opened anew over the damaged records
  CloseMachineFile();
  Start(1, {"Back/Quick", "Front/Nightly", "Front/Quick"}, At(10, 0));
  for (int i = 0; i < 3; ++i) run->Tick(At(10, 0, 0, 100 * (i + 1)));
  // Rows in start order: Back/Quick, Front/Nightly, Front/Quick.
  EXPECT_EQ((QList<int>{run->Status(0), run->Status(1), run->Status(2)}), (QList<int>{4, 4, 1}));
  ASSERT_EQ(reports.size(), 2);
  EXPECT_TRUE(reports[0].startsWith(QStringLiteral("Machine Back could not be read: "))) << reports[0].toStdString();
  EXPECT_TRUE(reports[1].startsWith(QStringLiteral("Script Nightly could not be read: "))) << reports[1].toStdString();
  EXPECT_EQ(Jobs().size(), 1u);
}

// The calendar keeps the run's progress: it is told each event as it starts (one whose
// machine is gone included, for it has run), and once that the user ended the run; a run
// freed without either (the program closed) tells nothing more.
TEST_F(ScheduleRunTest, ARunTellsEachEventAsItStartsAndTheUsersEndOnce) {
  for (const bool userEnds : {false, true}) {
    SCOPED_TRACE(userEnds);
    QStringList told;
    std::unique_ptr<tSchedule> schedule = MakeSchedule(0, {"Front/Quick@11:00", "Gone/Quick@12:00", "Back/Quick@13:00"});
    schedule->EventStarted = [&](const tSchEvent& event) { told << event.MachineId(); };
    schedule->Ended = [&] { told << QStringLiteral("ended"); };
    run = std::make_unique<TScheduleRun>(std::move(schedule), 1, At(10, 50));
    run->Tick(At(10, 59));
    EXPECT_TRUE(told.isEmpty()) << "the window is open, nothing started yet";
    run->Tick(At(11, 0));
    run->Tick(At(12, 0));
    if (userEnds) {
      run->EndedByUser();
      run->EndedByUser();
    }
    run->Tick(At(13, 0));
    EXPECT_EQ(told, userEnds ? (QStringList{"Front", "Gone", "ended", "Back"}) : (QStringList{"Front", "Gone", "Back"}));
  }
  int told = 0;
  std::unique_ptr<tSchedule> schedule = MakeSchedule(0, {"Front/Quick@11:00"});
  schedule->EventStarted = [&](const tSchEvent&) { ++told; };
  schedule->Ended = [&] { ++told; };
  run = std::make_unique<TScheduleRun>(std::move(schedule), 1, At(10, 50));
  run.reset();
  EXPECT_EQ(told, 0);
}

TEST_F(ScheduleRunTest, JobsEndingAfterTheRunWasFreedReachNoOne) {
  Start(1, {"Front/Nightly"}, At(10, 0));
  run->Tick(At(10, 0, 0, 100));
  int changes = 0;
  run->changed = [&] { ++changes; };
  run->eventEnded = [&] { ++changes; };
  run.reset(); // the window closed with the event In Process
  for (const auto& job : Jobs()) End(*job, JobCallback::Success);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(Jobs().size(), 3u) << "the jobs themselves stay queued";
}
} // namespace

namespace {
// Wall-clock times: an hour repeated when the clocks go back starts nothing twice, and an
// event in an hour skipped when they go forward starts at the first tick after the jump.
TEST_F(ScheduleRunTest, AcrossClockChangesEachEventStartsOnce) {
  Start(0, {"Front/Quick@02:30", "Back/Quick@01:30"}, At(1, 0));
  run->Tick(At(1, 30));
  EXPECT_EQ(Jobs().size(), 1u);
  EXPECT_FALSE(run->Tick(At(1, 0)).countdown.isEmpty()) << "the hour again";
  run->Tick(At(1, 30));
  EXPECT_EQ(Jobs().size(), 1u);
  run->Tick(At(1, 59, 59));
  EXPECT_EQ(Jobs().size(), 1u);
  run->Tick(At(3, 0)); // 02:00 to 02:59 never came
  ASSERT_EQ(Jobs().size(), 2u);
  EXPECT_EQ(Jobs()[1]->MachineId, QStringLiteral("Front"));
}
} // namespace

namespace {
// A tick that runs inside a modal box opened while the machine or script file was held
// (further down the stack) cannot wait for the file: it starts nothing, tries again
// shortly, and starts the event once the file is free.
TEST_F(ScheduleRunTest, AnEventWhoseFileIsHeldFurtherDownStartsAtALaterTick) {
  profile.intervals[QStringLiteral("ScheduleRunBusyRetry")] = 250;
  const QString scriptMachine = ScrptMachineId();
  struct Case {
    const char* held;
    std::function<std::shared_ptr<void>()> hold;
  };
  const QList<Case> cases = {
      {"machine file", [] { return std::make_shared<TMachineFileLock>(); }},
      {"script file", [] { return std::make_shared<TScrptFileLock>(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held);
    Start(1, {"Front/Nightly"}, At(10, 0));
    const size_t queuedBefore = Jobs().size();
    std::shared_ptr<void> holder = c.hold();
    const TScheduleRun::TStep step = run->Tick(At(10, 0, 0, 100));
    EXPECT_EQ(step.intervalMs, 250);
    EXPECT_EQ(run->NextIndex(), 0);
    EXPECT_EQ(run->Status(0), 0) << "still Pending";
    EXPECT_EQ(Jobs().size(), queuedBefore);
    EXPECT_TRUE(reports.isEmpty()) << "nothing failed";
    holder.reset();
    EXPECT_EQ(run->Tick(At(10, 0, 0, 350)).intervalMs, 100);
    EXPECT_EQ(run->Status(0), 1);
    EXPECT_EQ(Jobs().size(), queuedBefore + 3);
    EXPECT_EQ(ScrptMachineId(), scriptMachine) << "the script's machine is set back";
  }
}
} // namespace

namespace {
// A run that waits follows the stored machines and scripts its events name to their new
// ids, as the stored schedules do, and its events start on them; a script deleted
// meanwhile still fails its event.
TEST_F(ScheduleRunTest, AWaitingRunFollowsRenamedMachinesAndScripts) {
  StoreScript(QStringLiteral("Late"), 1);
  Start(0, {"Front/Nightly@11:00", "Back/Quick@10:30", "Front/Late@11:30"}, At(10, 0));
  int changes = 0;
  run->changed = [&] { ++changes; };
  RenameStored(StoredUsers::TKind::Machine, QStringLiteral("Back"), QStringLiteral("Aft"));
  RenameStored(StoredUsers::TKind::Script, QStringLiteral("Nightly"), QStringLiteral("Evening"));
  DeleteScrpt(QStringLiteral("Late"));
  StoredUsers::Deleted(StoredUsers::TKind::Script, QStringLiteral("Late"));
  EXPECT_EQ(Lines(), (QStringList{"2001/09/27  10:30:00   Aft  Quick  Pending",
                                  "2001/09/27  11:00:00   Front  Evening  Pending",
                                  "2001/09/27  11:30:00   Front  Late  Pending"}));
  EXPECT_EQ(changes, 2) << "each rename shows";
  for (const TDateTime now : {At(10, 30), At(11, 0), At(11, 30)}) run->Tick(now);
  QStringList started;
  for (const auto& job : Jobs()) started << job->MachineId + QLatin1Char('/') + job->ScriptId;
  EXPECT_EQ(started, (QStringList{"Aft/Quick", "Front/Evening", "Front/Evening", "Front/Evening"}));
  EXPECT_EQ(reports, QStringList{"Script Late does not exist"});
  EXPECT_EQ((QList<int>{run->Status(0), run->Status(1), run->Status(2)}), (QList<int>{1, 1, 4}));

  run.reset();
  RenameStored(StoredUsers::TKind::Machine, QStringLiteral("Aft"), QStringLiteral("Back")); // reaches no freed run
}
} // namespace

namespace {
// A calendar run is asked, as each event falls due, whether its day is over (the computer
// slept across the schedule's next run): once the calendar has dropped every event left
// (marked them not to run), the run starts nothing more, tells the calendar nothing more,
// reports the calendar's line, and lets its schedule go once the results of the events it
// started are in. A file the calendar reads that is held further down the stack is asked
// about again at a later tick.
TEST_F(ScheduleRunTest, ACalendarRunWhoseDayIsOverWhenAnEventFallsDueStartsNoMore) {
  profile.intervals[QStringLiteral("ScheduleRunBusyRetry")] = 250;
  const QString line = QStringLiteral("The calendar's run of schedule \"Daily\" ... is not run");
  QStringList asked;
  QStringList told;
  bool busy = false;
  std::unique_ptr<tSchedule> schedule = MakeSchedule(0, {"Front/Quick@11:00", "Back/Nightly@12:00"});
  tSchEvent* back = schedule->Event(2);
  schedule->EventStarted = [&](const tSchEvent& event) { told << event.MachineId(); };
  schedule->Ended = [&] { told << QStringLiteral("ended"); };
  schedule->DayOver = [&]() -> QString {
    if (busy) throw EFileBusy(QStringLiteral("The calendar file is busy"));
    asked << TDateTime::Now().ToQDateTime().time().toString();
    if (asked.size() < 2) return QString();
    back->NotRun = true;
    return line;
  };
  run = std::make_unique<TScheduleRun>(std::move(schedule), 1, At(10, 50));
  run->report = [&](const QString& text) { reports << text; };
  clock.SetNow(At(10, 59).ToQDateTime());
  run->Tick(At(10, 59));
  EXPECT_TRUE(asked.isEmpty()) << "not while it counts down";
  clock.SetNow(At(11, 0).ToQDateTime());
  EXPECT_EQ(run->Tick(At(11, 0)).intervalMs, 100);
  EXPECT_EQ(Jobs().size(), 1u) << "its day lasts";

  busy = true;
  clock.SetNow(At(12, 0).ToQDateTime());
  EXPECT_EQ(run->Tick(At(12, 0)).intervalMs, 250);
  EXPECT_EQ(run->NextIndex(), 1);
  busy = false;
  EXPECT_EQ(run->Tick(At(12, 0, 0, 250)).intervalMs, 10000) << "the started event's result is still out";
  EXPECT_EQ(asked, (QStringList{"11:00:00", "12:00:00"}));
  EXPECT_EQ(reports, QStringList{line});
  EXPECT_EQ(run->NextIndex(), run->RowCount()) << "no event is next";
  EXPECT_EQ(Jobs().size(), 1u);
  EXPECT_EQ(Lines(), (QStringList{"2001/09/27  11:00:00   Front  Quick  In Process",
                                  "2001/09/27  12:00:00   Back  Nightly  Not Run"}))
      << "the event not started says it was not run";
  EXPECT_TRUE(run->HoldsSchedule());

  End(*Jobs()[0], JobCallback::Success);
  EXPECT_EQ(run->Tick(At(12, 0, 10)).intervalMs, -1);
  EXPECT_FALSE(run->HoldsSchedule());
  run->EndedByUser();
  EXPECT_EQ(run->Tick(At(12, 1)).intervalMs, -1);
  EXPECT_EQ(asked.size(), 2);
  EXPECT_EQ(told, QStringList{"Front"}) << "the drop is the calendar's end of the run";
}
} // namespace

namespace {
using ScheduleRunWithdrawTest = ScheduleRunFixture;

// The calendar withdraws a waiting run of the schedule once its next run was handed on: a
// run it withdrew starts nothing more, its events read "Not Run" and it reports the line;
// one it did not withdraw goes on.
TEST_F(ScheduleRunWithdrawTest, ACalendarRunWithdrawnStartsNoMore) {
  const QString line = QStringLiteral("The calendar's run of schedule \"Daily\" ... was waiting to run ...");
  QString answer;
  std::unique_ptr<tSchedule> schedule = MakeSchedule(0, {"Front/Quick@11:00"});
  tSchEvent* front = schedule->Event(1);
  schedule->Withdrawn = [&] {
    front->NotRun = !answer.isEmpty();
    return answer;
  };
  run = std::make_unique<TScheduleRun>(std::move(schedule), 1, At(10, 50));
  run->report = [&](const QString& text) { reports << text; };
  run->Withdraw();
  EXPECT_EQ(run->NextIndex(), 0) << "not withdrawn";
  answer = line;
  run->Withdraw();
  run->Withdraw();
  EXPECT_EQ(reports, QStringList{line});
  EXPECT_EQ(Lines(), QStringList{"2001/09/27  11:00:00   Front  Quick  Not Run"});
  EXPECT_EQ(run->Tick(At(11, 0)).intervalMs, -1);
  EXPECT_TRUE(Jobs().empty());
}

// Asking the calendar about the run's day lets events run: a tick of its main timer among
// them withdraws the very run being asked about. The run is dropped once, its line reported
// once, and the hook it was asking through lives until the question has returned.
TEST_F(ScheduleRunWithdrawTest, ARunWithdrawnWhileItsDayIsAskedIsDroppedOnce) {
  const QString line = QStringLiteral("The calendar's run of schedule \"Daily\" ... was waiting to run ...");
  int asked = 0;
  std::unique_ptr<tSchedule> schedule = MakeSchedule(0, {"Front/Quick@11:00"});
  tSchEvent* front = schedule->Event(1);
  schedule->Withdrawn = [&] {
    front->NotRun = true;
    return line;
  };
  schedule->DayOver = [&, kept = std::make_shared<QString>(line)]() -> QString {
    ++asked;
    run->Withdraw(); // frees the run's hooks, this one among them
    return *kept;    // still its own
  };
  run = std::make_unique<TScheduleRun>(std::move(schedule), 1, At(10, 50));
  run->report = [&](const QString& text) { reports << text; };
  clock.SetNow(At(11, 0).ToQDateTime());
  EXPECT_EQ(run->Tick(At(11, 0)).intervalMs, -1);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(reports, QStringList{line});
  EXPECT_TRUE(Jobs().empty());
}
} // namespace

namespace {
// The calendar drops only the events whose day is over: the others of the run still start at
// their time. "Daily" reads Front at 11:00 and Back at 12:00; asked at 11:00, the calendar
// drops one of them.
TEST_F(ScheduleRunWithdrawTest, TheEventsTheCalendarKeepsStillStart) {
  struct Case {
    const char* what;
    int dropped; // the event the calendar drops, as Front falls due
    QStringList lines;
    QStringList started;
    QStringList askedAt;
  };
  const Case cases[] = {
      {"Back dropped: Front starts, Back never", 2,
       {"2001/09/27  11:00:00   Front  Quick  In Process", "2001/09/27  12:00:00   Back  Nightly  Not Run"}, {"Front"},
       {"11:00:00"}},
      {"Front dropped: Back starts at its time", 1,
       {"2001/09/27  11:00:00   Front  Quick  Not Run", "2001/09/27  12:00:00   Back  Nightly  In Process"}, {"Back"},
       {"11:00:00", "12:00:00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reports.clear();
    std::unique_ptr<tSchedule> schedule = MakeSchedule(0, {"Front/Quick@11:00", "Back/Nightly@12:00"});
    tSchEvent* drop = schedule->Event(c.dropped);
    QStringList asked;
    QStringList started;
    schedule->EventStarted = [&](const tSchEvent& event) { started << event.MachineId(); };
    schedule->DayOver = [&]() -> QString {
      asked << TDateTime::Now().ToQDateTime().time().toString();
      if (drop->NotRun) return QString();
      drop->NotRun = true;
      return QStringLiteral("dropped");
    };
    run = std::make_unique<TScheduleRun>(std::move(schedule), 1, At(10, 50));
    run->report = [&](const QString& text) { reports << text; };
    for (const TDateTime& at : {At(11, 0), At(11, 0, 0, 100), At(11, 0, 0, 200), At(12, 0), At(12, 0, 0, 100)}) {
      clock.SetNow(at.ToQDateTime());
      run->Tick(at);
    }
    EXPECT_EQ(reports, QStringList{"dropped"});
    EXPECT_EQ(Lines(), c.lines);
    EXPECT_EQ(started, c.started);
    EXPECT_EQ(asked, c.askedAt);
    EXPECT_EQ(run->NextIndex(), run->RowCount());
    for (const auto& job : Jobs()) End(*job, JobCallback::Success);
    EXPECT_EQ(run->Tick(At(12, 1)).intervalMs, -1) << "the results in: the run is over";
    EXPECT_FALSE(run->HoldsSchedule());
    run.reset();
  }
}
} // namespace

namespace {
// The job queue cannot store an event's jobs (a full disk, a database that refuses
// writes): the event fails with the reason, told in the run's status line and the log,
// never in a box, and the run goes on to start the next event at its time.
TEST_F(ScheduleRunTest, AnEventWhoseJobsCannotBeQueuedFailsWithTheReasonAndTheRunGoesOn) {
  Start(0, {"Front/Quick@10:30", "Back/Quick@11:00"}, At(10, 0));
  {
    const ScopedJobWriteFault refused(QStringLiteral("Pending"), ScopedJobWriteFault::Write::Insert);
    TScheduleRun::TStep step;
    ASSERT_NO_THROW(step = run->Tick(At(10, 30)));
    EXPECT_EQ(step.intervalMs, 100) << "the run goes on";
  }
  EXPECT_EQ(run->Status(0), int(TSchStatus::Failed));
  ASSERT_EQ(reports.size(), 1);
  EXPECT_TRUE(reports[0].startsWith(QStringLiteral("Script Quick could not be queued: "))) << reports[0].toStdString();
  EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.Texts().join('\n').toStdString();
  EXPECT_TRUE(Jobs().empty());

  EXPECT_EQ(run->Tick(At(10, 30, 0, 100)).countdown, QStringLiteral("29 minutes."));
  run->Tick(At(11, 0));
  const auto jobs = Jobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0]->MachineId, QStringLiteral("Back"));
  EXPECT_EQ(run->Status(1), int(TSchStatus::InProcess));
}
} // namespace
