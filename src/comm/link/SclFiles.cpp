#include "comm/link/SclFiles.h"

#include "platform/serialdev/SystemError.h"
#include "platform/sys/OwnFile.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <cerrno>
#include <pwd.h>
#include <unistd.h>

namespace {
QMutex& FolderLock() {
  static QMutex lock;
  return lock;
}
QString& Folder() {
  static QString folder;
  return folder;
}
} // namespace

void SetSclFileFolder(const QString& folder) {
  QMutexLocker lock(&FolderLock());
  Folder() = folder;
}

QString SclFilePath(const QString& name) {
  QMutexLocker lock(&FolderLock());
  if (Folder().isEmpty() || name.isEmpty() || QDir::isAbsolutePath(name)) return name;
  return QDir(Folder()).filePath(name);
}

namespace {
// The name of the file this user keeps apart beside one it may not write: the user's name
// before the extension ("SCOMM-COM3-anna.LOG").
QString SclUserName() {
  static const QString name = [] {
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    if (::getpwuid_r(::geteuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_name)
      return QString::fromLocal8Bit(found->pw_name);
    return QString::number(::geteuid());
  }();
  return name;
}

QString SclApartPath(const QFileInfo& path) {
  const QString who = SclUserName();
  const QString suffix = path.suffix();
  const QString name = path.completeBaseName() + QLatin1Char('-') + who;
  return path.dir().filePath(suffix.isEmpty() ? name : name + QLatin1Char('.') + suffix);
}

// Said once a file while the program runs: the user finds the lines in the file apart.
void SclSayKeptApart(const QString& path, const QString& why, const QString& apart) {
  static QMutex lock;
  static QSet<QString> said;
  QMutexLocker locked(&lock);
  if (said.contains(path)) return;
  said.insert(path);
  qWarning("%s; this user's lines go to %s", qUtf8Printable(why), qUtf8Printable(apart));
}

enum class SclWrite { Written, Refused, Failed };

// Appended to a regular file whoever's, that this user may write; replaced only where it is
// this user's own.
SclWrite WriteSclInto(const QFileInfo& path, bool append, const QByteArray& bytes, int& result, QString& why) {
  TOwnFile file(path.absolutePath(), path.fileName(), TOwnFile::Mode::Shared, 0664);
  // Making a file fails with "no such entry" only when a folder on its path is missing.
  if (!file.IsOpen()) {
    why = file.Problem();
    result = file.Error() == ENOENT ? -3 : -SystemErrorFromErrno(file.Error());
    return file.Error() == EACCES || file.Error() == EPERM ? SclWrite::Refused : SclWrite::Failed;
  }
  if (!append && !file.Own()) {
    why = file.Path() + QStringLiteral(" belongs to another user");
    result = -SystemErrorFromErrno(EACCES);
    return SclWrite::Refused;
  }
  const bool written = append ? file.Append(bytes.constData(), bytes.size()) == bytes.size()
                              : file.Resize(0) && file.WriteAt(0, bytes.constData(), bytes.size()) == bytes.size();
  result = written ? 0 : -SystemErrorFromErrno(file.Error());
  return written ? SclWrite::Written : SclWrite::Failed;
}
} // namespace

// Neither written through a link nor into a FIFO or a folder, nor cut where another account's:
// what stands at the name and may not be written sends the bytes to a file of this user's
// own beside it, never refused for good.
int WriteSclFile(const QString& name, bool append, const QByteArray& bytes) {
  if (name.isEmpty()) return 0;
  const QFileInfo path(SclFilePath(name));
  int result = 0;
  QString why;
  if (WriteSclInto(path, append, bytes, result, why) != SclWrite::Refused) return result;
  const QFileInfo apart(SclApartPath(path));
  QString apartWhy;
  if (WriteSclInto(apart, append, bytes, result, apartWhy) == SclWrite::Refused) return result;
  if (result == 0) SclSayKeptApart(path.filePath(), why, apart.filePath());
  return result;
}

namespace {
QByteArray ByteText(unsigned char byte, bool hex) {
  if (byte >= (hex ? 0x21 : 0x20) && byte <= 0x7E) return QByteArray(1, static_cast<char>(byte));
  if (hex) return '[' + QByteArray::number(byte, 16).toUpper().rightJustified(2, '0') + ']';
  return '[' + QByteArray::number(byte) + ']';
}

// The 256 texts of each kind, made once: the log files show every byte of a session.
struct ByteTexts {
  QByteArray texts[2][256];
  ByteTexts() {
    for (int hex = 0; hex < 2; ++hex)
      for (int byte = 0; byte < 256; ++byte) texts[hex][byte] = ByteText(static_cast<unsigned char>(byte), hex != 0);
  }
};
} // namespace

const QByteArray& SclByteText(unsigned char byte, bool hex) {
  static const ByteTexts table;
  return table.texts[hex ? 1 : 0][byte];
}
