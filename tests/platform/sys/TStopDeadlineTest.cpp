// The last resort of a stop from outside: a program whose GUI thread never looks at its
// events again (held in a wait nothing breaks off) is ended all the same once the deadline
// has passed, with its own exit status and a line in the log that says why. Each case runs
// in a child process of its own, which the deadline ends.
#include "platform/sys/TStopDeadline.h"
#include "platform/sys/TStopSignals.h"
#include "platform/sys/TimingProfile.h"

#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {
class StopDeadline : public ::testing::Test {
protected:
  // A child process of the test program, started afresh (the test program runs threads).
  StopDeadline() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// The child's GUI thread waits in a call that only a signal interrupts, and goes back to it.
[[noreturn]] void HoldTheThread() {
  for (;;) ::pause();
}

// What the child does: a deadline of 40 ms, then the stop as the signal brings it (or
// none), its GUI thread held.
[[noreturn]] void RunWithASmallDeadline(bool stopped) {
  ::alarm(60); // a deadline that never comes fails the case, killed, rather than hang it
  TimingProfile profile;
  profile.intervals.insert(QLatin1String(TStopDeadline::kIntervalName), 40);
  TimingProfile::SetCurrent(&profile);
  TStopDeadline::Start();
  TimingProfile::SetCurrent(nullptr);
  if (!stopped) {
    // Five times the deadline: a deadline that ran without a stop would have ended it by then.
    ::usleep(200000);
    ::_exit(0);
  }
  // The handler on the loop never runs: nothing here looks at the loop again.
  static TStopSignals stop([] {});
  std::raise(SIGTERM);
  HoldTheThread();
}

TEST_F(StopDeadline, ASigtermEndsAProgramWhoseThreadNeverComesBackToItsEvents) {
  EXPECT_EXIT(RunWithASmallDeadline(true), ::testing::ExitedWithCode(TStopDeadline::kExitCode),
              "stopped from outside and did not end in order within 40 ms: it ends now");
}

TEST_F(StopDeadline, WithoutAStopTheDeadlineEndsNothing) {
  EXPECT_EXIT(RunWithASmallDeadline(false), ::testing::ExitedWithCode(0), "");
}
} // namespace
