/*
 * Checks how the settings file is named and placed for a data alias, and how a store opened on one
 * section reads and writes it. A known alias gets its own file name, placed in the common folder
 * when that folder exists and otherwise beside the executable. Any other alias falls back to the
 * executable's path with .cgr appended. Reads never create or change the file; the first write
 * does. The fixture needs the common folder absent at start and deletes it afterwards.
 */
#include "store/settings/SettingsFile.h"

#include "platform/sys/Folders.h"
#include "platform/sys/EUserAbort.h"
#include "store/settings/TUtRegIni.h"
#include "store/settings/UtMessages.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Each test starts without the common folder and leaves none behind.
class SettingsFileTest : public ::testing::Test {
protected:
  // Stops rather than run where the common folder already exists, since every expected path below
  // depends on whether it does.
  void SetUp() override { ASSERT_FALSE(Folders::CommonFolderExists()); }
  void TearDown() override { QDir(Folders::CommonFolder()).removeRecursively(); }
  static void makeCommonFolder() { ASSERT_TRUE(QDir().mkpath(Folders::CommonFolder())); }
};

TEST_F(SettingsFileTest, FileNameFollowsTheDataAlias) {
  EXPECT_EQ(GetDataAlias(), QStringLiteral("V6_CRS_DATA"));
  const struct {
    const char* alias;
    const char* file;
  } cases[] = {
      {"V6_CRS_DATA", "vaze424.cgr"},   {"V6_SAMSUNG_DATA", "ipsa424.cgr"}, {"V6_SHARP_DATA", "ipsh424.cgr"},
      {"V6_TEC_DATA", "ipte424.cgr"},   {"OTHER", ""},                      {"v6_crs_data", ""},
  };
  // Matching is case-sensitive: v6_crs_data gets the same empty name as an unknown alias.
  for (const auto& c : cases)
    EXPECT_EQ(SettingsFileName(QString::fromLatin1(c.alias)), QString::fromLatin1(c.file)) << c.alias;
}

TEST_F(SettingsFileTest, BesideTheExecutableWithoutTheCommonFolder) {
  EXPECT_EQ(SettingsFilePath(), Folders::ExecutableFolder() + QStringLiteral("/vaze424.cgr"));
  EXPECT_EQ(SettingsFilePath(QStringLiteral("V6_TEC_DATA")),
            Folders::ExecutableFolder() + QStringLiteral("/ipte424.cgr"));
  // With an empty file name the path is not a file in the executable's folder but the executable's
  // own path with .cgr appended.
  EXPECT_EQ(SettingsFilePath(QStringLiteral("OTHER")), Folders::ExecutablePath() + QStringLiteral(".cgr"));
}

TEST_F(SettingsFileTest, InTheCommonFolderWhenItExists) {
  makeCommonFolder();
  EXPECT_EQ(SettingsFilePath(), Folders::CommonFolder() + QStringLiteral("/vaze424.cgr"));
  EXPECT_EQ(SettingsFilePath(QStringLiteral("V6_SHARP_DATA")),
            Folders::CommonFolder() + QStringLiteral("/ipsh424.cgr"));
  // An alias outside the table always has its file beside the executable.
  EXPECT_EQ(SettingsFilePath(QStringLiteral("OTHER")), Folders::ExecutablePath() + QStringLiteral(".cgr"));
}

TEST_F(SettingsFileTest, OpeningASectionSelectsItAndTheFirstWriteCreatesIt) {
  makeCommonFolder();
  {
    // The store lives in this block so it is gone before the check below, which shows that
    // opening, a defaulted read and closing create no file.
    auto store = OpenSettingsFile(QStringLiteral("History"));
    EXPECT_EQ(store->FileName(), SettingsFilePath());
    EXPECT_EQ(store->CurrentSection(), QStringLiteral("History"));
    EXPECT_EQ(store->ReadInteger(QStringLiteral("WaitTime"), 30), 30);
  }
  EXPECT_FALSE(QFile::exists(SettingsFilePath())) << "a read leaves no file behind";
  OpenSettingsFile(QStringLiteral("History"))->WriteInteger(QStringLiteral("WaitTime"), 45);
  // Section names match regardless of case: HISTORY reads what History wrote, and the write under
  // history updates that same section, keeping the first spelling in the header.
  EXPECT_EQ(OpenSettingsFile(QStringLiteral("HISTORY"))->ReadInteger(QStringLiteral("WaitTime"), 30), 45);
  OpenSettingsFile(QStringLiteral("history"))->WriteInteger(QStringLiteral("WaitTime"), 50);
  EXPECT_EQ(TestSupport::ReadFile(SettingsFilePath()), QByteArray("[History]\r\nWaitTime=50\r\n"));
}

// Settings are read by tools that must leave the user's files alone, and beside a program
// installed read-only: no read of any kind, of a section there or not, writes the file.
TEST_F(SettingsFileTest, ReadingAnySettingWritesNothing) {
  makeCommonFolder();
  const std::function<void(TUtRegIni&)> reads[] = {
      [](TUtRegIni& s) { s.ReadBoolean(QStringLiteral("Value"), false); },
      [](TUtRegIni& s) { s.ReadInteger(QStringLiteral("WaitTime"), 30); },
      [](TUtRegIni& s) { s.ReadString(QStringLiteral("COM3"), QStringLiteral("/dev/ttyS2")); },
      [](TUtRegIni& s) { s.ReadFloat(QStringLiteral("Tax"), 0); },
  };
  const QByteArray other("[Other]\r\nKey=1\r\n");
  // The first pass runs with no file at all (nullptr), the second with a file holding only the
  // Other section.
  for (const QByteArray* before : {static_cast<const QByteArray*>(nullptr), &other}) {
    QFile::remove(SettingsFilePath());
    if (before) TestSupport::WriteFile(SettingsFilePath(), *before);
    for (const char* section : {"ComPorts", "Vexlo", "Other"})
      for (const auto& read : reads) read(*OpenSettingsFile(QLatin1String(section)));
    if (before) {
      EXPECT_EQ(TestSupport::ReadFile(SettingsFilePath()), *before);
    } else {
      EXPECT_FALSE(QFile::exists(SettingsFilePath()));
    }
    // Hidden entries are counted too, so a temporary or lock file left beside the settings file
    // would also fail the test.
    EXPECT_EQ(QDir(Folders::CommonFolder()).entryList(QDir::Files | QDir::Hidden).size(), before ? 1 : 0)
        << "no file made beside it either";
  }
}

TEST_F(SettingsFileTest, OpeningWithoutASectionNameRaises) {
  makeCommonFolder();
  try {
    OpenSettingsFile(QString());
    FAIL() << "no error";
  } catch (const EUtRegIniError& e) {
    EXPECT_EQ(e.ErrorCode(), 9);
  }
}

TEST_F(SettingsFileTest, ReadAndWrittenBesideTheExecutable) {
  // No common folder is made, so the default alias's file resolves beside the executable; it is
  // removed first so an earlier file cannot satisfy the read.
  const QString beside = Folders::ExecutableFolder() + QStringLiteral("/vaze424.cgr");
  QFile::remove(beside);
  OpenSettingsFile(QStringLiteral("Reports"))->WriteBoolean(QStringLiteral("Zero Skip"), false);
  const QByteArray written = TestSupport::ReadFile(beside);
  EXPECT_FALSE(OpenSettingsFile(QStringLiteral("Reports"))->ReadBoolean(QStringLiteral("Zero Skip"), true));
  // The file is removed before the comparison so a failing expectation still leaves nothing beside
  // the executable.
  QFile::remove(beside);
  EXPECT_EQ(written, QByteArray("[Reports]\r\nZero Skip=FALSE\r\n"));
}

TEST(EUserAbort, Message) {
  const EUserAbort abort;
  EXPECT_EQ(abort.Message(), QStringLiteral("User Abort"));
  EXPECT_STREQ(abort.ClassName(), "EUserAbort");
}
} // namespace
