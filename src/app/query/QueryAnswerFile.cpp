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

// The folder the answer file goes into, opened as the system finds it from the name, held
// until the answer is in place; and the file's name in it.
class AnswerPlace {
public:
  // EFCreateError for a name that is empty, holds a NUL, is not a full path or does not end
  // in a file name; for a folder that cannot be opened, lies in the program's own files or
  // cannot be checked.
  explicit AnswerPlace(const QString& path) : path_(path) {
    if (path.isEmpty()) throw CreateError(path, QStringLiteral("No file name specified"));
    if (path.contains(QChar(0))) throw CreateError(path, QStringLiteral("The name holds a NUL character"));
    if (!path.startsWith(QLatin1Char('/'))) throw CreateError(path, QStringLiteral("The name is not a full path"));
    const QByteArray bytes = QFile::encodeName(path);
    const qsizetype slash = bytes.lastIndexOf('/');
    name_ = bytes.mid(slash + 1);
    if (name_.isEmpty() || name_ == "." || name_ == "..")
      throw CreateError(path, QStringLiteral("The name does not end in a file name"));
    const QByteArray folder = slash == 0 ? QByteArray("/") : bytes.left(slash);
    folder_ = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0) throw CreateError(path, SystemError(errno));
    const QString why = QueryOwnFolders::WhyRefused(folder_);
    if (!why.isEmpty()) {
      ::close(folder_);
      throw CreateError(path, why);
    }
  }
  ~AnswerPlace() { ::close(folder_); }
  AnswerPlace(const AnswerPlace&) = delete;
  AnswerPlace& operator=(const AnswerPlace&) = delete;

  int Folder() const { return folder_; }
  const QByteArray& Name() const { return name_; }
  const QString& Path() const { return path_; }

private:
  QString path_;
  QByteArray name_;
  int folder_ = -1;
};

// A new file beside the named one, made with the permissions the user's umask leaves of
// `mode`; its name goes into `name`.
int CreateBeside(const AnswerPlace& place, mode_t mode, QByteArray& name) {
  for (;;) {
    name = place.Name() + ".tb-" + QByteArray::number(QRandomGenerator::global()->generate(), 36);
    const int fd = ::openat(place.Folder(), name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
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

// The lines in Windows-1252, each ended by CR LF, written a part at a time: a long answer
// is never held twice.
bool WriteLines(int fd, const QStringList& lines) {
  constexpr qsizetype kPart = 64 * 1024;
  QByteArray part;
  part.reserve(kPart + 256);
  for (const QString& line : lines) {
    part += Cp1252::Encode(line);
    part += "\r\n";
    if (part.size() < kPart) continue;
    if (!WriteAll(fd, part)) return false;
    part.resize(0);
  }
  return WriteAll(fd, part);
}

// The permissions of the new file that replaces one, of the permissions it was made with
// (all that the umask leaves, see Write).
int GiveReplacingMode(int fd, const struct stat& replaced) {
  struct stat made {};
  if (::fstat(fd, &made) != 0) return errno;
  const mode_t mask = ~made.st_mode & 0777;
  return ::fchmod(fd, QueryAnswerFile::ReplacingMode(replaced.st_mode, replaced.st_uid, ::geteuid(), mask)) == 0 ? 0 : errno;
}

// Gives the new file its permissions (those of the file it replaces, when it replaces one)
// and the lines, and closes it; 0, or the error that stopped it.
int Fill(int fd, const struct stat* replaced, const QStringList& lines) {
  int error = replaced ? GiveReplacingMode(fd, *replaced) : 0;
  if (error == 0 && !WriteLines(fd, lines)) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

// Puts the new file in the place of the named one in one step; 0 or the error. Renaming
// over a file makes some file systems write the new file's data to disk at once (their
// guard for programs that replace files without syncing them), which would cost every
// answer a disk write; exchanging the two names and removing the old file is the same
// single step for a reader without it.
int PutInPlace(const AnswerPlace& place, const QByteArray& beside, bool replacing) {
  const int folder = place.Folder();
  const char* target = place.Name().constData();
  if (replacing && ::renameat2(folder, beside.constData(), folder, target, RENAME_EXCHANGE) == 0) {
    ::unlinkat(folder, beside.constData(), 0);
    return 0;
  }
  // No file to exchange with (any more), or a file system that cannot exchange.
  return ::renameat(folder, beside.constData(), folder, target) == 0 ? 0 : errno;
}

// The regular file the name names now in its folder, if any. EFCreateError for a link or
// anything else but a regular file.
std::optional<struct stat> ExistingFile(const AnswerPlace& place) {
  struct stat found {};
  if (::fstatat(place.Folder(), place.Name().constData(), &found, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  if (S_ISLNK(found.st_mode)) throw CreateError(place.Path(), QStringLiteral("The name is a symbolic link"));
  if (!S_ISREG(found.st_mode)) throw CreateError(place.Path(), QStringLiteral("The name is not a regular file"));
  return found;
}
} // namespace

namespace QueryAnswerFile {
void CheckName(const QString& path) { ExistingFile(AnswerPlace(path)); }

mode_t ReplacingMode(mode_t oldMode, uid_t oldOwner, uid_t writer, mode_t umask) {
  const mode_t mode = oldMode & 07777;
  // The new file is the writer's: another user's set-id bit would now run as the writer, and
  // permissions that user gave others would now give them the writer's file.
  return oldOwner == writer ? mode : mode & ~mode_t(S_ISUID | S_ISGID) & ~(umask & 0777);
}

void Write(const QString& path, const QStringList& lines, const Wanted& wanted) {
  const AnswerPlace place(path);
  const std::optional<struct stat> old = ExistingFile(place);
  QByteArray beside;
  // A file that replaces another is made with every permission the umask leaves, so that its
  // own (at most the old file's) are given knowing the umask; a new file gets the usual ones.
  const int fd = CreateBeside(place, old ? 0777 : 0666, beside);
  if (fd < 0) throw CreateError(path, SystemError(errno));
  const auto removeBeside = OnScopeFailure([&] { ::unlinkat(place.Folder(), beside.constData(), 0); });
  if (const int error = Fill(fd, old ? &*old : nullptr, lines)) throw CreateError(path, SystemError(error));
  if (wanted && !wanted()) throw EQueryUnwanted(QStringLiteral("Nobody waits for the answer any more: it was not written"));
  // Whatever took the file's place meanwhile (a link) is replaced itself; a link's target is
  // never written.
  if (const int error = PutInPlace(place, beside, old.has_value())) throw CreateError(path, SystemError(error));
}
} // namespace QueryAnswerFile
