// The telephony device on the AT modem layer, against a scripted modem on a pseudo-terminal:
// the call log, the status events, the redials with their countdown, cancel, the com port
// on the connected call and the hang-ups.
#include "LinkTestSupport.h"
#include "RecordingTapiStatus.h"
#include "ScriptedModem.h"
#include "comm/link/ConfiguredModems.h"
#include "comm/link/ESclException.h"
#include "comm/link/SclExceptionDisplay.h"
#include "comm/link/SclTapiForms.h"
#include "comm/link/TSclComPort.h"
#include "comm/link/TSclTapiDevice.h"
#include "comm/link/TSclTapiLog.h"
#include "comm/link/TapiStatusText.h"
#include "platform/modem/ModemCallState.h"
#include "platform/modem/ModemHangUps.h"
#include "platform/serialdev/SerialDevice.h"
#include "platform/serialdev/SerialLockFile.h"
#include "platform/sys/Clock.h"
#include "platform/sys/FormRegistry.h"
#include "platform/sys/TimingProfile.h"

#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
namespace S = ModemCallState;

// Waits by polling WaitFor until ms milliseconds have passed, instead of sleeping. The bound of ms
// + 1000 is only a ceiling: the predicate turns true once the timer reaches ms, and that is what
// ends the wait.
void Settle(int ms) {
  QElapsedTimer timer;
  timer.start();
  WaitFor([&] { return timer.elapsed() >= ms; }, ms + 1000);
}

// Each test gets one configured modem, "Shop modem", backed by the scripted modem's path, and a
// device owned by owner. The four device events are appended to events in the order they fire, so
// a test can check both their order and that none came twice.
class TapiDeviceTest : public testing::Test {
protected:
  TapiDeviceTest() {
    // Lock files go to a fresh temporary folder for the whole test. The destructor sets the folder
    // back to empty only after the device is gone.
    SerialLockFile::SetFolder(locks.path());
    // The waits for the modem's answers are long enough for a busy machine to see them
    // first; the cases that let one run out shorten it.
    profile.intervals = {{"modem.initAnswerMs", 3000}, {"modem.carrierWaitMs", 3000}, {"modem.guardMs", 30},
                         {"modem.escapeAnswerMs", 3000}, {"modem.hangUpAnswerMs", 3000}, {"modem.dtrDropMs", 5},
                         {"modem.carrierPollMs", 10}, {"tapi.redialTickMs", 5}};
    // The prefix "9," shows up in a dialled number only when it went through TranslateAddress.
    // Dial given "5551234" directly logs "dialing 5551234".
    ModemConfig settings;
    settings.Name = QStringLiteral("Shop modem");
    settings.DevicePath = modem.Path();
    settings.InitString = QStringLiteral("ATE0V1");
    settings.DialPrefix = QStringLiteral("9,");
    ConfigureOnlyModem(settings);
    // Members are initialised in declaration order before this body runs, so port, log and status
    // already exist as owner's children when the device is built. The first test shows the device
    // picks them up from its owner.
    device = new TSclTapiDevice(&owner);
    device->SetSelectedDevice(QStringLiteral("Shop modem"));
    device->OnTapiFail = [this](TSclCustomTapiDevice&) { events << QStringLiteral("fail"); };
    device->OnTapiConnect = [this](TSclCustomTapiDevice&) { events << QStringLiteral("connect"); };
    device->OnTapiPortOpen = [this](TSclCustomTapiDevice&) { events << QStringLiteral("port open"); };
    device->OnTapiPortClose = [this](TSclCustomTapiDevice&) { events << QStringLiteral("port close"); };
  }
  // Deleting the device here, before the members go, lets it finish while modem, clock and profile
  // still exist. Tests that delete it themselves set it to nullptr, and deleting nullptr does
  // nothing.
  ~TapiDeviceTest() override {
    delete device;
    // Gives whatever the deleted device left running a moment before the lock folder is reset.
    Settle(20);
    SerialLockFile::SetFolder(QString());
  }

  // The call log's texts, without their date and time.
  QStringList LogTexts() const {
    // With no log file the result is an empty list, so a test expecting no log compares against
    // {}.
    if (!files.Exists(QStringLiteral("SCOMMTAPI.HIS"))) return {};
    QStringList texts;
    // Lines are split on CRLF and each is cut after its first " : ". For example, "10:30:00 AM :
    // call started" gives "call started". A line without " : ", such as a blank one, stays as it
    // is, which is why "" appears in the expected lists.
    for (const QString& line : QString::fromLatin1(files.Read(QStringLiteral("SCOMMTAPI.HIS"))).split(QStringLiteral("\r\n"))) {
      const qsizetype at = line.indexOf(QStringLiteral(" : "));
      texts << (at < 0 ? line : line.mid(at + 3));
    }
    // The file ends in CRLF, so the split leaves one trailing empty string, and only that one is
    // dropped. A log ending "call finished\r\n\r\n" splits into "call finished", "", ""; the
    // result keeps "call finished", "".
    if (!texts.isEmpty() && texts.last().isEmpty()) texts.removeLast();
    return texts;
  }
  // Counts only the tone-dial commands. ATZ, ATH0 and "+++" are not counted.
  int Dials() const {
    return int(std::count_if(modem.Commands().begin(), modem.Commands().end(), [](const QByteArray& c) { return c.startsWith("ATDT"); }));
  }
  // Returns WaitFor's result, so an ASSERT_TRUE on it fails when the call has not ended within
  // WaitFor's default bound.
  bool Ended() {
    return WaitFor([&] { return !device->CallPending() && !device->Dialing(); });
  }

  QTemporaryDir locks;
  ScopedSclFolder files;
  // A fixed clock makes the log's timestamps predictable; the busy test checks the first line
  // character by character.
  FakeClock clock{QDateTime(QDate(2026, 3, 4), QTime(10, 30))};
  ScopedClock scopedClock{clock};
  TimingProfile profile;
  // The intervals are filled in after this scope is installed, and tests that change an interval
  // do so on this same object.
  ScopedTimingProfile scoped{profile};
  ScriptedModem modem;
  QObject owner;
  // Raw pointers owned by owner. They are destroyed with it, after the destructor body has already
  // deleted the device.
  TSclComPort* port = new TSclComPort(&owner);
  TSclTapiLog* log = new TSclTapiLog(&owner);
  RecordingTapiStatus* status = new RecordingTapiStatus(&owner);
  TSclTapiDevice* device = nullptr;
  QStringList events;
};

TEST_F(TapiDeviceTest, TakesTheOwnersPortDisplayAndLog) {
  EXPECT_EQ(device->ComPort(), port);
  // The message states the rule: a port in TapiMode auto is the device's, and the test expects it
  // switched to tmOn with AutoOpen off.
  EXPECT_EQ(port->TapiMode(), tmOn) << "a port in TapiMode auto is the device's";
  EXPECT_FALSE(port->AutoOpen());
  EXPECT_EQ(device->StatusDisplay(), status);
  EXPECT_EQ(status->TapiDevice(), device);
  EXPECT_EQ(device->TapiLog(), log);
  EXPECT_EQ(log->TapiDevice(), device);
  EXPECT_EQ(device->DeviceNames(), QStringList{QStringLiteral("Shop modem")});
}

TEST_F(TapiDeviceTest, ABusyNumberWithOneAttemptFailsWithoutARedial) {
  // One attempt means the first busy answer ends the call, with no countdown.
  device->SetMaxAttempts(1);
  device->SetRetryWait(20);
  modem.Answer("ATD", "\r\nBUSY\r\n", 5);
  // TranslateAddress strips the hyphen and adds the prefix, so the modem and the log see
  // "9,5551234".
  device->Dial(device->TranslateAddress(QStringLiteral("555-1234")));
  ASSERT_TRUE(Ended());
  // A redial would start after 20 ticks of 5 ms, which is 100 ms; 200 ms leaves room for it to
  // have shown.
  Settle(200); // twenty ticks of a redial would have passed
  EXPECT_EQ(Dials(), 1);
  EXPECT_EQ(events, QStringList{QStringLiteral("fail")});
  // The lines after "call finished" and its blank line belong to the failure itself, which is
  // logged once more after the call's own entries.
  EXPECT_EQ(LogTexts(), (QStringList{"call started", "  dialing 9,5551234", "  busy", "  dropped", "call finished", "",
                                     "  dial failed"}));
  // The first 37 characters are the whole first line with its CRLF, so the timestamp format is
  // checked exactly.
  EXPECT_EQ(files.Text(QStringLiteral("SCOMMTAPI.HIS")).substr(0, 37), "3/4/2026 10:30:00 AM : call started\r\n");
  // The final "" is the text of message 0, which closes the status updates.
  EXPECT_EQ(status->Texts(), (QStringList{"Dialtone detected", "Dialing...", "Proceeding...", "Called number is busy",
                                          "Line is idle", ""}));
  ASSERT_FALSE(status->updates.isEmpty());
  EXPECT_TRUE(status->updates.first().first);
  EXPECT_TRUE(status->updates.last().last);
  EXPECT_EQ(status->updates.last().message, 0);
}

TEST_F(TapiDeviceTest, ThreeAttemptsRedialTwiceEachAfterACountdownOfRetryWaitTicks) {
  device->SetMaxAttempts(3);
  device->SetRetryWait(20);
  modem.Answer("ATD", "\r\nBUSY\r\n");
  device->Dial(QStringLiteral("5551234"));
  ASSERT_TRUE(Ended());
  EXPECT_EQ(Dials(), 3);
  EXPECT_EQ(events, QStringList{QStringLiteral("fail")});
  QList<int> countdown;
  // Only Device messages carry the countdown, with the remaining ticks in param2.
  for (const auto& u : status->updates)
    if (u.message == TapiMsg::Device) countdown << u.param2;
  QList<int> oneWait;
  // A wait of 20 ticks shows 19 down to 1, and the 20th tick dials. Two redials give two such
  // runs, 38 values in all.
  for (int s = 19; s >= 1; --s) oneWait << s;
  EXPECT_EQ(countdown, oneWait + oneWait) << "19 to 1 shown, the 20th tick dials";
  EXPECT_TRUE(status->Texts().contains(QStringLiteral("Waiting for retry in 19 seconds")));
  EXPECT_TRUE(status->Texts().contains(QStringLiteral("Waiting for retry in 1 seconds")));
  // Each redial comes twenty ticks (of 5 ms) after the attempt before it ended.
  const QList<qint64>& times = modem.Times();
  QList<qint64> dialTimes;
  for (int i = 0; i < modem.Commands().size(); ++i)
    if (modem.Commands()[i].startsWith("ATDT")) dialTimes << times[i];
  ASSERT_EQ(dialTimes.size(), 3);
  // modem.Times() holds one time per command, so dial gaps of at least 20 × 5 = 100 ms show the
  // full countdown ran.
  EXPECT_GE(dialTimes[1] - dialTimes[0], 20 * 5);
  EXPECT_GE(dialTimes[2] - dialTimes[1], 20 * 5);
  const QStringList texts = LogTexts();
  EXPECT_EQ(texts.count(QStringLiteral("call started")), 1);
  EXPECT_EQ(texts.count(QStringLiteral("  dialing 5551234")), 3);
  EXPECT_EQ(texts.count(QStringLiteral("  busy")), 3);
  EXPECT_EQ(texts.mid(texts.size() - 3), (QStringList{"call finished", "", "  dial failed"}));
  EXPECT_EQ(device->Attempt(), 3);
}

TEST_F(TapiDeviceTest, CancelDuringTheCountdownEndsTheCallForGood) {
  // At 20 ms a tick, the countdown lasts 20 × 20 = 400 ms. The device is rebuilt after the
  // interval changes, with only the fail handler attached.
  profile.intervals.insert(QStringLiteral("tapi.redialTickMs"), 20);
  delete device;
  device = new TSclTapiDevice(&owner);
  device->SetSelectedDevice(QStringLiteral("Shop modem"));
  device->OnTapiFail = [this](TSclCustomTapiDevice&) { events << QStringLiteral("fail"); };
  device->SetMaxAttempts(3);
  device->SetRetryWait(20);
  modem.Answer("ATD", "\r\nBUSY\r\n");
  device->Dial(QStringLiteral("5551234"));
  // The first countdown update means the busy attempt has ended and the device is waiting to
  // redial.
  ASSERT_TRUE(WaitFor([&] { return !status->updates.isEmpty() && status->updates.last().message == TapiMsg::Device; }));
  EXPECT_TRUE(device->CancelCall());
  // The fail event has already fired when CancelCall returns; the check at the end shows no second
  // one followed.
  EXPECT_EQ(events, QStringList{QStringLiteral("fail")});
  Settle(600); // longer than the rest of the countdown
  EXPECT_EQ(Dials(), 1);
  EXPECT_FALSE(device->CallPending());
  const QStringList texts = LogTexts();
  EXPECT_EQ(texts.mid(texts.size() - 4), (QStringList{"  cancelled", "call finished", "", "  dial failed"}));
  EXPECT_EQ(events, QStringList{QStringLiteral("fail")});
}

TEST_F(TapiDeviceTest, AModemThatNeverAnswersItsInitFailsBeforeAnyStatus) {
  // 100 ms lets the unanswered initialisation run out quickly.
  profile.intervals.insert(QStringLiteral("modem.initAnswerMs"), 100);
  modem.Mute();
  device->Dial(QStringLiteral("5551234"));
  ASSERT_TRUE(Ended());
  EXPECT_EQ(events, QStringList{QStringLiteral("fail")});
  // Nothing reached the modem's call states, so the only update is the closing one.
  ASSERT_EQ(status->updates.size(), 1) << "only the end of the call: no call state at all";
  EXPECT_TRUE(status->updates[0].last);
  EXPECT_EQ(status->updates[0].message, 0);
  EXPECT_EQ(LogTexts(), (QStringList{"call started", "  dialing 5551234", "  dial failed", "  dropped",
                                     "call finished", "", "  dial failed"}));
  EXPECT_EQ(Dials(), 0);
  // The muted modem received two ATZ and no dial command.
  EXPECT_EQ(modem.Commands(), (QList<QByteArray>{"ATZ", "ATZ"}));
}

// With no OnTapiFail handler, a call the modem could not take is raised as the library's
// "Call unavailable" (-13805); an exception of the event loop's call goes to the library's
// exception display.
TEST_F(TapiDeviceTest, WithoutAFailHandlerACallTheModemCouldNotTakeIsCallUnavailable) {
  device->OnTapiFail = nullptr;
  QStringList shown;
  // The display is reset before the ASSERT so a failed assertion, which returns at once, does not
  // leave the collector installed.
  SetSclExceptionDisplay([&](const QString& message) { shown << message; });
  profile.intervals.insert(QStringLiteral("modem.initAnswerMs"), 100);
  modem.Mute();
  device->Dial(QStringLiteral("5551234"));
  const bool ended = Ended();
  SetSclExceptionDisplay(nullptr);
  ASSERT_TRUE(ended);
  EXPECT_EQ(shown, QStringList{QStringLiteral("Call unavailable")});
  EXPECT_EQ(device->ReplyResult(), -13872) << "the modem did not answer its initialisation";
  EXPECT_TRUE(events.isEmpty());
}

// A modem whose device another program holds is refused with the library's "Resource in
// use" code, which tells the session to wait for it (Device Busy).
TEST_F(TapiDeviceTest, AModemWhoseDeviceIsHeldElsewhereIsRefusedAsInUse) {
  int error = 0;
  // Holding the device open here makes the call's own open fail; no command reaches the modem.
  std::unique_ptr<SerialDevice> other = SerialDevice::Open(modem.Path(), error);
  ASSERT_TRUE(other) << error;
  device->Dial(QStringLiteral("5551234"));
  ASSERT_TRUE(Ended());
  EXPECT_EQ(device->ReplyResult(), -13815);
  EXPECT_EQ(events, QStringList{QStringLiteral("fail")});
  EXPECT_TRUE(modem.Commands().isEmpty());
}

TEST_F(TapiDeviceTest, AConnectedCallIsTheComPortsUntilTheRemoteSideHangsUp) {
  modem.Answer("ATD", "\r\nCONNECT 9600\r\n");
  device->Dial(QStringLiteral("5551234"));
  ASSERT_TRUE(WaitFor([&] { return events.contains(QStringLiteral("connect")); }));
  // The port opens before the connect event fires.
  EXPECT_EQ(events, (QStringList{"port open", "connect"}));
  EXPECT_TRUE(port->Open());
  EXPECT_TRUE(device->IsConnected());
  EXPECT_TRUE(status->updates.last().last);
  EXPECT_EQ(status->updates.last().text, QStringLiteral("Connected!"));
  port->SendString(QByteArray("\x10\x02\xE0", 3));
  EXPECT_TRUE(WaitFor([&] { return modem.Data().endsWith(QByteArray("\x10\x02\xE0", 3)); }));
  // Bytes written by the far end must reach the port's input while the call is connected.
  modem.Write(QByteArray("\x10\x04", 2));
  EXPECT_TRUE(WaitFor([&] { return port->InputCount() >= 2; }));

  // The far end hangs up: the device must notice on its own, close the port and end the call.
  modem.DropCarrier();
  ASSERT_TRUE(Ended());
  EXPECT_FALSE(port->Open());
  EXPECT_EQ(events, (QStringList{"port open", "connect", "port close"}));
  EXPECT_EQ(LogTexts(), (QStringList{"call started", "  dialing 5551234", "  connected", "  dropped", "call finished", ""}));
  // After the first three commands only ATH0 followed, with no escape, because the modem had
  // already left data mode.
  EXPECT_EQ(modem.Commands().mid(3), QList<QByteArray>{"ATH0"}) << "the modem was back in command mode";
  EXPECT_TRUE(status->Texts().contains(QStringLiteral("Call disconnected (Normal disconnect)")));
}

TEST_F(TapiDeviceTest, CancellingAConnectedCallEscapesHangsUpAndClosesThePort) {
  modem.Answer("ATD", "\r\nCONNECT 9600\r\n");
  device->Dial(QStringLiteral("5551234"));
  ASSERT_TRUE(WaitFor([&] { return events.contains(QStringLiteral("connect")); }));
  device->CancelCall();
  // The port closes within CancelCall itself, while the escape and hang-up go on afterward.
  EXPECT_FALSE(port->Open()) << "the port lets the call go at once";
  ASSERT_TRUE(Ended());
  EXPECT_EQ(events, (QStringList{"port open", "connect", "port close"}));
  // The cancel escapes with "+++" before hanging up, since the modem was still in data mode.
  EXPECT_EQ(modem.Commands().mid(3), (QList<QByteArray>{"+++", "ATH0"}));
  EXPECT_EQ(LogTexts().mid(2), (QStringList{"  connected", "  cancelled", "  dropped", "call finished", ""}));
}

TEST_F(TapiDeviceTest, ADeviceFreedDuringACallStillHangsTheModemUp) {
  modem.Answer("ATD", "\r\nCONNECT 9600\r\n");
  device->Dial(QStringLiteral("5551234"));
  ASSERT_TRUE(WaitFor([&] { return events.contains(QStringLiteral("connect")); }));
  // Freeing the device mid-call still sends the escape and the hang-up, but fires no port close
  // event.
  delete device;
  device = nullptr;
  EXPECT_TRUE(WaitFor([&] { return modem.Commands().contains("ATH0"); }));
  EXPECT_EQ(modem.Commands().mid(3), (QList<QByteArray>{"+++", "ATH0"}));
  EXPECT_EQ(events, (QStringList{"port open", "connect"})) << "no events from a device being freed";
}

// A modem that stays in data mode through the escape is not seen to hang up: the call log
// says so, whether the device is still there when the hang-up ends or has gone before.
TEST_F(TapiDeviceTest, AModemNotSeenToHangUpIsLoggedEvenAfterTheDeviceHasGone) {
  // 100 ms lets the ignored escape run out quickly.
  profile.intervals.insert(QStringLiteral("modem.escapeAnswerMs"), 100);
  // The first round cancels with the device still there; the second frees it. The device is
  // rebuilt only when an earlier round left it freed.
  for (const bool freed : {false, true}) {
    SCOPED_TRACE(freed ? "the device freed first" : "the device still there");
    ScriptedModem far;
    far.Answer("ATD", "\r\nCONNECT 9600\r\n");
    // Points the only modem at this round's far end, with no dial prefix.
    ConfigureOnlyModem(
        {QStringLiteral("Shop modem"), far.Path(), QStringLiteral("ATE0V1"), ModemDialing::Tone, QString()});
    // Removing the log means the wait below sees only this round's "not hung up".
    QFile::remove(files.Path() + QStringLiteral("/SCOMMTAPI.HIS"));
    if (!device) {
      device = new TSclTapiDevice(&owner);
      device->SetSelectedDevice(QStringLiteral("Shop modem"));
    }
    device->Dial(QStringLiteral("5551234"));
    ASSERT_TRUE(WaitFor([&] { return device->IsConnected(); }));
    // The escape is ignored only from now on, so the dial and connect go through normally.
    far.IgnoreEscape(true);
    if (freed) {
      delete device;
      device = nullptr;
    } else {
      device->CancelCall();
    }
    ASSERT_TRUE(WaitFor([&] { return LogTexts().contains(QStringLiteral("  not hung up")); }));
    EXPECT_FALSE(far.Commands().contains("ATH0"));
    EXPECT_TRUE(ModemHangUps::NotHungUp(far.Path()));
    // The record of the path is cleared so the next round starts without it.
    ModemHangUps::Clear(far.Path());
  }
}

TEST_F(TapiDeviceTest, DialRefusesWhatCannotBeDialled) {
  modem.Answer("ATD", "\r\nBUSY\r\n");
  device->SetMaxAttempts(1);
  device->Dial(QStringLiteral("5551234"));
  // A second Dial while the first call is still pending is refused at once.
  EXPECT_THROW(device->Dial(QStringLiteral("5551234")), ESclException) << "TAPI already open, dialing or answering";
  try {
    device->Dial(QStringLiteral("1"));
  } catch (const ESclException& e) {
    EXPECT_EQ(e.ErrorCode(), -13928);
    EXPECT_EQ(e.Message(), QStringLiteral("TAPI already open, dialing or answering"));
  }
  // The pending call has to end before the following refusals, or they would be refused for it
  // instead.
  ASSERT_TRUE(Ended());

  // With TapiMode off the port is no longer the device's: error -13929.
  port->SetTapiMode(tmOff);
  try {
    device->Dial(QStringLiteral("1"));
    ADD_FAILURE() << "a port in TapiMode off";
  } catch (const ESclException& e) {
    EXPECT_EQ(e.ErrorCode(), -13929);
  }
  port->SetTapiMode(tmOn);
  device->SetComPort(nullptr);
  try {
    device->Dial(QStringLiteral("1"));
    ADD_FAILURE() << "no com port";
  } catch (const ESclException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("ComPort component not assigned"));
  }
}

TEST_F(TapiDeviceTest, AnUndialableNumberFailsTheCallWithoutTouchingTheModem) {
  device->SetMaxAttempts(3);
  // ';' makes the number undialable. The call fails through the event path, without throwing from
  // Dial.
  device->Dial(QStringLiteral("555;1"));
  ASSERT_TRUE(Ended());
  EXPECT_EQ(events, QStringList{QStringLiteral("fail")});
  EXPECT_TRUE(modem.Commands().isEmpty());
  EXPECT_EQ(LogTexts().mid(0, 3), (QStringList{"call started", "  dialing 555;1", "  dial failed"}));
}

// The refusal of such a number comes from the event loop: a device freed before then hears
// nothing of it.
TEST_F(TapiDeviceTest, ADeviceFreedBeforeItsUndialableNumberIsRefusedHearsNothing) {
  // Dial returns normally here; the refusal would come later from the event loop, and the device
  // is deleted before that.
  device->Dial(QStringLiteral("555;1"));
  delete device;
  device = nullptr;
  Settle(20);
  EXPECT_TRUE(events.isEmpty());
  EXPECT_TRUE(modem.Commands().isEmpty());
}

TEST_F(TapiDeviceTest, TranslateAddressPutsThePrefixBeforeTheDialledCharacters) {
  // Digits are kept and spaces, parentheses and hyphens dropped: "(030) 555-12 34" becomes
  // "0305551234", then "9,0305551234" with the prefix.
  EXPECT_EQ(device->TranslateAddress(QStringLiteral("(030) 555-12 34")), QStringLiteral("9,0305551234"));
  try {
    // Letters cannot be translated, so this throws ETapiTranslateFail.
    device->TranslateAddress(QStringLiteral("CALL-NOW"));
    ADD_FAILURE() << "no translation";
  } catch (const ESclException& e) {
    EXPECT_EQ(e.ErrorCode(), -13942);
    EXPECT_EQ(e.Message(), QStringLiteral("Unable to translate address"));
    EXPECT_STREQ(e.ClassName(), "ETapiTranslateFail");
  }
}

TEST_F(TapiDeviceTest, TheOnlyModemIsTakenWhenNoneIsSelected) {
  modem.Answer("ATD", "\r\nBUSY\r\n");
  device->SetMaxAttempts(1);
  device->SetSelectedDevice(QString());
  device->Dial(QStringLiteral("1"));
  // Dial fills in the selected name right away, before the call ends.
  EXPECT_EQ(device->SelectedDevice(), QStringLiteral("Shop modem"));
  ASSERT_TRUE(Ended());
  EXPECT_EQ(Dials(), 1);
}

TEST_F(TapiDeviceTest, AnUnknownModemIsChosenByTheUserOrRefused) {
  device->SetSelectedDevice(QStringLiteral("Gone modem"));
  // With both lists hidden there is no one to ask, so an unknown name is refused and no call is
  // left pending.
  device->SetShowTapiDevices(false);
  device->SetShowPorts(false);
  try {
    device->Dial(QStringLiteral("1"));
    ADD_FAILURE() << "nobody may be asked";
  } catch (const ESclException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("No TAPI device selected"));
  }
  EXPECT_FALSE(device->CallPending());

  device->SetShowTapiDevices(true);
  DeviceSelectionRequest asked;
  {
    // While in scope, a DeviceSelectionRequest is answered by this handler, which copies the
    // request it got and returns 1 with "Shop modem".
    ScopedForm<DeviceSelectionRequest> chooser([&](DeviceSelectionRequest& r) {
      asked = r;
      r.deviceName = QStringLiteral("Shop modem");
      return 1;
    });
    modem.Answer("ATD", "\r\nBUSY\r\n");
    device->SetMaxAttempts(1);
    device->Dial(QStringLiteral("1"));
  }
  EXPECT_TRUE(asked.showTapiDevices);
  EXPECT_FALSE(asked.showPorts) << "modems only";
  // The request was copied before the handler changed it, so it shows the old, unknown name.
  EXPECT_EQ(asked.deviceName, QStringLiteral("Gone modem"));
  EXPECT_EQ(device->SelectedDevice(), QStringLiteral("Shop modem"));
  ASSERT_TRUE(Ended());
  EXPECT_EQ(Dials(), 1);
}

// The selected name finds its modem only as it is written: another letter case, or blanks
// around it, name none, and the user is asked as for an unknown modem.
TEST_F(TapiDeviceTest, ASelectedNameFindsItsModemOnlyAsItIsWritten) {
  device->SetShowTapiDevices(false);
  device->SetShowPorts(false);
  // Lower case, upper case and a leading blank each fail to match "Shop modem".
  for (const char* name : {"shop modem", "SHOP MODEM", " Shop modem"}) {
    device->SetSelectedDevice(QLatin1String(name));
    try {
      device->Dial(QStringLiteral("1"));
      ADD_FAILURE() << name << ": dialled";
    } catch (const ESclException& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("No TAPI device selected")) << name;
    }
  }
  EXPECT_EQ(Dials(), 0);
  EXPECT_FALSE(device->CallPending());
}

// The modem is removed from the settings while the call waits for its redial: the redial
// fails the call, with no window popping up in the middle of it (a choice the user could
// not connect with the call, and during which the call's window may go).
TEST_F(TapiDeviceTest, AModemRemovedBeforeTheRedialEndsTheCallWithoutAsking) {
  // With 20 ms ticks and a wait of 5, the countdown lasts 100 ms. The chooser is installed only to
  // count any asking; the test expects none.
  profile.intervals.insert(QStringLiteral("tapi.redialTickMs"), 20);
  int asked = 0;
  ScopedForm<DeviceSelectionRequest> chooser([&](DeviceSelectionRequest& r) {
    ++asked;
    r.deviceName = QStringLiteral("Shop modem");
    return 1;
  });
  delete device;
  device = new TSclTapiDevice(&owner);
  device->SetSelectedDevice(QStringLiteral("Shop modem"));
  device->OnTapiFail = [this](TSclCustomTapiDevice&) { events << QStringLiteral("fail"); };
  device->SetMaxAttempts(2);
  device->SetRetryWait(5);
  modem.Answer("ATD", "\r\nBUSY\r\n");
  device->Dial(QStringLiteral("5551234"));
  ASSERT_TRUE(WaitFor([&] { return !status->updates.isEmpty() && status->updates.last().message == TapiMsg::Device; }));
  // The modem disappears while the device is waiting to redial.
  RemoveConfiguredModem(QStringLiteral("Shop modem"));
  ASSERT_TRUE(Ended());
  EXPECT_EQ(asked, 0);
  // Only the first dial happened; the redial failed without asking and without a second ATDT.
  EXPECT_EQ(Dials(), 1);
  EXPECT_EQ(events, QStringList{QStringLiteral("fail")});
  const QStringList texts = LogTexts();
  EXPECT_EQ(texts.mid(texts.size() - 3), (QStringList{"call finished", "", "  dial failed"}));
}

TEST(TapiStatusText, TextsOfTheStatusEvents) {
  namespace D = ModemDisconnect;
  const struct {
    int message, param1, param2;
    const char* text;
  } table[] = {
      {TapiMsg::CallState, S::Idle, 0, "Line is idle"},
      {TapiMsg::CallState, S::Dialtone, 0, "Dialtone detected"},
      {TapiMsg::CallState, S::Dialing, 0, "Dialing..."},
      {TapiMsg::CallState, S::Busy, 0, "Called number is busy"},
      {TapiMsg::CallState, S::Connected, 0, "Connected!"},
      {TapiMsg::CallState, S::Proceeding, 0, "Proceeding..."},
      {TapiMsg::CallState, S::Unknown, 0, "Unknown state"},
      {TapiMsg::CallState, S::Disconnected, D::Busy, "Call disconnected (Line was Busy)"},
      {TapiMsg::CallState, S::Disconnected, D::NoAnswer, "Call disconnected (No Answer by Remote)"},
      {TapiMsg::CallState, S::Disconnected, D::NoDialtone, "Call disconnected (No Dialtone)"},
      {TapiMsg::Device, TapiMsg::RedialCountdown, 17, "Waiting for retry in 17 seconds"},
      {0, 0, 0, ""},
  };
  for (const auto& c : table)
    EXPECT_EQ(TapiStatusText(c.message, c.param1, c.param2).toStdString(), c.text) << c.message << " " << c.param1;
}
} // namespace
