// A data folder's lock that another program holds alone (through another open file, from
// another process, or from another account's process) is waited for as long as the timing
// profile says, while events run, and no longer once the program is asked to stop; then it
// is not held, and the problem names the lock file. A lock let go during the wait is held.
#include "ClockTicker.h"
#include "ForeignLock.h"

#include "model/DataFolderLock.h"
#include "platform/sys/Clock.h"
#include "platform/sys/TBusyFlag.h"
#include "platform/sys/TStopSignals.h"
#include "platform/sys/Termination.h"
#include "platform/sys/TimingProfile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr char kLockName[] = ".unkept.lock";
constexpr qint64 kWaitMs = 3000;
constexpr qint64 kTickMs = 100;
// Far beyond the time a wait may take to notice that its time is over: how far the clock
// moves between two looks depends on how fast the machine runs the events.
constexpr qint64 kLongAfterMs = 1000 * kTickMs;

class LockWait : public ::testing::Test {
protected:
  LockWait() {
    profile.intervals.insert(QStringLiteral("DataFolderLockWait"), int(kWaitMs));
    SetTerminationHook([] {});
    ResetTermination();
  }
  ~LockWait() override {
    SetTerminationHook({});
    ResetTermination();
  }
  QString LockPath() const { return QDir(dir.path()).filePath(QLatin1String(kLockName)); }
  QString HeldText(qint64 waitMs) const {
    return QStringLiteral("Another program held the lock file %1 for longer than %2 seconds")
        .arg(LockPath(), QString::number(double(waitMs) / 1000.0));
  }

  QTemporaryDir dir;
  FakeClock clock;
  ScopedClock scopedClock{clock};
  TimingProfile profile;
  ScopedTimingProfile scopedProfile{profile};
};

class ALockHeldAlone : public LockWait, public ::testing::WithParamInterface<ForeignLock::Holder> {};

TEST_P(ALockHeldAlone, IsWaitedForAsLongAsTheProfileSaysWhileEventsRunThenNotHeldAndNamed) {
  ForeignLock other(LockPath(), GetParam());
  ASSERT_TRUE(other.Held());
  ClockTicker ticker(clock, kTickMs);
  const TDataFolderLock lock(dir.path(), kLockName, TDataFolderLock::Mode::Shared);
  EXPECT_FALSE(lock.Held());
  EXPECT_EQ(lock.Problem(), HeldText(kWaitMs));
  EXPECT_GE(ticker.ElapsedMs(), kWaitMs);
  EXPECT_LT(ticker.ElapsedMs(), kWaitMs + kLongAfterMs) << "it waited on after its time";
  EXPECT_GE(ticker.Ticks(), int(kWaitMs / kTickMs)) << "events ran while it waited";
}

TEST_P(ALockHeldAlone, LetGoDuringTheWaitIsHeldThen) {
  ForeignLock other(LockPath(), GetParam());
  ASSERT_TRUE(other.Held());
  ClockTicker* ticking = nullptr;
  ClockTicker ticker(clock, kTickMs, [&](qint64 elapsed) {
    if (elapsed < kWaitMs / 2 || !other.Held()) return;
    other.Release();
    ticking->Freeze(); // the wait cannot have timed out once the lock was free
  });
  ticking = &ticker;
  const TDataFolderLock lock(dir.path(), kLockName, TDataFolderLock::Mode::Shared);
  EXPECT_TRUE(lock.Held());
  EXPECT_EQ(lock.Problem(), QString());
  EXPECT_LT(ticker.ElapsedMs(), kWaitMs);
}

// SIGTERM, as the program watches for it: the wait ends at once, the clock never moving.
TEST_P(ALockHeldAlone, AStopEndsTheWaitAtOnce) {
  ForeignLock other(LockPath(), GetParam());
  ASSERT_TRUE(other.Held());
  int stops = 0;
  const TStopSignals signals([&] { ++stops; });
  QTimer::singleShot(5, [] { ::raise(SIGTERM); });
  QElapsedTimer real;
  real.start();
  const TDataFolderLock lock(dir.path(), kLockName, TDataFolderLock::Mode::Shared);
  EXPECT_FALSE(lock.Held());
  EXPECT_LT(real.elapsed(), 30000) << "the stop was not noticed";
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(lock.Problem(), QStringLiteral("Another program held the lock file %1 when the program was asked to stop").arg(LockPath()));
}

INSTANTIATE_TEST_SUITE_P(Holders, ALockHeldAlone, ::testing::ValuesIn(ForeignLock::Holders()),
                         [](const ::testing::TestParamInfo<ForeignLock::Holder>& holder) { return ForeignLock::Name(holder.param); });

// Where events may not run (a busy flag is held), the program does not wait at all.
TEST_F(LockWait, WhileABusyFlagIsHeldALockHeldAloneIsNotWaitedFor) {
  ForeignLock other(LockPath(), ForeignLock::Holder::OtherFile);
  ASSERT_TRUE(other.Held());
  TBusyFlag flag(QStringLiteral("busy"));
  const TBusyFlagLock holding(flag);
  const TDataFolderLock lock(dir.path(), kLockName, TDataFolderLock::Mode::Shared);
  EXPECT_FALSE(lock.Held());
  EXPECT_EQ(lock.Problem(), QStringLiteral("Another program held the lock file %1 while the program could not wait").arg(LockPath()));
}

// A lock held shared elsewhere is shared at once; taking it alone never waits.
TEST_F(LockWait, ALockHeldSharedIsSharedAtOnceAndAloneNeverWaits) {
  const TDataFolderLock first(dir.path(), kLockName, TDataFolderLock::Mode::Shared);
  ASSERT_TRUE(first.Held());
  const TDataFolderLock second(dir.path(), kLockName, TDataFolderLock::Mode::Shared);
  EXPECT_TRUE(second.Held());
  const TDataFolderLock alone(dir.path(), kLockName, TDataFolderLock::Mode::AloneIfFree);
  EXPECT_FALSE(alone.Held());
  EXPECT_EQ(alone.Problem(), QString());
}

// Over generated holds: the lock let go at a time before the wait's end is held, and the
// wait ended when it was let go; one held to the end or longer is not, and the wait lasted
// its whole time and no longer. Each case names its seed.
TEST_F(LockWait, AWaitEndsWithTheHoldOrWithItsTimeWhicheverComesFirst) {
  for (quint32 seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    QRandomGenerator random(seed);
    const qint64 waitMs = kTickMs * random.bounded(1, 20);
    const bool letGo = random.bounded(4) != 0;
    const qint64 heldMs = kTickMs * random.bounded(1, 2 * int(waitMs / kTickMs) + 1);
    profile.intervals.insert(QStringLiteral("DataFolderLockWait"), int(waitMs));
    ForeignLock other(LockPath(), random.bounded(3) == 0 ? ForeignLock::Holder::OtherProcess : ForeignLock::Holder::OtherFile);
    ASSERT_TRUE(other.Held());
    ClockTicker* ticking = nullptr;
    ClockTicker ticker(clock, kTickMs, [&](qint64 elapsed) {
      if (!letGo || elapsed < heldMs || !other.Held()) return;
      ticking->Freeze();
      other.Release();
    });
    ticking = &ticker;
    const TDataFolderLock lock(dir.path(), kLockName, TDataFolderLock::Mode::Shared);
    const bool before = letGo && heldMs < waitMs;
    EXPECT_EQ(lock.Held(), before) << "let go " << letGo << " after " << heldMs << " ms of a wait of " << waitMs << " ms";
    if (before) {
      EXPECT_EQ(ticker.ElapsedMs(), heldMs) << "it waited on after the lock was let go";
    } else {
      EXPECT_EQ(lock.Problem(), HeldText(waitMs));
      EXPECT_GE(ticker.ElapsedMs(), waitMs);
      EXPECT_LT(ticker.ElapsedMs(), waitMs + kLongAfterMs);
    }
  }
}
} // namespace

