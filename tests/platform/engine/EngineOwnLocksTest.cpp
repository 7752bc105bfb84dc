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
#include "platform/engine/DataFolderHold.h"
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

// In the child: opens the database, says so on the pipe, waits for the word to go (the
// reader is reading by then), and writes the plan; 0 when all went in.
int WriteThePlan(const QString& folder, const WriterPlan& plan, int openedFd, int goFd) {
  try {
    TDatabase db(QString(), folder);
    db.Open();
    db.CreateTable(PeopleDef());
    if (::write(openedFd, "o", 1) != 1) return 2;
    char go = 0;
    if (::read(goFd, &go, 1) != 1) return 2;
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
    int go[2] = {-1, -1};
    ASSERT_EQ(::pipe(opened), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) ::_exit(WriteThePlan(dir.path(), plan, opened[1], go[0]));
    ::close(opened[1]);
    ::close(go[0]);
    char said = 0;
    ASSERT_EQ(::read(opened[0], &said, 1), 1);
    ::close(opened[0]);
    // The writes begin once the reader reads, whatever the machine's speed.
    ShopToolReader reader(QDir(dir.path()).filePath(QStringLiteral("tillbridge.db")), 1000000);
    ASSERT_EQ(::write(go[1], "g", 1), 1);
    ::close(go[1]);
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
// Programs of the system started on one data folder at once (crs-poll beside another, say),
// each opening the database, making a table and writing in short transactions, round after
// round. One works the folder at a time: a round either makes its table and writes it whole,
// or is refused with the holder named; no other failure, and none is killed. Each round that
// worked prints its table's name, so the test knows what must be there.
int OpenAndWriteRounds(const QString& folder, int program) {
  int failed = 0;
  for (int round = 0; round < 15; ++round) {
    const QString table = QStringLiteral("P%1R%2").arg(program).arg(round);
    try {
      TDatabase db(QString(), folder);
      db.Open();
      TTableDef def = PeopleDef();
      def.name = table;
      db.CreateTable(def);
      for (int t = 0; t < 5; ++t) db.RunInTransaction([&] { AddRow(db, def.name, QStringLiteral("T%1").arg(t)); });
      std::printf("%s\n", qPrintable(table));
      std::fflush(stdout);
    } catch (const EDataFolderHeld& refused) {
      if (!refused.Message().contains(QStringLiteral(" is in use by "))) ++failed;
    } catch (const Exception& e) {
      std::fprintf(stderr, "program %d, round %d: %s\n", program, round, qUtf8Printable(e.Message()));
      ++failed;
    }
  }
  return failed;
}

TEST(EngineOwnLocks, ProgramsStartedBesideEachOtherWorkTheFolderInTurnAndNeverFail) {
  QTemporaryDir dir;
  constexpr int kPrograms = 3;
  pid_t programs[kPrograms];
  int made[kPrograms][2];
  for (int p = 0; p < kPrograms; ++p) {
    ASSERT_EQ(::pipe(made[p]), 0);
    programs[p] = ::fork();
    ASSERT_GE(programs[p], 0);
    if (programs[p] == 0) {
      ::dup2(made[p][1], STDOUT_FILENO);
      ::_exit(std::min(OpenAndWriteRounds(dir.path(), p), 100));
    }
    ::close(made[p][1]);
  }
  QStringList worked;
  for (int p = 0; p < kPrograms; ++p) {
    QByteArray out;
    char buffer[512];
    for (ssize_t n; (n = ::read(made[p][0], buffer, sizeof buffer)) > 0;) out.append(buffer, n);
    ::close(made[p][0]);
    for (const QByteArray& line : out.split('\n'))
      if (!line.isEmpty()) worked << QString::fromLatin1(line);
    int status = -1;
    ASSERT_EQ(::waitpid(programs[p], &status, 0), programs[p]);
    EXPECT_TRUE(WIFEXITED(status)) << "program " << p << " was killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << "rounds of program " << p << " failed";
  }
  ASSERT_FALSE(worked.isEmpty()) << "no round worked the folder";
  TDatabase db(QString(), dir.path());
  db.Open();
  QStringList tables = db.TableNames();
  tables.sort();
  worked.sort();
  EXPECT_EQ(tables, worked) << "a table of each round that worked, and of no other";
  for (const QString& table : worked) {
    QSqlQuery count = db.Exec(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table), {}, QString());
    ASSERT_TRUE(count.next());
    EXPECT_EQ(count.value(0).toInt(), 5) << table.toStdString();
  }
  QSqlQuery check = db.Exec(QStringLiteral("PRAGMA integrity_check"), {}, QString());
  ASSERT_TRUE(check.next());
  EXPECT_EQ(check.value(0).toString(), QStringLiteral("ok"));
}
} // namespace
#endif
