// A file the program keeps beside its data is opened only as a regular file of its own
// user: what a prober planted at its name (a link, a FIFO, a folder, another user's file, a
// second name of another file) is neither written through, cut, read nor waited on.
#include "PlantedName.h"
#include "platform/sys/OwnFile.h"
#include "platform/sys/OwnFileDevice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {
using Kind = PlantedName::Kind;

const QString kName = QStringLiteral(".own-7.room");

QByteArray Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class OwnFileRefuses : public ::testing::TestWithParam<Kind> {
protected:
  QTemporaryDir dir;
};

// Every way of opening, one after another on the same planted name: the FIFO's opens must
// not wait for a writer or a reader, or the case never ends.
TEST_P(OwnFileRefuses, WhatWasPlantedAtTheName) {
  const PlantedName planted(dir.path(), kName, GetParam());
  for (const TOwnFile::Mode mode : {TOwnFile::Mode::Read, TOwnFile::Mode::Write, TOwnFile::Mode::Make}) {
    SCOPED_TRACE(int(mode));
    TOwnFile file(dir.path(), kName, mode);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.Missing());
    EXPECT_EQ(file.Problem(), planted.Path() + QLatin1Char(' ') + PlantedName::Refusal(GetParam()));
    EXPECT_EQ(file.Error(), EACCES);
    EXPECT_EQ(file.WriteAt(0, "x", 1), 0);
    EXPECT_TRUE(file.ReadAt(0, 16).isEmpty());
  }
  EXPECT_FALSE(TOwnFile::Stands(dir.path(), kName));

  TOwnFileDevice device(planted.Path());
  EXPECT_FALSE(device.open(QIODevice::ReadWrite | QIODevice::Truncate));
  EXPECT_EQ(device.errorString(), planted.Path() + QLatin1Char(' ') + PlantedName::Refusal(GetParam()));
  EXPECT_FALSE(device.open(QIODevice::ReadOnly));
  EXPECT_TRUE(planted.Untouched());
}

// Taking a name away never reaches what a link leads to; a folder stays.
TEST_P(OwnFileRefuses, ItsNameToBeTakenAwayButNotWhatItLeadsTo) {
  const PlantedName planted(dir.path(), kName, GetParam());
  TOwnFile::RemoveName(dir.path(), kName);
  EXPECT_TRUE(planted.TargetUntouched());
  EXPECT_EQ(QFileInfo(planted.Path()).isDir(), GetParam() == Kind::Folder);
  EXPECT_EQ(QFileInfo(planted.Path()).isSymLink(), false);
}

INSTANTIATE_TEST_SUITE_P(Planted, OwnFileRefuses, ::testing::ValuesIn(PlantedName::Kinds()),
                         &PlantedName::CaseName);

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
} // namespace
