// crs-poll through a configured modem: the simulated modem on a pseudo-terminal dials, its
// connected call reaches the simulated register, and the call is hung up at the end.
#include "CrsPollFixture.h"

#include "comm/link/ConfiguredModems.h"
#include "modem-sim/ModemSim.h"
#include "platform/sys/Folders.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/TUtRegIni.h"

#include <QDir>
#include <QFile>

namespace {
// Runs crs-poll through a modem named "Sim", which each test registers in the settings against a
// simulated modem on a pseudo-terminal; the test's own ModemSim records each call it was asked
// for.
class CrsPollModem : public CrsPollCli {
protected:
  CrsPollModem() {
    // Every configured modem is removed first, so "Sim" exists only once a test saves it; the test
    // without StartModem relies on this.
    QDir().mkpath(Folders::CommonFolder());
    for (const QString& name : ConfiguredModemNames()) RemoveConfiguredModem(name);
    auto history = OpenSettingsFile(QStringLiteral("History"));
    history->WriteInteger(QStringLiteral("InitRetry"), 1); // two attempts
    history->WriteInteger(QStringLiteral("WaitTime"), 1);  // a second apart, scaled
  }
  // The modem "Sim" on the simulated modem; the guard time of its escape is well inside
  // the program's, scaled.
  void StartModem(const char* outcomes) {
    // The dial and guard times are short so that, under the 0.25 timing scale, the escape's guard
    // fits inside crs-poll's own wait.
    ModemSimConfig config;
    config.dialMs = 50;
    config.guardMs = 50;
    config.baud = 38400;
    config.crs.lostAckResendMs = 40;
    config.defaultOutcome = ModemOutcome::Parse(QString::fromLatin1(outcomes));
    modem = std::make_unique<ModemSim>(config);
    // The modem's device is the pseudo-terminal the simulator opened, so crs-poll dials the
    // simulator; the settings entry must be saved after the simulator exists.
    SaveConfiguredModem({QStringLiteral("Sim"), modem->OpenPty(), QStringLiteral("ATE0V1Q0X4"), ModemDialing::Tone, QString()});
  }
  PollResult RunModem(QStringList arguments) {
    arguments << QStringLiteral("--modem") << QStringLiteral("Sim") << QStringLiteral("--dial") << QStringLiteral("555-1234")
              << QStringLiteral("--work-dir") << workDir << QStringLiteral("--timing-scale") << QStringLiteral("0.25");
    // Unlike Run, this passes no device, so crs-poll can reach the register only through the modem
    // call.
    return RunCrsPoll(arguments, environment);
  }
  // Reads the call history crs-poll writes in the work folder, keeping the text after the first "
  // : " of each line; no file gives an empty list.
  QStringList CallLog() const {
    QFile file(workDir + QStringLiteral("/SCOMMTAPI.HIS"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList texts;
    for (const QString& line : QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
      texts << line.mid(line.indexOf(QStringLiteral(" : ")) + 3);
    return texts;
  }
  std::unique_ptr<ModemSim> modem;
};

TEST_F(CrsPollModem, ALogonThroughTheModemReachesTheRegisterAndHangsUp) {
  StartModem("connect");
  const PollResult r = RunModem({"--logon"});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString() << r.out.join('\n').toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("T Connected!"))) << r.out.join('\n').toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("End: Successful")));
  EXPECT_TRUE(r.out.contains(QStringLiteral("  PLU: 2000"))) << "the register's memory allocation";
  const ModemSim::Calls calls = modem->CallList();
  ASSERT_EQ(calls.size(), 1);
  // The dialled "555-1234" reaches the modem as "5551234", so the dashes are dropped before
  // dialling.
  EXPECT_EQ(calls[0].number, QStringLiteral("5551234"));
  EXPECT_EQ(calls[0].end, ModemCall::HungUp) << "hung up before the program ended";
  EXPECT_EQ(CallLog(), (QStringList{"call started", "  dialing 5551234", "  connected", "  cancelled", "  dropped",
                                    "call finished"}));
}

TEST_F(CrsPollModem, ABusyNumberIsDialledTheSettingsAttemptsThenTheRunFails) {
  StartModem("busy");
  const PollResult r = RunModem({"--logon"});
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_EQ(r.err.trimmed(), QStringLiteral("crs-poll: The modem call to 555-1234 failed: Called number is busy"));
  // InitRetry 1 allows two attempts, so two busy calls are made before the run gives up with
  // status 3.
  EXPECT_EQ(modem->CallList().size(), 2);
  EXPECT_EQ(r.out.count(QStringLiteral("T Called number is busy")), 2) << r.out.join('\n').toStdString();
  const QStringList log = CallLog();
  EXPECT_EQ(log.count(QStringLiteral("  busy")), 2);
  EXPECT_EQ(log.mid(log.size() - 2), (QStringList{"call finished", "  dial failed"}));
}

TEST_F(CrsPollModem, AModemThatIsNotConfiguredIsASetUpFailure) {
  // No StartModem here, so the constructor left no modem named "Sim" configured.
  const PollResult r = RunModem({"--logon"});
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_EQ(r.err.trimmed(), QStringLiteral("crs-poll: No modem named \"Sim\" is configured (the settings' \"Modems\" section)"));
}

// The modem's device cannot be opened: the call fails at once, before the run waits for it.
TEST_F(CrsPollModem, AModemWhoseDeviceIsMissingFailsTheRunAtOnce) {
  // The device path names a file in the work folder that is never created, so opening it fails.
  SaveConfiguredModem({QStringLiteral("Sim"), workDir + QStringLiteral("/ttyNone"), QString(), ModemDialing::Tone, QString()});
  const PollResult r = RunModem({"--logon"});
  EXPECT_EQ(r.exitCode, 3) << r.err.toStdString();
  EXPECT_EQ(r.err.trimmed(), QStringLiteral("crs-poll: The modem call to 555-1234 failed: the modem took no call (its device could not be opened, or it did not answer its initialisation)"));
}
} // namespace
