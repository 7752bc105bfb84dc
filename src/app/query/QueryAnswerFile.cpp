#include "app/query/QueryAnswerFile.h"

#include "app/query/QueryErrors.h"
#include "app/query/QueryOwnFolders.h"
#include "platform/sys/Cp1252.h"
#include "platform/sys/ScopeGuard.h"

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
EFCreateError CreateError(const QString& path, const QString& reason) {
  return EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(path, reason));
}

QString SystemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// A new file beside the named one, made with the usual permissions; its name goes into
// `name`.
int CreateBeside(const QByteArray& path, QByteArray& name) {
  for (;;) {
    name = path + ".tb-" + QByteArray::number(QRandomGenerator::global()->generate(), 36);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
}

bool WriteAll(int fd, const QByteArray& bytes) {
  for (qsizetype done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = EIO;
    if (n <= 0) return false;
    done += n;
  }
  return true;
}

// Gives the new file its permissions (those of the file it replaces, when it replaces one)
// and the bytes, and closes it; 0, or the error that stopped it.
int Fill(int fd, const struct stat* replaced, const QByteArray& bytes) {
  int error = 0;
  if (replaced && ::fchmod(fd, replaced->st_mode & 07777) != 0) error = errno;
  if (error == 0 && !WriteAll(fd, bytes)) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

// Puts the new file in the place of the named one in one step; 0 or the error. Renaming
// over a file makes some file systems write the new file's data to disk at once (their
// guard for programs that replace files without syncing them), which would cost every
// answer a disk write; exchanging the two names and removing the old file is the same
// single step for a reader without it.
int PutInPlace(const QByteArray& beside, const QByteArray& target, bool replacing) {
  if (replacing && ::renameat2(AT_FDCWD, beside.constData(), AT_FDCWD, target.constData(), RENAME_EXCHANGE) == 0) {
    ::unlink(beside.constData());
    return 0;
  }
  // No file to exchange with (any more), or a file system that cannot exchange.
  return ::rename(beside.constData(), target.constData()) == 0 ? 0 : errno;
}

// The regular file the name names now, if any. EFCreateError for a name that is empty, holds
// a NUL or is not a full path, and for a link or anything else but a regular file.
std::optional<struct stat> ExistingFile(const QString& path) {
  if (path.isEmpty()) throw CreateError(path, QStringLiteral("No file name specified"));
  if (path.contains(QChar(0))) throw CreateError(path, QStringLiteral("The name holds a NUL character"));
  if (!path.startsWith(QLatin1Char('/'))) throw CreateError(path, QStringLiteral("The name is not a full path"));
  struct stat found {};
  if (::lstat(QFile::encodeName(path).constData(), &found) != 0) return std::nullopt;
  if (S_ISLNK(found.st_mode)) throw CreateError(path, QStringLiteral("The name is a symbolic link"));
  if (!S_ISREG(found.st_mode)) throw CreateError(path, QStringLiteral("The name is not a regular file"));
  return found;
}
} // namespace

namespace QueryAnswerFile {
void CheckName(const QString& path) {
  ExistingFile(path);
  const QString own = QueryOwnFolders::Holding(path);
  if (!own.isEmpty()) throw CreateError(path, QStringLiteral("The file would lie in the program's own files, in ") + own);
}

void Write(const QString& path, const QStringList& lines) {
  const std::optional<struct stat> old = ExistingFile(path);
  QByteArray bytes;
  for (const QString& line : lines) bytes += Cp1252::Encode(line) + "\r\n";
  const QByteArray target = QFile::encodeName(path);
  QByteArray beside;
  const int fd = CreateBeside(target, beside);
  if (fd < 0) throw CreateError(path, SystemError(errno));
  const auto removeBeside = OnScopeFailure([&beside] { ::unlink(beside.constData()); });
  if (const int error = Fill(fd, old ? &*old : nullptr, bytes)) throw CreateError(path, SystemError(error));
  // Whatever took the file's place meanwhile (a link) is replaced itself; a link's target is
  // never written.
  if (const int error = PutInPlace(beside, target, old.has_value())) throw CreateError(path, SystemError(error));
}
} // namespace QueryAnswerFile
