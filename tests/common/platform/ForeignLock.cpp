/*
 * Holds a lock on a path either through a second descriptor of this process or from a forked
 * child, which may switch to the kNobodyUid account. The child locks, writes one byte into the
 * ready pipe, then blocks reading letGo until the parent closes its end. Release closes the
 * descriptors and reaps the child. held_ turns true only when that byte arrives or the local lock
 * succeeds.
 */
#include "ForeignLock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
constexpr uid_t kNobodyUid = 65534;
constexpr gid_t kNobodyGid = 65534;

// 0 when the open file holds the lock.
int TakeForeignLock(int fd, ForeignLock::Lock lock) {
  // flock belongs to the open file description, so it conflicts even with another open of the same
  // file in this process.
  if (lock == ForeignLock::Lock::WholeAlone) return ::flock(fd, LOCK_EX | LOCK_NB);
  struct flock everything {};
  everything.l_type = F_RDLCK;
  everything.l_whence = SEEK_SET;
  everything.l_start = 0;
  everything.l_len = 0; // to the end and past it
  // F_OFD_SETLK ties the lock to this open file description rather than the process, so it
  // conflicts even with this process's own fcntl locks.
  return ::fcntl(fd, F_OFD_SETLK, &everything);
}

// The child keeps no file of this process open: a lock this process lets go of later must
// go then, not when the child ends.
void CloseAllBut(int keep, int keepToo) {
  for (int fd = 3; fd < 65536; ++fd)
    if (fd != keep && fd != keepToo) ::close(fd);
}
} // namespace

QList<ForeignLock::Holder> ForeignLock::Holders() {
  QList<Holder> holders{Holder::OtherFile, Holder::OtherProcess};
  if (::geteuid() == 0) holders << Holder::OtherAccount;
  return holders;
}

std::string ForeignLock::Name(Holder holder) {
  switch (holder) {
  case Holder::OtherFile: return "AnotherOpenFile";
  case Holder::OtherProcess: return "AnotherProcess";
  case Holder::OtherAccount: return "AnotherAccount";
  }
  return "Unknown";
}

ForeignLock::ForeignLock(const QString& path, Holder holder, Lock lock) {
  if (holder != Holder::OtherFile) {
    HoldInChild(path, holder == Holder::OtherAccount, lock);
    return;
  }
  fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  held_ = fd_ >= 0 && TakeForeignLock(fd_, lock) == 0;
}

// Only calls a child of a threaded process may make, up to its end.
void ForeignLock::HoldInChild(const QString& path, bool otherAccount, Lock lock) {
  // Encoded before fork, so the child only uses bytes already made.
  const QByteArray name = QFile::encodeName(path);
  int ready[2] = {-1, -1};
  int letGo[2] = {-1, -1};
  if (::pipe2(ready, O_CLOEXEC) != 0) return;
  if (::pipe2(letGo, O_CLOEXEC) != 0) {
    ::close(ready[0]);
    ::close(ready[1]);
    return;
  }
  child_ = ::fork();
  if (child_ == 0) {
    // This also closes the child's copy of letGo's write end; otherwise its read below would never
    // see end of file.
    CloseAllBut(ready[1], letGo[0]);
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) ::_exit(2);
    if (otherAccount && (::fchown(fd, kNobodyUid, kNobodyGid) != 0 || ::setgroups(0, nullptr) != 0 ||
                         ::setgid(kNobodyGid) != 0 || ::setuid(kNobodyUid) != 0))
      ::_exit(3);
    if (TakeForeignLock(fd, lock) != 0) ::_exit(4);
    const char taken = 1;
    if (::write(ready[1], &taken, 1) != 1) ::_exit(5);
    char byte = 0;
    while (::read(letGo[0], &byte, 1) > 0) {
    }
    ::_exit(0);
  }
  ::close(ready[1]);
  ::close(letGo[0]);
  letGo_ = letGo[1];
  char taken = 0;
  // A child that exits early leaves no open write end on ready, so read returns 0 and held_ stays
  // false.
  held_ = child_ > 0 && ::read(ready[0], &taken, 1) == 1;
  ::close(ready[0]);
}

void ForeignLock::Release() {
  held_ = false;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (letGo_ >= 0) ::close(letGo_);
  letGo_ = -1;
  if (child_ > 0) {
    int status = 0;
    while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  child_ = -1;
}

ForeignLock::~ForeignLock() { Release(); }
