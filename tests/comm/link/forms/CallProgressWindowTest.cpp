// "Call Progress", the telephony device's status display with its window: made through the
// form registry and hidden at first; shown and cleared by the first status of a call,
// hidden by the last; the call's number, modem and attempt; the last nine status lines, a
// countdown on one line; Cancel hangs the call up. Calls go to a scripted modem.
#include "LinkTestSupport.h"
#include "ScriptedModem.h"
#include "comm/link/ConfiguredModems.h"
#include "comm/link/SclTapiForms.h"
#include "comm/link/TSclComPort.h"
#include "comm/link/TSclTapiDevice.h"
#include "comm/link/TapiStatusText.h"
#include "comm/link/forms/LinkForms.h"
#include "comm/link/forms/TSclStandardTapiDisplay.h"
#include "comm/link/forms/TSclTapiStatus.h"
#include "platform/modem/ModemCallState.h"
#include "platform/serialdev/SerialLockFile.h"
#include "platform/sys/TimingProfile.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {
namespace S = ModemCallState;

// Each test gets an owner widget holding a COM port, the status display and a device that selects
// the only configured modem; deleting the owner takes all three with it.
class CallProgress : public testing::Test {
protected:
  // The link forms are registered before the display is made, because it is made through the form
  // registry.
  CallProgress() {
    RegisterLinkForms();
    // Lock files go to the fixture's temporary folder, which outlives every port opened here.
    SerialLockFile::SetFolder(locks.path());
    // The waits for the modem's answers are long enough for a busy machine to see them first.
    profile.intervals = {{"modem.initAnswerMs", 3000}, {"modem.carrierWaitMs", 3000}, {"modem.guardMs", 30},
                         {"modem.escapeAnswerMs", 3000}, {"modem.hangUpAnswerMs", 3000}, {"modem.dtrDropMs", 5},
                         {"modem.carrierPollMs", 10}, {"tapi.redialTickMs", 20}};
    // The only configured modem points at the scripted modem's path under the name the device
    // selects below, so every call the device makes reaches the script.
    ConfigureOnlyModem({QStringLiteral("Shop modem"), modem.Path(), QStringLiteral("ATE0V1"), ModemDialing::Tone, QString()});
    status = qobject_cast<TSclTapiStatus*>(MakeTapiStatusDisplay(owner));
    device = new TSclTapiDevice(owner);
    device->SetSelectedDevice(QStringLiteral("Shop modem"));
    // The tests wait on this flag as the end of a call that never connected, whether through busy
    // attempts running out or through Cancel.
    device->OnTapiFail = [this](TSclCustomTapiDevice&) { failed = true; };
  }
  // Deleting the owner removes status, device and port as its children. The wait's condition never
  // holds, so events run for the whole 50 ms before the lock folder is reset.
  ~CallProgress() override {
    delete owner;
    WaitFor([] { return false; }, 50); // a hang-up under way ends
    SerialLockFile::SetFolder(QString());
  }

  // Gives null once the display has been deleted and the pointer cleared, as the registry test
  // does.
  TSclStandardTapiDisplay* Window() const { return status ? status->Display() : nullptr; }
  // Expects the window and a label of that name to exist; the result of findChild is not checked.
  QString Label(const char* name) const { return Window()->findChild<QLabel*>(QString::fromLatin1(name))->text(); }
  // The nine status lines as shown, empty ones too.
  QStringList Shown() const {
    QStringList lines;
    for (int i = 1; i <= 9; ++i) lines << Window()->findChild<QLabel*>(QStringLiteral("lblStatus%1").arg(i))->text();
    return lines;
  }
  // Fills a list out to nine empty strings so it compares with Shown; for example, {} becomes nine
  // empty lines.
  static QStringList Padded(QStringList lines) {
    while (lines.size() < 9) lines << QString();
    return lines;
  }
  // Sends a call state that is neither the first nor the last status, so the window neither clears
  // nor hides and only gains a line.
  void State(int state) { status->UpdateDisplay(false, false, 0, TapiMsg::CallState, state, 0, 0); }

  TimingProfile profile;
  ScopedTimingProfile scoped{profile};
  ScopedSclFolder files;
  QTemporaryDir locks;
  ScriptedModem modem;
  // The owner is created first and the port is built on it. Both are made before the constructor
  // body runs, after the timing profile is in effect.
  QWidget* owner = new QWidget;
  TSclComPort* port = new TSclComPort(owner);
  TSclTapiStatus* status = nullptr;
  TSclTapiDevice* device = nullptr;
  bool failed = false;
};

TEST_F(CallProgress, TheRegistryMakesTheDisplayOwnedByItsOwnerWithTheWindowHidden) {
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->parent(), owner);
  EXPECT_EQ(device->StatusDisplay(), status) << "the device takes its owner's display";
  EXPECT_EQ(status->TapiDevice(), device);
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(Window()->windowTitle(), QStringLiteral("Call Progress"));
  EXPECT_FALSE(Window()->isVisible());
  EXPECT_NE(Window()->findChild<QPushButton*>(QStringLiteral("btnCancel")), nullptr);
  // The guarded pointer turns null when the window is destroyed. This shows that deleting the
  // component destroys its window too.
  QPointer<TSclStandardTapiDisplay> window = Window();
  delete status;
  // Clearing the pointer makes Window() give null, and the owner no longer holds the deleted
  // display.
  status = nullptr;
  EXPECT_TRUE(window.isNull()) << "the window goes with its component";
}

// A display of no device: the statuses alone, as a dialled call's.
TEST_F(CallProgress, TheFirstStatusClearsAndShowsTheLastHidesAndElevenLinesShowTheLastNine) {
  // With no device, nothing dials, and only the statuses sent by hand reach the window.
  status->SetTapiDevice(nullptr);
  status->UpdateDisplay(true, false, 0, TapiMsg::CallState, S::Dialtone, 0, 0);
  EXPECT_TRUE(Window()->isVisible());
  EXPECT_EQ(Label("lblMode"), QStringLiteral("Dialing:"));
  EXPECT_EQ(Shown(), Padded({})) << "the dial tone itself makes no line";
  QStringList texts;
  // Even steps send Dialing and odd steps send Ringback. Eleven statuses overflow the nine lines
  // by two, so texts[2] to texts[10] remain, and both of those are Dialing.
  for (int i = 0; i < 11; ++i) {
    const int state = i % 2 ? S::Ringback : S::Dialing;
    State(state);
    texts << TapiStatusText(TapiMsg::CallState, state, 0);
  }
  EXPECT_EQ(Shown(), texts.mid(2));
  EXPECT_EQ(Shown().first(), QStringLiteral("Dialing...")) << "the third status";
  EXPECT_EQ(Shown().last(), QStringLiteral("Dialing..."));

  // The last-status flag hides the window.
  status->UpdateDisplay(false, true, 0, TapiMsg::CallState, S::Connected, 0, 0);
  EXPECT_FALSE(Window()->isVisible());
  // A new first status shows the window again and clears the lines left from before.
  status->UpdateDisplay(true, false, 0, TapiMsg::CallState, S::Dialtone, 0, 0);
  EXPECT_TRUE(Window()->isVisible());
  EXPECT_EQ(Shown(), Padded({})) << "the next call starts afresh";
}

TEST_F(CallProgress, ABusyNumberCountsDownOnOneLineAndTheNextAttemptStartsAfresh) {
  // Two attempts 20 ms apart, and every ATD is answered BUSY, so both attempts fail.
  device->SetMaxAttempts(2);
  device->SetRetryWait(20);
  modem.Answer("ATD", "\r\nBUSY\r\n");
  device->Dial(QStringLiteral("5551234"));
  // The countdown appears as the fifth line, after the four statuses of the busy attempt.
  ASSERT_TRUE(WaitFor([&] { return Shown()[4].startsWith(QStringLiteral("Waiting for retry in 1")); }));
  EXPECT_TRUE(Window()->isVisible());
  EXPECT_EQ(Label("lblMode"), QStringLiteral("Dialing:"));
  EXPECT_EQ(Label("lblNumber"), QStringLiteral("5551234"));
  EXPECT_EQ(Label("lblDevice"), QStringLiteral("Shop modem"));
  EXPECT_EQ(Label("lblAttempt"), QStringLiteral("1 of 2"));
  const QStringList shown = Shown();
  EXPECT_EQ(shown.mid(0, 4), (QStringList{"Dialing...", "Proceeding...", "Called number is busy", "Line is idle"}));
  // The countdown is rewritten in place as it ticks, so the sixth line stays empty.
  EXPECT_TRUE(shown[5].isEmpty()) << "the countdown keeps to one line: " << shown.join('|').toStdString();

  // The attempt label moving to "2 of 2" marks the redial, and the lines are cleared for it.
  ASSERT_TRUE(WaitFor([&] { return Label("lblAttempt") == QStringLiteral("2 of 2"); }));
  EXPECT_FALSE(Shown().join(QString()).contains(QStringLiteral("Waiting"))) << "the second attempt's window is new";
  // After the second busy there are no attempts left, so OnTapiFail fires and the window hides.
  ASSERT_TRUE(WaitFor([&] { return failed; }));
  EXPECT_FALSE(Window()->isVisible()) << "the call is over for good";
}

TEST_F(CallProgress, CancelHangsTheCallUp) {
  modem.Answer("ATD", "\r\nCONNECT 9600\r\n", 5000);
  // Three attempts are allowed, so an attempt count still at 1 afterwards shows that cancelling
  // stops redialling.
  device->SetMaxAttempts(3);
  device->Dial(QStringLiteral("5551234"));
  ASSERT_TRUE(WaitFor([&] { return Shown().contains(QStringLiteral("Proceeding...")); }));
  QTest::mouseClick(Window()->findChild<QPushButton*>(QStringLiteral("btnCancel")), Qt::LeftButton);
  EXPECT_TRUE(device->Cancelled());
  // The call counts as over only when the failure has been reported and the device no longer has a
  // call pending.
  ASSERT_TRUE(WaitFor([&] { return failed && !device->CallPending(); }));
  EXPECT_FALSE(Window()->isVisible());
  EXPECT_EQ(device->Attempt(), 1) << "a cancelled call is not redialled";
}
} // namespace
