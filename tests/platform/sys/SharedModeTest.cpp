// What the program makes in a data folder gets the permissions that go with the folder's:
// the owner, group and others who may write the folder may write it, and it has the
// folder's group where that group may write the folder; a private folder keeps files only
// its owner may write. A file of this user's that is narrower is widened; another user's
// stays as it is.
#include "SharedFolder.h"

#include "platform/sys/KeptFolder.h"
#include "platform/sys/OwnFile.h"
#include "platform/sys/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

// A file and a folder an earlier version made for this user alone are opened for all who
// may write the folder; nothing is taken away from one wider than the folder asks.
TEST(SharedModeTest, WhatThisUserMadeNarrowerIsWidenedAndNothingIsNarrowed) {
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
  ASSERT_EQ(::chmod(ShareLocal(log).constData(), 0700), 0);
  EXPECT_TRUE(TOwnFile(folder, QStringLiteral("narrow"), TOwnFile::Mode::Write).IsOpen());
  EXPECT_TRUE(TOwnFile(folder, QStringLiteral("wide"), TOwnFile::Mode::Shared).IsOpen());
  EXPECT_TRUE(KeptFolder::Ready(folder, QStringLiteral("Log")));
  EXPECT_TRUE(SharedAs(narrow, 0660, folder));
  EXPECT_TRUE(SharedAs(wide, 0666, folder));
  EXPECT_TRUE(SharedAs(log, 02770, folder));
  // Read alone, nothing is changed.
  ASSERT_EQ(::chmod(ShareLocal(narrow).constData(), 0600), 0);
  EXPECT_TRUE(TOwnFile(folder, QStringLiteral("narrow"), TOwnFile::Mode::Read).IsOpen());
  EXPECT_TRUE(SharedAs(narrow, 0600, folder));
}

// Root writes another account's log in a folder all may write, and keeps the folder
// another account made inside it: neither gets other permissions or another group.
TEST(SharedModeTest, AnotherUsersFileOrFolderStaysAsItIs) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make another user's file";
  QTemporaryDir dir;
  const QString folder = MakeShopFolder(dir, QStringLiteral("data"), 0777);
  const QString log = QDir(folder).filePath(QStringLiteral("SCOMM-COM1.LOG"));
  const QString kept = QDir(folder).filePath(QStringLiteral("Log"));
  {
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  ASSERT_EQ(::mkdir(ShareLocal(kept).constData(), 0700), 0);
  for (const QString& path : {log, kept}) {
    ASSERT_EQ(::chown(ShareLocal(path).constData(), kSecondAccount, kSecondAccount), 0);
    ASSERT_EQ(::chmod(ShareLocal(path).constData(), 0600), 0);
  }
  TOwnFile file(folder, QStringLiteral("SCOMM-COM1.LOG"), TOwnFile::Mode::Shared);
  ASSERT_TRUE(file.IsOpen());
  EXPECT_EQ(file.Append("root's\r\n", 8), 8);
  EXPECT_TRUE(KeptFolder::Ready(folder, QStringLiteral("Log")));
  for (const QString& path : {log, kept}) {
    struct stat found {};
    ASSERT_EQ(::lstat(ShareLocal(path).constData(), &found), 0);
    EXPECT_EQ(found.st_mode & 07777, 0600u) << path.toStdString();
    EXPECT_EQ(found.st_gid, gid_t(kSecondAccount)) << path.toStdString();
  }
}
} // namespace
