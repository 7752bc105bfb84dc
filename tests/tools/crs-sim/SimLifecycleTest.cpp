// Starting, stopping and losing the line.
#include "SimExchangeFixture.h"

#include <QTemporaryDir>

#include <unistd.h>

using SimLifecycle = SimExchange;

TEST_F(SimLifecycle, StopEndsAPacedFrameAtOnceAndServingCanStartAgain) {
  // At 10 bits a character, 2000 bytes at 300 baud take about 66.7 s.
  sim.SetReport(50, {QByteArray(2000, 'x')});
  sim.SetBaud(300); // the frame would take over a minute
  line.Send(Command(0xD0, 50));
  // The two entries are the command that was heard and the report block that has started going
  // out.
  ASSERT_TRUE(sim.WaitFor([](const CrsSim::Entries& t) { return t.size() == 2; }, 20000));
  ASSERT_TRUE(sim.IsRunning());
  const qint64 start = SimLineDriver::NowUs();
  sim.Stop();
  EXPECT_LT(SimLineDriver::NowUs() - start, 20000000) << "the frame was sent to its end";
  EXPECT_FALSE(sim.IsRunning());
  // The interrupted block is never marked as written.
  EXPECT_FALSE(sim.Transcript()[1].IsWritten());
  sim.Stop(); // twice is harmless

  SimLineDriver other;
  // Baud 0 sends each frame in one write, so the restarted serving is not slowed.
  sim.SetBaud(0);
  sim.Start(other.SimEnd());
  other.Send(Command(0xB0, 33));
  EXPECT_EQ(other.Frame(), ACK);
  sim.Stop();
}

TEST_F(SimLifecycle, AClosedLineEndsServingAndANewLineCanBeServed) {
  line.CloseSystemEnd();
  // Polls for up to 4000 × 5 ms, about 20 s.
  for (int i = 0; i < 4000 && sim.IsRunning(); ++i) usleep(5000);
  EXPECT_FALSE(sim.IsRunning());
  EXPECT_FALSE(sim.ClosedReason().isEmpty());

  SimLineDriver other;
  sim.Start(other.SimEnd());
  EXPECT_TRUE(sim.ClosedReason().isEmpty());
  other.Send(Command(0xB0, 33));
  EXPECT_EQ(other.Frame(), ACK);
  sim.Stop(); // before the other line goes
}

TEST_F(SimLifecycle, ServingTwoLinesAtOnceIsRefused) {
  SimLineDriver other;
  // The simulator is already serving the fixture's line.
  EXPECT_THROW(sim.Start(other.SimEnd()), SimLineError);
}

TEST(SimPty, OpenPtyServesTheSlavePathItReturns) {
  CrsSim sim;
  const QString path = sim.OpenPty();
  ASSERT_TRUE(path.startsWith(QStringLiteral("/dev/")));
  CrsSim device(CrsSimConfig{QString()});
  QTemporaryDir dir;
  EXPECT_THROW(device.Open(dir.filePath(QStringLiteral("no-such-tty"))), SimLineError);
  device.Open(path); // a second simulator on the same line, as a client would open it
  EXPECT_TRUE(device.IsRunning());
  sim.Stop();
  device.Stop();
}
