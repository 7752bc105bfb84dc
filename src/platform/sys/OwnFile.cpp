#include "platform/sys/OwnFile.h"

#include "platform/sys/SharedMode.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString OwnFileReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

const QString kInUse = QStringLiteral("is in use by another program");

int OpenFolder(const QString& folder) {
  return ::open(QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

int OwnOpenAt(int folder, const char* name, int flags, mode_t permissions = 0) {
  int fd = -1;
  do {
    fd = ::openat(folder, name, flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, permissions);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// What keeps a file from being one a mode takes; empty for one it takes.
QString NotTakenAs(const struct stat& found, bool ownOnly) {
  if (S_ISLNK(found.st_mode)) return QStringLiteral("is a symbolic link");
  if (!S_ISREG(found.st_mode)) return QStringLiteral("is not a regular file");
  if (ownOnly && found.st_uid != ::geteuid()) return QStringLiteral("belongs to another user");
  if (found.st_nlink != 1) return QStringLiteral("has other names as well");
  return {};
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Holds the open file; false, with the system's error, where another program holds it.
bool OwnLocked(int fd, int& error) {
  int done = -1;
  do {
    done = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (done != 0 && errno == EINTR);
  error = done == 0 ? 0 : errno == EWOULDBLOCK ? EBUSY : errno;
  return done == 0;
}

enum class TakenAway { Gone, Folder, Held, Unopened, Failed };

// Takes the name away, whatever stands there but a folder or a file another program holds:
// a regular file is held first, so that no program takes it up meanwhile, and one this
// user cannot open (to see whether a program holds it) stays. A link goes, never what it
// leads to; a FIFO is never opened.
TakenAway NameTakenAway(int folder, const char* name, int& error) {
  struct stat found {};
  if (::fstatat(folder, name, &found, AT_SYMLINK_NOFOLLOW) != 0) {
    error = errno;
    return errno == ENOENT ? TakenAway::Gone : TakenAway::Failed;
  }
  if (S_ISDIR(found.st_mode)) return TakenAway::Folder;
  int held = -1;
  if (S_ISREG(found.st_mode)) {
    held = OwnOpenAt(folder, name, O_RDONLY);
    if (held < 0) {
      error = errno;
      return errno == ENOENT ? TakenAway::Gone : TakenAway::Unopened;
    }
    struct stat opened {}, named {};
    // Held, the name is seen to name it still: a program that made it anew meanwhile holds it.
    const bool locked = OwnLocked(held, error);
    if (!locked || ::fstat(held, &opened) != 0 || ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) != 0 ||
        !SameFile(opened, named)) {
      ::close(held);
      if (locked) error = EBUSY;
      return error == EBUSY ? TakenAway::Held : TakenAway::Failed;
    }
  }
  const bool gone = ::unlinkat(folder, name, 0) == 0 || errno == ENOENT;
  error = gone ? 0 : errno;
  if (held >= 0) ::close(held);
  return gone ? TakenAway::Gone : TakenAway::Failed;
}
} // namespace

TOwnFile::TOwnFile(const QString& folder, const QString& name, Mode mode, mode_t permissions)
    : name_(QFile::encodeName(name)), folderPath_(folder) {
  folder_ = OpenFolder(folder);
  if (folder_ < 0) {
    error_ = errno;
    problem_ = QStringLiteral("%1: %2").arg(folder, OwnFileReason(error_));
    return;
  }
  if (mode == Mode::Fresh) OpenFresh(permissions);
  else Open(mode, permissions);
}

void TOwnFile::Open(Mode mode, mode_t permissions) {
  int flags = mode == Mode::Read ? O_RDONLY : mode == Mode::Shared ? O_WRONLY : O_RDWR;
  if (mode == Mode::Make || mode == Mode::Shared) flags |= O_CREAT;
  fd_ = OwnOpenAt(folder_, name_.constData(), flags, permissions);
  if (fd_ >= 0) {
    Check(mode);
    return;
  }
  const int error = errno;
  missing_ = error == ENOENT && (mode == Mode::Read || mode == Mode::Write);
  // O_NOFOLLOW refuses a link at the name with ELOOP; a folder refuses to be written, and a
  // FIFO without a reader to be opened for writing alone.
  if (error == ELOOP) Refused(EACCES, QStringLiteral("is a symbolic link"));
  else if (error == EISDIR || error == ENXIO) Refused(EACCES, QStringLiteral("is not a regular file"));
  else Failed(error);
}

// Made exclusively once the name is free: a program that made it meanwhile holds it.
void TOwnFile::OpenFresh(mode_t permissions) {
  if (!TakeNameAway()) return;
  fd_ = OwnOpenAt(folder_, name_.constData(), O_RDWR | O_CREAT | O_EXCL, permissions);
  if (fd_ >= 0) Check(Mode::Write);
  else if (errno == EEXIST) Refused(EBUSY, kInUse);
  else Failed(errno);
}

bool TOwnFile::TakeNameAway() {
  int error = 0;
  switch (NameTakenAway(folder_, name_.constData(), error)) {
  case TakenAway::Gone: return true;
  case TakenAway::Folder: Refused(EACCES, QStringLiteral("is not a regular file")); break;
  case TakenAway::Held: Refused(EBUSY, kInUse); break;
  case TakenAway::Unopened:
    Refused(EACCES, QStringLiteral("cannot be opened by this user to see whether another program uses it"));
    break;
  case TakenAway::Failed:
    error_ = error;
    problem_ = QStringLiteral("%1 cannot be taken away: %2").arg(Path(), OwnFileReason(error));
    break;
  }
  return false;
}

// Reading or writing never blocks on a regular file, so the file is left as it was opened.
void TOwnFile::Check(Mode mode) {
  struct stat found {};
  if (::fstat(fd_, &found) != 0) Failed(errno);
  else if (const QString why = NotTakenAs(found, mode != Mode::Read && mode != Mode::Shared); !why.isEmpty())
    Refused(EACCES, why);
  else if (mode == Mode::Write) Hold();
  own_ = found.st_uid == ::geteuid();
  if (problem_.isEmpty()) {
    if (mode != Mode::Read) SharedMode::GiveIn(folder_, fd_);
    return;
  }
  ::close(fd_);
  fd_ = -1;
}

bool TOwnFile::Hold() {
  int error = 0;
  if (OwnLocked(fd_, error)) return true;
  if (error == EBUSY) Refused(EBUSY, kInUse);
  else Failed(error);
  return false;
}

void TOwnFile::Refused(int error, const QString& why) {
  error_ = error;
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

bool TOwnFile::Named() const {
  struct stat open {}, named {};
  if (fd_ < 0 || ::fstat(fd_, &open) != 0) return false;
  return ::fstatat(folder_, name_.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(open, named);
}

// The name is checked to name this file still, so that what another user put in its place
// meanwhile stays.
void TOwnFile::Remove() {
  if (Named()) ::unlinkat(folder_, name_.constData(), 0);
}

// Written, not only sized: a file of holes would take its room only when written to.
std::unique_ptr<TOwnFile> TOwnFile::MakeRoom(const QString& folder, const QString& name, qint64 bytes, QString* why) {
  auto file = std::make_unique<TOwnFile>(folder, name, Mode::Fresh);
  if (file->IsOpen() && file->WriteZeros(0, bytes) == bytes) return file;
  if (why) *why = file->Problem();
  file->Remove();
  return nullptr;
}

bool TOwnFile::Stands(const QString& folder, const QString& name) {
  const int dir = OpenFolder(folder);
  if (dir < 0) return false;
  const QByteArray local = QFile::encodeName(name);
  struct stat found {};
  bool stands = ::fstatat(dir, local.constData(), &found, AT_SYMLINK_NOFOLLOW) == 0 && NotTakenAs(found, false).isEmpty();
  // One another program holds is that program's, not one left.
  if (const int fd = stands ? OwnOpenAt(dir, local.constData(), O_RDONLY) : -1; fd >= 0) {
    stands = ::flock(fd, LOCK_SH | LOCK_NB) == 0 || errno != EWOULDBLOCK;
    ::close(fd);
  }
  ::close(dir);
  return stands;
}

void TOwnFile::RemoveName(const QString& folder, const QString& name) {
  const int dir = OpenFolder(folder);
  if (dir < 0) return;
  int error = 0;
  NameTakenAway(dir, QFile::encodeName(name).constData(), error);
  ::close(dir);
}
