// A call through the AT modem layer, against a scripted modem on a pseudo-terminal.
#include "ScriptedModem.h"
#include "platform/modem/ModemDialer.h"
#include "platform/modem/ModemHangUps.h"
#include "platform/modem/ModemTiming.h"
#include "platform/serialdev/FakeSerialDevice.h"
#include "platform/serialdev/SerialLockFile.h"
#include "platform/sys/TimingProfile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <ctime>
#include <QPointer>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace {
using States = QList<std::pair<int, int>>;
namespace S = ModemCallState;
namespace D = ModemDisconnect;

// What happens soon on any machine is waited for this long at most: a sanitizer's slow
// build on a busy machine takes its time.
constexpr int kLongWaitMs = 60000;

bool WaitFor(const std::function<bool()>& done, int timeoutMs = kLongWaitMs) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < timeoutMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return done();
}

void Settle(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The next device opened is a fake one with modem lines, the carrier (DCD) on; observer is
// told of every line the dialer drives.
void OpenWithCarrier(FakeSerialDevice*& fake, FakeSerialDevice::LineObserver observer = {}) {
  SerialDevice::SetOpener([&fake, observer](const QString& path, int& error) {
    auto device = FakeSerialDevice::Open(path, error);
    fake = device.get();
    if (fake) fake->SetModemLines(SerialDevice::LineCts | SerialDevice::LineDsr | SerialDevice::LineDcd);
    if (fake) fake->ObserveLines(observer);
    return std::unique_ptr<SerialDevice>(std::move(device));
  });
}

double ThreadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

QByteArray ReadHandle(int fd, int count) {
  QByteArray got;
  QElapsedTimer timer;
  timer.start();
  while (got.size() < count && timer.elapsed() < kLongWaitMs) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 10) > 0) {
      char b[256];
      const ssize_t n = ::read(fd, b, sizeof b);
      if (n > 0) got.append(b, n);
    }
  }
  return got;
}

class ModemDialerTest : public testing::Test {
protected:
  ModemDialerTest() {
    SerialLockFile::SetFolder(locks.path());
    // The waits for an answer are long enough for a busy machine to see the answer first;
    // the cases that let a wait run out shorten it.
    profile.intervals = {{"modem.initAnswerMs", 3000}, {"modem.carrierWaitMs", 3000}, {"modem.guardMs", 60},
                         {"modem.escapeAnswerMs", 3000}, {"modem.hangUpAnswerMs", 3000}, {"modem.dtrDropMs", 20},
                         {"modem.carrierPollMs", 10}};
    settings.Name = QStringLiteral("Shop");
    settings.DevicePath = modem.Path();
    settings.InitString = QStringLiteral("ATE0V1&C1");
    settings.DialPrefix = QStringLiteral("9,");
    Watch(*line);
  }
  ~ModemDialerTest() override {
    // A line released during a call hangs up first and frees itself when it is done.
    const QPointer<ModemDialer> released = line.get();
    ModemDialer::Release(std::move(line));
    EXPECT_TRUE(WaitFor([&] {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      return released.isNull();
    })) << "the released line never freed itself";
    SerialLockFile::SetFolder(QString());
  }
  void Watch(ModemDialer& l) {
    l.OnReply = [this](ModemCallFailure f) { replies << f; };
    l.OnCallState = [this](int state, int param) {
      states << std::pair{state, param};
      stateTimes << modem.Now();
    };
  }
  // When the call was first in the state, on the modem's clock.
  qint64 TimeOf(int state) const {
    for (qsizetype i = 0; i < states.size(); ++i)
      if (states[i].first == state) return stateTimes[i];
    return -1;
  }
  void Call(const QString& number = QStringLiteral("5551234")) {
    line->MakeCall(settings, ModemDialText(settings, number).value_or(QString()), SerialLineSettings{9600});
  }
  bool Reached(int state) {
    return WaitFor([&] { return !states.isEmpty() && states.last().first == state; });
  }
  void Connect() {
    modem.Answer("ATD", "\r\nCONNECT 9600\r\n", 10);
    Call();
    ASSERT_TRUE(Reached(S::Connected));
  }

  QTemporaryDir locks;
  TimingProfile profile;
  ScopedTimingProfile scoped{profile};
  ScriptedModem modem;
  ModemConfig settings;
  std::unique_ptr<ModemDialer> line = std::make_unique<ModemDialer>();
  QList<ModemCallFailure> replies;
  States states;
  QList<qint64> stateTimes;
};

TEST_F(ModemDialerTest, ResetsInitialisesDialsAndConnects) {
  Connect();
  EXPECT_EQ(modem.Commands(), (QList<QByteArray>{"ATZ", "ATE0V1&C1", "ATDT9,5551234"}));
  EXPECT_EQ(replies, QList<ModemCallFailure>{ModemCallFailure::None});
  EXPECT_EQ(states, (States{{S::Dialtone, 0}, {S::Dialing, 0}, {S::Proceeding, 0}, {S::Connected, 9600}}));
  EXPECT_EQ(line->CurrentPhase(), ModemDialer::Phase::Connected);
}

TEST_F(ModemDialerTest, PulseDialingWithoutInitString) {
  settings.InitString.clear();
  settings.Dialing = ModemDialing::Pulse;
  settings.DialPrefix.clear();
  modem.Answer("ATD", "\r\nCONNECT\r\n");
  Call(QStringLiteral("555-1234"));
  ASSERT_TRUE(Reached(S::Connected));
  EXPECT_EQ(modem.Commands(), (QList<QByteArray>{"ATZ", "ATDP5551234"}));
  EXPECT_EQ(states.last(), std::pair(int(S::Connected), 0));
}

TEST_F(ModemDialerTest, TheDialAnswerBecomesTheCallsEnd) {
  const struct {
    const char* answer;
    bool echo;
    int state;
    int mode;
  } table[] = {
      {"\r\nBUSY\r\n", false, S::Busy, 0},
      {"\r\nNO ANSWER\r\n", false, S::Disconnected, D::NoAnswer},
      {"\r\nNO CARRIER\r\n", true, S::Disconnected, D::NoAnswer},
      {"\r\nNO DIALTONE\r\n", false, S::Disconnected, D::NoDialtone},
      {"\r\nERROR\r\n", false, S::Disconnected, D::BadAddress},
      {"7\r", true, S::Busy, 0},
      {"\r\nRING\r\n\r\nBUSY\r\n", false, S::Busy, 0},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.answer);
    ScriptedModem far;
    far.SetEcho(c.echo);
    far.Answer("ATD", c.answer, 10);
    settings.DevicePath = far.Path();
    states.clear();
    auto other = std::make_unique<ModemDialer>();
    Watch(*other);
    other->MakeCall(settings, QStringLiteral("9,123"), SerialLineSettings{9600});
    ASSERT_TRUE(WaitFor([&] { return states.size() == 4; }));
    EXPECT_EQ(states.last(), std::pair(c.state, c.mode));
    EXPECT_EQ(other->CurrentPhase(), ModemDialer::Phase::OnHook);
    other->Drop(); // the modem has hung up itself: nothing more is sent
    ASSERT_TRUE(WaitFor([&] { return states.last().first == S::Idle; }));
    EXPECT_EQ(far.Commands().last(), QByteArray("ATDT9,123"));
    ModemDialer::Release(std::move(other));
  }
}

TEST_F(ModemDialerTest, AModemThatNeverAnswersFailsTheRequestBeforeAnyCallState) {
  profile.intervals.insert(QStringLiteral("modem.initAnswerMs"), 150);
  modem.Mute();
  QElapsedTimer timer;
  timer.start();
  Call();
  ASSERT_TRUE(WaitFor([&] { return !replies.isEmpty(); }));
  EXPECT_GE(timer.elapsed(), 2 * 150 - 20) << "two tries of the init answer's wait";
  EXPECT_EQ(replies, QList<ModemCallFailure>{ModemCallFailure::NoAnswer});
  EXPECT_TRUE(states.isEmpty());
  EXPECT_EQ(modem.Commands(), (QList<QByteArray>{"ATZ", "ATZ"}));
  EXPECT_EQ(line->CurrentPhase(), ModemDialer::Phase::Idle);
  // The device was let go: another program may open it now.
  const int fd = ::open(modem.Path().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
  ::close(fd);
}

// The modem's timer and the dialer's run on one thread, in the order they are due: the late
// answer comes after the second try, however busy the machine.
TEST_F(ModemDialerTest, AnInitStringAnsweredLateIsSentAgainThenDials) {
  profile.intervals.insert(QStringLiteral("modem.initAnswerMs"), 1000);
  modem.Answer("ATE0", "\r\nOK\r\n", 1200); // after the first try's wait
  modem.Answer("ATD", "\r\nCONNECT 2400\r\n");
  Call();
  ASSERT_TRUE(Reached(S::Connected));
  EXPECT_EQ(modem.Commands().mid(0, 3), (QList<QByteArray>{"ATZ", "ATE0V1&C1", "ATE0V1&C1"}));
}

TEST_F(ModemDialerTest, AnInitStringTheModemRefusesFailsTheRequest) {
  modem.Answer("ATE0", "\r\nERROR\r\n");
  Call();
  ASSERT_TRUE(WaitFor([&] { return !replies.isEmpty(); }));
  EXPECT_EQ(replies, QList<ModemCallFailure>{ModemCallFailure::InitRefused});
  EXPECT_TRUE(states.isEmpty());
  EXPECT_EQ(modem.Commands(), (QList<QByteArray>{"ATZ", "ATE0V1&C1"}));
}

TEST_F(ModemDialerTest, ADeviceThatIsMissingOrHeldElsewhereFailsTheRequest) {
  settings.DevicePath = locks.filePath(QStringLiteral("ttyNone"));
  Call();
  ASSERT_TRUE(WaitFor([&] { return !replies.isEmpty(); }));
  EXPECT_EQ(replies.last(), ModemCallFailure::DeviceMissing);

  settings.DevicePath = modem.Path();
  const int other = ::open(modem.Path().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
  Call();
  ASSERT_TRUE(WaitFor([&] { return replies.size() == 2; }));
  EXPECT_EQ(replies.last(), ModemCallFailure::DeviceInUse);
  EXPECT_TRUE(states.isEmpty());
  EXPECT_TRUE(modem.Commands().isEmpty());
  ::close(other);
}

TEST_F(ModemDialerTest, ASecondCallOnADeviceThatCarriesACallHereIsRefused) {
  Connect();
  auto second = std::make_unique<ModemDialer>();
  QList<ModemCallFailure> secondReplies;
  second->OnReply = [&](ModemCallFailure f) { secondReplies << f; };
  second->MakeCall(settings, QStringLiteral("1"), SerialLineSettings{9600});
  ASSERT_TRUE(WaitFor([&] { return !secondReplies.isEmpty(); }));
  EXPECT_EQ(secondReplies.last(), ModemCallFailure::DeviceInUse);
  EXPECT_EQ(line->CurrentPhase(), ModemDialer::Phase::Connected);
}

TEST_F(ModemDialerTest, NoAnswerWithinTheCarrierWaitCutsTheDialOff) {
  profile.intervals.insert(QStringLiteral("modem.carrierWaitMs"), 400);
  modem.Silent("ATD");
  Call();
  ASSERT_TRUE(Reached(S::Disconnected));
  EXPECT_EQ(states.last().second, D::NoAnswer);
  ASSERT_TRUE(WaitFor([&] { return modem.Commands().size() == 4; }));
  EXPECT_EQ(modem.Commands().last(), QByteArray()) << "a bare CR cuts the dial off";
  // Counted from before the dial was sent: a busy machine only adds to it.
  EXPECT_GE(modem.Times()[3] - TimeOf(S::Dialtone), 400 - 2) << "the carrier wait of 400 ms";
  line->Drop();
  ASSERT_TRUE(Reached(S::Idle));
  EXPECT_EQ(modem.Commands().last(), QByteArray("ATH0"));
}

TEST_F(ModemDialerTest, TheCallsDataFlowsOnItsHandleAndNoCarrierInItEndsTheCall) {
  Connect();
  const int data = line->DataHandle();
  ASSERT_GE(data, 0);
  const SerialDevice::InputTap watch = line->DataWatch();
  ASSERT_TRUE(watch);
  modem.Write(QByteArray("\x10\x02\x21NO CARRIER\r\n", 15)); // data that spells it, not on a line
  // The LF that ends the CONNECT line is the data's first byte: the modem's answer is read
  // no further than its CR, so that nothing of the call's data is taken.
  const QByteArray first = ReadHandle(data, 16);
  EXPECT_EQ(first, QByteArray("\n\x10\x02\x21NO CARRIER\r\n", 16));
  watch(first.constData(), int(first.size()));
  ASSERT_EQ(::write(data, "\x10\x06", 2), 2);
  EXPECT_TRUE(WaitFor([&] { return modem.Data() == QByteArray("\x10\x06"); }));
  Settle(30);
  EXPECT_EQ(states.last().first, S::Connected);

  modem.DropCarrier();
  const QByteArray rest = ReadHandle(data, 14);
  for (char c : rest) watch(&c, 1); // split across reads
  ASSERT_TRUE(Reached(S::Disconnected));
  EXPECT_EQ(states.last().second, D::Normal);
  ::close(data);

  line->Drop(); // the modem is in command mode: no escape, only ATH0
  ASSERT_TRUE(Reached(S::Idle));
  EXPECT_EQ(modem.Commands().mid(3), QList<QByteArray>{"ATH0"});
}

// The quiet before the escape is half as long again as the modem's guard time (60 ms here),
// and "ATH0" waits for the escape's "OK", which the modem gives a guard time after it.
TEST_F(ModemDialerTest, DroppingAConnectedCallEscapesWithGuardTimesThenHangsUp) {
  Connect();
  const int data = line->DataHandle();
  ::close(data); // the reader is done with the call
  modem.SetEscapeDelay(120);
  const qint64 dropped = modem.Now();
  line->Drop();
  ASSERT_TRUE(Reached(S::Idle));
  EXPECT_EQ(states.last().second, 0) << "hung up";
  ASSERT_EQ(modem.Commands().mid(3), (QList<QByteArray>{"+++", "ATH0"}));
  EXPECT_GE(modem.Times()[3] - dropped, 90 - 2) << "the quiet before the escape";
  EXPECT_GE(modem.Times()[4] - modem.Times()[3], 120) << "ATH0 only after the escape's OK";
  EXPECT_TRUE(modem.Data().isEmpty());
  EXPECT_EQ(line->CurrentPhase(), ModemDialer::Phase::Idle);
  // On hook, the device is let go at once.
  const int fd = ::open(modem.Path().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
  ::close(fd);
}

// A modem whose init string doubles its guard time (S12=100) gets twice the quiet.
TEST_F(ModemDialerTest, TheQuietBeforeTheEscapeFollowsTheGuardTimeTheInitStringSets) {
  settings.InitString = QStringLiteral("ATE0V1&C1S12=100");
  Connect();
  ::close(line->DataHandle());
  const qint64 dropped = modem.Now();
  line->Drop();
  ASSERT_TRUE(Reached(S::Idle));
  ASSERT_EQ(modem.Commands().mid(3), (QList<QByteArray>{"+++", "ATH0"}));
  EXPECT_GE(modem.Times()[3] - dropped, 180 - 2);
}

// A modem that stays in data mode after the escape never gets "ATH0", which would be data
// on the call: the line is let go without it, and the modem is reset before its next call.
TEST_F(ModemDialerTest, AModemThatIgnoresTheEscapeGetsNoHangUpCommandAndIsResetBeforeItsNextCall) {
  profile.intervals.insert(QStringLiteral("modem.escapeAnswerMs"), 150);
  Connect();
  ::close(line->DataHandle());
  modem.IgnoreEscape(true);
  QElapsedTimer timer;
  timer.start();
  line->Drop();
  ASSERT_TRUE(Reached(S::Idle));
  EXPECT_EQ(states.last().second, S::NotHungUp);
  EXPECT_GE(timer.elapsed(), 90 + 90 + 150 - 20) << "quiet, then the escape's answer waited for";
  EXPECT_EQ(modem.Commands().size(), 3);
  EXPECT_EQ(modem.Data(), QByteArray("+++")) << "nothing but the escape went down the call";
  EXPECT_TRUE(modem.InDataMode());
  EXPECT_TRUE(ModemHangUps::NotHungUp(modem.Path()));

  modem.IgnoreEscape(false);
  profile.intervals.insert(QStringLiteral("modem.escapeAnswerMs"), 3000);
  states.clear();
  Call(QStringLiteral("777"));
  ASSERT_TRUE(Reached(S::Connected));
  EXPECT_EQ(modem.Commands().mid(3), (QList<QByteArray>{"+++", "ATZ", "ATE0V1&C1", "ATDT9,777"}));
  EXPECT_FALSE(ModemHangUps::NotHungUp(modem.Path())) << "reset";
}

// On a device with modem lines, the modem that ignored the escape has DTR dropped, which
// hangs it up when DCD goes with it. The modem drops DCD as DTR drops, as a modem set to
// hang up on DTR does.
TEST_F(ModemDialerTest, AModemThatIgnoresTheEscapeHasDtrDroppedWhereTheDeviceHasIt) {
  profile.intervals.insert(QStringLiteral("modem.dtrDropMs"), 300);
  profile.intervals.insert(QStringLiteral("modem.escapeAnswerMs"), 150);
  for (const bool dcdFollows : {true, false}) {
    SCOPED_TRACE(dcdFollows ? "DCD drops with DTR" : "DCD stays on");
    ScriptedModem far;
    settings.DevicePath = far.Path();
    FakeSerialDevice* fake = nullptr;
    QList<int> dtr; // each level the dialer set, in order
    OpenWithCarrier(fake, [&](int wire, bool on) {
      if (wire != TIOCM_DTR) return;
      dtr << int(on);
      if (!on && dcdFollows) fake->SetModemLines(SerialDevice::LineCts | SerialDevice::LineDsr);
    });
    far.Answer("ATD", "\r\nCONNECT 9600\r\n");
    states.clear();
    auto other = std::make_unique<ModemDialer>();
    Watch(*other);
    other->MakeCall(settings, QStringLiteral("1"), SerialLineSettings{9600});
    ASSERT_TRUE(Reached(S::Connected));
    SerialDevice::SetOpener({});
    far.IgnoreEscape(true);
    other->Drop();
    ASSERT_TRUE(Reached(S::Idle));
    EXPECT_EQ(dtr, (QList<int>{1, 0})) << "raised for the call, dropped to hang it up, closed so";
    EXPECT_EQ(states.last().second, dcdFollows ? 0 : S::NotHungUp);
    EXPECT_EQ(ModemHangUps::NotHungUp(far.Path()), !dcdFollows);
    EXPECT_EQ(far.Commands().size(), 3) << "no ATH0";
    ModemHangUps::Clear(far.Path());
    ModemDialer::Release(std::move(other));
  }
}

TEST_F(ModemDialerTest, DroppingWhileDialingCutsTheDialOffAndHangsUp) {
  modem.Silent("ATD");
  Call();
  ASSERT_TRUE(Reached(S::Proceeding));
  line->Drop();
  ASSERT_TRUE(Reached(S::Idle));
  EXPECT_EQ(modem.Commands().mid(2), (QList<QByteArray>{"ATDT9,5551234", ""}));
  EXPECT_EQ(states.size(), 4) << "no disconnected state for a call the caller dropped";
}

TEST_F(ModemDialerTest, AReleasedCallHangsUpAndANewCallOnTheDeviceWaitsForThat) {
  Connect();
  QPointer<ModemDialer> first = line.get();
  ModemDialer::Release(std::move(line));
  line = std::make_unique<ModemDialer>();
  states.clear();
  replies.clear();
  Watch(*line);
  modem.Answer("ATD", "\r\nBUSY\r\n");
  Call(QStringLiteral("777"));
  ASSERT_TRUE(Reached(S::Busy)) << modem.Commands().join('|').toStdString() << " " << states.size() << " " << replies.size();
  EXPECT_TRUE(first.isNull()) << "freed once it had hung up";
  EXPECT_EQ(modem.Commands().mid(3), (QList<QByteArray>{"+++", "ATH0", "ATZ", "ATE0V1&C1", "ATDT9,777"}));
  EXPECT_EQ(replies, QList<ModemCallFailure>{ModemCallFailure::None});
}

// A line released in the middle of its hang-up outlives its owner but not the application:
// should the application end first, the line goes with it, lets the device go and tells
// that the modem was not seen to hang up.
TEST_F(ModemDialerTest, ALineReleasedDuringItsHangUpGoesWithTheApplication) {
  Connect();
  ::close(line->DataHandle());
  modem.IgnoreEscape(true); // the hang-up lasts through the escape's answer wait
  const QPointer<ModemDialer> released = line.get();
  QList<bool> told;
  ModemDialer::Release(std::move(line), [&told](bool hungUp) { told << hungUp; });
  Settle(20);
  ASSERT_FALSE(released.isNull()) << "still hanging up";
  const QList<ModemDialer*> kept = QCoreApplication::instance()->findChildren<ModemDialer*>(Qt::FindDirectChildrenOnly);
  ASSERT_TRUE(kept.contains(released.data())) << "nothing would free it should the application end now";
  delete released.data(); // as the application's end does
  EXPECT_EQ(told, QList<bool>{false});
  const int fd = ::open(modem.Path().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0) << "the device is let go";
  ::close(fd);
}

TEST_F(ModemDialerTest, ACarrierDropOnALineWithDcdEndsTheCall) {
  FakeSerialDevice* fake = nullptr;
  QStringList dtr;     // each level set, and how many commands the modem had by then
  QList<qint64> dtrAt; // when
  OpenWithCarrier(fake, [&](int wire, bool on) {
    if (wire != TIOCM_DTR) return;
    dtr << QStringLiteral("%1 after %2").arg(on ? "raised" : "dropped").arg(modem.Commands().size());
    dtrAt << modem.Now();
  });
  Connect();
  SerialDevice::SetOpener({});
  ASSERT_NE(fake, nullptr);
  Settle(40);
  EXPECT_EQ(states.last().first, S::Connected);
  modem.EndDataMode(); // the modem is back in command mode, without a word
  fake->SetModemLines(SerialDevice::LineCts | SerialDevice::LineDsr);
  ASSERT_TRUE(Reached(S::Disconnected));
  EXPECT_EQ(states.last().second, D::Normal);
  profile.intervals.insert(QStringLiteral("modem.dtrDropMs"), 400);
  line->Drop();
  ASSERT_TRUE(Reached(S::Idle));
  EXPECT_EQ(modem.Commands().mid(3), QList<QByteArray>{"ATH0"});
  // DTR is held low after the modem's answer, then raised again; then the device is closed.
  ASSERT_EQ(dtr, (QStringList{"raised after 0", "dropped after 4", "raised after 4"}));
  EXPECT_GE(dtrAt[2] - dtrAt[1], 400 - 2);
}
} // namespace

namespace {
// The modem goes away in the middle of a dial (a USB modem pulled out): its device reads
// fail from then on, which must not keep the program busy until the dial's wait is over.
TEST_F(ModemDialerTest, AModemGoneDuringTheDialDoesNotKeepTheProgramBusy) {
  profile.intervals.insert(QStringLiteral("modem.carrierWaitMs"), 600);
  auto gone = std::make_unique<ScriptedModem>();
  gone->Silent("ATD");
  settings.DevicePath = gone->Path();
  Call();
  ASSERT_TRUE(Reached(S::Proceeding));
  gone.reset();
  const double cpu = ThreadCpuMs(); // the dialer's thread: others of the process do not count
  QElapsedTimer wall;
  wall.start();
  // An idle wait: the event loop sleeps until something happens, and nothing of the test's
  // wakes it before the call ends.
  QEventLoop idle;
  const auto watch = line->OnCallState;
  line->OnCallState = [&, watch](int state, int param) {
    watch(state, param);
    if (state == S::Disconnected) idle.quit();
  };
  QTimer::singleShot(kLongWaitMs, &idle, &QEventLoop::quit);
  if (states.last().first != S::Disconnected) idle.exec();
  ASSERT_EQ(states.last().first, S::Disconnected);
  const double cpuMs = ThreadCpuMs() - cpu;
  EXPECT_GE(wall.elapsed(), 400);
  // Waiting asleep costs next to nothing; reading a dead device all the processor the thread
  // gets, which is most of the time even on a busy machine.
  EXPECT_LT(cpuMs, wall.elapsed() / 4.0) << "the dial's wait was spent reading a dead device";
  line->Drop();
  ASSERT_TRUE(Reached(S::Idle));
}

// Should the program end with the call up, the system hangs the modem up as the device
// closes (DTR drops), and no program it starts inherits the call's descriptor (which would
// hold the device, and its lock, past this program's end).
TEST_F(ModemDialerTest, TheCallsDeviceHangsUpWhenClosedAndItsHandleStaysInThisProgram) {
  Connect();
  const int data = line->DataHandle();
  ASSERT_GE(data, 0);
  EXPECT_TRUE(::fcntl(data, F_GETFD) & FD_CLOEXEC);
  termios t{};
  ASSERT_EQ(tcgetattr(data, &t), 0);
  EXPECT_TRUE(t.c_cflag & HUPCL);
  ::close(data);
}
} // namespace

namespace {
// Should a write block (as it did before writes had a bound), this reads the line's far end
// after a minute, so that the test ends and fails instead of hanging.
class Unwedge {
public:
  explicit Unwedge(int master)
      : thread_([this, master] {
          QElapsedTimer waited;
          waited.start();
          while (!stop_ && waited.elapsed() < kLongWaitMs) ::usleep(10000);
          char buffer[4096];
          while (!stop_) {
            if (::read(master, buffer, sizeof buffer) <= 0) ::usleep(10000);
          }
        }) {}
  ~Unwedge() {
    stop_ = true;
    thread_.join();
  }

private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

struct StallCase {
  const char* name;
  QByteArray stallAfter; // empty: once the call is up, then it is dropped
  QList<ModemCallFailure> replies;
  States states;
};

// A device that stops taking bytes (a wedged adapter, a flow-control line held) fails the
// call within the write's bound, wherever the call stands, and the device is let go.
TEST_F(ModemDialerTest, ADeviceThatStopsTakingBytesFailsTheCallWithinTheWriteBound) {
  profile.intervals.insert(QStringLiteral("modem.writeMs"), 200);
  const StallCase table[] = {
      {"the init string", "ATZ", {ModemCallFailure::DeviceStalled}, {}},
      {"the dial",
       "ATE0",
       {ModemCallFailure::None},
       {{S::Dialtone, 0},
        {S::Dialing, 0},
        {S::Proceeding, 0},
        {S::Disconnected, D::DeviceStalled},
        {S::Idle, S::NotHungUp}}},
      {"the hang-up",
       "",
       {ModemCallFailure::None},
       {{S::Dialtone, 0}, {S::Dialing, 0}, {S::Proceeding, 0}, {S::Connected, 9600}, {S::Idle, S::NotHungUp}}},
  };
  for (const StallCase& c : table) {
    SCOPED_TRACE(c.name);
    ScriptedModem far;
    far.Answer("ATD", "\r\nCONNECT 9600\r\n");
    far.StallAfter(c.stallAfter);
    settings.DevicePath = far.Path();
    replies.clear();
    states.clear();
    auto other = std::make_unique<ModemDialer>();
    Watch(*other);
    const Unwedge unwedge(far.Master());
    QElapsedTimer timer;
    timer.start();
    other->MakeCall(settings, QStringLiteral("1"), SerialLineSettings{9600});
    if (c.stallAfter.isEmpty()) {
      ASSERT_TRUE(Reached(S::Connected));
      far.Stall();
      timer.restart();
      other->Drop();
    }
    ASSERT_TRUE(WaitFor([&] { return other->CurrentPhase() == ModemDialer::Phase::Idle && !replies.isEmpty(); }, 2 * kLongWaitMs));
    // Without the bound the write would wait for the far end's reader, a minute away; a
    // close with bytes still queued would wait half a minute for them.
    EXPECT_LT(timer.elapsed(), 20000) << "the write's bound of 200 ms, and the quiet before an escape";
    EXPECT_EQ(replies, c.replies);
    EXPECT_EQ(states, c.states);
    const int fd = ::open(far.Path().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0) << "the device was let go";
    ::close(fd);
    ModemHangUps::Clear(far.Path());
    ModemDialer::Release(std::move(other));
  }
}
} // namespace
