/*
 * Checks CopyFileInto, which copies a file's bytes to a path, or into an existing folder under the
 * source's name, replacing any longer file there. A source that cannot be opened raises
 * EFOpenError naming it and leaves no destination. A destination that cannot be made, that is the
 * source itself, or that is a file LockedFiles holds raises EFCreateError. Each test works in the
 * fixture's own temporary folder.
 */
#include "store/streaming/CopyFileInto.h"

#include "store/streaming/FileErrors.h"

#include "platform/sys/LockedFiles.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
QByteArray patternOf(int size) {
  QByteArray bytes(size, Qt::Uninitialized);
  // The i / 251 term shifts the sequence every 251 bytes, so unlike i * 7 alone it does not repeat
  // every 256 bytes, and a block copied to the wrong offset shows as a mismatch.
  for (int i = 0; i < size; ++i) bytes[i] = char((i * 7 + i / 251) & 0xFF);
  return bytes;
}

class CopyFileIntoTest : public ::testing::Test {
protected:
  QString path(const QString& name) const { return dir_.filePath(name); }
  QTemporaryDir dir_;
};

TEST_F(CopyFileIntoTest, CopiesEveryByteAroundTheBlockSize) {
  // 0 gives an empty copy; 8191, 8192 and 8193 sit on either side of one 8192-byte block, 16384
  // ends on the second boundary, 20000 inside a third.
  for (int size : {0, 1, 8191, 8192, 8193, 16384, 20000}) {
    const QByteArray bytes = patternOf(size);
    TestSupport::WriteFile(path("source.bin"), bytes);
    CopyFileInto(path("source.bin"), path("copy.bin"));
    EXPECT_EQ(TestSupport::ReadFile(path("copy.bin")), bytes) << size;
  }
}

TEST_F(CopyFileIntoTest, ReplacesALongerFile) {
  TestSupport::WriteFile(path("source.bin"), "short");
  TestSupport::WriteFile(path("copy.bin"), patternOf(10000));
  CopyFileInto(path("source.bin"), path("copy.bin"));
  EXPECT_EQ(TestSupport::ReadFile(path("copy.bin")), QByteArray("short"));
}

TEST_F(CopyFileIntoTest, IntoAFolderKeepsTheFileName) {
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("Backup")));
  TestSupport::WriteFile(path("Sales.db"), "table bytes");
  CopyFileInto(path("Sales.db"), path("Backup"));
  EXPECT_EQ(TestSupport::ReadFile(path("Backup/Sales.db")), QByteArray("table bytes"));
}

TEST_F(CopyFileIntoTest, MissingSourceRaisesOpenError) {
  try {
    CopyFileInto(path("none.bin"), path("copy.bin"));
    FAIL() << "no error";
  } catch (const EFOpenError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Cannot open file ") + path("none.bin"));
  }
  EXPECT_FALSE(QFileInfo::exists(path("copy.bin")));
}

TEST_F(CopyFileIntoTest, UncreatableDestinationRaisesCreateError) {
  TestSupport::WriteFile(path("source.bin"), "data");
  TestSupport::WriteFile(path("plain"), "not a folder");
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir_.path()));
  try {
    // plain is an ordinary file, so nothing can be made under it; the message carries the relative
    // name resolved against the current folder, hence the expected path built from the canonical
    // folder.
    CopyFileInto(path("source.bin"), QStringLiteral("plain/copy.bin")); // expanded to a full path
    FAIL() << "no error";
  } catch (const EFCreateError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Cannot create file ") + QDir(dir_.path()).canonicalPath() +
                               QStringLiteral("/plain/copy.bin"));
  }
  QDir::setCurrent(previous);
}

TEST_F(CopyFileIntoTest, CopyOntoItselfIsRefusedAndKeepsTheFile) {
  TestSupport::WriteFile(path("source.bin"), "precious");
  // Both ./source.bin and the bare folder resolve to the source itself; each is refused and the
  // source keeps its bytes.
  EXPECT_THROW(CopyFileInto(path("source.bin"), path("./source.bin")), EFCreateError);
  EXPECT_THROW(CopyFileInto(path("source.bin"), dir_.path()), EFCreateError);
  EXPECT_EQ(TestSupport::ReadFile(path("source.bin")), QByteArray("precious"));
}
// A file of a database the program has open is neither read nor written by a copy: closing
// it would let go of the engine's locks on it, and writing it would spoil the database.
TEST_F(CopyFileIntoTest, NeitherReadsNorWritesAFileOfAnOpenDatabase) {
  TestSupport::WriteFile(path("tillbridge.db"), "the engine's");
  TestSupport::WriteFile(path("source.bin"), "a copy's");
  // The hold is taken on the canonical path, yet each call below passes the path() form and is
  // still refused.
  const QString database = QDir(dir_.path()).canonicalPath() + QStringLiteral("/tillbridge.db");
  LockedFiles::Hold(database);
  EXPECT_THROW(CopyFileInto(path("tillbridge.db"), path("copy.bin")), EFOpenError);
  EXPECT_FALSE(QFile::exists(path("copy.bin")));
  EXPECT_THROW(CopyFileInto(path("source.bin"), path("tillbridge.db")), EFCreateError);
  // A -wal name beside the held file is refused too, and not created.
  EXPECT_THROW(CopyFileInto(path("source.bin"), path("tillbridge.db-wal")), EFCreateError);
  EXPECT_FALSE(QFile::exists(path("tillbridge.db-wal")));
  LockedFiles::Forget(database);
  EXPECT_EQ(TestSupport::ReadFile(path("tillbridge.db")), QByteArray("the engine's"));
}
} // namespace
