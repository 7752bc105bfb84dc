// The database of a data folder that several accounts of a shop share: the database file,
// the files the engine keeps beside it while it is open and the backup copies get the
// permissions and group that go with the folder's, so that every account that may write
// the folder may write the database; another account's link at a name in the folder leads
// the engine nowhere else.
#include "EngineFixture.h"
#include "PlantedFolder.h"
#include "SharedFolder.h"

#include "platform/engine/DataFolderHold.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TSession.h"
#include "platform/engine/TableBackup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
const QString kPeople = QStringLiteral("People");

QString InFolder(const QString& folder, const char* name) { return QDir(folder).filePath(QLatin1String(name)); }

QStringList People(TDatabase& db) {
  TTable people;
  people.SetDatabase(&db);
  people.SetTableName(kPeople);
  people.Open();
  QStringList names;
  for (people.First(); !people.Eof(); people.Next()) names << people.FieldByName(QStringLiteral("Name")).AsString();
  return names;
}

class ASharedDataFolder : public ::testing::TestWithParam<SharedFolderCase> {
protected:
  void TearDown() override {
    TSession::Default().CloseAll();
    QFile::remove(EngineConfig::FilePath());
  }
};

TEST_P(ASharedDataFolder, HoldsADatabaseThatThoseWhoMayWriteItMayWrite) {
  const SharedFolderCase c = GetParam();
  QTemporaryDir dir;
  const QString folder = MakeShopFolder(dir, QStringLiteral("data"), c.folder);
  const UmaskScope mask(022);
  EngineConfig::SetAlias(QLatin1String(EngineConfig::kDataAlias), folder);
  TDatabase& db = TSession::Default().Database(QLatin1String(EngineConfig::kDataAlias));
  db.CreateTable(PeopleDef());
  AddPerson(db, QStringLiteral("Bea"));
  TableBackup::CopyToBackup(db, kPeople);
  TSession::Default().Database(QLatin1String(EngineConfig::kProgDatabase));
  const QString backup = InFolder(folder, "Backup"), programs = InFolder(folder, "Program Data");
  for (const char* name : {"tillbridge.db", "tillbridge.db-wal", "tillbridge.db-shm"}) {
    EXPECT_TRUE(SharedAs(InFolder(folder, name), c.file, folder));
    EXPECT_TRUE(SharedAs(InFolder(backup, name), c.file, backup));
    EXPECT_TRUE(SharedAs(InFolder(programs, name), c.file, programs));
  }
  EXPECT_TRUE(SharedAs(backup, c.folderMade, folder));
  EXPECT_TRUE(SharedAs(programs, c.folderMade, folder));
}

INSTANTIATE_TEST_SUITE_P(Folders, ASharedDataFolder, ::testing::ValuesIn(kSharedFolderCases), &SharedCaseName);

// Two accounts of the shop for real, each a child process, work one database in turn: while
// the first has the database open, the second is refused, the first's account named; once
// the first has ended, the second stores a row beside the first's and reads both back. In a
// set-group-id folder and in one without the bit, where each gives its files the folder's
// group itself.
TEST(SharedDatabaseTest, TwoAccountsOfTheShopWorkOneDatabaseInTurn) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can run a process as another user";
  const struct passwd* first = ::getpwuid(kFirstAccount);
  const QString firstsUser = QStringLiteral("(user ") + (first ? QString::fromLocal8Bit(first->pw_name) : QString::number(kFirstAccount));
  for (const mode_t mode : {mode_t(02770), mode_t(0770)}) {
    SCOPED_TRACE(mode);
    QTemporaryDir dir;
    const QString folder = MakeShopFolder(dir, QStringLiteral("data"), mode);
    int made[2] = {-1, -1}, seen[2] = {-1, -1};
    ASSERT_EQ(::pipe(made), 0);
    ASSERT_EQ(::pipe(seen), 0);
    const pid_t firsts = ::fork();
    ASSERT_GE(firsts, 0);
    if (firsts == 0) {
      const int status = RunAsAccount(kFirstAccount, [&] {
        TDatabase db(QString(), folder);
        db.Open();
        db.CreateTable(PeopleDef());
        AddPerson(db, QStringLiteral("Bea"));
        char go = 0;
        if (::write(made[1], "m", 1) != 1 || ::read(seen[0], &go, 1) != 1) return false;
        return People(db) == QStringList({QStringLiteral("Bea")});
      });
      ::_exit(status);
    }
    char go = 0;
    ASSERT_EQ(::read(made[0], &go, 1), 1);
    EXPECT_EQ(RunAsAccount(kSecondAccount, [&] {
                TDatabase db(QString(), folder);
                try {
                  db.Open();
                } catch (const EDataFolderHeld& e) {
                  return e.Holder().contains(firstsUser);
                }
                return false;
              }),
              0);
    ASSERT_EQ(::write(seen[1], "s", 1), 1);
    int status = -1;
    ASSERT_EQ(::waitpid(firsts, &status, 0), firsts);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(RunAsAccount(kSecondAccount, [&] {
                TDatabase db(QString(), folder);
                db.Open();
                AddPerson(db, QStringLiteral("Dan"));
                return People(db) == QStringList({QStringLiteral("Bea"), QStringLiteral("Dan")});
              }),
              0);
    for (const int fd : {made[0], made[1], seen[0], seen[1]}) ::close(fd);
  }
}

// Another account's link, or a FIFO, at the database's name or at one of the engine's files
// beside it, is refused with the reason; nothing is made where the link leads, and nothing
// waits on the FIFO.
TEST(SharedDatabaseTest, AnotherAccountsLinkOrAFifoAtTheDatabasesNamesIsRefused) {
  for (const char* name : {"tillbridge.db", "tillbridge.db-wal", "tillbridge.db-shm"}) {
    for (const PlantedFolder::Kind kind : {PlantedFolder::Kind::OtherUsersLink, PlantedFolder::Kind::Fifo}) {
      if (kind == PlantedFolder::Kind::OtherUsersLink && ::geteuid() != 0) continue;
      SCOPED_TRACE(std::string(name) + " " + PlantedFolder::KindName(kind));
      QTemporaryDir dir;
      const PlantedFolder planted(dir.path(), QLatin1String(name), kind);
      TDatabase db(QString(), dir.path());
      try {
        db.Open();
        ADD_FAILURE() << "opened";
      } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.ErrorCode(), EngineError::OsError);
        EXPECT_TRUE(e.Message().contains(planted.Path() + QStringLiteral(" is "))) << e.Message().toStdString();
      }
      EXPECT_TRUE(planted.Untouched());
    }
  }
}

// The backup copies and the program tables are kept in folders inside the data folder:
// this user's link at their names is followed; anything else there is refused with the
// reason, and nothing is made where it leads.
class AFolderOfTheDatabase : public ::testing::TestWithParam<PlantedFolder::Kind> {
protected:
  void TearDown() override {
    TSession::Default().CloseAll();
    QFile::remove(EngineConfig::FilePath());
  }
};

TEST_P(AFolderOfTheDatabase, IsFollowedOnlyWhereItIsThisUsersOwnLink) {
  QTemporaryDir dir;
  const PlantedFolder backup(dir.path(), QLatin1String(EngineConfig::kBackupFolder), GetParam());
  const PlantedFolder programs(dir.path(), QLatin1String(EngineConfig::kProgramDataFolder), GetParam());
  EngineConfig::SetAlias(QLatin1String(EngineConfig::kDataAlias), dir.path());
  TDatabase& db = TSession::Default().Database(QLatin1String(EngineConfig::kDataAlias));
  db.CreateTable(PeopleDef());
  const int copy = EngineErrorOf([&] { TableBackup::CopyToBackup(db, kPeople); });
  const int open = EngineErrorOf([&] { TSession::Default().Database(QLatin1String(EngineConfig::kProgDatabase)); });
  if (backup.Followed()) {
    EXPECT_EQ(copy, 0);
    EXPECT_EQ(open, 0);
    EXPECT_TRUE(backup.Made().contains(QStringLiteral("tillbridge.db")));
    EXPECT_TRUE(programs.Made().contains(QStringLiteral("tillbridge.db")));
    return;
  }
  EXPECT_EQ(copy, EngineError::OsError);
  EXPECT_EQ(open, EngineError::OsError);
  try {
    TSession::Default().Database(QLatin1String(EngineConfig::kProgDatabase));
  } catch (const EDBEngineError& e) {
    EXPECT_TRUE(e.Message().contains(programs.Path() + QLatin1Char(' '))) << e.Message().toStdString();
  }
  EXPECT_TRUE(backup.Untouched());
  EXPECT_TRUE(programs.Untouched());
}

INSTANTIATE_TEST_SUITE_P(Planted, AFolderOfTheDatabase, ::testing::ValuesIn(PlantedFolder::Kinds()),
                         [](const ::testing::TestParamInfo<PlantedFolder::Kind>& kind) {
                           return PlantedFolder::KindName(kind.param);
                         });
} // namespace
