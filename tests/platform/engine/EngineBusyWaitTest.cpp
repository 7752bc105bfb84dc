// A shop's program that holds a lock of the engine for a moment (its own transaction, a
// backup that holds the whole file) does not make the program's open or writes fail: they
// wait up to the timing profile's limit on the program's clock, then fail with a clear
// engine error rather than hang, and a stop asked of the program ends the wait at once.
#include "EngineFixture.h"
#include "ShopTool.h"

#if TB_TEST_SHOP_TOOL
#include "platform/engine/TableBackup.h"
#include "platform/sys/Clock.h"
#include "platform/sys/TStopSignals.h"
#include "platform/sys/Termination.h"
#include "platform/sys/TimingProfile.h"

#include <QDir>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <csignal>
#include <functional>

namespace {
const QString kToolsPeople = QStringLiteral("People");

// The program's clock as the engine's wait reads it: each look moves it on by the step, and
// the test acts at the look of its choosing (lets the tool go, asks the program to stop).
class LookingClock final : public Clock {
public:
  LookingClock(qint64 stepMs, int actAt, std::function<void()> act) : step_(stepMs), actAt_(actAt), act_(std::move(act)) {}
  qint64 MonotonicMs() const override {
    if (++looks_ == actAt_ && act_) act_();
    return ms_ += step_;
  }
  QDateTime Now() const override { return QDateTime(QDate(2026, 1, 1), QTime(0, 0)).addMSecs(ms_); }
  int Looks() const { return looks_; }

private:
  qint64 step_;
  int actAt_;
  std::function<void()> act_;
  mutable int looks_ = 0;
  mutable qint64 ms_ = 1000000;
};

TimingProfile LimitOf(int ms) {
  TimingProfile profile;
  profile.intervals.insert(QStringLiteral("EngineBusyTimeout"), ms);
  return profile;
}

QStringList ToolsWrite() {
  return {QStringLiteral("BEGIN EXCLUSIVE"), QStringLiteral("INSERT INTO \"People\" (\"Name\") VALUES ('tool')")};
}

// What the program writes into the database, each its own way of taking the write lock.
struct ProgramWrite {
  const char* what;
  std::function<void(TDatabase&)> write;
};

void MakeTable(TDatabase& db) {
  static int made = 0;
  TTableDef def = PeopleDef();
  def.name = QStringLiteral("Made%1").arg(++made);
  db.CreateTable(def);
}

const ProgramWrite kWrites[] = {
    {"a cursor's new row", [](TDatabase& db) { AddPerson(db, QStringLiteral("cursor")); }},
    {"a transaction",
     [](TDatabase& db) {
       db.RunInTransaction([&] {
         db.Exec(QStringLiteral("INSERT INTO \"People\" (\"Name\") VALUES (?)"), {QStringLiteral("transaction")}, QString());
       });
     }},
    {"a table made", &MakeTable},
    {"a table emptied", [](TDatabase& db) { db.EmptyTable(QStringLiteral("Emptied")); }},
};

class AToolsLock : public EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Db().CreateTable(PeopleDef());
    TTableDef emptied = PeopleDef();
    emptied.name = QStringLiteral("Emptied");
    Db().CreateTable(emptied);
  }
  void TearDown() override {
    ResetTermination();
    EngineFixture::TearDown();
  }

  qint64 Count(const QString& name) {
    QSqlQuery q = Db().Exec(QStringLiteral("SELECT count(*) FROM \"People\" WHERE \"Name\" = ?"), {name}, QString());
    return q.next() ? q.value(0).toLongLong() : -1;
  }
};

TEST_F(AToolsLock, HeldForAMomentIsWaitedForAndEveryWriteGoesIn) {
  const TimingProfile limit = LimitOf(60000);
  const ScopedTimingProfile scoped(limit);
  for (const ProgramWrite& write : kWrites) {
    SCOPED_TRACE(write.what);
    ShopToolHold tool(Db().FilePath(), ToolsWrite());
    ASSERT_TRUE(tool.Held());
    LookingClock clock(10, 3, [&] { tool.Release(); });
    const ScopedClock scopedClock(clock);
    EXPECT_EQ(EngineErrorOf([&] { write.write(Db()); }), 0);
    EXPECT_GE(clock.Looks(), 3) << "the write did not wait for the tool";
    EXPECT_EQ(tool.Finish(), 0);
  }
  EXPECT_EQ(Count(QStringLiteral("tool")), qint64(std::size(kWrites)));
  EXPECT_EQ(Count(QStringLiteral("cursor")), 1);
  EXPECT_EQ(Count(QStringLiteral("transaction")), 1);
}

// The backup copy writes a file of its own, which it reads before it writes: a tool that
// holds that file for a moment is waited for all the same.
TEST_F(AToolsLock, OnTheBackupFileIsWaitedForByACopy) {
  const TimingProfile limit = LimitOf(60000);
  const ScopedTimingProfile scoped(limit);
  AddPerson(Db(), QStringLiteral("Bea"));
  TableBackup::CopyToBackup(Db(), kToolsPeople);
  AddPerson(Db(), QStringLiteral("Dan"));
  const QString backup = QDir(TableBackup::BackupFolder(Db())).filePath(QStringLiteral("tillbridge.db"));
  ShopToolHold tool(backup, {QStringLiteral("BEGIN EXCLUSIVE"), QStringLiteral("CREATE TABLE \"ToolsOwn\" (x)")});
  ASSERT_TRUE(tool.Held());
  LookingClock clock(10, 3, [&] { tool.Release(); });
  const ScopedClock scopedClock(clock);
  EXPECT_EQ(EngineErrorOf([&] { TableBackup::CopyToBackup(Db(), kToolsPeople); }), 0);
  EXPECT_GE(clock.Looks(), 3) << "the copy did not wait for the tool";
  EXPECT_EQ(tool.Finish(), 0);
  TDatabase copy(QString(), TableBackup::BackupFolder(Db()));
  copy.Open();
  QSqlQuery rows = copy.Exec(QStringLiteral("SELECT count(*) FROM \"People\""), {}, QString());
  ASSERT_TRUE(rows.next());
  EXPECT_EQ(rows.value(0).toInt(), 2);
  EXPECT_TRUE(copy.TableExists(QStringLiteral("ToolsOwn")));
}

// Over generated cases, each naming its seed: a lock let go before the limit has passed on
// the clock is waited for, and the write goes in; one held past it ends the wait with
// TableBusy once the clock shows the limit, and never later.
TEST_F(AToolsLock, IsWaitedForUpToTheLimitAndNoLonger) {
  for (quint32 seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    QRandomGenerator random(seed);
    const ProgramWrite& write = kWrites[random.bounded(int(std::size(kWrites)))];
    // At least the wait's own spell, so that the clock, not the time slept, ends the wait.
    const qint64 step = 10 + random.bounded(490);
    const bool letGo = random.bounded(2) == 1;
    const int releaseAt = 2 + random.bounded(10);
    // A limit far beyond the release (the tool needs some real time to let go), or one that
    // passes within twenty looks.
    const int limitMs = letGo ? 600000 : int(1 + random.bounded(int(20 * step)));
    const TimingProfile limit = LimitOf(limitMs);
    const ScopedTimingProfile scoped(limit);
    SCOPED_TRACE(::testing::Message() << write.what << ", step " << step << ", limit " << limitMs
                                      << (letGo ? ", let go at look " : ", held") << releaseAt);
    ShopToolHold tool(Db().FilePath(), ToolsWrite());
    ASSERT_TRUE(tool.Held());
    LookingClock clock(step, letGo ? releaseAt : -1, [&] { tool.Release(); });
    const ScopedClock scopedClock(clock);
    const int error = EngineErrorOf([&] { write.write(Db()); });
    if (letGo) {
      EXPECT_EQ(error, 0);
      EXPECT_GE(clock.Looks(), releaseAt);
    } else {
      EXPECT_EQ(error, EngineError::TableBusy);
      // The wait's first look starts it and each one after moves the clock on by a step: it
      // ends at the first look that finds the limit passed.
      EXPECT_EQ(clock.Looks(), 1 + (limitMs + step - 1) / step);
    }
    EXPECT_EQ(tool.Finish(), 0);
  }
}

TEST_F(AToolsLock, HeldPastTheLimitIsAClearEngineErrorNotAHang) {
  const TimingProfile limit = LimitOf(5000);
  const ScopedTimingProfile scoped(limit);
  ShopToolHold tool(Db().FilePath(), ToolsWrite());
  ASSERT_TRUE(tool.Held());
  LookingClock clock(1000, -1, {});
  const ScopedClock scopedClock(clock);
  try {
    AddPerson(Db(), QStringLiteral("late"));
    ADD_FAILURE() << "the row went in under the tool's lock";
  } catch (const EDBEngineError& e) {
    EXPECT_EQ(e.ErrorCode(), EngineError::TableBusy);
    EXPECT_TRUE(e.Message().contains(QStringLiteral("locked"))) << e.Message().toStdString();
  }
  EXPECT_EQ(clock.Looks(), 6) << "a start and a look each second up to the fifth";
  EXPECT_EQ(tool.Finish(), 0);
  AddPerson(Db(), QStringLiteral("after"));
  EXPECT_EQ(Count(QStringLiteral("after")), 1);
}

// A profile that scales the protocol's intervals down for a quick run (crs-poll's
// --timing-scale) leaves the wait for another program's lock at its five seconds.
TEST_F(AToolsLock, AProfilesScaleLeavesTheWait) {
  TimingProfile quick;
  quick.scale = 0.001;
  const ScopedTimingProfile scoped(quick);
  ShopToolHold tool(Db().FilePath(), ToolsWrite());
  ASSERT_TRUE(tool.Held());
  LookingClock clock(1000, -1, {});
  const ScopedClock scopedClock(clock);
  EXPECT_EQ(EngineErrorOf([&] { AddPerson(Db(), QStringLiteral("late")); }), EngineError::TableBusy);
  EXPECT_EQ(clock.Looks(), 6);
  EXPECT_EQ(tool.Finish(), 0);
}

// SIGTERM while the program waits: the wait ends at once, with the clock standing still and
// the limit far off, and the program goes on to stop.
TEST_F(AToolsLock, AStopSignalEndsTheWait) {
  const TimingProfile limit = LimitOf(600000);
  const ScopedTimingProfile scoped(limit);
  ResetTermination();
  TStopSignals stop([] {});
  ShopToolHold tool(Db().FilePath(), ToolsWrite());
  ASSERT_TRUE(tool.Held());
  LookingClock clock(0, 3, [] { std::raise(SIGTERM); });
  const ScopedClock scopedClock(clock);
  EXPECT_EQ(EngineErrorOf([&] { AddPerson(Db(), QStringLiteral("stopped")); }), EngineError::TableBusy);
  EXPECT_TRUE(StopRequested());
  EXPECT_LE(clock.Looks(), 4);
  EXPECT_EQ(tool.Finish(), 0);
}

// A backup that holds the whole file for a moment: the program's open waits for it, and
// fails with TableBusy where it holds the file past the limit.
TEST_F(AToolsLock, HoldingTheWholeFileHoldsTheOpenUpForAMomentOnly) {
  const QString file = Db().FilePath();
  db_.reset();
  for (const bool letGo : {true, false}) {
    SCOPED_TRACE(letGo ? "let go" : "held");
    const TimingProfile limit = LimitOf(letGo ? 600000 : 5000);
    const ScopedTimingProfile scoped(limit);
    ShopToolHold tool(file, {QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"), QStringLiteral("BEGIN EXCLUSIVE")});
    ASSERT_TRUE(tool.Held());
    LookingClock clock(1000, letGo ? 3 : -1, [&] { tool.Release(); });
    const ScopedClock scopedClock(clock);
    TDatabase db(QString(), Folder());
    const int error = EngineErrorOf([&] { db.Open(); });
    EXPECT_EQ(error, letGo ? 0 : EngineError::TableBusy);
    if (letGo) {
      EXPECT_GE(clock.Looks(), 3);
      EXPECT_TRUE(db.TableExists(kToolsPeople));
    }
    EXPECT_EQ(tool.Finish(), 0);
  }
}
} // namespace
#endif
