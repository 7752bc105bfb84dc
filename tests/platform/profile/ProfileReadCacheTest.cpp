// Reads of a settings file kept parsed between calls never show it as it was before a
// change, however the change was made.
#include "platform/profile/ProfileFile.h"
#include "platform/sys/Clock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <ctime>

namespace {
class ProfileReadCacheTest : public ::testing::Test {
protected:
  // The files here were all written just now: the clock says they have settled.
  ProfileReadCacheTest() : clock(QDateTime::currentDateTime().addSecs(10)) {}

  QString Path() const { return dir.filePath(QStringLiteral("ComPorts.ini")); }
  void WriteInPlace(const QByteArray& bytes) const {
    QFile file(Path());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite)); // no truncation: the same inode, the same size
    ASSERT_EQ(file.write(bytes), bytes.size());
    // Each edit at a time of its own, as an editor's would be, however coarse the file
    // system's clock.
    const timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 100 + ++edits, 0}};
    ASSERT_EQ(::futimens(file.handle(), times), 0);
  }
  void WriteByRename(const QByteArray& bytes) const {
    QFile file(Path() + QStringLiteral(".new"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    ASSERT_EQ(::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(Path()).constData()), 0);
  }
  std::optional<QString> Com1() const { return ProfileFile(Path()).Read(QStringLiteral("ComPorts"), QStringLiteral("COM1")); }

  QTemporaryDir dir;
  mutable int edits = 0;
  FakeClock clock;
  ScopedClock scoped{clock};
};
} // namespace

TEST_F(ProfileReadCacheTest, AnInPlaceEditOfTheSameSizeIsSeen) {
  WriteInPlace("[ComPorts]\r\nCOM1=/dev/ttyS0\r\n");
  EXPECT_EQ(Com1(), QStringLiteral("/dev/ttyS0"));
  EXPECT_EQ(Com1(), QStringLiteral("/dev/ttyS0"));
  WriteInPlace("[ComPorts]\r\nCOM1=/dev/ttyS7\r\n");
  EXPECT_EQ(Com1(), QStringLiteral("/dev/ttyS7"));
}

TEST_F(ProfileReadCacheTest, AFileReplacedOrRemovedByAnotherWriterIsSeen) {
  WriteByRename("[ComPorts]\r\nCOM1=/dev/ttyS0\r\n");
  EXPECT_EQ(Com1(), QStringLiteral("/dev/ttyS0"));
  WriteByRename("[ComPorts]\r\nCOM1=/dev/ttyUSB0\r\n");
  EXPECT_EQ(Com1(), QStringLiteral("/dev/ttyUSB0"));
  ASSERT_TRUE(QFile::remove(Path()));
  EXPECT_EQ(Com1(), std::nullopt);
  WriteByRename("[ComPorts]\r\nCOM1=/dev/ttyS3\r\n");
  EXPECT_EQ(Com1(), QStringLiteral("/dev/ttyS3"));
}

TEST_F(ProfileReadCacheTest, ThisProcesssOwnWritesAreSeen) {
  ProfileFile file(Path());
  file.Write(QStringLiteral("ComPorts"), QStringLiteral("COM1"), QStringLiteral("/dev/ttyS0"));
  EXPECT_EQ(Com1(), QStringLiteral("/dev/ttyS0"));
  file.Write(QStringLiteral("ComPorts"), QStringLiteral("COM1"), QStringLiteral("/dev/ttyS1"));
  EXPECT_EQ(Com1(), QStringLiteral("/dev/ttyS1"));
  file.DeleteKey(QStringLiteral("ComPorts"), QStringLiteral("COM1"));
  EXPECT_EQ(Com1(), std::nullopt);
}
