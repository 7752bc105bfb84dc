#include "platform/sys/OwnFile.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString OwnFileReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

int OpenFolder(const QString& folder) {
  return ::open(QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// What keeps a file from being this program's own; empty for one that is.
QString NotOwn(const struct stat& found) {
  if (S_ISLNK(found.st_mode)) return QStringLiteral("is a symbolic link");
  if (!S_ISREG(found.st_mode)) return QStringLiteral("is not a regular file");
  if (found.st_uid != ::geteuid()) return QStringLiteral("belongs to another user");
  if (found.st_nlink != 1) return QStringLiteral("has other names as well");
  return {};
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }
} // namespace

TOwnFile::TOwnFile(const QString& folder, const QString& name, Mode mode, mode_t permissions)
    : name_(QFile::encodeName(name)), folderPath_(folder) {
  folder_ = OpenFolder(folder);
  if (folder_ < 0) {
    error_ = errno;
    problem_ = QStringLiteral("%1: %2").arg(folder, OwnFileReason(error_));
    return;
  }
  int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | (mode == Mode::Read ? O_RDONLY : O_RDWR);
  if (mode == Mode::Make) flags |= O_CREAT;
  do {
    fd_ = ::openat(folder_, name_.constData(), flags, permissions);
  } while (fd_ < 0 && errno == EINTR);
  if (fd_ >= 0) {
    Check();
    return;
  }
  const int error = errno;
  missing_ = error == ENOENT && mode != Mode::Make;
  // O_NOFOLLOW refuses a link at the name with ELOOP; a folder refuses to be written.
  if (error == ELOOP) NotOwnFile(QStringLiteral("is a symbolic link"));
  else if (error == EISDIR) NotOwnFile(QStringLiteral("is not a regular file"));
  else Failed(error);
}

// Reading or writing never blocks on a regular file, so the file is left as it was opened.
void TOwnFile::Check() {
  struct stat found {};
  if (::fstat(fd_, &found) != 0) Failed(errno);
  else if (const QString why = NotOwn(found); !why.isEmpty()) NotOwnFile(why);
  if (problem_.isEmpty()) return;
  ::close(fd_);
  fd_ = -1;
}

void TOwnFile::NotOwnFile(const QString& why) {
  error_ = EACCES;
  problem_ = Path() + QLatin1Char(' ') + why;
}

TOwnFile::~TOwnFile() {
  if (fd_ >= 0) ::close(fd_);
  if (folder_ >= 0) ::close(folder_);
}

void TOwnFile::Failed(int error) {
  error_ = error;
  problem_ = QStringLiteral("%1: %2").arg(Path(), OwnFileReason(error));
}

QString TOwnFile::Path() const { return QDir(folderPath_).filePath(QFile::decodeName(name_)); }

qint64 TOwnFile::Size() const {
  struct stat found {};
  return fd_ >= 0 && ::fstat(fd_, &found) == 0 ? qint64(found.st_size) : -1;
}

bool TOwnFile::Resize(qint64 size) {
  int done = -1;
  do {
    done = ::ftruncate(fd_, off_t(size));
  } while (done != 0 && errno == EINTR);
  if (done != 0) Failed(errno);
  return done == 0;
}

qint64 TOwnFile::WriteAt(qint64 place, const char* data, qint64 size) { return Written(place, data, size); }

qint64 TOwnFile::WriteZeros(qint64 place, qint64 count) {
  const QByteArray piece(qMin<qint64>(count, 8 * 1024), '\0');
  qint64 done = 0;
  while (done < count) {
    const qint64 size = qMin<qint64>(piece.size(), count - done);
    const qint64 written = Written(place + done, piece.constData(), size);
    done += written;
    if (written < size) break;
  }
  return done;
}

qint64 TOwnFile::Append(const char* data, qint64 size) {
  const int flags = fd_ >= 0 ? ::fcntl(fd_, F_GETFL) : -1;
  if (flags < 0 || ::fcntl(fd_, F_SETFL, flags | O_APPEND) != 0) {
    Failed(errno);
    return 0;
  }
  return Written(-1, data, size);
}

// At the place, or where the file stands (at its end, appending) for a place below 0.
qint64 TOwnFile::Written(qint64 place, const char* data, qint64 size) {
  qint64 done = 0;
  while (fd_ >= 0 && done < size) {
    const size_t left = size_t(size - done);
    const ssize_t n = place < 0 ? ::write(fd_, data + done, left) : ::pwrite(fd_, data + done, left, off_t(place + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Failed(n < 0 ? errno : ENOSPC);
      break;
    }
    done += n;
  }
  return done;
}

QByteArray TOwnFile::ReadAt(qint64 place, qint64 most) const {
  QByteArray bytes(most, Qt::Uninitialized);
  qint64 done = 0;
  while (fd_ >= 0 && done < most) {
    const ssize_t n = ::pread(fd_, bytes.data() + done, size_t(most - done), off_t(place + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += n;
  }
  bytes.truncate(done);
  return bytes;
}

int TOwnFile::Release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

// The name is checked to name this file still, so that what another user put in its place
// meanwhile stays.
void TOwnFile::Remove() {
  struct stat open {}, named {};
  if (fd_ < 0 || ::fstat(fd_, &open) != 0) return;
  if (::fstatat(folder_, name_.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !SameFile(open, named)) return;
  ::unlinkat(folder_, name_.constData(), 0);
}

// Written, not only sized: a file of holes would take its room only when written to.
bool TOwnFile::MakeRoom(const QString& folder, const QString& name, qint64 bytes, QString* why) {
  TOwnFile file(folder, name, Mode::Make);
  if (file.IsOpen() && file.Resize(0) && file.WriteZeros(0, bytes) == bytes) return true;
  if (why) *why = file.Problem();
  file.Remove();
  return false;
}

bool TOwnFile::Stands(const QString& folder, const QString& name) {
  const int dir = OpenFolder(folder);
  if (dir < 0) return false;
  struct stat found {};
  const bool own = ::fstatat(dir, QFile::encodeName(name).constData(), &found, AT_SYMLINK_NOFOLLOW) == 0 && NotOwn(found).isEmpty();
  ::close(dir);
  return own;
}

void TOwnFile::RemoveName(const QString& folder, const QString& name) {
  const int dir = OpenFolder(folder);
  if (dir < 0) return;
  ::unlinkat(dir, QFile::encodeName(name).constData(), 0); // a folder is refused
  ::close(dir);
}
