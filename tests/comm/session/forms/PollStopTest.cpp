// A Time Period poll with four sub-reports, stopped once the second sub-report was saved
// (the register does not answer the third's command): by the window's Cancel, its Cancel
// All, or the program's stop (SIGTERM). The job ends "User Cancel", none of the read's
// polls stays, no clear goes out, and the next poll of the register stores the whole poll
// once.
#include "WindowFixture.h"

#include "WireTokens.h"
#include "comm/actions/tActnRpt.h"
#include "comm/crs/TProgressLines.h"
#include "comm/jobs/HisStatus.h"
#include "comm/jobs/tHistory.h"
#include "comm/jobs/tHistoryEvent.h"
#include "comm/session/forms/TfrmCommunicate.h"
#include "crs-sim/SimFault.h"
#include "model/MachineList.h"
#include "model/tEcrRpt.h"
#include "model/tMachine.h"
#include "platform/sys/TStopSignals.h"

#include <QPushButton>
#include <csignal>

namespace {
enum class StopBy { Cancel, CancelAll, Sigterm };

class PollStop : public WindowFixture, public ::testing::WithParamInterface<StopBy> {
protected:
  PollStop() {
    // A register that says nothing holds the read until the test stops it.
    profile.intervals.insert(QStringLiteral("crs.readRptMs"), 60000);
    const struct {
      int code;
      const char* kind;
    } reports[] = {{35, "timeperiod"}, {36, "tpgrp"}, {56, "tpeatin"}, {57, "tptakeout"}, {58, "tptrack1"}};
    for (const auto& report : reports) SetReport(sim, report.code, QLatin1String(report.kind));
    AddRegister(QStringLiteral("Front"));
  }

  // A prompted Time Period poll in reset mode with its groups, eat-in, take-out and track 1
  // sub-reports.
  void QueueTimePeriod() {
    std::unique_ptr<tMachine> machine = FindMachine(QStringLiteral("Front"));
    std::unique_ptr<tActnRpt> actn = ReportPoll(*machine, QStringLiteral("Time Period"));
    actn->Rpt()->SetIntParam(5, 1);
    actn->Rpt()->SetIntParam(6, 15);
    tHistoryEvent job([this](int code) { codes << code; }, actn.get(), machine->CommPort, machine->MachineId,
                      QStringLiteral("Prompted"), QStringLiteral("User"), false);
    TheHistory().QueueEvent(job);
  }

  int Clears() const { return int(WireTokens::Received(sim).filter(QStringLiteral("CMD B0 23")).size()); }
};
} // namespace

TEST_P(PollStop, AStopAfterTheSecondSubReportLeavesNoPollAndTheNextPollStoresItOnce) {
  const StopBy by = GetParam();
  sim.AddFault(SimFault::Parse(QStringLiteral("silence:cmd=D0,n=4")));
  bool stopped = false;
  const TStopSignals stop([&] { ctrl.StopSessions([&] { stopped = true; }); });
  QueueTimePeriod();
  TheHistory().StartNext(Port);
  const auto third = [&] { return WireTokens::Received(sim).contains(QStringLiteral("> CMD D0 39 0001 0124")); };
  ASSERT_TRUE(WaitFor(third, 30000)) << WireTokens::All(sim).join('|').toStdString();
  ASSERT_EQ(Polls(), 3) << "the time period and two of its sub-reports are saved";

  TfrmCommunicate* window = Window();
  ASSERT_NE(window, nullptr);
  switch (by) {
  case StopBy::Cancel: window->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click(); break;
  case StopBy::CancelAll: window->findChild<QPushButton*>(QStringLiteral("btnCancelAll"))->click(); break;
  case StopBy::Sigterm: ASSERT_EQ(std::raise(SIGTERM), 0); break;
  }
  if (by == StopBy::Sigterm) {
    ASSERT_TRUE(WaitFor([&] { return stopped; }, 20000));
  }
  ASSERT_TRUE(RunUntilIdle(20000));

  const auto ended = Ended();
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0]->Status, HisStatus::UserCancel);
  const auto rows = LogRows();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].result, QStringLiteral("User Cancel"));
  EXPECT_TRUE(rows[0].entry.contains(QStringLiteral("The read was stopped: what it saved is removed"))) << rows[0].entry.toStdString();
  EXPECT_EQ(Polls(), 0);
  EXPECT_EQ(Clears(), 0);
  if (by == StopBy::Sigterm) return; // the program ends: no further job starts

  sim.ClearFaults();
  QueueTimePeriod();
  TheHistory().StartNext(Port);
  ASSERT_TRUE(RunUntilIdle(30000));
  const auto both = Ended();
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both[1]->Status, HisStatus::Successful);
  EXPECT_EQ(Polls(), 5) << "the whole poll, once";
  EXPECT_EQ(Clears(), 1);
}

// A financial poll is one save of six stored polls (the head and its five sections): a Cancel
// clicked while it is saved (the save lets events run between its blocks) removes all six
// once the save is over, and the clear after it never goes out.
TEST_F(PollStop, ACancelWhileAFinancialPollIsSavedLeavesNoneOfItsSections) {
  SetFinancial();
  QueueFinancial(QStringLiteral("Front"));
  TheHistory().StartNext(Port);
  ASSERT_TRUE(ClickWhileSaving("btnCancel"));
  ASSERT_TRUE(RunUntilIdle(20000));
  const auto ended = Ended();
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0]->Status, HisStatus::UserCancel);
  const auto rows = LogRows();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_TRUE(rows[0].entry.contains(QStringLiteral("Save Completed"))) << rows[0].entry.toStdString();
  EXPECT_EQ(Polls(), 0);
  EXPECT_EQ(WireTokens::Received(sim).filter(QStringLiteral("CMD B0")), QStringList());

  QueueFinancial(QStringLiteral("Front"));
  TheHistory().StartNext(Port);
  ASSERT_TRUE(RunUntilIdle(30000));
  EXPECT_EQ(Polls(), 6);
}

INSTANTIATE_TEST_SUITE_P(Stops, PollStop, ::testing::Values(StopBy::Cancel, StopBy::CancelAll, StopBy::Sigterm),
                         [](const ::testing::TestParamInfo<StopBy>& param) {
                           switch (param.param) {
                           case StopBy::Cancel: return "Cancel";
                           case StopBy::CancelAll: return "CancelAll";
                           case StopBy::Sigterm: return "Sigterm";
                           }
                           return "";
                         });
