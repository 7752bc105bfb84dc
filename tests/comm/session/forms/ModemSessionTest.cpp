// Sessions whose machine's port is a configured modem, against the simulated modem on a
// pseudo-terminal, whose connected calls reach a simulated register: the call log, the
// redials, the failure rule of the window, the poll end to end, the carrier lost under a
// poll, and a modem already in use.
#include "LinkTestSupport.h"
#include "WindowFixture.h"
#include "comm/jobs/HisStatus.h"
#include "comm/jobs/tHistory.h"
#include "comm/jobs/tHistoryEvent.h"
#include "comm/link/ConfiguredModems.h"
#include "comm/link/SclTapiForms.h"
#include "comm/session/PortDiagnosticFiles.h"
#include "comm/session/TPollSession.h"
#include "comm/session/forms/TfrmCommunicate.h"
#include "modem-sim/ModemSim.h"
#include "model/MachineList.h"
#include "model/tMachine.h"
#include "platform/modem/ModemDialer.h"
#include "platform/serialdev/SerialDevice.h"
#include "platform/serialdev/SerialLockFile.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/TUtRegIni.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <algorithm>

namespace {
const QString kModem = QStringLiteral("Shop modem");

ModemSimConfig SimModem(const char* outcome) {
  ModemSimConfig config;
  config.dialMs = 20;
  config.guardMs = 20;
  config.secondMs = 5;
  config.baud = 115200;
  config.crs.lostAckResendMs = 30;
  config.defaultOutcome = ModemOutcome::Parse(QString::fromLatin1(outcome));
  return config;
}

class ModemSession : public WindowFixture {
protected:
  void SetUp() override {
    SerialLockFile::SetFolder(locks.path());
    ScaleModemWaits();
    profile.intervals.insert(QStringLiteral("tapi.redialTickMs"), 5);
    auto monitor = OpenSettingsFile(QStringLiteral("COMM_MONITOR"));
    monitor->WriteBoolean(QStringLiteral("TAPI"), true);
    TheHistory().SetWaitTime(20);
  }
  void TearDown() override {
    RunUntilIdle();
    // A session's window may go while its modem still hangs up; the test ends with that.
    EXPECT_TRUE(WaitFor([] {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      return QCoreApplication::instance()->findChildren<ModemDialer*>(Qt::FindDirectChildrenOnly).isEmpty();
    })) << "a released modem line never finished its hang-up";
    if (modem) modem->Stop();
    SerialLockFile::SetFolder(QString());
  }

  // The simulated modem, configured under kModem; a machine "Front" dials 555-1234 on it.
  void StartModem(const char* outcome, const QString& machinePort = kModem) {
    modem = std::make_unique<ModemSim>(SimModem(outcome));
    SetReport(modem->Register(), 33, QStringLiteral("fncl303"));
    ModemConfig settings{kModem, modem->OpenPty(), QStringLiteral("ATE0V1Q0X4&C1&D2"), ModemDialing::Tone, QString()};
    ConfigureOnlyModem(settings);
    AddModemMachine(QStringLiteral("Front"), machinePort);
  }
  void AddModemMachine(const QString& id, const QString& port) {
    AddRegister(id, port);
    std::unique_ptr<tMachine> machine = FindMachine(id);
    machine->DialStr = QStringLiteral("555-1234");
    UpdateMachine(*machine);
  }
  void Retries(int init, int deferred, int wait) {
    TheHistory().SetInitRetry(init);
    TheHistory().SetDefRetry(deferred);
    TheHistory().SetWaitTime(wait);
  }
  QStringList CallLog() const {
    QFile file(TapiHistoryFile());
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList texts;
    for (const QString& line : QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
      texts << line.mid(line.indexOf(QStringLiteral(" : ")) + 3);
    return texts;
  }
  ModemSim::Calls Calls() const { return modem->CallList(); }
  // "Front" calls on the modem; "Back", on backPort, starts while Front's window is up.
  // Both poll, one call after the other; Back's log row.
  LogRow BackWaitsForFront(const QString& backPort) {
    AddModemMachine(QStringLiteral("Back"), backPort);
    QueueFinancial(QStringLiteral("Front"));
    QueueFinancial(QStringLiteral("Back"));
    TheHistory().StartNext(kModem);
    EXPECT_TRUE(WaitFor([&] { return Window(1) != nullptr; }));
    TheHistory().StartNext(backPort);
    EXPECT_TRUE(RunUntilIdle(40000));
    EXPECT_EQ(codes, (QList<int>{2, 2}));
    EXPECT_EQ(Calls().size(), 2) << "one call after the other";
    const auto rows = LogRows();
    EXPECT_EQ(rows.size(), 2);
    for (const LogRow& row : rows)
      if (row.machine == QStringLiteral("Back")) return row;
    ADD_FAILURE() << "Back has no log row";
    return {};
  }
  // The lines that end with the text, after their time; the protocol's one-letter marks of
  // what happened on the line since may follow it (a timeout of a module still waiting after
  // the carrier dropped comes before or after the next line, as the machine's load has it).
  static int Lines(const QString& entry, const QString& text) {
    const QStringList lines = entry.split(QLatin1Char('\n'));
    return int(std::count_if(lines.begin(), lines.end(), [&](const QString& line) {
      QString said = line.trimmed();
      while (!said.endsWith(text) && !said.isEmpty() && said.back().isUpper()) said.chop(1);
      return said.endsWith(text);
    }));
  }

  QTemporaryDir locks;
  std::unique_ptr<ModemSim> modem;
};

TEST_F(ModemSession, ABusyNumberWithOneAttemptFailsTheLogonWithoutARedial) {
  Retries(0, 0, 20); // one attempt in all
  StartModem("busy");
  QueueFinancial(QStringLiteral("Front"));
  TheHistory().StartNext(kModem);
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(Calls().size(), 1);
  EXPECT_EQ(codes, QList<int>{4});
  EXPECT_EQ(CallLog(), (QStringList{"call started", "  dialing 5551234", "  busy", "  dropped", "call finished",
                                    "  dial failed"}));
  const auto rows = LogRows();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].result, QStringLiteral("Failed"));
  EXPECT_EQ(Lines(rows[0].entry, QStringLiteral("Called number is busy")), 1) << rows[0].entry.toStdString();
  EXPECT_EQ(Lines(rows[0].entry, QStringLiteral("Modem Connection Failed")), 1);
  EXPECT_EQ(Lines(rows[0].entry, QStringLiteral("Logon Failed")), 1);
  EXPECT_FALSE(TheHistory().IsPortBusy(kModem));
}

// Initial Retries 2: a round of three attempts, twenty ticks apart, in one session; the
// third connects, and the job ends Success With Retry.
TEST_F(ModemSession, ThreeAttemptsRedialTwiceAfterTheCountdownAndTheLastConnects) {
  Retries(2, 0, 20);
  StartModem("busy*2");
  QueueFinancial(QStringLiteral("Front"));
  TheHistory().StartNext(kModem);
  ASSERT_TRUE(RunUntilIdle(30000));
  const ModemSim::Calls calls = Calls();
  ASSERT_EQ(calls.size(), 3);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(calls[i].result, QStringLiteral("BUSY"));
  EXPECT_TRUE(calls[2].Connected());
  EXPECT_GE(calls[1].dialUs - calls[0].resultUs, 20 * 5 * 1000) << "a countdown of twenty ticks";
  EXPECT_GE(calls[2].dialUs - calls[1].resultUs, 20 * 5 * 1000);
  const auto rows = LogRows();
  ASSERT_EQ(rows.size(), 1);
  // One line a countdown, counting down to its last second.
  EXPECT_EQ(Lines(rows[0].entry, QStringLiteral("Waiting for retry in 1 seconds")), 2) << rows[0].entry.toStdString();
  EXPECT_EQ(Lines(rows[0].entry, QStringLiteral("Waiting for retry in 19 seconds")), 0);
  EXPECT_EQ(Lines(rows[0].entry, QStringLiteral("Modem Connection Failed")), 0);
  EXPECT_EQ(rows[0].result, QStringLiteral("Successful"));
  EXPECT_EQ(codes, QList<int>{2});
  ASSERT_EQ(Ended().size(), 1u);
  EXPECT_EQ(Ended()[0]->Status, HisStatus::SuccessWithRetry);
  EXPECT_EQ(Ended()[0]->InitRetryCount, 1) << "two redials";
  EXPECT_EQ(Polls(), 6);
}

// Initial Retries 1 and Deferred Retries 1: an unanswered number is dialled twice, then,
// Time between Attempts later, twice again; the job records one retry of each kind.
TEST_F(ModemSession, AnUnansweredNumberIsDialledTwiceARoundForTwoRounds) {
  Retries(1, 1, 1);
  StartModem("no-answer");
  QueueFinancial(QStringLiteral("Front"));
  TheHistory().StartNext(kModem);
  ASSERT_TRUE(RunUntilIdle(30000));
  EXPECT_EQ(Calls().size(), 4);
  const auto rows = LogRows();
  ASSERT_EQ(rows.size(), 2) << "a session a round";
  for (const auto& row : rows) {
    EXPECT_EQ(row.result, QStringLiteral("Failed"));
    EXPECT_EQ(Lines(row.entry, QStringLiteral("Dialing...")), 2) << row.entry.toStdString();
    EXPECT_EQ(Lines(row.entry, QStringLiteral("Modem Connection Failed")), 1);
  }
  EXPECT_EQ(rows[1].entry.count(QStringLiteral("Waiting for Deferred Retry in ")), 1) << rows[1].entry.toStdString();
  EXPECT_EQ(codes, QList<int>{4});
  ASSERT_EQ(Ended().size(), 1u);
  EXPECT_EQ(Ended()[0]->Status, HisStatus::Failed);
  EXPECT_EQ(Ended()[0]->InitRetryCount, 0) << "Initial Retry Count 1";
  EXPECT_EQ(Ended()[0]->DefRetryCount, 0) << "Deferred Retry Count 1";
}

TEST_F(ModemSession, AConnectedCallPollsTheFinancialReportAndHangsUp) {
  StartModem("connect");
  QueueFinancial(QStringLiteral("Front"));
  TheHistory().StartNext(kModem);
  ASSERT_TRUE(WaitFor([&] { return Window() != nullptr; }));
  QPointer<TfrmCommunicate> window = Window();
  ASSERT_TRUE(RunUntilIdle(30000));
  EXPECT_EQ(codes, QList<int>{2});
  ASSERT_EQ(Ended().size(), 1u);
  EXPECT_EQ(Ended()[0]->Status, HisStatus::Successful);
  EXPECT_EQ(Polls(), 6) << "the financial report's six tables";
  const auto rows = LogRows();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].result, QStringLiteral("Successful"));
  for (const char* line : {"Initiating Communications", "Dialtone detected", "Dialing...", "Connected!",
                           "Reading Report Financial", "Terminating Communications"})
    EXPECT_EQ(Lines(rows[0].entry, QString::fromLatin1(line)), 1) << line << "\n" << rows[0].entry.toStdString();
  EXPECT_TRUE(window.isNull());
  // The session hung the modem up: escape, ATH0, and the call ended by the host.
  ASSERT_TRUE(WaitFor([&] { return !Calls().isEmpty() && Calls().last().end != ModemCall::Up; }));
  EXPECT_EQ(Calls().size(), 1);
  EXPECT_EQ(Calls().last().end, ModemCall::HungUp);
  EXPECT_EQ(CallLog().join(QLatin1Char('|')).toStdString(),
            "call started|  dialing 5551234|  connected|  cancelled|  dropped|call finished");
  EXPECT_FALSE(TheHistory().IsPortBusy(kModem));
}

struct DropCase {
  const char* name;
  int deferredRetries;
  qint32 status;        // of the job at the end
  int polls;            // stored in the end
  QStringList results;  // of the sessions' log rows
};

void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

class CarrierLost : public ModemSession, public ::testing::WithParamInterface<DropCase> {};

// The carrier drops in the middle of the financial report: the port closes, the session
// ends with "TAPI CLOSED" and nothing of the poll is stored; the job takes its deferred
// retry where the settings leave one, and fails otherwise.
TEST_P(CarrierLost, ThePollEndsCleanlyAndTheJobIsRetriedAsTheSettingsAllow) {
  const DropCase& c = GetParam();
  Retries(1, c.deferredRetries, 0);
  StartModem("connect-drop:600*1");
  QueueFinancial(QStringLiteral("Front"));
  TheHistory().StartNext(kModem);
  ASSERT_TRUE(RunUntilIdle(30000));
  const auto rows = LogRows();
  QStringList results;
  for (const auto& row : rows) results << row.result;
  EXPECT_EQ(results, c.results);
  ASSERT_FALSE(rows.isEmpty());
  EXPECT_EQ(Lines(rows[0].entry, QStringLiteral("Call disconnected (Normal disconnect)")), 1) << rows[0].entry.toStdString();
  EXPECT_EQ(Lines(rows[0].entry, QStringLiteral("Modem Connection Failed")), 0) << "the call had connected";
  ASSERT_EQ(Ended().size(), 1u);
  EXPECT_EQ(Ended()[0]->Status, c.status);
  EXPECT_EQ(Polls(), c.polls);
  EXPECT_TRUE(TheHistory().GetPendingList().isEmpty());
  EXPECT_EQ(Calls().first().end, ModemCall::Dropped);
  EXPECT_FALSE(TheHistory().IsPortBusy(kModem));
}

INSTANTIATE_TEST_SUITE_P(Cases, CarrierLost,
                         ::testing::Values(DropCase{"NoRetryLeft", 0, HisStatus::Failed, 0, {"TAPI CLOSED"}},
                                           DropCase{"DeferredRetry", 1, HisStatus::SuccessWithRetry, 6,
                                                    {"TAPI CLOSED", "Successful"}}),
                         [](const auto& p) { return std::string(p.param.name); });

// A modem that never answers its init: no status was seen, so the window writes
// "TAPIFAIL" and the job goes to its next round at once (Deferred Retries 1 gives it one);
// with none left the job fails.
TEST_F(ModemSession, AModemThatNeverAnswersItsInitIsBusyUntilTheDeferredRetriesAreUsed) {
  profile.intervals.insert(QStringLiteral("modem.initAnswerMs"), 150);
  Retries(1, 1, 0);
  StartModem("connect");
  modem->Stop();
  ModemSimConfig mute = SimModem("connect");
  mute.mute = true;
  modem = std::make_unique<ModemSim>(mute);
  ConfigureOnlyModem({kModem, modem->OpenPty(), QString(), ModemDialing::Tone, QString()});
  QueueFinancial(QStringLiteral("Front"));
  TheHistory().StartNext(kModem);
  ASSERT_TRUE(RunUntilIdle(30000));
  const auto rows = LogRows();
  ASSERT_EQ(rows.size(), 2) << "the first try and its one deferred retry";
  for (const auto& row : rows) {
    EXPECT_EQ(row.result, QStringLiteral("Busy"));
    EXPECT_EQ(Lines(row.entry, QStringLiteral("TAPIFAIL")), 1) << row.entry.toStdString();
  }
  EXPECT_EQ(codes, QList<int>{4});
  ASSERT_EQ(Ended().size(), 1u);
  EXPECT_EQ(Ended()[0]->Status, HisStatus::Failed);
  EXPECT_EQ(Ended()[0]->State, HisStatus::DeviceBusy);
  EXPECT_EQ(Ended()[0]->DefRetryCount, 0) << "its one deferred retry used";
  EXPECT_TRUE(Calls().isEmpty()) << "nothing was dialled";
  // Both windows stay with their reason; the retry's does not hide the first one's.
  QList<QPoint> places;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (qobject_cast<TfrmCommunicate*>(top) && top->isVisible()) places << top->pos();
  ASSERT_EQ(places.size(), 2);
  EXPECT_NE(places[0], places[1]);
  EXPECT_EQ((places[0] - places[1]).manhattanLength(), 64) << "a step down and to the right";
}

// Two machines name the same modem, one of them in other capitals: their jobs run on two
// queues at once, and the second window finds the modem in use. Once it is free, the other
// spelling names no modem: the user is asked which, once, and chooses it.
TEST_F(ModemSession, ASecondWindowOnTheSameModemFindsTheDeviceBusy) {
  QStringList asked;
  ScopedForm<DeviceSelectionRequest> chooser([&](DeviceSelectionRequest& r) {
    asked << r.deviceName;
    r.deviceName = kModem;
    return 1;
  });
  StartModem("connect");
  const LogRow back = BackWaitsForFront(kModem.toUpper());
  EXPECT_GE(Lines(back.entry, QStringLiteral("Device Busy")), 1) << back.entry.toStdString();
  EXPECT_EQ(Polls(), 12);
  EXPECT_EQ(asked, QStringList{kModem.toUpper()});
}

// A modem whose device another program holds is busy: "Device Busy" (never "TAPIFAIL"),
// and the line is asked for again after the busy wait, which finds it free.
TEST_F(ModemSession, AModemAnotherProgramHoldsIsDeviceBusyUntilItIsFree) {
  Retries(1, 1, 20);
  StartModem("connect");
  int error = 0;
  std::unique_ptr<SerialDevice> other = SerialDevice::Open(FindConfiguredModem(kModem)->DevicePath, error);
  ASSERT_TRUE(other) << error;
  QueueFinancial(QStringLiteral("Front"));
  TheHistory().StartNext(kModem);
  ASSERT_TRUE(WaitFor([&] { return Window() && Window()->Progress().Lines().filter(QStringLiteral("Device Busy")).size(); }));
  EXPECT_TRUE(Window()->BusyTimer.isActive());
  other.reset();
  ASSERT_TRUE(RunUntilIdle(30000));
  const auto rows = LogRows();
  ASSERT_EQ(rows.size(), 1) << "one session";
  EXPECT_EQ(rows[0].result, QStringLiteral("Successful"));
  EXPECT_EQ(Lines(rows[0].entry, QStringLiteral("Device Busy")), 1) << rows[0].entry.toStdString();
  EXPECT_EQ(Lines(rows[0].entry, QStringLiteral("TAPIFAIL")), 0);
  EXPECT_EQ(Calls().size(), 1);
  EXPECT_EQ(codes, QList<int>{2});
  ASSERT_EQ(Ended().size(), 1u);
  EXPECT_EQ(Ended()[0]->Status, HisStatus::Successful) << "a busy wait is no retry";
}

// Two modem entries on one device: while one calls, the other is busy, as the same modem
// would be, and calls once the first has hung up.
TEST_F(ModemSession, AnotherModemOnTheSameDeviceIsDeviceBusyWhileTheFirstCalls) {
  StartModem("connect");
  ModemConfig second = *FindConfiguredModem(kModem);
  second.Name = QStringLiteral("Back office modem");
  SaveConfiguredModem(second);
  const LogRow back = BackWaitsForFront(second.Name);
  EXPECT_GE(Lines(back.entry, QStringLiteral("Device Busy")), 1) << back.entry.toStdString();
  EXPECT_EQ(Lines(back.entry, QStringLiteral("TAPIFAIL")), 0);
}

// A redial wait longer than two of the watchdog's looks is progress, not silence: the
// countdown's line changes every second.
TEST_F(ModemSession, ALongRedialWaitIsNoSilenceToTheWatchdog) {
  // Looks of a second: the poll after the redial has quiet spells of its own (the report's
  // save) that a slow machine under sanitizers, running other tests, stretches beyond two
  // looks of 400 ms. The countdown still spans three looks.
  profile.intervals.insert(QStringLiteral("session.noActivityMs"), 1000);
  profile.intervals.insert(QStringLiteral("tapi.redialTickMs"), 150); // a countdown of 3000 ms
  Retries(1, 1, 20);
  StartModem("busy*1");
  QueueFinancial(QStringLiteral("Front"));
  TheHistory().StartNext(kModem);
  ASSERT_TRUE(RunUntilIdle(30000));
  EXPECT_EQ(codes, QList<int>{2});
  const auto rows = LogRows();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].result, QStringLiteral("Successful"));
  EXPECT_EQ(Lines(rows[0].entry, QStringLiteral("No Activity. Closing")), 0) << rows[0].entry.toStdString();
  EXPECT_EQ(Calls().size(), 2);
}

// Cancel while the modem counts down to its redial: the call ends for good, the session
// ends as the user cancelled, and nothing is dialled again.
TEST_F(ModemSession, CancelDuringTheRedialCountdownEndsTheCallForGood) {
  profile.intervals.insert(QStringLiteral("tapi.redialTickMs"), 50);
  Retries(2, 1, 20);
  StartModem("busy");
  QueueFinancial(QStringLiteral("Front"));
  TheHistory().StartNext(kModem);
  ASSERT_TRUE(WaitFor([&] { return Window() && Window()->LastStatusText().startsWith(QStringLiteral("Waiting for retry")); }));
  Window()->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(Calls().size(), 1);
  ASSERT_EQ(Ended().size(), 1u);
  EXPECT_EQ(Ended()[0]->Status, HisStatus::UserCancel);
  EXPECT_EQ(LogRows().value(0).result, QStringLiteral("User Cancel"));
  const QStringList log = CallLog();
  EXPECT_EQ(log.mid(log.size() - 3), (QStringList{"  cancelled", "call finished", "  dial failed"}));
}
} // namespace
