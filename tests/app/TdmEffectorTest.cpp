/*
 * Tests of TdmEffector's menu operations, each judged by which request windows it raises. Every
 * window is stood in for by a ScopedForm handler that records the call and gives a fixed answer.
 * The fixture's machine list handler logs each opening and its maintenance flag into `opened` and
 * `listModes`, and answers from `pick`. Schedule entries are checked against a FakeSchedules
 * service installed with SetScheduleService. An empty `prompter.shown` shows that no message box
 * appeared.
 */
#include "FakeSchedules.h"

#include "ActnDoubles.h"
#include "JobsFixture.h"
#include "MaintDriver.h"
#include "app/TdmEffector.h"
#include "app/setup/SetupForms.h"
#include "comm/jobs/JobForms.h"
#include "comm/scripts/ScrptForms.h"
#include "comm/scripts/ScrptList.h"
#include "comm/session/CommLogForms.h"
#include "model/EcrForms.h"
#include "model/MachineList.h"
#include "model/tEcrSelection.h"
#include "model/tMachine.h"
#include "model/tMachineSelection.h"
#include "platform/sys/FormRegistry.h"
#include "platform/sys/HelpRequest.h"
#include "reports/InvtUpdtForms.h"
#include "reports/RptForms.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

namespace {
// Records which window each operation asks for; the machine list answers with a copy of
// the machine named in `pick` (cancelled when empty).
class EffectorTest : public JobsFixture {
protected:
  EffectorTest() {
    history(); // the job queue exists from the first activation on
    ActnDoubles::StoreMachine(QStringLiteral("Shop"));
  }
  ~EffectorTest() override { CloseScrptFile(); }

  template <class R>
  ScopedForm<R> Record(int answer = 0) {
    return ScopedForm<R>([this, answer](R&) {
      opened << QString::fromLatin1(R::kForm);
      return answer;
    });
  }

  QStringList opened;
  QString pick;
  QList<bool> listModes;
  // An answer of 0 is taken by the operations as a cancelled choice, and nothing else opens.
  // Otherwise Chosen gets a fresh copy of the stored machine and the form reports FormOk.
  ScopedForm<MachineListRequest> machineList{[this](MachineListRequest& request) {
    opened << QStringLiteral("TfmMachSelct");
    listModes << request.maintenance;
    if (pick.isEmpty()) return 0;
    request.selection.Chosen = FindMachine(pick);
    return EcrForms::FormOk;
  }};
  TdmEffector effector;
};

TEST_F(EffectorTest, WindowOperationsOpenTheirWindows) {
  // Each case pairs an operation, called through a member pointer, with the one form it must open.
  struct Case {
    void (TdmEffector::*operation)();
    const char* form;
  };
  const auto polls = Record<AllPollsRequest>();
  const auto prefs = Record<PreferencesRequest>();
  const auto comm = Record<CommSetupRequest>();
  const auto about = Record<AboutRequest>();
  const auto log = Record<ViewCommLogRequest>();
  const auto exports = Record<InvtUpdtRequest>();
  for (const Case& c : {Case{&TdmEffector::DoReports, "TfrmAllPolls"}, Case{&TdmEffector::DoFileNames, "TfrmFiles"},
                        Case{&TdmEffector::DoExports, "TfrmInvtUpdt"},
                        Case{&TdmEffector::SetupCommPort, "TfmCommSetup"}, Case{&TdmEffector::ShowAbout, "TAboutBox"},
                        Case{&TdmEffector::ShowLog, "TfrmViewComLog"}}) {
    // Cleared before every call, so each operation must open exactly its own window and nothing
    // more.
    opened.clear();
    (effector.*c.operation)();
    EXPECT_EQ(opened, QStringList{QString::fromLatin1(c.form)});
  }
}

TEST_F(EffectorTest, HistoryOpensTheQueueWindowOfEndedJobs) {
  QString name;
  ScopedForm<HistoryQueueRequest> queue([&](HistoryQueueRequest& request) {
    name = request.queueName;
    return 0;
  });
  effector.ShowHistory();
  EXPECT_EQ(name, "History");
}

// Every window is built: no entry of the menus tells that its window is missing. A harness
// without the schedule service has no schedules, and their entries do nothing.
TEST_F(EffectorTest, WithoutTheScheduleServiceItsEntriesDoNothing) {
  // With no service installed, the machine list is not opened either, so `opened` stays empty.
  effector.PollASchedule();
  effector.DoSchedMaint();
  effector.EditCalendar();
  EXPECT_TRUE(prompter.shown.isEmpty());
  EXPECT_TRUE(opened.isEmpty());
}

TEST_F(EffectorTest, HelpAsksTheGuideForItsContents) {
  QList<HelpRequest> asked;
  ScopedForm<HelpRequest> help([&](HelpRequest& request) {
    asked << request;
    return 1;
  });
  effector.ShowHelp();
  ASSERT_EQ(asked.size(), 1);
  EXPECT_EQ(asked[0].topic, "Contents");
  EXPECT_EQ(asked[0].context, 0);
  EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(EffectorTest, ScheduleEntriesGoToTheScheduleService) {
  FakeSchedules schedules;
  schedules.stored = {{"Nightly", {0.5}}};
  SetScheduleService(&schedules);
  // Maintenance asks the service to select in mode 1. A poll selects in mode 0 and then runs what
  // the service answered.
  effector.DoSchedMaint();
  EXPECT_EQ(schedules.selectMode, 1);
  schedules.selectAnswer = "Nightly";
  effector.PollASchedule();
  EXPECT_EQ(schedules.selectMode, 0);
  EXPECT_EQ(schedules.runs, (QList<QPair<QString, int>>{{"Nightly", 0}})); // started by the user
  effector.EditCalendar();
  EXPECT_EQ(schedules.calendarEdits, 1);
  // Uninstalled before `schedules` goes out of scope, so later code never reaches a destroyed
  // service.
  SetScheduleService(nullptr);
  EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(EffectorTest, MachineMaintenanceKeepsWhatTheListReturns) {
  // `pick` is still empty here, so the list cancels and no machine is kept.
  effector.DoMachineMaint();
  EXPECT_EQ(listModes, QList<bool>{true});
  EXPECT_EQ(effector.CurrentMachine(), nullptr);
  pick = "Shop";
  effector.DoMachineMaint();
  ASSERT_NE(effector.CurrentMachine(), nullptr);
  EXPECT_EQ(effector.CurrentMachine()->MachineId, "Shop");
}

TEST_F(EffectorTest, ACancelledMachineChoiceEndsTheOperationQuietly) {
  const auto scripts = Record<ScrptListRequest>();
  const auto programs = Record<PrgSelectRequest>();
  // Each of these asks the list in non-maintenance mode and stops at the cancel. The script list
  // and program selector are recorded, so any later window would show up in `opened`.
  for (auto operation : {&TdmEffector::PollAScript, &TdmEffector::ScriptMaint, &TdmEffector::TestFm}) {
    opened.clear();
    (effector.*operation)();
    EXPECT_EQ(opened, QStringList{"TfmMachSelct"});
  }
  EXPECT_EQ(listModes, (QList<bool>{false, false, false}));
  EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(EffectorTest, ScriptEntriesOpenTheScriptListForTheChosenMachine) {
  pick = "Shop";
  QList<bool> maintenance;
  QString machineId;
  ScopedForm<ScrptListRequest> list([&](ScrptListRequest& request) {
    maintenance << request.maintenanceOnly;
    machineId = request.machine ? request.machine->MachineId : QString();
    return 0;
  });
  effector.PollAScript();
  effector.ScriptMaint();
  EXPECT_EQ(maintenance, (QList<bool>{false, true}));
  EXPECT_EQ(machineId, "Shop");
}

TEST_F(EffectorTest, ProgramMaintenanceOffersTheSelectorUntilCancelled) {
  StoreMaintMachine(QStringLiteral("Counter"));
  pick = "Counter";
  tAppTestPrg::maintained = 0;
  int asked = 0;
  QList<int> modes;
  ScopedForm<PrgSelectRequest> selector([&](PrgSelectRequest& request) {
    modes << request.selection.Mode();
    // The first two requests choose a program and the third cancels, ending the loop. So
    // maintained is 2, one maintenance for each FormOk answer, and all three requests are in
    // ModeMaint.
    if (++asked == 3) return 0;
    request.selection.Chosen = QStringList{QStringLiteral("Counted")};
    return EcrForms::FormOk;
  });
  effector.TestFm();
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(tAppTestPrg::maintained, 2);
  EXPECT_EQ(tAppTestPrg::maintainedFor, QStringLiteral("Counter")); // reaches its machine's programs
  EXPECT_EQ(modes, (QList<int>{tEcr::ModeMaint, tEcr::ModeMaint, tEcr::ModeMaint}));
}

// A program edited in its window keeps the stamp the edit gave it with the stored machine,
// where Edit ECR's "Last Saved" reads it.
TEST_F(EffectorTest, AnEditedProgramsStampIsStoredWithTheMachine) {
  StoreMaintMachine(QStringLiteral("Counter"));
  pick = "Counter";
  tAppTestPrg::maintained = 0;
  // The stamp is a TDateTime day count, compared as days at the end.
  tAppTestPrg::editedAt = TDateTime(46085.5);
  // Puts the default stamp back even if an assertion ends the test early, so later tests see no
  // edit stamp.
  const auto restore = qScopeGuard([] { tAppTestPrg::editedAt = TDateTime(); });
  int asked = 0;
  ScopedForm<PrgSelectRequest> selector([&](PrgSelectRequest& request) {
    // One chosen program, then cancel, so exactly one edit is stored.
    if (++asked == 2) return 0;
    request.selection.Chosen = QStringList{QStringLiteral("Counted")};
    return EcrForms::FormOk;
  });
  effector.TestFm();
  ASSERT_EQ(tAppTestPrg::maintained, 1);
  // Read back from the store rather than from the effector, which shows the stamp was saved with
  // the machine.
  const std::unique_ptr<tMachine> stored = FindMachine(QStringLiteral("Counter"));
  ASSERT_TRUE(stored && stored->Ecr());
  const tEcrPrg* program = stored->Ecr()->FindPrgByClass(QStringLiteral("tAppTestPrg"));
  ASSERT_NE(program, nullptr);
  EXPECT_EQ(program->LastSvd().Days(), 46085.5);
}

TEST_F(EffectorTest, JobEntriesStartWithTheMachineChoiceOfTheQueue) {
  // With `pick` empty, each job operation opens only the machine list and ends when it is
  // cancelled.
  for (auto operation : {&TdmEffector::PromptedPoll, &TdmEffector::SaveAPrg, &TdmEffector::SaveSelectedPrgs,
                         &TdmEffector::SaveAllPrg, &TdmEffector::SendAPrg, &TdmEffector::SendSelectedPrgs,
                         &TdmEffector::SendAllPrg}) {
    opened.clear();
    (effector.*operation)();
    EXPECT_EQ(opened, QStringList{"TfmMachSelct"});
  }
}
} // namespace
