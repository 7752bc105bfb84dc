// "Communicate > Prompted" of the main window for a machine whose port is a configured
// modem, end to end: the real dispatcher queues the job, the controller's session dials the
// simulated modem with the real call-progress window, the connected call reaches the
// simulated register, the financial poll is stored and the modem is hung up.
#include "LinkTestSupport.h"
#include "WindowFixture.h"

#include "app/TMainActivation.h"
#include "app/TdmEffector.h"
#include "app/forms/TfrmMainMenu.h"
#include "comm/actions/ActnForms.h"
#include "comm/actions/tActnChoice.h"
#include "comm/jobs/HisStatus.h"
#include "comm/jobs/tHistory.h"
#include "comm/jobs/tHistoryEvent.h"
#include "comm/link/ConfiguredModems.h"
#include "comm/link/SclTapiForms.h"
#include "comm/link/forms/LinkForms.h"
#include "comm/link/forms/TSclTapiStatus.h"
#include "modem-sim/ModemSim.h"
#include "model/MachineList.h"
#include "model/tEcrSelection.h"
#include "model/tMachineSelection.h"
#include "model/tMachine.h"
#include "platform/serialdev/SerialLockFile.h"

#include <QAction>
#include <QEvent>
#include <QPointer>
#include <gtest/gtest.h>

namespace {
const QString kModem = QStringLiteral("Shop modem");

// The real call-progress display, which notes whether its window was up before the call's
// first status.
class WatchedStatus : public TSclTapiStatus {
public:
  using TSclTapiStatus::TSclTapiStatus;
  void UpdateDisplay(bool first, bool last, int device, int message, int param1, int param2, int param3) override {
    if (first) shownBeforeTheDialTone = Display()->isVisible();
    TSclTapiStatus::UpdateDisplay(first, last, device, message, param1, param2, param3);
  }
  bool shownBeforeTheDialTone = true;
};

// Notes when the call-progress windows of the sessions show and hide, and the status lines
// each showed as it went.
class ProgressWatch : public QObject {
public:
  QStringList events;
  QStringList lines;
  QPointer<WatchedStatus> status;
  bool shownBeforeTheDialTone = true;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) events << QStringLiteral("shown");
    if (event->type() == QEvent::Hide && status) {
      events << QStringLiteral("hidden");
      lines = status->Lines().Lines();
      shownBeforeTheDialTone = status->shownBeforeTheDialTone;
    }
    return QObject::eventFilter(watched, event);
  }
};

class PromptedModemPoll : public WindowFixture {
protected:
  PromptedModemPoll() {
    SerialLockFile::SetFolder(locks.path());
    ScaleModemWaits();
    RegisterLinkForms();
    // The real call-progress display, watched.
    statusForm_ = std::make_unique<ScopedForm<TapiStatusDisplayRequest>>([this](TapiStatusDisplayRequest& request) {
      auto* status = new WatchedStatus(request.owner);
      watch.status = status;
      status->Display()->installEventFilter(&watch);
      request.display = status;
      return 1;
    });

    ModemSimConfig config;
    config.dialMs = 20;
    config.guardMs = 20;
    config.secondMs = 5;
    config.baud = 115200;
    config.crs.lostAckResendMs = 30;
    modem = std::make_unique<ModemSim>(config);
    SetReport(modem->Register(), 33, QStringLiteral("fncl303"));
    ConfigureOnlyModem({kModem, modem->OpenPty(), QStringLiteral("ATE0V1Q0X4&C1&D2"), ModemDialing::Tone, QString()});
    AddRegister(QStringLiteral("Front"), kModem);
    std::unique_ptr<tMachine> machine = FindMachine(QStringLiteral("Front"));
    machine->DialStr = QStringLiteral("(330) 555-1234");
    UpdateMachine(*machine);
  }
  ~PromptedModemPoll() override {
    RunUntilIdle();
    modem->Stop();
    SerialLockFile::SetFolder(QString());
  }

  QTemporaryDir locks;
  std::unique_ptr<ModemSim> modem;
  ProgressWatch watch;

private:
  std::unique_ptr<ScopedForm<TapiStatusDisplayRequest>> statusForm_;
};

TEST_F(PromptedModemPoll, TheFinancialPollOfAModemMachineRunsThroughTheModemAndIsStored) {
  // The user's choices: the machine, "REPORT POLL", the financial report with its options
  // as they stand; no follow-up.
  ScopedForm<MachineListRequest> machines([](MachineListRequest& r) {
    r.selection.Chosen = FindMachine(QStringLiteral("Front"));
    return EcrForms::FormOk;
  });
  ScopedForm<ActnSelectRequest> actions([](ActnSelectRequest& r) {
    for (int i = 0; i < r.choice.Count(); ++i)
      if (r.choice.Title(i) == QStringLiteral("REPORT POLL")) return r.choice.Choose(i) ? ActnForms::FormOk : 0;
    return 0;
  });
  int reportChoices = 0;
  ScopedForm<RptSelectRequest> reports([&](RptSelectRequest& r) {
    if (reportChoices++ > 0) return 0;
    r.selection.Chosen = QStringList{QStringLiteral("Financial")};
    return EcrForms::FormOk;
  });
  ScopedForm<RptOptsRequest> options([](RptOptsRequest&) { return EcrForms::FormOk; },
                                     QStringLiteral("TfmEcrRptOptCrs3000"));

  TdmEffector effector;
  TMainActivation activation;
  TfrmMainMenu window(effector, activation);
  window.findChild<QAction*>(QStringLiteral("mnuPrompted"))->trigger();
  ASSERT_EQ(TheHistory().GetPendingList().size(), 1) << prompter.Texts().join('|').toStdString();
  ASSERT_TRUE(RunUntilIdle(30000));

  const auto jobs = Ended();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0]->ScriptId, QStringLiteral("Prompted"));
  EXPECT_EQ(jobs[0]->Status, HisStatus::Successful);
  EXPECT_EQ(Polls(QStringLiteral("Front")), 6) << "the financial report's head and five sections";
  const auto rows = LogRows();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].result, QStringLiteral("Successful")) << rows[0].entry.toStdString();
  EXPECT_TRUE(rows[0].entry.contains(QStringLiteral("Connected!")));

  const ModemSim::Calls calls = modem->CallList();
  ASSERT_EQ(calls.size(), 1);
  EXPECT_EQ(calls[0].number, QStringLiteral("3305551234")) << "the number's layout is not dialled";
  EXPECT_TRUE(calls[0].Connected());
  ASSERT_TRUE(WaitFor([&] { return modem->CallList().last().end != ModemCall::Up; }));
  EXPECT_EQ(modem->CallList().last().end, ModemCall::HungUp);

  EXPECT_FALSE(watch.shownBeforeTheDialTone) << "the communication window's display starts hidden";
  EXPECT_EQ(watch.events, (QStringList{"shown", "hidden"})) << "shown by the dial tone, hidden once connected";
  EXPECT_EQ(watch.lines, (QStringList{"Dialing...", "Proceeding..."}));
  EXPECT_FALSE(TheHistory().IsPortBusy(kModem));
}
} // namespace
