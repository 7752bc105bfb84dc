// What the program makes in a data folder gets the permissions that go with the folder's:
// the owner and group who may write the folder may write it, and it has the folder's group
// where that group may write the folder; a private folder keeps files only its owner may
// write, and nothing is writable by others, also in a folder all may write. A file of this
// user's that is narrower is widened, and one writable by others loses that; another
// user's stays as it is.
#include "RecordLockSeen.h"
#include "SharedFolder.h"

#include "platform/sys/FolderPath.h"
#include "platform/sys/KeptFolder.h"
#include "platform/sys/SharedMode.h"
#include "platform/sys/OwnFile.h"
#include "platform/sys/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QByteArray ShareLocal(const QString& path) { return QFile::encodeName(path); }

struct ShareMaker {
  const char* what;
  bool folder;
  std::function<bool(const QString& folder, const QString& name)> make;
};

const ShareMaker kShareMakers[] = {
    {"a room made anew", false,
     [](const QString& folder, const QString& name) { return TOwnFile::MakeRoom(folder, name, 64) != nullptr; }},
    {"a file made anew", false,
     [](const QString& folder, const QString& name) { return TOwnFile(folder, name, TOwnFile::Mode::Fresh).IsOpen(); }},
    {"a file made when missing", false,
     [](const QString& folder, const QString& name) { return TOwnFile(folder, name, TOwnFile::Mode::Make).IsOpen(); }},
    {"a log for all", false,
     [](const QString& folder, const QString& name) {
       TOwnFile log(folder, name, TOwnFile::Mode::Shared, 0664);
       return log.IsOpen() && log.Append("line\r\n", 6) == 6;
     }},
    {"a file saved whole", false,
     [](const QString& folder, const QString& name) { return WholeFile::Save(QDir(folder).filePath(name), "text\r\n"); }},
    {"a folder kept in it", true,
     [](const QString& folder, const QString& name) { return KeptFolder::Ready(folder, name); }},
};

class AShopFolder : public ::testing::TestWithParam<SharedFolderCase> {};

TEST_P(AShopFolder, WhatIsMadeInAFolderMayBeWrittenByThoseWhoMayWriteTheFolder) {
  const SharedFolderCase c = GetParam();
  QTemporaryDir dir;
  const QString folder = MakeShopFolder(dir, QStringLiteral("data"), c.folder);
  const UmaskScope mask(022);
  int n = 0;
  for (const ShareMaker& maker : kShareMakers) {
    const QString name = QStringLiteral("made%1").arg(++n);
    ASSERT_TRUE(maker.make(folder, name)) << maker.what;
    EXPECT_TRUE(SharedAs(QDir(folder).filePath(name), maker.folder ? c.folderMade : c.file, folder)) << maker.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Folders, AShopFolder, ::testing::ValuesIn(kSharedFolderCases), &SharedCaseName);

// Whatever the umask lets through, what is made in a folder all may write is not writable
// by others; the owner and the group keep what the folder and the umask give them.
TEST(SharedModeTest, NothingMadeIsWritableByOthersWhateverTheUmask) {
  for (const mode_t folderMode : {mode_t(0777), mode_t(01777), mode_t(0703)}) {
    QTemporaryDir dir;
    const QString folder = MakeShopFolder(dir, QStringLiteral("data"), folderMode);
    const UmaskScope mask(0);
    int n = 0;
    for (const ShareMaker& maker : kShareMakers) {
      SCOPED_TRACE(std::string(maker.what) + " in a folder " + std::to_string(folderMode));
      const QString name = QStringLiteral("made%1").arg(++n);
      ASSERT_TRUE(maker.make(folder, name));
      EXPECT_TRUE(SharedAs(QDir(folder).filePath(name), maker.folder ? 0775 : 0664, folder));
    }
  }
}

// A file and a folder an earlier version made for this user alone are opened for all who
// may write the folder; one it made writable by others loses that, and keeps the rest.
TEST(SharedModeTest, WhatThisUserMadeNarrowerIsWidenedAndOnlyOthersWriteIsTaken) {
  QTemporaryDir dir;
  const QString folder = MakeShopFolder(dir, QStringLiteral("data"), 02770);
  const QString narrow = QDir(folder).filePath(QStringLiteral("narrow")), wide = QDir(folder).filePath(QStringLiteral("wide"));
  for (const auto& [path, mode] : {std::pair{narrow, 0600}, std::pair{wide, 0666}}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(::chmod(ShareLocal(path).constData(), mode_t(mode)), 0);
  }
  const QString log = QDir(folder).filePath(QStringLiteral("Log"));
  ASSERT_EQ(::mkdir(ShareLocal(log).constData(), 0700), 0);
  ASSERT_EQ(::chmod(ShareLocal(log).constData(), 0777), 0);
  EXPECT_TRUE(TOwnFile(folder, QStringLiteral("narrow"), TOwnFile::Mode::Write).IsOpen());
  EXPECT_TRUE(TOwnFile(folder, QStringLiteral("wide"), TOwnFile::Mode::Shared).IsOpen());
  EXPECT_TRUE(KeptFolder::Ready(folder, QStringLiteral("Log")));
  EXPECT_TRUE(SharedAs(narrow, 0660, folder));
  EXPECT_TRUE(SharedAs(wide, 0664, folder));
  EXPECT_TRUE(SharedAs(log, 02775, folder));
  // Read alone, nothing is changed.
  ASSERT_EQ(::chmod(ShareLocal(narrow).constData(), 0600), 0);
  EXPECT_TRUE(TOwnFile(folder, QStringLiteral("narrow"), TOwnFile::Mode::Read).IsOpen());
  EXPECT_TRUE(SharedAs(narrow, 0600, folder));
}

// The database engine keeps record locks on its files that tell every other process the
// file is in use, and closing any descriptor of a file lets go of all those the process
// holds on it. A file given what its folder asks by its name is reached as a path alone,
// which keeps them.
TEST(SharedModeTest, AFileGivenItsPermissionsByNameKeepsTheProcessesRecordLocks) {
  QTemporaryDir dir;
  const QString folder = MakeShopFolder(dir, QStringLiteral("data"), 02770);
  const QString path = QDir(folder).filePath(QStringLiteral("held"));
  const int held = ::open(ShareLocal(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::fchmod(held, 0600), 0);
  struct flock lock {};
  lock.l_type = F_RDLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = 128;
  lock.l_len = 1;
  ASSERT_EQ(::fcntl(held, F_SETLK, &lock), 0);
  {
    const FolderPath at(folder);
    SharedMode::GiveAt(at.Fd(), "held");
  }
  EXPECT_TRUE(SharedAs(path, 0660, folder));
  const RecordLockSeen seen = SeenFromAnotherProcess(path, 128, 1);
  ASSERT_TRUE(seen.asked);
  EXPECT_EQ(seen.type, F_RDLCK);
  EXPECT_EQ(seen.pid, ::getpid());
  // What the case relies on: a plain open and close lets go of the lock.
  ::close(::open(ShareLocal(path).constData(), O_RDONLY | O_CLOEXEC));
  EXPECT_EQ(SeenFromAnotherProcess(path, 128, 1).type, F_UNLCK);
  ::close(held);
}

// Root writes another account's logs in a folder all may write, and keeps the folder
// another account made inside it: none gets other permissions or another group, not even
// the log that account made writable by others (which others may rely on).
TEST(SharedModeTest, AnotherUsersFileOrFolderStaysAsItIs) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make another user's file";
  QTemporaryDir dir;
  const QString folder = MakeShopFolder(dir, QStringLiteral("data"), 0777);
  const QString log = QDir(folder).filePath(QStringLiteral("SCOMM-COM1.LOG"));
  const QString wide = QDir(folder).filePath(QStringLiteral("SCOMM-COM2.LOG"));
  const QString kept = QDir(folder).filePath(QStringLiteral("Log"));
  for (const QString& path : {log, wide}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  ASSERT_EQ(::mkdir(ShareLocal(kept).constData(), 0700), 0);
  const std::pair<QString, mode_t> found[] = {{log, 0600}, {wide, 0666}, {kept, 0700}};
  for (const auto& [path, mode] : found) {
    ASSERT_EQ(::chown(ShareLocal(path).constData(), kSecondAccount, kSecondAccount), 0);
    ASSERT_EQ(::chmod(ShareLocal(path).constData(), mode), 0);
  }
  for (const char* name : {"SCOMM-COM1.LOG", "SCOMM-COM2.LOG"}) {
    TOwnFile file(folder, QLatin1String(name), TOwnFile::Mode::Shared);
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(file.Append("root's\r\n", 8), 8);
  }
  EXPECT_TRUE(KeptFolder::Ready(folder, QStringLiteral("Log")));
  for (const auto& [path, mode] : found) {
    struct stat seen {};
    ASSERT_EQ(::lstat(ShareLocal(path).constData(), &seen), 0);
    EXPECT_EQ(seen.st_mode & 07777, mode) << path.toStdString();
    EXPECT_EQ(seen.st_gid, gid_t(kSecondAccount)) << path.toStdString();
  }
}
} // namespace
