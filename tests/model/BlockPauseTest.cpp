// The pause between blocks lets waiting events run without holding the thread.
#include "model/BlockPause.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <sys/resource.h>

namespace {
// The times the calling thread has given up the processor of its own accord: to sleep, or
// to wait for something. Being preempted on a busy machine does not count.
long VoluntarySwitches() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_nvcsw;
}
} // namespace

// The events that wait run, and the thread never sleeps or waits in between: a hundred
// pauses that slept (or waited for more events) would give the processor up a hundred times.
TEST(BlockPause, RunsTheWaitingEventsAndDoesNotHoldTheThread) {
  constexpr int kPauses = 100;
  int fired = 0;
  ProcessPendingEvents(); // whatever an earlier case left, and the loop's own first setting up
  const long before = VoluntarySwitches();
  for (int i = 0; i < kPauses; ++i) {
    QTimer::singleShot(0, [&] { ++fired; });
    ProcessPendingEvents();
  }
  const long gaveUp = VoluntarySwitches() - before;
  EXPECT_EQ(fired, kPauses);
  EXPECT_LT(gaveUp, kPauses / 10) << "the thread slept or waited in the pauses";
}
