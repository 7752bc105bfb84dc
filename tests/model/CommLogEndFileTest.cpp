// The file a session's row of the communication log keeps beside the database while the
// row has no end: made with its room written, it takes an end in that room, with no room of
// the disk's, and tells a start whether the row's session ended or the program stopped.
#include "PlantedName.h"
#include "SmallDisk.h"
#include "model/CommLogEndFile.h"
#include "platform/sys/OwnFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
using CommLogEndFile::TState;

class CommLogEndFileTest : public ::testing::Test {
protected:
  QString Path(qint64 id) const { return dir.filePath(QStringLiteral(".commlog-%1.end").arg(id)); }
  QTemporaryDir dir;
};

TEST_F(CommLogEndFileTest, AMadeFileIsOpenUntilAnEndIsWrittenIntoItsRoom) {
  const auto file = CommLogEndFile::Make(dir.path(), 41);
  ASSERT_TRUE(file);
  EXPECT_EQ(QFileInfo(Path(41)).size(), CommLogEndFile::kBytes) << "its room is written, not a hole";
  EXPECT_EQ(CommLogEndFile::Read(dir.path(), 41).state, TState::Open);
  EXPECT_EQ(CommLogEndFile::Read(dir.path(), 42).state, TState::Missing);

  ASSERT_TRUE(CommLogEndFile::WriteEnd(*file, {46085.4375, QStringLiteral("Successful"),
                                                         QStringLiteral("The disk is full.\nFile: tillbridge.db")}));
  EXPECT_EQ(QFileInfo(Path(41)).size(), CommLogEndFile::kBytes) << "written in place";
  const CommLogEndFile::TLeft left = CommLogEndFile::Read(dir.path(), 41);
  EXPECT_EQ(left.state, TState::Ended);
  EXPECT_EQ(left.end.endTime, 46085.4375);
  EXPECT_EQ(left.end.result, QStringLiteral("Successful"));
  EXPECT_EQ(left.end.reason, QStringLiteral("The disk is full.")) << "one line";

  file->Remove();
  EXPECT_FALSE(QFileInfo::exists(Path(41)));
  EXPECT_EQ(CommLogEndFile::Read(dir.path(), 41).state, TState::Missing);
}

TEST_F(CommLogEndFileTest, AnEndNeedsTheRowsWholeRoom) {
  const auto file = CommLogEndFile::Make(dir.path(), 7);
  ASSERT_TRUE(file);
  ASSERT_TRUE(QFile::resize(Path(7), 16));
  EXPECT_FALSE(CommLogEndFile::WriteEnd(*file, {46085.5, QStringLiteral("Failed"), QString()}));
  EXPECT_EQ(QFileInfo(Path(7)).size(), 16) << "not grown";
}

TEST_F(CommLogEndFileTest, AReasonTooLongForTheRoomIsShortenedAndTheEndKept) {
  const auto file = CommLogEndFile::Make(dir.path(), 3);
  ASSERT_TRUE(file);
  const QString reason = QString(2000, QChar(0x00e9)); // two bytes each
  ASSERT_TRUE(CommLogEndFile::WriteEnd(*file, {46085.25, QStringLiteral("User Cancel"), reason}));
  const CommLogEndFile::TLeft left = CommLogEndFile::Read(dir.path(), 3);
  ASSERT_EQ(left.state, TState::Ended);
  EXPECT_EQ(left.end.endTime, 46085.25);
  EXPECT_EQ(left.end.result, QStringLiteral("User Cancel"));
  // The room less "46085.25\n", "User Cancel\n", the reason's line end and the zero byte:
  // 1001 bytes, so 500 of the reason's two-byte characters.
  EXPECT_EQ(left.end.reason, reason.left(500));
  EXPECT_EQ(QFileInfo(Path(3)).size(), CommLogEndFile::kBytes);
}

// What no end of a session wrote tells nothing: neither that it ended nor that the program
// stopped.
TEST_F(CommLogEndFileTest, AFileNoEndWroteTellsNothing) {
  for (const QByteArray& bytes : {QByteArray("not a day\nSuccessful\nwhy\n"), QByteArray("46085.5\nSuccessful\n"),
                                  QByteArray("46085.5\nSuccessful\nwhy\nmore\n")}) {
    QFile file(Path(9));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes + QByteArray(64, '\0'));
    file.close();
    EXPECT_EQ(CommLogEndFile::Read(dir.path(), 9).state, TState::Missing) << bytes.toStdString();
  }
}

TEST_F(CommLogEndFileTest, RemoveAllTakesTheRowsFilesAndNothingElse) {
  for (qint64 id : {1, 2, 300}) ASSERT_TRUE(CommLogEndFile::Make(dir.path(), id));
  const auto held = CommLogEndFile::Make(dir.path(), 5); // a session of another program's runs
  for (const char* other : {"tillbridge.db", ".clear-1.room", "commlog-4.end"}) {
    QFile file(dir.filePath(QLatin1String(other)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  CommLogEndFile::RemoveAll(dir.path());
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
            (QStringList{".clear-1.room", ".commlog-5.end", "commlog-4.end", "tillbridge.db"}));
}

// What stands at a row's name when its session makes its file: what another account's
// program left, a link, a FIFO goes (never what a link leads to) and the file is made anew;
// a folder and a file another program holds stay as they were, and the session goes on
// without. A start reads an end another account's program left, and nothing through a link,
// FIFO or folder.
class CommLogEndFilePlanted : public CommLogEndFileTest, public ::testing::WithParamInterface<PlantedName::Kind> {};

TEST_P(CommLogEndFilePlanted, IsTakenAwayForTheRowsFileUnlessAFolderOrInUse) {
  const QByteArray end = QByteArray("46085.5\nSuccessful\n\n") + QByteArray(1002, '\0');
  const PlantedName planted(dir.path(), QStringLiteral(".commlog-5.end"), GetParam(), end);
  const bool accounts = GetParam() == PlantedName::Kind::OtherUsersFile || GetParam() == PlantedName::Kind::OtherUsersFileInUse;
  EXPECT_EQ(CommLogEndFile::Read(dir.path(), 5).state, accounts ? TState::Ended : TState::Missing);
  QString why;
  const auto file = CommLogEndFile::Make(dir.path(), 5, &why);
  if (!planted.TakenAway()) {
    EXPECT_FALSE(file);
    EXPECT_EQ(why, Path(5) + QLatin1Char(' ') + PlantedName::Refusal(GetParam()));
    CommLogEndFile::RemoveAll(dir.path());
    EXPECT_TRUE(planted.Untouched());
    return;
  }
  ASSERT_TRUE(file) << why.toStdString();
  EXPECT_EQ(CommLogEndFile::Read(dir.path(), 5).state, TState::Open);
  EXPECT_TRUE(CommLogEndFile::WriteEnd(*file, {46085.75, QStringLiteral("Failed"), QStringLiteral("why")}));
  EXPECT_EQ(CommLogEndFile::Read(dir.path(), 5).end.reason, QStringLiteral("why"));
  EXPECT_TRUE(planted.ReplacedByOwnFile());
}

INSTANTIATE_TEST_SUITE_P(Planted, CommLogEndFilePlanted, ::testing::ValuesIn(PlantedName::AllKinds()),
                         &PlantedName::CaseName);

// On a real disk that has filled up since the file was made: the end still goes into it.
// A file that cannot be made whole on a full disk is not left half made.
TEST_F(CommLogEndFileTest, OnADiskWithNoRoomLeftTheEndGoesIntoTheRoomKeptBefore) {
  SmallDisk disk(256 * 1024);
  if (!disk.Mounted()) return RunWhereADiskMounts(disk.Why());
  const auto file = CommLogEndFile::Make(disk.Path(), 12);
  ASSERT_TRUE(file);
  disk.Fill();
  QFile probe(QDir(disk.Path()).filePath(QStringLiteral("probe")));
  ASSERT_TRUE(probe.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
  ASSERT_LE(probe.write(QByteArray(4096, 'x')), 0) << "the disk is full";
  probe.remove();

  EXPECT_TRUE(CommLogEndFile::WriteEnd(*file, {46085.5, QStringLiteral("Successful"), QStringLiteral("The disk is full.")}));
  EXPECT_EQ(CommLogEndFile::Read(disk.Path(), 12).state, TState::Ended);
  EXPECT_FALSE(CommLogEndFile::Make(disk.Path(), 13));
  EXPECT_FALSE(QFileInfo::exists(QDir(disk.Path()).filePath(QStringLiteral(".commlog-13.end"))));
}
} // namespace
