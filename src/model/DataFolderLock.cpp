#include "model/DataFolderLock.h"

#include "platform/sys/Clock.h"
#include "platform/sys/PumpDelay.h"
#include "platform/sys/TBusyFlag.h"
#include "platform/sys/Termination.h"
#include "platform/sys/TimingProfile.h"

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
// How often a wait looks at the lock again.
constexpr qint64 kLockLookMs = 20;

QString SystemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// 0 when the lock is had at once, else the system's reason (EWOULDBLOCK: another holds it).
int TryFlock(int fd, int how) {
  int locked = -1;
  do {
    locked = ::flock(fd, how | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  return locked == 0 ? 0 : errno;
}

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
  const QString path = QDir(folder).filePath(QLatin1String(fileName));
  const int error = mode == Mode::Open ? 0 : TryFlock(fd, mode == Mode::Shared ? LOCK_SH : LOCK_EX);
  if (error == 0 || (error == EWOULDBLOCK && mode == Mode::Shared && WaitShared(fd, path))) {
    fd_ = fd;
    return;
  }
  if (error != EWOULDBLOCK) problem_ = QStringLiteral("Cannot lock the lock file %1: %2").arg(path, SystemReason(error));
  ::close(fd);
}

// Another program holds the lock alone. A start tidying up what a stopped program left holds
// it for a moment; one that holds it longer (a program of another account stuck in its hold,
// a lock taken by hand) must not hold this program up: its windows answer meanwhile, a stop
// ends the wait, and the work goes on without the lock once the time is over. Where events
// may not run (a busy flag is held) the program does not wait.
bool TDataFolderLock::WaitShared(int fd, const QString& path) {
  const qint64 limit = TimingMs("DataFolderLockWait", 10000);
  const qint64 start = Clock::Current().MonotonicMs();
  int error = EWOULDBLOCK;
  bool timedOut = false;
  // A look is made only while the time lasts.
  while (error == EWOULDBLOCK && !TBusyFlag::AnyHeld() && !StopRequested() && PumpSpell(kLockLookMs) && !StopRequested()) {
    timedOut = Clock::Current().MonotonicMs() - start >= limit;
    if (timedOut) break;
    error = TryFlock(fd, LOCK_SH);
  }
  if (error == 0) return true;
  if (error != EWOULDBLOCK) {
    problem_ = QStringLiteral("Cannot lock the lock file %1: %2").arg(path, SystemReason(error));
    return false;
  }
  const QString how = timedOut ? QStringLiteral("for longer than %1 seconds").arg(QString::number(double(limit) / 1000.0))
                      : TBusyFlag::AnyHeld() ? QStringLiteral("while the program could not wait")
                                             : QStringLiteral("when the program was asked to stop");
  problem_ = QStringLiteral("Another program held the lock file %1 %2").arg(path, how);
  return false;
}

TDataFolderLock::~TDataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

void TDataFolderLock::LogProblem(const char* consequence) const {
  if (!problem_.isEmpty()) qWarning("%s: %s", consequence, qUtf8Printable(problem_));
}
