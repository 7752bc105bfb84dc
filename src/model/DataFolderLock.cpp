#include "model/DataFolderLock.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <tuple>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString SystemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Gives the lock file the folder's owner, group and the permissions that go with the
// folder's, as far as this user may. Only an empty regular file of one name is taken for a
// lock file: a second name of another file is left as it is.
void ShareLikeFolder(int fd, const struct stat& folder) {
  struct stat file {};
  if (::fstat(fd, &file) != 0 || !S_ISREG(file.st_mode) || file.st_nlink != 1 || file.st_size != 0) return;
  const uid_t self = ::geteuid();
  if (self != 0 && file.st_uid != self) return;
  // A user who may not give the file away (all but root) still gives it the folder's group,
  // where a member. What cannot be done leaves the file as it is: the others who may write
  // the folder then open it through its permissions, or say that they cannot.
  if (file.st_uid != folder.st_uid || file.st_gid != folder.st_gid)
    if (::fchown(fd, folder.st_uid, folder.st_gid) != 0) std::ignore = ::fchown(fd, uid_t(-1), folder.st_gid);
  const mode_t wanted = TDataFolderLock::FileMode(folder.st_mode);
  if ((file.st_mode & 07777) != wanted) std::ignore = ::fchmod(fd, wanted);
}
} // namespace

mode_t TDataFolderLock::FileMode(mode_t folderMode) {
  const struct {
    mode_t writeFolder, useFile;
  } classes[] = {{S_IWUSR | S_IXUSR, S_IRUSR | S_IWUSR},
                 {S_IWGRP | S_IXGRP, S_IRGRP | S_IWGRP},
                 {S_IWOTH | S_IXOTH, S_IROTH | S_IWOTH}};
  mode_t mode = 0;
  for (const auto& c : classes)
    if ((folderMode & c.writeFolder) == c.writeFolder) mode |= c.useFile;
  return mode;
}

int TDataFolderLock::Open(const QString& folder, const char* fileName) {
  const QString path = QDir(folder).filePath(QLatin1String(fileName));
  const int dir = ::open(QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  struct stat folderStat {};
  if (dir < 0 || ::fstat(dir, &folderStat) != 0) {
    problem_ = QStringLiteral("Cannot open the lock file %1: %2").arg(path, SystemReason(errno));
    if (dir >= 0) ::close(dir);
    return -1;
  }
  const int fd =
      ::openat(dir, fileName, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, FileMode(folderStat.st_mode));
  const int error = errno;
  ::close(dir);
  if (fd < 0) {
    problem_ = QStringLiteral("Cannot open the lock file %1: %2").arg(path, SystemReason(error));
    return -1;
  }
  ShareLikeFolder(fd, folderStat);
  return fd;
}

TDataFolderLock::TDataFolderLock(const QString& folder, const char* fileName, Mode mode) {
  if (folder.isEmpty()) return;
  const int fd = Open(folder, fileName);
  if (fd < 0) return;
  const int how = mode == Mode::Shared ? LOCK_SH : LOCK_EX | LOCK_NB;
  int locked = -1;
  do {
    locked = ::flock(fd, how);
  } while (locked != 0 && errno == EINTR);
  if (locked == 0) {
    fd_ = fd;
    return;
  }
  if (errno != EWOULDBLOCK)
    problem_ = QStringLiteral("Cannot lock the lock file %1: %2")
                   .arg(QDir(folder).filePath(QLatin1String(fileName)), SystemReason(errno));
  ::close(fd);
}

TDataFolderLock::~TDataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

void TDataFolderLock::LogProblem(const char* consequence) const {
  if (!problem_.isEmpty()) qWarning("%s: %s", consequence, qUtf8Printable(problem_));
}
