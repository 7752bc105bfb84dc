/*
 * Saves by writing a randomly named hidden scratch file in the target's folder, flushing it and
 * renaming it over the name, all relative to one open folder descriptor. Reads open without
 * blocking and accept only regular files. Each failure hands its reason to the optional why
 * string.
 */
#include "platform/sys/WholeFile.h"

#include "platform/sys/FolderPath.h"
#include "platform/sys/SharedMode.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString SaveReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// A hidden name beside the file's, free at the moment it is made.
QByteArray SaveScratchName(const QString& name) {
  // 36 letters and digits; sizeof also counts the closing NUL, hence the minus one.
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  QByteArray tail(8, '0');
  for (char& c : tail) c = kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)];
  return QFile::encodeName(QLatin1Char('.') + name) + ".save-" + tail;
}

bool SaveWrite(int fd, const QByteArray& bytes) {
  qint64 done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
    // A write interrupted before it wrote anything is retried; a short write advances done and the
    // loop writes the rest.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A zero-byte write sets no errno, so it is reported as a full disk.
      if (n == 0) errno = ENOSPC;
      return false;
    }
    done += n;
  }
  // Flushed before the rename, so the name never points at data still unwritten.
  return ::fsync(fd) == 0;
}

bool SaveFailed(QString* why, const QString& text) {
  if (why) *why = text;
  return false;
}
} // namespace

namespace WholeFile {
bool Save(const QString& path, const QByteArray& bytes, QString* why) {
  const QFileInfo place(path);
  const FolderPath folder(place.absolutePath());
  if (folder.Fd() < 0) return SaveFailed(why, SaveReason(errno));
  const QByteArray name = QFile::encodeName(place.fileName());
  struct stat found {};
  // AT_SYMLINK_NOFOLLOW: a link to a folder is a link here, not a folder, and is replaced like any
  // other link.
  if (::fstatat(folder.Fd(), name.constData(), &found, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(found.st_mode))
    return SaveFailed(why, QStringLiteral("a folder stands at its name"));
  QByteArray scratch;
  int fd = -1;
  // O_EXCL fails with EEXIST on a name already taken, so up to 100 fresh names are tried; any
  // other error stops at once.
  for (int tries = 0; fd < 0 && tries < 100; ++tries) {
    scratch = SaveScratchName(place.fileName());
    fd = ::openat(folder.Fd(), scratch.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST && errno != EINTR) break;
  }
  if (fd < 0) return SaveFailed(why, SaveReason(errno));
  SharedMode::GiveIn(folder.Fd(), fd);
  bool saved = SaveWrite(fd, bytes);
  int error = saved ? 0 : errno;
  // A close failure counts only when writing succeeded, so the first error is the one reported.
  if (::close(fd) != 0 && saved) {
    saved = false;
    error = errno;
  }
  if (saved && ::renameat(folder.Fd(), scratch.constData(), folder.Fd(), name.constData()) != 0) {
    saved = false;
    error = errno;
  }
  if (saved) return true;
  ::unlinkat(folder.Fd(), scratch.constData(), 0);
  return SaveFailed(why, SaveReason(error));
}

std::optional<QByteArray> Read(const QString& path, QString* why, bool* missing) {
  if (missing) *missing = false;
  int fd = -1;
  do {
    // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer.
    fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    if (missing) *missing = errno == ENOENT;
    SaveFailed(why, SaveReason(errno));
    return std::nullopt;
  }
  QFile file;
  struct stat found {};
  if (::fstat(fd, &found) != 0 || !S_ISREG(found.st_mode)) {
    SaveFailed(why, QStringLiteral("not a regular file"));
    ::close(fd);
    return std::nullopt;
  }
  // From here on QFile owns fd and closes it.
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    SaveFailed(why, file.errorString());
    return std::nullopt;
  }
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    SaveFailed(why, file.errorString());
    return std::nullopt;
  }
  return bytes;
}
} // namespace WholeFile
