// The shared storage: the object database over the data alias, the object-file opening
// convention, and the program database.
#include "OdbTestSupport.h"

#include "platform/engine/EDBEngineError.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TSession.h"
#include "platform/sys/Prompter.h"
#include "store/odb/ObjectFileOpening.h"
#include "store/settings/SettingsFile.h"
#include "store/odb/StorageGlobals.h"
#include "platform/sys/Termination.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

namespace {
// The tail every "cannot open" message must end with; the tests compare it with endsWith, so its
// leading period and spaces count.
const QString kCannotFindDb = QStringLiteral(".   Can not find DB.  Program will terminate.");

// Each test gets a scoped engine configuration and a scripted prompter that records the messages
// it would show, so a failed open can be checked by its text and kind without stopping the run.
class StorageGlobalsTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A request to end the program only bumps the counter here; ResetTermination clears any
    // request left by an earlier test so TerminationRequested reflects this test alone.
    SetTerminationHook([this] { ++terminations_; });
    ResetTermination();
  }

  // Every counted user is dropped first, because CloseObjectDatabase leaves the database open
  // while any user is counted; then the engine config file and the data folder are deleted so the
  // next test starts with no folder, as the first test asserts.
  void TearDown() override {
    while (ObjectDatabaseUsers() > 0) RemoveObjectDatabaseUser();
    CloseObjectDatabase();
    TSession::Default().CloseAll();
    QFile::remove(EngineConfig::FilePath());
    QDir(*EngineConfig::AliasPath(GetDataAlias())).removeRecursively();
    SetTerminationHook({});
    ResetTermination();
  }

  static QString DataFolder() { return *EngineConfig::AliasPath(GetDataAlias()); }

  ScopedEngineConfig config_;
  ScriptedPrompter prompter_;
  ScopedPrompter scoped_{prompter_};
  // The tests where an open fails expect exactly one call here.
  int terminations_ = 0;
};

// One system object file: its table, key field and key size, and the rule OpenObjectFile is given
// for a table that is missing.
struct ObjectFileKind {
  const char* table;
  const char* key;
  int keySize;
  TMissingTableRule rule;
};

// Five kinds, matching the user count of 5 checked below; only Machine uses MissingCodesOnly.
const ObjectFileKind kSystemFiles[] = {
    {"Machine", "MachineId", 32, TMissingTableRule::MissingCodesOnly},
    {"Scripts", "ScrptId", 32, TMissingTableRule::AnyEngineError},
    {"Pending", "HisEvId", 10, TMissingTableRule::AnyEngineError},
    {"History", "HisEvId", 10, TMissingTableRule::AnyEngineError},
    {"Sched", "SchedId", 32, TMissingTableRule::AnyEngineError},
};

// Builds the file unopened; callers open it with OpenObjectFile and the kind's rule.
std::unique_ptr<TOdbTestFile> FileOf(TObjectDatabase& db, const ObjectFileKind& kind) {
  return std::make_unique<TOdbTestFile>(
      db, TOdbTestFile::Options{QLatin1String(kind.table), QLatin1String(kind.key), kind.keySize});
}

// Leaves a table of that name whose column the object file cannot use, so an open must fail on it
// rather than take it as missing and make a new one.
void MakeUnreadableTable(const QString& table) {
  TSession::Default().Database(GetDataAlias()).Exec(QStringLiteral("CREATE TABLE \"%1\" (x STRANGE_TYPE)").arg(table), {}, QString());
}
} // namespace

TEST_F(StorageGlobalsTest, AFreshDataFolderGetsEveryObjectFileCreatedOnFirstOpen) {
  ASSERT_FALSE(QFileInfo::exists(DataFolder()));
  TObjectDatabase* db = OpenObjectDatabase();
  ASSERT_NE(db, nullptr);
  EXPECT_TRUE(db->IsOpen());
  EXPECT_TRUE(QFileInfo(DataFolder()).isDir());
  std::vector<std::unique_ptr<TOdbTestFile>> files;
  for (const ObjectFileKind& kind : kSystemFiles) {
    files.push_back(FileOf(*db, kind));
    // Each open is paired with AddObjectDatabaseUser, as the program's owners do, so after the
    // loop the count is 5.
    OpenObjectFile(*files.back(), kind.rule);
    AddObjectDatabaseUser();
    EXPECT_TRUE(files.back()->IsOpen()) << kind.table;
    EXPECT_TRUE(files.back()->IsEmpty()) << kind.table;
  }
  EXPECT_EQ(ObjectDatabaseUsers(), 5);
  TDatabase& engine = TSession::Default().Database(GetDataAlias());
  for (const ObjectFileKind& kind : kSystemFiles) EXPECT_TRUE(engine.TableExists(QLatin1String(kind.table))) << kind.table;
  // Program end: each owner closes and frees its file, counts itself out and closes.
  for (auto& file : files) {
    file.reset();
    RemoveObjectDatabaseUser();
    // Called after each removal; only the last call, with the count at 0, really closes and clears
    // the shared database.
    CloseObjectDatabase();
  }
  EXPECT_EQ(ObjectDatabase(), nullptr);
}

TEST_F(StorageGlobalsTest, AnExistingObjectFileIsOpenedWithItsObjects) {
  TObjectDatabase* db = OpenObjectDatabase();
  ASSERT_NE(db, nullptr);
  {
    // The inner scope frees this file before the second one opens the same table, so the record
    // count comes from what was stored.
    auto file = FileOf(*db, kSystemFiles[0]);
    OpenObjectFile(*file, TMissingTableRule::MissingCodesOnly);
    OdbFixture::InsertItems(*file, {QStringLiteral("REG1")});
  }
  auto file = FileOf(*db, kSystemFiles[0]);
  OpenObjectFile(*file, TMissingTableRule::MissingCodesOnly);
  EXPECT_EQ(file->RecordCount(), 1);
}

TEST_F(StorageGlobalsTest, TheMachineFileTakesOnlyMissingTablesAsMissing) {
  TObjectDatabase* db = OpenObjectDatabase();
  ASSERT_NE(db, nullptr);
  MakeUnreadableTable(QStringLiteral("Machine"));
  // Both rules are tried: under either one the open must fail with the table's own error and not
  // recreate it.
  for (const TMissingTableRule rule : {TMissingTableRule::MissingCodesOnly, TMissingTableRule::AnyEngineError}) {
    auto file = FileOf(*db, kSystemFiles[0]);
    try {
      OpenObjectFile(*file, rule);
      FAIL() << "an unreadable table was opened";
    } catch (const EDBEngineError& e) {
      EXPECT_EQ(e.ErrorCode(), EngineError::TableCorrupt); // the open's error, not the create's
    }
    EXPECT_FALSE(file->IsOpen());
  }
  // The unreadable table was left as it was.
  QSqlQuery query = TSession::Default().Database(GetDataAlias()).Exec(
      QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'Machine'"), {}, QString());
  // The stored definition still names STRANGE_TYPE, so the table was neither dropped nor replaced.
  ASSERT_TRUE(query.next());
  EXPECT_TRUE(query.value(0).toString().contains(QStringLiteral("STRANGE_TYPE")));
}

// A table that is missing and cannot be made, as on a full disk (the database may not grow),
// says so under either rule, not that the table does not exist.
TEST_F(StorageGlobalsTest, AMissingTableThatCannotBeMadeOnAFullDiskSaysTheDiskIsFull) {
  TObjectDatabase* db = OpenObjectDatabase();
  ASSERT_NE(db, nullptr);
  TDatabase& engine = TSession::Default().Database(GetDataAlias());
  engine.Exec(QStringLiteral("CREATE TABLE \"Other\" (x INTEGER)"), {}, QString());
  // Capping max_page_count at the current page count stops the database from growing, so creating
  // any table fails as on a full disk; with a page_count of 3 the cap is 3.
  QSqlQuery pages = engine.Exec(QStringLiteral("PRAGMA page_count"), {}, QString());
  ASSERT_TRUE(pages.next());
  engine.Exec(QStringLiteral("PRAGMA max_page_count = ") + pages.value(0).toString(), {}, QString());
  for (const ObjectFileKind& kind : kSystemFiles) {
    auto file = FileOf(*db, kind);
    try {
      OpenObjectFile(*file, kind.rule);
      // ADD_FAILURE rather than FAIL, so the loop goes on to check every kind.
      ADD_FAILURE() << kind.table << " was made";
    } catch (const EDBEngineError& e) {
      EXPECT_EQ(e.ErrorCode(), EngineError::DiskFull) << kind.table << ": " << e.Message().toStdString();
      EXPECT_TRUE(e.Message().startsWith(QStringLiteral("The disk is full.\n"))) << e.Message().toStdString();
    }
    EXPECT_FALSE(engine.TableExists(QLatin1String(kind.table))) << kind.table;
  }
  // Sets the cap back to SQLite's largest page count so later work on this session is not limited.
  engine.Exec(QStringLiteral("PRAGMA max_page_count = 4294967294"), {}, QString());
}

TEST_F(StorageGlobalsTest, CloseObjectDatabaseLeavesItOpenWhileAFileIsCounted) {
  TObjectDatabase* db = OpenObjectDatabase();
  ASSERT_NE(db, nullptr);
  // A second open returns the same object instead of making another.
  EXPECT_EQ(OpenObjectDatabase(), db); // made once
  auto machines = FileOf(*db, kSystemFiles[0]);
  OpenObjectFile(*machines, TMissingTableRule::MissingCodesOnly);
  AddObjectDatabaseUser();
  CloseObjectDatabase();
  EXPECT_EQ(ObjectDatabase(), db);
  EXPECT_TRUE(db->IsOpen());
  // The file stays open because one user is still counted; the next close, with none counted,
  // closes the database and the file with it.
  EXPECT_TRUE(machines->IsOpen());
  RemoveObjectDatabaseUser();
  CloseObjectDatabase();
  EXPECT_EQ(ObjectDatabase(), nullptr);
  EXPECT_FALSE(machines->IsOpen()); // closed with the database
}

TEST_F(StorageGlobalsTest, ADataFolderThatCannotBeOpenedEndsTheProgram) {
  // The data alias is pointed at a folder that is not there, so opening fails: one error prompt is
  // shown and the program is asked to end once.
  EngineConfig::SetAlias(GetDataAlias(), QDir::temp().filePath(QStringLiteral("tillbridge-missing-folder/data")));
  EXPECT_EQ(OpenObjectDatabase(), nullptr);
  EXPECT_EQ(ObjectDatabase(), nullptr);
  ASSERT_EQ(prompter_.shown.size(), 1);
  const QString text = prompter_.shown[0].text;
  EXPECT_TRUE(text.startsWith(QStringLiteral("Got Error: File or directory does not exist."))) << text.toStdString();
  EXPECT_TRUE(text.endsWith(kCannotFindDb)) << text.toStdString();
  EXPECT_EQ(prompter_.shown[0].kind, Prompter::Kind::Error);
  EXPECT_TRUE(TerminationRequested());
  EXPECT_EQ(terminations_, 1);
}

TEST_F(StorageGlobalsTest, TheProgramDatabaseIsTheProgramDataFolderOfTheDataFolder) {
  TDatabase* prog = OpenProgDatabase();
  ASSERT_NE(prog, nullptr);
  EXPECT_EQ(prog->Name(), QStringLiteral("ProgDatabase"));
  EXPECT_EQ(GetProgDatabaseName(), QStringLiteral("ProgDatabase"));
  EXPECT_EQ(QFileInfo(prog->Folder()).canonicalFilePath(),
            QFileInfo(DataFolder() + QStringLiteral("/Program Data")).canonicalFilePath());
  // Opening again returns the same database, and the session finds it under its name.
  EXPECT_EQ(OpenProgDatabase(), prog);
  EXPECT_EQ(&TSession::Default().Database(QStringLiteral("ProgDatabase")), prog); // tables find it by name
  EXPECT_TRUE(prompter_.shown.isEmpty());
}

TEST_F(StorageGlobalsTest, AProgramDatabaseThatCannotBeOpenedEndsTheProgram) {
  // The program database alias is pointed at a missing folder; only the message's start and end
  // are checked here, since its middle carries the engine's error text.
  EngineConfig::SetAlias(QStringLiteral("ProgDatabase"), QDir::temp().filePath(QStringLiteral("tillbridge-missing-folder/prog")));
  EXPECT_EQ(OpenProgDatabase(), nullptr);
  ASSERT_EQ(prompter_.Texts().size(), 1);
  EXPECT_TRUE(prompter_.Texts()[0].startsWith(QStringLiteral("Got Error: ")));
  EXPECT_TRUE(prompter_.Texts()[0].endsWith(kCannotFindDb));
  EXPECT_EQ(terminations_, 1);
}

TEST_F(StorageGlobalsTest, AliasPathsComeFromTheEngine) {
  EXPECT_EQ(GetAliasPath(GetDataAlias()), DataFolder());
  // The engine's path comes back without a trailing slash, so callers add their own separator.
  EXPECT_FALSE(GetAliasPath(GetDataAlias()).endsWith(QLatin1Char('/')));
  try {
    // An alias the engine does not know raises UnknownDatabase instead of returning an empty path.
    GetAliasPath(QStringLiteral("NO_SUCH_ALIAS"));
    FAIL() << "an unknown alias had a path";
  } catch (const EDBEngineError& e) {
    EXPECT_EQ(e.ErrorCode(), EngineError::UnknownDatabase);
  }
}
