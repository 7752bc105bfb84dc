#include "model/DataFolderClaims.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>

namespace {
// A lock of the open file (not of the process): two objects of one program refuse each
// other's claims as two programs do, and closing the file of one leaves the other's.
int ClaimFileByte(int fd, qint64 number, int type) {
  struct flock lock {};
  lock.l_type = static_cast<short>(type);
  lock.l_whence = SEEK_SET;
  lock.l_start = off_t(number);
  lock.l_len = 1;
  int result = -1;
  do {
    result = ::fcntl(fd, F_OFD_SETLK, &lock);
  } while (result != 0 && errno == EINTR);
  return result == 0 ? 0 : errno;
}

// Through a lock file open to read alone (another user's, that this user may not write) a
// byte can be locked only to read, and two such locks do not refuse each other: so a claim
// made so stands only where no other open file holds any lock on the byte, seen once it is
// made. Two programs that make theirs at once may each see the other's and let go of their
// own: neither then holds it, which each takes for held elsewhere.
int ClaimFileByteToRead(int fd, qint64 number) {
  if (const int error = ClaimFileByte(fd, number, F_RDLCK); error != 0) return error;
  struct flock other {};
  other.l_type = F_WRLCK;
  other.l_whence = SEEK_SET;
  other.l_start = off_t(number);
  other.l_len = 1;
  const int looked = ::fcntl(fd, F_OFD_GETLK, &other) == 0 ? 0 : errno;
  if (looked == 0 && other.l_type == F_UNLCK) return 0;
  ClaimFileByte(fd, number, F_UNLCK);
  return looked != 0 ? looked : EAGAIN;
}
} // namespace

TDataFolderClaims::TDataFolderClaims(const QString& folder, const char* fileName)
    : file_(folder, fileName, TDataFolderLock::Mode::Open) {}

TDataFolderClaims::TClaim TDataFolderClaims::Claim(qint64 number) {
  if (held_.contains(number)) return TClaim::Claimed;
  if (!Usable()) return TClaim::Unguarded;
  if (number < 0) {
    problem_ = QStringLiteral("%1 is no number that can be claimed").arg(number);
    return TClaim::Unguarded;
  }
  const int fd = file_.Descriptor();
  const int error = file_.Writable() ? ClaimFileByte(fd, number, F_WRLCK) : ClaimFileByteToRead(fd, number);
  if (error == 0) {
    held_.insert(number);
    return TClaim::Claimed;
  }
  if (error == EAGAIN || error == EACCES) return TClaim::HeldElsewhere;
  problem_ = QStringLiteral("Cannot claim %1 in its lock file: %2").arg(number).arg(QString::fromLocal8Bit(std::strerror(error)));
  return TClaim::Unguarded;
}

void TDataFolderClaims::Release(qint64 number) {
  if (!held_.remove(number)) return;
  // An unlock of a lock held cannot fail but for a closed file, which holds nothing.
  ClaimFileByte(file_.Descriptor(), number, F_UNLCK);
}
