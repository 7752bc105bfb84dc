#include "platform/engine/DataFolderHoldFile.h"

#include "platform/engine/DataFolderHold.h"
#include "platform/sys/SharedMode.h"

#include <QDir>

#include <cerrno>
#include <cstring>
#include <tuple>
#include <fcntl.h>
#include <unistd.h>

namespace {
constexpr qsizetype kMostTextRead = 4096;

QString HoldFileReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Never through a link at the name, and never waiting for a FIFO's other end.
int HoldFileOpenAt(int folder, int flags, mode_t mode = 0) {
  int fd = -1;
  do {
    fd = ::openat(folder, TDataFolderHold::kFileName, flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// Gives the file the permissions and group that go with the folder's (SharedMode), and,
// where root makes it, the folder's owner: root's first run in a shop's folder leaves a file
// the shop's user writes. Only a regular file of one name is taken for the hold's file: a
// second name of another file is left as it is.
void ShareHoldFileLikeFolder(int fd, const struct stat& folder) {
  SharedMode::Give(fd, folder);
  struct stat file {};
  if (::geteuid() != 0 || ::fstat(fd, &file) != 0 || !S_ISREG(file.st_mode) || file.st_nlink != 1) return;
  if (file.st_uid == 0 && folder.st_uid != 0) std::ignore = ::fchown(fd, folder.st_uid, gid_t(-1));
}

// Another account's file that this user may read but not write is opened to read: a lock of
// the whole file needs no more. A folder at the name is no file to lock.
int HoldFileOpen(int folder, mode_t mode, bool& writable) {
  int fd = HoldFileOpenAt(folder, O_RDWR | O_CREAT, mode);
  writable = fd >= 0;
  const int refused = errno;
  if (fd >= 0 || (refused != EACCES && refused != EROFS)) return fd;
  fd = HoldFileOpenAt(folder, O_RDONLY);
  struct stat found {};
  if (fd >= 0 && ::fstat(fd, &found) == 0 && !S_ISDIR(found.st_mode)) return fd;
  if (fd >= 0) ::close(fd);
  errno = refused;
  return -1;
}

// No program of the system opens the file through a link, so none holds what a link at the
// name leads to: the link goes (never what it leads to) and the file is made anew. Only the
// program that holds the folder's own lock comes here, so no other takes away the file made
// in the link's place; where the folder cannot be locked (a network share) two programs
// making it at once end on one file, as the one that finds it made opens it.
int HoldFileMadeAnew(int folder, mode_t mode, bool& writable) {
  struct stat found {};
  if (::fstatat(folder, TDataFolderHold::kFileName, &found, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(found.st_mode) &&
      ::unlinkat(folder, TDataFolderHold::kFileName, 0) != 0 && errno != ENOENT)
    return -1;
  int fd = HoldFileOpenAt(folder, O_RDWR | O_CREAT | O_EXCL, mode);
  writable = fd >= 0;
  if (fd < 0 && errno == EEXIST) fd = HoldFileOpen(folder, mode, writable);
  return fd;
}
} // namespace

DataFolderHoldFile DataFolderHoldFile::Open(int folder, const struct stat& folderStat, const QString& folderPath) {
  DataFolderHoldFile file;
  // The umask's permissions, widened to the folder's: those who may not write the folder
  // still read who holds it.
  constexpr mode_t mode = 0666;
  file.fd = HoldFileOpen(folder, mode, file.writable);
  // O_NOFOLLOW refuses a link at the name with ELOOP.
  const bool link = file.fd < 0 && errno == ELOOP;
  if (link) file.fd = HoldFileMadeAnew(folder, mode, file.writable);
  if (file.fd >= 0) {
    ShareHoldFileLikeFolder(file.fd, folderStat);
    return file;
  }
  const int error = errno;
  const QString path = QDir(folderPath).filePath(QLatin1String(TDataFolderHold::kFileName));
  file.problem = error == EISDIR ? QStringLiteral("%1 is a folder").arg(path)
                 : link          ? QStringLiteral("Cannot take away the link at %1: %2").arg(path, HoldFileReason(error))
                                 : QStringLiteral("Cannot open %1: %2").arg(path, HoldFileReason(error));
  return file;
}

bool DataFolderHoldFile::StatAt(int folder, struct stat& found) {
  return ::fstatat(folder, TDataFolderHold::kFileName, &found, AT_SYMLINK_NOFOLLOW) == 0;
}

QByteArray DataFolderHoldFile::Read(int folder) {
  const int fd = HoldFileOpenAt(folder, O_RDONLY);
  if (fd < 0) return {};
  QByteArray text;
  struct stat found {};
  if (::fstat(fd, &found) == 0 && S_ISREG(found.st_mode)) {
    text.resize(kMostTextRead);
    ssize_t got = -1;
    do {
      got = ::pread(fd, text.data(), size_t(text.size()), 0);
    } while (got < 0 && errno == EINTR);
    text.resize(got > 0 ? qsizetype(got) : 0);
  }
  ::close(fd);
  return text;
}

// The holder's own file alone: never another account's, which it opened to read, and never
// what is no regular file (a FIFO serving as the file).
void DataFolderHoldFile::Write(const QByteArray& text) const {
  struct stat found {};
  if (fd < 0 || !writable || ::fstat(fd, &found) != 0 || !S_ISREG(found.st_mode)) return;
  if (::ftruncate(fd, 0) != 0 || text.isEmpty()) return;
  qsizetype done = 0;
  while (done < text.size()) {
    const ssize_t wrote = ::pwrite(fd, text.constData() + done, size_t(text.size() - done), done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return; // a full disk leaves part of it: the system still names the holder
    done += wrote;
  }
}

void DataFolderHoldFile::Close() {
  if (fd >= 0) ::close(fd);
  fd = -1;
  writable = false;
}
