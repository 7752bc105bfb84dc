// The program is stopped from outside (SIGTERM) while a session reads a report: the session
// ends as its Cancel ends it, nothing of the report is stored or cleared, and no further
// job starts; the jobs that waited stay queued, as a Cancel and the program's end leave them.
#include "WindowFixture.h"

#include "WireTokens.h"
#include "comm/crs/TProgressLines.h"
#include "comm/crs/TdmCommBase.h"
#include "comm/jobs/HisStatus.h"
#include "comm/jobs/tHistory.h"
#include "comm/jobs/tHistoryEvent.h"
#include "comm/session/forms/TfrmCommunicate.h"
#include "crs-sim/SimFault.h"
#include "model/EcrForms.h"
#include "model/tEcrSelection.h"
#include "platform/sys/FormRegistry.h"
#include "platform/sys/TStopSignals.h"

#include <QDialog>
#include <QTimer>
#include <csignal>

namespace {
using ProgramStop = WindowFixture;

TEST_F(ProgramStop, ASigtermEndsTheRunningSessionAsItsCancelDoesAndStartsNothingMore) {
  SetFinancial();
  // The register stops after the poll header: the read waits for its next block.
  profile.intervals.insert(QStringLiteral("crs.readRptMs"), 60000);
  sim.AddFault(SimFault::Parse(QStringLiteral("silence:cmd=D0,frame=2,times=forever")));
  AddRegister(QStringLiteral("Front"));
  AddRegister(QStringLiteral("Back"));
  QueueFinancial(QStringLiteral("Front"));
  const QString nextOfFront = QueueFinancial(QStringLiteral("Front"));
  const QString back = QueueFinancial(QStringLiteral("Back"));
  bool stopped = false;
  const TStopSignals stop([&] { ctrl.StopSessions([&] { stopped = true; }); });
  TheHistory().StartNext(Port);
  const auto reading = [&] {
    const TdmCommBase* module = Window() ? Window()->Module() : nullptr;
    return module && module->State == PollNextBlk &&
           !Window()->Progress().Lines().filter(QStringLiteral("Reading Report Financial")).isEmpty();
  };
  ASSERT_TRUE(WaitFor(reading));

  ASSERT_EQ(std::raise(SIGTERM), 0);
  ASSERT_TRUE(WaitFor([&] { return stopped; }));
  EXPECT_EQ(ctrl.SessionCount(), 0);
  EXPECT_EQ(codes, QList<int>{4});
  const auto ended = Ended();
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0]->Status, HisStatus::UserCancel);
  const auto rows = LogRows();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].result, QStringLiteral("User Cancel"));
  EXPECT_EQ(Polls(), 0);
  EXPECT_EQ(WireTokens::Received(sim).filter(QStringLiteral("CMD B0")), QStringList());
  EXPECT_EQ(TheHistory().GetPendingList(), QStringList({nextOfFront, back}));
  EXPECT_FALSE(TheHistory().IsPortBusy(Port));
}

// The program is stopped while the session asks for the next report: the stop answers the
// question as its Cancel does, and nothing more goes to the register, though the user
// would have chosen a report a moment later.
TEST_F(ProgramStop, ASigtermWhileTheNextReportIsAskedForCancelsTheQuestionAndStartsNothing) {
  SetFinancial();
  AddRegister(QStringLiteral("Front"));
  QueueFinancial(QStringLiteral("Front"));
  bool stopped = false;
  const TStopSignals stop([&] { ctrl.StopSessions([&] { stopped = true; }); });
  int asked = 0;
  int answer = -1;
  qsizetype framesBefore = -1;
  ScopedForm<RptSelectRequest> chooser([&](RptSelectRequest& request) {
    ++asked;
    framesBefore = WireTokens::Received(sim).size();
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Select Report"));
    QTimer::singleShot(0, &dialog, [] { std::raise(SIGTERM); });
    QTimer::singleShot(3000, &dialog, &QDialog::accept); // the user's choice
    answer = dialog.exec();
    if (answer != QDialog::Accepted) return 0;
    request.selection.Chosen = QStringList{QStringLiteral("Financial")};
    return EcrForms::FormOk;
  });
  TheHistory().StartNext(Port);
  ASSERT_TRUE(WaitFor([&] { return stopped; }, 15000));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(answer, int(QDialog::Rejected));
  EXPECT_EQ(codes, QList<int>{2});
  EXPECT_EQ(Polls(), 6) << "the first poll's six tables, and no second poll";
  EXPECT_EQ(WireTokens::Received(sim).size(), framesBefore) << "nothing went to the register after the question";
  EXPECT_TRUE(TheHistory().GetPendingList().isEmpty()) << "no job was queued";
  EXPECT_EQ(ctrl.SessionCount(), 0);
}
} // namespace
