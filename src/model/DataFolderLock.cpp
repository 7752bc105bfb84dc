#include "model/DataFolderLock.h"

#include "platform/sys/Clock.h"
#include "platform/sys/PumpDelay.h"
#include "platform/sys/SharedMode.h"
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

// Never through a link at the name, and never waiting for a FIFO's other end.
int LockFileOpenAt(int folder, const char* fileName, int flags, mode_t mode = 0) {
  int fd = -1;
  do {
    fd = ::openat(folder, fileName, flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}
} // namespace

mode_t TDataFolderLock::FileMode(mode_t folderMode) { return SharedMode::Bits(folderMode, false); }

// Another account's lock file that this user may read but not write is opened to read: a
// lock of the whole file needs no more. A folder at the name is no lock file.
int TDataFolderLock::OpenAt(int folder, const char* fileName, mode_t mode) {
  int fd = LockFileOpenAt(folder, fileName, O_RDWR | O_CREAT, mode);
  writable_ = fd >= 0;
  const int refused = errno;
  if (fd >= 0 || (refused != EACCES && refused != EROFS)) return fd;
  fd = LockFileOpenAt(folder, fileName, O_RDONLY);
  struct stat found {};
  if (fd >= 0 && ::fstat(fd, &found) == 0 && !S_ISDIR(found.st_mode)) return fd;
  if (fd >= 0) ::close(fd);
  errno = refused;
  return -1;
}

// No program of the system opens a lock file through a link, so none holds what a link at
// the name leads to: the link goes (never what it leads to) and the lock file is made anew.
// Only the one program that holds the data folder (DataFolderHold.h) comes here, so none
// takes away the lock file another has just made in the link's place.
int TDataFolderLock::MadeAnew(int folder, const char* fileName, mode_t mode, const QString& folderPath) {
  const QString path = QDir(folderPath).filePath(QLatin1String(fileName));
  struct stat found {};
  int fd = -1;
  if (::fstatat(folder, fileName, &found, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(found.st_mode) &&
      ::unlinkat(folder, fileName, 0) != 0 && errno != ENOENT) {
    problem_ = QStringLiteral("Cannot take away the link at the lock file %1: %2").arg(path, SystemReason(errno));
  } else {
    fd = LockFileOpenAt(folder, fileName, O_RDWR | O_CREAT | O_EXCL, mode);
    writable_ = fd >= 0;
    if (fd < 0 && errno == EEXIST) fd = OpenAt(folder, fileName, mode);
    if (fd < 0) problem_ = QStringLiteral("Cannot open the lock file %1: %2").arg(path, SystemReason(errno));
  }
  return fd;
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
  const mode_t mode = FileMode(folderStat.st_mode);
  int fd = OpenAt(dir, fileName, mode);
  // O_NOFOLLOW refuses a link at the name with ELOOP.
  if (fd < 0 && errno == ELOOP) fd = MadeAnew(dir, fileName, mode, folder);
  else if (fd < 0) problem_ = QStringLiteral("Cannot open the lock file %1: %2").arg(path, SystemReason(errno));
  ::close(dir);
  if (fd >= 0) ShareLikeFolder(fd, folderStat);
  return fd;
}

TDataFolderLock::TDataFolderLock(const QString& folder, const char* fileName, Mode mode) {
  if (folder.isEmpty()) return;
  const int fd = Open(folder, fileName);
  if (fd < 0) return;
  const QString path = QDir(folder).filePath(QLatin1String(fileName));
  const int error = mode == Mode::Shared        ? WaitFor(fd, LOCK_SH, QStringLiteral("the lock file ") + path)
                    : mode == Mode::AloneIfFree ? TryFlock(fd, LOCK_EX)
                                                : 0;
  if (error == 0) {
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
// may not run (a busy flag is held) the program does not wait. 0 once the lock is had, else
// the system's reason; where another program held it all the time, the problem says so.
int TDataFolderLock::WaitFor(int fd, int how, const QString& what) {
  const qint64 limit = TimingMs("DataFolderLockWait", 10000);
  const qint64 start = Clock::Current().MonotonicMs();
  int error = TryFlock(fd, how);
  bool timedOut = false;
  // A look is made only while the time lasts.
  while (error == EWOULDBLOCK && !TBusyFlag::AnyHeld() && !StopRequested() && PumpSpell(kLockLookMs) && !StopRequested()) {
    timedOut = Clock::Current().MonotonicMs() - start >= limit;
    if (timedOut) break;
    error = TryFlock(fd, how);
  }
  if (error != EWOULDBLOCK) return error;
  const QString during = timedOut ? QStringLiteral("for longer than %1 seconds").arg(QString::number(double(limit) / 1000.0))
                         : TBusyFlag::AnyHeld() ? QStringLiteral("while the program could not wait")
                                                : QStringLiteral("when the program was asked to stop");
  problem_ = QStringLiteral("Another program held %1 %2").arg(what, during);
  return error;
}

TDataFolderLock::~TDataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

void TDataFolderLock::LogProblem(const char* consequence) const {
  if (!problem_.isEmpty()) qWarning("%s: %s", consequence, qUtf8Printable(problem_));
}
