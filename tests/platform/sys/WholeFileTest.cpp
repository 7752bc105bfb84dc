// A file written whole under a fixed name: written beside the name and renamed over it, so
// that what stood at the name (a link, a FIFO, another account's file) is replaced, never
// written through or waited on, and an interrupted or refused save leaves the file before.
#include "PlantedName.h"
#include "SmallDisk.h"
#include "platform/sys/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
using Kind = PlantedName::Kind;

const QString kSavedName = QStringLiteral("History.txt");

QStringList SavedNames(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

class AWholeFileSaveOver : public ::testing::TestWithParam<Kind> {
protected:
  QTemporaryDir dir;
};

TEST_P(AWholeFileSaveOver, ReplacesWhatStoodButAFolderAndLeavesNothingElse) {
  const PlantedName planted(dir.path(), kSavedName, GetParam());
  const QByteArray bytes("3\r\n2\r\n30\r\n100\r\n0\r\n2\r\n");
  QString why;
  const bool saved = WholeFile::Save(planted.Path(), bytes, &why);
  EXPECT_EQ(SavedNames(dir.path()), QStringList{kSavedName}) << "nothing of the save is left beside it";
  if (GetParam() == Kind::Folder) {
    EXPECT_FALSE(saved);
    EXPECT_EQ(why, QStringLiteral("a folder stands at its name"));
    EXPECT_TRUE(planted.Untouched());
    return;
  }
  EXPECT_TRUE(saved) << why.toStdString();
  EXPECT_TRUE(planted.ReplacedByOwnFile(&bytes));
}

INSTANTIATE_TEST_SUITE_P(Planted, AWholeFileSaveOver, ::testing::ValuesIn(PlantedName::Kinds()), &PlantedName::CaseName);

// A save the disk refuses halfway leaves the file before whole, and nothing beside it.
TEST(WholeFile, ASaveTheDiskRefusesLeavesTheFileBefore) {
  SmallDisk disk(256 * 1024);
  if (!disk.Mounted()) return RunWhereADiskMounts(disk.Why());
  const QString path = QDir(disk.Path()).filePath(kSavedName);
  ASSERT_TRUE(WholeFile::Save(path, QByteArray("before\r\n")));
  QString why;
  EXPECT_FALSE(WholeFile::Save(path, QByteArray(512 * 1024, 'x'), &why));
  EXPECT_EQ(why, QStringLiteral("No space left on device"));
  EXPECT_EQ(WholeFile::Read(path), QByteArray("before\r\n"));
  EXPECT_EQ(SavedNames(disk.Path()), QStringList{kSavedName});
}

TEST(WholeFile, ASaveWhereNoFolderIsFailsWithTheReason) {
  QTemporaryDir dir;
  QString why;
  EXPECT_FALSE(WholeFile::Save(dir.filePath(QStringLiteral("gone/") + kSavedName), QByteArray("x"), &why));
  EXPECT_EQ(why, QStringLiteral("No such file or directory"));
}

// A read follows a link to a regular file, and never waits on a FIFO.
TEST(WholeFile, AReadTakesARegularFileOnly) {
  QTemporaryDir dir;
  const QString path = dir.filePath(kSavedName);
  bool missing = false;
  EXPECT_EQ(WholeFile::Read(path, nullptr, &missing), std::nullopt);
  EXPECT_TRUE(missing);
  {
    const PlantedName link(dir.path(), kSavedName, Kind::LinkToFile, QByteArray("led to"));
    EXPECT_EQ(WholeFile::Read(path, nullptr, &missing), QByteArray("led to"));
    EXPECT_FALSE(missing);
  }
  ASSERT_TRUE(QFile::remove(path));
  for (const Kind kind : {Kind::Fifo, Kind::Folder}) {
    const PlantedName planted(dir.path(), kSavedName, kind);
    QString why;
    EXPECT_EQ(WholeFile::Read(path, &why, &missing), std::nullopt);
    EXPECT_EQ(why, QStringLiteral("not a regular file"));
    EXPECT_FALSE(missing);
    ASSERT_TRUE(kind == Kind::Folder ? QDir(path).removeRecursively() : QFile::remove(path));
  }
}
} // namespace
