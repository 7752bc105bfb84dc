// Hanging up against the simulated modem with its guard time at its real length (one
// second), measured on its line as a modem measures it. This one test takes real seconds:
// the guard times are the point.
#include "modem-sim/ModemSim.h"
#include "platform/modem/ModemDialer.h"
#include "platform/modem/ModemHangUps.h"
#include "platform/serialdev/SerialLockFile.h"
#include "platform/sys/TimingProfile.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {
namespace S = ModemCallState;

// Waits with the event loop asleep between looks: the test spends seconds waiting.
bool Await(const std::function<bool()>& done, int timeoutMs) {
  QElapsedTimer timer;
  timer.start();
  QEventLoop idle;
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, &idle, [&] {
    if (done() || timer.elapsed() > timeoutMs) idle.quit();
  });
  look.start(10);
  if (!done()) idle.exec();
  return done();
}

// Each call sends the register a burst just before it is dropped: at 9600 baud its last
// byte reaches the modem some 200 ms after the program let go of it, and the modem counts
// its guard time from there. Each call must still be hung up with "ATH0" as a command, so
// that the next one finds the modem on hook.
TEST(ModemRealGuard, ThreeCallsInARowAreEachHungUp) {
  QTemporaryDir locks;
  SerialLockFile::SetFolder(locks.path());
  // The guard time keeps its real length; the waits for the modem's answers, which come
  // in time, are long enough for a busy machine.
  TimingProfile profile;
  profile.intervals = {{"modem.initAnswerMs", 5000},
                       {"modem.carrierWaitMs", 10000},
                       {"modem.escapeAnswerMs", 5000},
                       {"modem.hangUpAnswerMs", 5000},
                       {"modem.dtrDropMs", 20}};
  const ScopedTimingProfile scoped(profile);
  ModemSimConfig config;
  config.dialMs = 20;
  config.baud = 9600;
  ModemSim sim(config);
  const ModemConfig modem{QStringLiteral("Shop"), sim.OpenPty(), QStringLiteral("ATE0V1Q0X4&C1&D2"), ModemDialing::Tone,
                          QString()};

  for (int call = 1; call <= 3; ++call) {
    SCOPED_TRACE(call);
    auto line = std::make_unique<ModemDialer>();
    QList<std::pair<int, int>> states;
    line->OnCallState = [&](int state, int param) { states << std::pair{state, param}; };
    line->MakeCall(modem, QStringLiteral("5551234"), SerialLineSettings{9600});
    ASSERT_TRUE(Await([&] { return !states.isEmpty() && states.last().first == S::Connected; }, 60000));
    const int data = line->DataHandle();
    ASSERT_GE(data, 0);
    const QByteArray burst(200, 'x');
    ASSERT_EQ(::write(data, burst.constData(), size_t(burst.size())), burst.size());
    ::close(data);
    line->Drop();
    ASSERT_TRUE(Await([&] { return states.last().first == S::Idle; }, 60000));
    EXPECT_EQ(states.last().second, 0) << "seen to hang up";
    ModemDialer::Release(std::move(line));
  }

  const ModemSim::Calls calls = sim.CallList();
  ASSERT_EQ(calls.size(), 3);
  int hangUps = 0;
  for (const ModemEvent& e : sim.Transcript())
    hangUps += e.kind == ModemEvent::Command && e.text == QStringLiteral("ATH0");
  EXPECT_EQ(hangUps, 3);
  for (const ModemCall& c : calls) {
    EXPECT_TRUE(c.Connected());
    EXPECT_EQ(c.end, ModemCall::HungUp);
    EXPECT_EQ(c.fromHost, 203) << "the burst and the escape's pluses, no ATH0";
  }
  EXPECT_FALSE(ModemHangUps::NotHungUp(modem.DevicePath));
  sim.Stop();
  SerialLockFile::SetFolder(QString());
}
} // namespace
