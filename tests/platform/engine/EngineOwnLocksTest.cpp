// The engine marks a database in use with record locks on its files, and every other
// process relies on them: one that finds no lock takes itself for the first to open the
// file and rebuilds the shared index under the running program (which then dies of SIGBUS,
// or loses committed rows). Closing any descriptor of a file lets go of all the locks the
// process holds on it, so the program never opens and closes a file of the engine's beside
// a connection of its own. Seen from another process, with the library's documented layout
// written here by hand: a read lock on byte 128 of "-shm" while a connection has the file
// open, and a read lock on the database file's shared bytes (510 from 0x40000002) while one
// works in write-ahead-log mode.
#include "EngineFixture.h"
#include "RecordLockSeen.h"
#include "ShopTool.h"

#if TB_TEST_SHOP_TOOL
#include "platform/engine/TableBackup.h"
#include "platform/sys/LockedFiles.h"

#include <QDir>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace {
constexpr off_t kIndexInUseByte = 128;
constexpr off_t kSharedFirst = 0x40000002;
constexpr off_t kSharedSize = 510;

::testing::AssertionResult ReadLockedByThisProcess(const QString& path, off_t start, off_t length) {
  const RecordLockSeen seen = SeenFromAnotherProcess(path, start, length);
  if (!seen.asked) return ::testing::AssertionFailure() << path.toStdString() << " could not be looked at";
  if (seen.type != F_RDLCK || seen.pid != ::getpid())
    return ::testing::AssertionFailure() << path.toStdString() << " byte " << start << ": lock type " << seen.type
                                         << " of process " << seen.pid << ", not a read lock of " << ::getpid();
  return ::testing::AssertionSuccess();
}

// The engine's marks of a database in use, as another process sees them.
::testing::AssertionResult MarkedInUse(const QString& databaseFile) {
  if (auto index = ReadLockedByThisProcess(databaseFile + QStringLiteral("-shm"), kIndexInUseByte, 1); !index) return index;
  return ReadLockedByThisProcess(databaseFile, kSharedFirst, kSharedSize);
}

void AddRow(TDatabase& db, const QString& table, const QString& name) {
  db.Exec(QStringLiteral("INSERT INTO \"%1\" (\"Name\") VALUES (?)").arg(table), {name}, QString());
}

TEST_F(EngineFixture, AnOpenDatabaseStaysMarkedInUseOpenedTwiceAndBackedUp) {
  Db().CreateTable(PeopleDef());
  AddRow(Db(), QStringLiteral("People"), QStringLiteral("Bea"));
  const QString file = Db().FilePath();
  EXPECT_TRUE(MarkedInUse(file)) << "opened once";
  {
    TDatabase second(QString(), Folder());
    second.Open();
    AddRow(second, QStringLiteral("People"), QStringLiteral("Dan"));
    EXPECT_TRUE(MarkedInUse(file)) << "opened twice";
  }
  EXPECT_TRUE(MarkedInUse(file)) << "the second connection closed";
  // The copy keeps a connection to its file; a restore opens that file a second time.
  TableBackup::CopyToBackup(Db(), QStringLiteral("People"));
  const QString backup = QDir(TableBackup::BackupFolder(Db())).filePath(QStringLiteral("tillbridge.db"));
  EXPECT_TRUE(ReadLockedByThisProcess(backup + QStringLiteral("-shm"), kIndexInUseByte, 1)) << "backed up";
  TableBackup::RestoreFromBackup(Db(), QStringLiteral("People"));
  EXPECT_TRUE(ReadLockedByThisProcess(backup + QStringLiteral("-shm"), kIndexInUseByte, 1)) << "restored";
  EXPECT_TRUE(MarkedInUse(file)) << "restored";
}

// The files of an open database are known to the code that writes files a user names (an
// export's, a copy's), which refuses them, until the last connection to it has closed.
TEST(EngineOwnLocks, AnOpenDatabasesFilesAreKnownAsLockedUntilItsLastConnectionCloses) {
  QTemporaryDir dir;
  const QString file = QDir(dir.path()).filePath(QStringLiteral("tillbridge.db"));
  TDatabase first(QString(), dir.path());
  EXPECT_FALSE(LockedFiles::Names(file));
  first.Open();
  {
    TDatabase second(QString(), dir.path());
    second.Open();
  }
  for (const char* ending : {"", "-wal", "-shm", "-journal"}) EXPECT_TRUE(LockedFiles::Names(file + QLatin1String(ending))) << ending;
  first.Close();
  EXPECT_FALSE(LockedFiles::Names(file));
}

// The program's way of writing (many short transactions, tables made now and then) in a
// process of its own, beside a shop's tool that opens the file to read and closes it again
// as fast as it can. Each generated case names its seed; the tool's rounds are bounded, the
// writer's work fixed by the seed.
struct WriterPlan {
  int transactions = 0;
  QList<int> rows;      // rows of each transaction
  QList<int> makeTable; // transactions before which a table is made
};

WriterPlan PlanOf(quint32 seed) {
  QRandomGenerator random(seed);
  WriterPlan plan;
  plan.transactions = 40 + random.bounded(30);
  for (int t = 0; t < plan.transactions; ++t) {
    plan.rows << 1 + random.bounded(4);
    if (random.bounded(8) == 0) plan.makeTable << t;
  }
  return plan;
}

TTableDef MadeDef(int n) {
  TTableDef def = PeopleDef();
  def.name = QStringLiteral("Made%1").arg(n);
  return def;
}

// In the child: opens the database, says so on the pipe, and writes the plan; 0 when all went in.
int WriteThePlan(const QString& folder, const WriterPlan& plan, int openedFd) {
  try {
    TDatabase db(QString(), folder);
    db.Open();
    db.CreateTable(PeopleDef());
    if (::write(openedFd, "o", 1) != 1) return 2;
    for (int t = 0; t < plan.transactions; ++t) {
      if (plan.makeTable.contains(t)) db.CreateTable(MadeDef(t));
      db.RunInTransaction([&] {
        for (int r = 0; r < plan.rows[t]; ++r) AddRow(db, QStringLiteral("People"), QStringLiteral("T%1").arg(t));
      });
    }
    db.Close();
    return 0;
  } catch (...) {
    return 1;
  }
}

TEST(EngineOwnLocks, AShopsReaderBesideTheProgramsWritesLosesNothing) {
  for (quint32 seed = 1; seed <= 3; ++seed) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    const WriterPlan plan = PlanOf(seed);
    QTemporaryDir dir;
    int opened[2] = {-1, -1};
    ASSERT_EQ(::pipe(opened), 0);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) ::_exit(WriteThePlan(dir.path(), plan, opened[1]));
    ::close(opened[1]);
    char said = 0;
    ASSERT_EQ(::read(opened[0], &said, 1), 1);
    ::close(opened[0]);
    ShopToolReader reader(QDir(dir.path()).filePath(QStringLiteral("tillbridge.db")), 1000000);
    int status = -1;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    long rounds = 0;
    EXPECT_EQ(reader.Finish(&rounds), 0);
    EXPECT_GT(rounds, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the writer was killed by signal " << WTERMSIG(status);
    ASSERT_EQ(WEXITSTATUS(status), 0);

    TDatabase db(QString(), dir.path());
    db.Open();
    int rows = 0;
    for (const int n : plan.rows) rows += n;
    QSqlQuery count = db.Exec(QStringLiteral("SELECT count(*) FROM \"People\""), {}, QString());
    ASSERT_TRUE(count.next());
    EXPECT_EQ(count.value(0).toInt(), rows);
    for (const int t : plan.makeTable) EXPECT_TRUE(db.TableExists(MadeDef(t).name)) << t;
    QSqlQuery check = db.Exec(QStringLiteral("PRAGMA integrity_check"), {}, QString());
    ASSERT_TRUE(check.next());
    EXPECT_EQ(check.value(0).toString(), QStringLiteral("ok"));
  }
}
// Programs of the system on one data folder at once (crs-poll beside another, say), each
// opening the database, making a table and writing in short transactions, round after
// round: none fails and none is killed.
int OpenAndWriteRounds(const QString& folder, int program) {
  int failed = 0;
  for (int round = 0; round < 15; ++round) {
    try {
      TDatabase db(QString(), folder);
      db.Open();
      TTableDef def = PeopleDef();
      def.name = QStringLiteral("P%1R%2").arg(program).arg(round);
      db.CreateTable(def);
      for (int t = 0; t < 5; ++t) db.RunInTransaction([&] { AddRow(db, def.name, QStringLiteral("T%1").arg(t)); });
    } catch (const Exception& e) {
      std::fprintf(stderr, "program %d, round %d: %s\n", program, round, qUtf8Printable(e.Message()));
      ++failed;
    }
  }
  return failed;
}

TEST(EngineOwnLocks, ProgramsOpeningAndWritingBesideEachOtherNeverFail) {
  QTemporaryDir dir;
  constexpr int kPrograms = 3;
  pid_t programs[kPrograms];
  for (int p = 0; p < kPrograms; ++p) {
    programs[p] = ::fork();
    ASSERT_GE(programs[p], 0);
    if (programs[p] == 0) ::_exit(std::min(OpenAndWriteRounds(dir.path(), p), 100));
  }
  for (int p = 0; p < kPrograms; ++p) {
    int status = -1;
    ASSERT_EQ(::waitpid(programs[p], &status, 0), programs[p]);
    EXPECT_TRUE(WIFEXITED(status)) << "program " << p << " was killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << "rounds of program " << p << " failed";
  }
  TDatabase db(QString(), dir.path());
  db.Open();
  EXPECT_EQ(db.TableNames().size(), kPrograms * 15);
  QSqlQuery check = db.Exec(QStringLiteral("PRAGMA integrity_check"), {}, QString());
  ASSERT_TRUE(check.next());
  EXPECT_EQ(check.value(0).toString(), QStringLiteral("ok"));
}
} // namespace
#endif
