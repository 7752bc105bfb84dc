#include "comm/link/SclFiles.h"

#include "platform/serialdev/SystemError.h"
#include "platform/sys/OwnFile.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <cerrno>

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
  if (Folder().isEmpty() || QDir::isAbsolutePath(name)) return name;
  return QDir(Folder()).filePath(name);
}

// The files are the program's own (TOwnFile): a link or anything else at the name is refused
// as access denied, and neither written through nor cut.
int WriteSclFile(const QString& name, bool append, const QByteArray& bytes) {
  const QFileInfo path(SclFilePath(name));
  TOwnFile file(path.absolutePath(), path.fileName(), TOwnFile::Mode::Make, 0644);
  // Making a file fails with "no such entry" only when a folder on its path is missing.
  if (!file.IsOpen()) return file.Error() == ENOENT ? -3 : -SystemErrorFromErrno(file.Error());
  const bool written = append ? file.Append(bytes.constData(), bytes.size()) == bytes.size()
                              : file.Resize(0) && file.WriteAt(0, bytes.constData(), bytes.size()) == bytes.size();
  return written ? 0 : -SystemErrorFromErrno(file.Error());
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
