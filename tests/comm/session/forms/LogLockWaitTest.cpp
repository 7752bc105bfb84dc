// A session's start takes the communication log's lock, shared. Held alone by another
// program (another open file, another process, another account's process) it is waited
// for as long as the timing profile says, while the windows answer; then the session goes
// on, and its window and its row of the log say which lock was held. A stop (SIGTERM)
// during the wait ends it at once, and the program then stops as ever.
#include "ForeignLock.h"
#include "WindowFixture.h"

#include "comm/crs/TProgressLines.h"
#include "comm/jobs/HisStatus.h"
#include "comm/jobs/tHistory.h"
#include "comm/jobs/tHistoryEvent.h"
#include "comm/session/forms/TfrmCommunicate.h"
#include "platform/sys/TStopSignals.h"
#include "platform/sys/Termination.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>

namespace {
class LogLockWait : public WindowFixture, public ::testing::WithParamInterface<ForeignLock::Holder> {
protected:
  LogLockWait() {
    SetTerminationHook([] {});
    ResetTermination();
    AddRegister(QStringLiteral("Front"));
    SetFinancial();
  }
  ~LogLockWait() override {
    SetTerminationHook({});
    ResetTermination();
  }
  QString LockPath() const { return QDir(work.path()).filePath(QStringLiteral("data/.commlog.lock")); }
  QString Unguarded(const QString& how) const {
    return QStringLiteral("This session's row of the communication log goes unguarded: a program starting on the data "
                          "folder meanwhile may end it as one a stopped program left: Another program held the lock file %1 %2")
        .arg(LockPath(), how);
  }
};

TEST_P(LogLockWait, IsWaitedForAWhileThenThePollGoesOnAndSaysWhichLockWasHeld) {
  profile.intervals.insert(QStringLiteral("DataFolderLockWait"), 300);
  ForeignLock other(LockPath(), GetParam());
  ASSERT_TRUE(other.Held());
  QueueFinancial(QStringLiteral("Front"));
  int answered = 0; // the windows' events run meanwhile
  QTimer events;
  QObject::connect(&events, &QTimer::timeout, [&] { ++answered; });
  events.start(5);
  QElapsedTimer waited;
  waited.start();
  TheHistory().StartNext(Port);
  EXPECT_GE(waited.elapsed(), 300);
  EXPECT_GT(answered, 0);
  ASSERT_TRUE(RunUntilIdle(30000));
  const auto ended = Ended();
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0]->Status, HisStatus::Successful);
  const QString line = Unguarded(QStringLiteral("for longer than 0.3 seconds"));
  const auto rows = LogRows();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].result, QStringLiteral("Successful"));
  EXPECT_TRUE(rows[0].entry.contains(line)) << rows[0].entry.toStdString();
}

TEST_P(LogLockWait, AStopDuringTheWaitEndsItAtOnceAndTheProgramStops) {
  profile.intervals.insert(QStringLiteral("DataFolderLockWait"), 600000);
  ForeignLock other(LockPath(), GetParam());
  ASSERT_TRUE(other.Held());
  QueueFinancial(QStringLiteral("Front"));
  bool stopped = false;
  const TStopSignals signals([&] { ctrl.StopSessions([&] { stopped = true; }); });
  QTimer::singleShot(20, [] { ::raise(SIGTERM); });
  QElapsedTimer waited;
  waited.start();
  TheHistory().StartNext(Port);
  EXPECT_LT(waited.elapsed(), 60000) << "the stop did not end the wait";
  ASSERT_TRUE(RunUntilIdle(30000));
  EXPECT_TRUE(WaitFor([&] { return stopped; }, 30000)) << "the program did not stop";
  const auto ended = Ended();
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0]->Status, HisStatus::UserCancel);
  const auto rows = LogRows();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_TRUE(rows[0].entry.contains(Unguarded(QStringLiteral("when the program was asked to stop"))))
      << rows[0].entry.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Holders, LogLockWait, ::testing::ValuesIn(ForeignLock::Holders()),
                         [](const ::testing::TestParamInfo<ForeignLock::Holder>& holder) { return ForeignLock::Name(holder.param); });
} // namespace
