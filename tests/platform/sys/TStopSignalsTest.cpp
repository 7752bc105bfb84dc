// A SIGTERM or SIGINT while the program watches for them is an event on its loop, not the
// end of the process; afterwards the signals are handled as before.
#include "platform/sys/TStopSignals.h"

#include "platform/sys/Termination.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <csignal>
#include <gtest/gtest.h>

namespace {
// Runs the loop until the stop came (a few milliseconds; the bound only ends a hang).
bool LoopUntil(const int& stops, int wanted) {
  QElapsedTimer waited;
  waited.start();
  while (stops < wanted && waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  return stops == wanted;
}

TEST(StopSignals, EachSignalReachesTheHandlerOnTheLoop) {
  int stops = 0;
  TStopSignals watch([&] { ++stops; });
  for (const int signal : {SIGTERM, SIGINT}) {
    const int before = stops;
    ASSERT_EQ(std::raise(signal), 0);
    EXPECT_EQ(stops, before) << "the handler runs on the loop, not inside the signal";
    EXPECT_TRUE(LoopUntil(stops, before + 1)) << signal;
  }
}

// The stop is marked before the handler runs, so that a wait the handler's work meets (a
// lock another program holds) gives up at once; a reset clears it.
TEST(StopSignals, TheStopIsMarkedBeforeTheHandlerRuns) {
  ResetTermination();
  int stops = 0;
  bool markedFirst = false;
  TStopSignals watch([&] {
    markedFirst = StopRequested();
    ++stops;
  });
  EXPECT_FALSE(StopRequested());
  ASSERT_EQ(std::raise(SIGTERM), 0);
  ASSERT_TRUE(LoopUntil(stops, 1));
  EXPECT_TRUE(markedFirst);
  EXPECT_TRUE(StopRequested());
  EXPECT_FALSE(TerminationRequested()) << "the program still ends its work first";
  ResetTermination();
  EXPECT_FALSE(StopRequested());
}

// Marked as the signal comes, before any event runs, the stop also ends a wait that runs
// none (a statement waiting for a lock of the database engine).
TEST(StopSignals, TheStopIsMarkedAsTheSignalComes) {
  ResetTermination();
  int stops = 0;
  TStopSignals watch([&] { ++stops; });
  ASSERT_EQ(std::raise(SIGTERM), 0);
  EXPECT_TRUE(StopRequested());
  EXPECT_EQ(stops, 0);
  EXPECT_TRUE(LoopUntil(stops, 1));
  ResetTermination();
}

TEST(StopSignals, OneWatchAtATimeAndTheEarlierHandlingComesBack) {
  static volatile std::sig_atomic_t seen = 0;
  auto* const earlier = std::signal(SIGTERM, [](int) { seen = 1; });
  {
    TStopSignals watch([] {});
    EXPECT_THROW(TStopSignals([] {}), EStopSignals);
  }
  std::raise(SIGTERM);
  EXPECT_EQ(seen, 1);
  std::signal(SIGTERM, earlier);
}
} // namespace
