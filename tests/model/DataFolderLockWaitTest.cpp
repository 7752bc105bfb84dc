// A data folder's lock that another program holds alone (through another open file, from
// another process, or from another account's process) is waited for as long as the timing
// profile says, while events run, and no longer once the program is asked to stop; then it
// is not held, and the problem names the lock file. A lock let go during the wait is held.
// So is the turn of programs making a lock file anew in a link's place.
#include "ClockTicker.h"
#include "ForeignLock.h"
#include "PlantedName.h"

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

namespace {
// The lock of the data folder, as another program holds it while it makes a lock file anew in
// a link's place; -1 where it could not be had.
int HoldFolderTurn(const QString& folder) {
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
  if (fd >= 0) ::close(fd);
  return -1;
}

ino_t InodeAt(const QString& path) {
  struct stat found {};
  return ::lstat(QFile::encodeName(path).constData(), &found) == 0 ? found.st_ino : 0;
}
} // namespace

// Programs that meet a link at the lock's name take turns to make the lock file anew, so that
// none takes away the file another has just made: while another program has its turn (it
// takes the link away and makes the file meanwhile), this one waits, with events running,
// and then holds the file the other made, which the name still names.
TEST_F(LockWait, AProgramMakingTheLockFileAnewIsWaitedForAndItsFileIsHeld) {
  const PlantedName link(dir.path(), QLatin1String(kLockName), PlantedName::Kind::LinkToFile);
  const int turn = HoldFolderTurn(dir.path());
  ASSERT_GE(turn, 0);
  ino_t made = 0;
  ClockTicker* ticking = nullptr;
  ClockTicker ticker(clock, kTickMs, [&](qint64 elapsed) {
    if (elapsed < kWaitMs / 2 || made != 0) return;
    ticking->Freeze();
    const QByteArray path = QFile::encodeName(LockPath());
    ::unlink(path.constData());
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    made = InodeAt(LockPath());
    if (fd >= 0) ::close(fd);
    ::close(turn);
  });
  ticking = &ticker;
  const TDataFolderLock lock(dir.path(), kLockName, TDataFolderLock::Mode::Shared);
  ASSERT_NE(made, 0u) << "it did not wait for the other program's turn";
  ASSERT_TRUE(lock.Held()) << lock.Problem().toStdString();
  struct stat held {};
  ASSERT_EQ(::fstat(lock.Descriptor(), &held), 0);
  EXPECT_EQ(held.st_ino, made);
  EXPECT_EQ(InodeAt(LockPath()), made) << "the other program's file was taken away";
  EXPECT_TRUE(link.TargetUntouched());
}

// A turn another program holds all the time the wait lasts leaves the link as it was and
// the lock unheld, and the problem names the folder whose lock was held.
TEST_F(LockWait, ATurnHeldAllTheWaitLeavesTheLinkAndTheLockUnheld) {
  const PlantedName link(dir.path(), QLatin1String(kLockName), PlantedName::Kind::DanglingLink);
  const int turn = HoldFolderTurn(dir.path());
  ASSERT_GE(turn, 0);
  const ClockTicker ticker(clock, kTickMs);
  const TDataFolderLock lock(dir.path(), kLockName, TDataFolderLock::Mode::AloneIfFree);
  ::close(turn);
  EXPECT_FALSE(lock.Held());
  EXPECT_EQ(lock.Problem(), QStringLiteral("Another program held the lock of the data folder %1 for longer than %2 seconds")
                                .arg(dir.path(), QString::number(double(kWaitMs) / 1000.0)));
  EXPECT_GE(ticker.ElapsedMs(), kWaitMs);
  EXPECT_TRUE(link.Untouched());
}
