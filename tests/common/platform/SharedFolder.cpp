/*
 * Supports tests of folders a shop group shares: folders made and, under root, given to
 * kShopGroup, checks on the mode and group of what is made in them, work run in a child under
 * another account, and messages caught from Qt logging. CapturedLog routes every message into one
 * static list, which is cleared when a capture starts and when it ends, and it restores the
 * handler it replaced.
 */
#include "SharedFolder.h"

#include <QDir>
#include <QFile>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

UmaskScope::UmaskScope(mode_t mask) : old_(::umask(mask)) {}
UmaskScope::~UmaskScope() { ::umask(old_); }

QString MakeShopFolder(const QTemporaryDir& dir, const QString& name, mode_t mode) {
  const QString folder = dir.filePath(name);
  EXPECT_TRUE(QDir().mkpath(folder));
  const QByteArray path = QFile::encodeName(folder);
  if (::geteuid() == 0) {
    // As root the enclosing temporary folder is opened to 0755 so other accounts can pass through
    // it.
    EXPECT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    // uid_t(-1) leaves the owner as it is and changes only the group.
    EXPECT_EQ(::chown(path.constData(), uid_t(-1), kShopGroup), 0);
  }
  EXPECT_EQ(::chmod(path.constData(), mode), 0);
  return folder;
}

::testing::AssertionResult SharedAs(const QString& path, mode_t mode, const QString& folder) {
  struct stat made {}, parent {};
  if (::lstat(QFile::encodeName(path).constData(), &made) != 0 || ::stat(QFile::encodeName(folder).constData(), &parent) != 0)
    return ::testing::AssertionFailure() << path.toStdString() << " is missing";
  if ((made.st_mode & 07777) != mode)
    return ::testing::AssertionFailure() << path.toStdString() << " has the permissions " << std::oct
                                         << (made.st_mode & 07777) << ", not " << mode;
  // The group is checked only where the folder lets its group write and enter: a folder of mode
  // 02770 is checked, one of 0755 is not.
  const bool groupWrites = (parent.st_mode & (S_IWGRP | S_IXGRP)) == (S_IWGRP | S_IXGRP);
  if (groupWrites && made.st_gid != parent.st_gid)
    return ::testing::AssertionFailure() << path.toStdString() << " has the group " << made.st_gid << ", not the folder's "
                                         << parent.st_gid;
  return ::testing::AssertionSuccess();
}

int RunAsAccount(uid_t user, const std::function<bool()>& work) {
  const pid_t child = ::fork();
  if (child == 0) {
    const gid_t groups[] = {kShopGroup};
    // A child that cannot switch account exits with 126.
    if (::setgroups(1, groups) != 0 || ::setgid(gid_t(user)) != 0 || ::setuid(user) != 0) ::_exit(126);
    ::umask(022);
    bool done = false;
    try {
      done = work();
    } catch (...) {
    }
    ::_exit(done ? 0 : 1);
  }
  int status = -1;
  // -1 covers a failed fork or wait and a child that did not exit normally.
  if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

namespace {
QStringList& CapturedLines() {
  static QStringList lines;
  return lines;
}

void Capture(QtMsgType, const QMessageLogContext&, const QString& text) { CapturedLines() << text; }
} // namespace

CapturedLog::CapturedLog() : kept_(qInstallMessageHandler(Capture)) { CapturedLines().clear(); }

CapturedLog::~CapturedLog() {
  qInstallMessageHandler(kept_);
  CapturedLines().clear();
}

bool CapturedLog::Holds(const QStringList& parts) const {
  for (const QString& line : CapturedLines()) {
    bool all = true;
    for (const QString& part : parts) all = all && line.contains(part);
    if (all) return true;
  }
  return false;
}

QString CapturedLog::Text() const { return CapturedLines().join(QLatin1Char('\n')); }
