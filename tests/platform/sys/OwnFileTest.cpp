// A file the program keeps beside its data: what stands at its name (a link, a FIFO, a
// folder, a second name of another file) is neither written through, cut, read nor waited
// on; what another account of the shop left there stops nothing; a file made anew or
// written in place is held while open, and a file another program holds is left to it.
#include "PlantedName.h"
#include "platform/sys/OwnFile.h"
#include "platform/sys/OwnFileDevice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <sys/stat.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {
using Kind = PlantedName::Kind;

const QString kName = QStringLiteral(".own-7.room");

QByteArray Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What stands at a name of the program's is another account's, a link, a FIFO or a folder;
// each way of opening meets it in turn on the same planted name. No open may wait on the
// FIFO, or the case never ends.
class APlantedName : public ::testing::TestWithParam<Kind> {
protected:
  QTemporaryDir dir;
};

// Written in place only where it is this user's own: nothing else is written through, cut
// or read, and what stood is left as it was.
TEST_P(APlantedName, IsNotWrittenInPlace) {
  const PlantedName planted(dir.path(), kName, GetParam());
  const QString refusal =
      GetParam() == Kind::OtherUsersFileInUse ? PlantedName::Refusal(Kind::OtherUsersFile) : PlantedName::Refusal(GetParam());
  for (const TOwnFile::Mode mode : {TOwnFile::Mode::Write, TOwnFile::Mode::Make}) {
    SCOPED_TRACE(int(mode));
    TOwnFile file(dir.path(), kName, mode);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.Missing());
    EXPECT_EQ(file.Problem(), planted.Path() + QLatin1Char(' ') + refusal);
    EXPECT_EQ(file.Error(), EACCES);
    EXPECT_EQ(file.WriteAt(0, "x", 1), 0);
    EXPECT_TRUE(file.ReadAt(0, 16).isEmpty());
  }
  TOwnFileDevice device(planted.Path());
  EXPECT_FALSE(device.open(QIODevice::ReadWrite | QIODevice::Truncate));
  EXPECT_EQ(device.errorString(), planted.Path() + QLatin1Char(' ') + refusal);
  EXPECT_TRUE(planted.Untouched());
}

// What another account left is read, and written for all (a log) where this user may; a
// link, a FIFO and a folder are neither.
TEST_P(APlantedName, IsReadAndWrittenForAllOnlyWhereItIsAnotherAccountsFile) {
  const QByteArray bytes("another account's");
  const PlantedName planted(dir.path(), kName, GetParam(), bytes);
  const bool accounts = GetParam() == Kind::OtherUsersFile || GetParam() == Kind::OtherUsersFileInUse;
  const TOwnFile read(dir.path(), kName, TOwnFile::Mode::Read);
  EXPECT_EQ(read.IsOpen(), accounts);
  EXPECT_EQ(read.ReadAt(0, 64), accounts ? bytes : QByteArray());
  EXPECT_EQ(TOwnFile::Stands(dir.path(), kName), GetParam() == Kind::OtherUsersFile) << "one another program holds is its";
  TOwnFile shared(dir.path(), kName, TOwnFile::Mode::Shared);
  EXPECT_EQ(shared.IsOpen(), accounts) << shared.Problem().toStdString();
  EXPECT_FALSE(shared.Own());
  if (!accounts) {
    EXPECT_EQ(shared.Problem(), planted.Path() + QLatin1Char(' ') + PlantedName::Refusal(GetParam()));
    EXPECT_TRUE(planted.Untouched());
  }
}

// A file made anew takes the name from whatever stood there (a link goes, never what it
// leads to) but a folder and a file another program holds, which stay as they were.
TEST_P(APlantedName, IsTakenAwayForAFileMadeAnewUnlessAFolderOrInUse) {
  const PlantedName planted(dir.path(), kName, GetParam());
  TOwnFile fresh(dir.path(), kName, TOwnFile::Mode::Fresh);
  if (!planted.TakenAway()) {
    EXPECT_FALSE(fresh.IsOpen());
    EXPECT_EQ(fresh.Problem(), planted.Path() + QLatin1Char(' ') + PlantedName::Refusal(GetParam()));
    EXPECT_EQ(fresh.Error(), GetParam() == Kind::Folder ? EACCES : EBUSY);
    EXPECT_TRUE(planted.Untouched());
    return;
  }
  ASSERT_TRUE(fresh.IsOpen()) << fresh.Problem().toStdString();
  EXPECT_TRUE(fresh.Own());
  EXPECT_EQ(fresh.Size(), 0);
  EXPECT_EQ(fresh.WriteAt(0, "mine", 4), 4);
  const QByteArray mine("mine");
  EXPECT_TRUE(planted.ReplacedByOwnFile(&mine));
  const TOwnFile second(dir.path(), kName, TOwnFile::Mode::Fresh);
  EXPECT_EQ(second.Problem(), planted.Path() + QStringLiteral(" is in use by another program")) << "it is held";
}

// Taking a name away never reaches what a link leads to; a folder and a file another
// program holds stay.
TEST_P(APlantedName, ItsNameIsTakenAwayButNotWhatItLeadsTo) {
  const PlantedName planted(dir.path(), kName, GetParam());
  TOwnFile::RemoveName(dir.path(), kName);
  EXPECT_TRUE(planted.TargetUntouched());
  if (planted.TakenAway()) {
    EXPECT_FALSE(QFileInfo(planted.Path()).exists() || QFileInfo(planted.Path()).isSymLink());
  } else {
    EXPECT_TRUE(planted.Untouched());
  }
}

INSTANTIATE_TEST_SUITE_P(Planted, APlantedName, ::testing::ValuesIn(PlantedName::AllKinds()), &PlantedName::CaseName);

class OwnFileTest : public ::testing::Test {
protected:
  QString Path() const { return dir.filePath(kName); }
  QTemporaryDir dir;
};

// A file of this user's that is also another file's name is another file: not written.
TEST_F(OwnFileTest, AFileWithASecondNameIsRefused) {
  const QString other = dir.filePath(QStringLiteral("settings.ini"));
  {
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("kept");
  }
  ASSERT_EQ(::link(QFile::encodeName(other).constData(), QFile::encodeName(Path()).constData()), 0);
  const TOwnFile file(dir.path(), kName, TOwnFile::Mode::Make);
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(file.Problem(), Path() + QStringLiteral(" has other names as well"));
  EXPECT_EQ(Bytes(other), QByteArray("kept"));
}

TEST_F(OwnFileTest, AFileOfItsOwnIsMadeReadWrittenAndRemoved) {
  {
    const TOwnFile missing(dir.path(), kName, TOwnFile::Mode::Read);
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_TRUE(missing.Missing());
    EXPECT_EQ(missing.Error(), ENOENT);
    EXPECT_FALSE(TOwnFile(dir.path(), kName, TOwnFile::Mode::Write).IsOpen());
    EXPECT_FALSE(QFileInfo::exists(Path())) << "only Make makes the file";
  }
  {
    TOwnFile made(dir.path(), kName, TOwnFile::Mode::Make);
    ASSERT_TRUE(made.IsOpen()) << made.Problem().toStdString();
    EXPECT_EQ(made.WriteAt(0, "abcdef", 6), 6);
    EXPECT_EQ(made.WriteAt(2, "XY", 2), 2);
    EXPECT_EQ(made.Append("gh", 2), 2);
  }
  EXPECT_EQ(Bytes(Path()), QByteArray("abXYefgh"));
  EXPECT_TRUE(TOwnFile::Stands(dir.path(), kName));
  {
    TOwnFile again(dir.path(), kName, TOwnFile::Mode::Make);
    EXPECT_EQ(again.Size(), 8) << "what it holds stays";
    EXPECT_EQ(again.ReadAt(6, 100), QByteArray("gh"));
    ASSERT_TRUE(again.Resize(3));
  }
  const TOwnFile read(dir.path(), kName, TOwnFile::Mode::Read);
  EXPECT_EQ(read.ReadAt(0, 100), QByteArray("abX"));
  EXPECT_EQ(read.Path(), Path());
  TOwnFile::RemoveName(dir.path(), kName);
  EXPECT_FALSE(QFileInfo::exists(Path()));
}

// Remove takes away the file it opened, not what stands at its name by then.
TEST_F(OwnFileTest, RemoveTakesAwayOnlyTheFileItOpened) {
  TOwnFile made(dir.path(), kName, TOwnFile::Mode::Make);
  ASSERT_TRUE(made.IsOpen());
  const QString moved = dir.filePath(QStringLiteral("moved"));
  ASSERT_TRUE(QFile::rename(Path(), moved));
  {
    QFile replaced(Path());
    ASSERT_TRUE(replaced.open(QIODevice::WriteOnly));
  }
  made.Remove();
  EXPECT_TRUE(QFileInfo::exists(Path()));
  EXPECT_TRUE(QFileInfo::exists(moved));

  TOwnFile second(dir.path(), QStringLiteral("second"), TOwnFile::Mode::Make);
  second.Remove();
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("second"))));
}

TEST_F(OwnFileTest, AFolderThatCannotBeOpenedIsNamed) {
  const QString gone = dir.filePath(QStringLiteral("gone"));
  const TOwnFile file(gone, kName, TOwnFile::Mode::Make);
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(file.Error(), ENOENT);
  EXPECT_TRUE(file.Problem().startsWith(gone + QStringLiteral(": "))) << file.Problem().toStdString();
}

// Code written for any QFile reads and writes it by name, as before: its name stays while it
// is open, it is cut when asked, and once closed it can be renamed.
TEST_F(OwnFileTest, TheDeviceOpensReadsWritesAndRenamesAFileOfItsOwn) {
  TOwnFileDevice device(Path());
  ASSERT_TRUE(device.open(QIODevice::WriteOnly)) << device.errorString().toStdString();
  EXPECT_EQ(device.fileName(), Path());
  EXPECT_EQ(device.write("0123456789"), 10);
  device.close();
  ASSERT_TRUE(device.open(QIODevice::ReadWrite | QIODevice::Truncate));
  EXPECT_EQ(device.size(), 0);
  EXPECT_EQ(device.write("abc"), 3);
  device.close();
  ASSERT_TRUE(device.open(QIODevice::ReadOnly));
  EXPECT_EQ(device.readAll(), QByteArray("abc"));
  device.close();
  const QString kept = dir.filePath(QStringLiteral("kept"));
  ASSERT_TRUE(device.rename(kept));
  EXPECT_EQ(Bytes(kept), QByteArray("abc"));
  EXPECT_FALSE(TOwnFileDevice(dir.filePath(QStringLiteral("none"))).open(QIODevice::ReadOnly));
}
// A file written in place is held while open: a second opening to write it in place, or to
// make it anew, is refused as long as the first is open, as another program's would be.
TEST_F(OwnFileTest, AFileWrittenInPlaceIsHeldWhileOpen) {
  {
    TOwnFile made(dir.path(), kName, TOwnFile::Mode::Make);
    ASSERT_TRUE(made.IsOpen());
  }
  {
    TOwnFile first(dir.path(), kName, TOwnFile::Mode::Write);
    ASSERT_TRUE(first.IsOpen()) << first.Problem().toStdString();
    EXPECT_EQ(first.WriteAt(0, "kept", 4), 4);
    for (const TOwnFile::Mode mode : {TOwnFile::Mode::Write, TOwnFile::Mode::Fresh}) {
      const TOwnFile second(dir.path(), kName, mode);
      EXPECT_FALSE(second.IsOpen());
      EXPECT_EQ(second.Error(), EBUSY);
      EXPECT_EQ(second.Problem(), Path() + QStringLiteral(" is in use by another program"));
    }
    TOwnFile::RemoveName(dir.path(), kName);
    EXPECT_EQ(Bytes(Path()), QByteArray("kept")) << "neither taken away nor made anew";
    EXPECT_TRUE(TOwnFile(dir.path(), kName, TOwnFile::Mode::Read).IsOpen()) << "reading needs no hold";
  }
  TOwnFile again(dir.path(), kName, TOwnFile::Mode::Write);
  EXPECT_TRUE(again.IsOpen()) << "held no longer";
}

// A file of this user's own that no program holds is made anew too: empty, a new file.
TEST_F(OwnFileTest, AFileMadeAnewReplacesTheOneLeftAtItsName) {
  {
    TOwnFile left(dir.path(), kName, TOwnFile::Mode::Make);
    ASSERT_EQ(left.WriteAt(0, "left", 4), 4);
  }
  const QString other = dir.filePath(QStringLiteral("other name"));
  ASSERT_EQ(::link(QFile::encodeName(Path()).constData(), QFile::encodeName(other).constData()), 0);
  const TOwnFile fresh(dir.path(), kName, TOwnFile::Mode::Fresh);
  ASSERT_TRUE(fresh.IsOpen()) << fresh.Problem().toStdString();
  EXPECT_EQ(fresh.Size(), 0);
  EXPECT_EQ(Bytes(other), QByteArray("left")) << "the file under its other name is left as it was";
  auto room = TOwnFile::MakeRoom(dir.path(), QStringLiteral("room"), 5000);
  ASSERT_TRUE(room);
  EXPECT_EQ(QFileInfo(dir.filePath(QStringLiteral("room"))).size(), 5000);
}
} // namespace
