#include "model/DataFolderLock.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

TDataFolderLock::TDataFolderLock(const QString& folder, const char* fileName, Mode mode) {
  if (folder.isEmpty()) return;
  const QByteArray path = QFile::encodeName(QDir(folder).filePath(QLatin1String(fileName)));
  const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return;
  const int how = mode == Mode::Shared ? LOCK_SH : LOCK_EX | LOCK_NB;
  int locked = -1;
  do {
    locked = ::flock(fd, how);
  } while (locked != 0 && errno == EINTR);
  if (locked == 0) fd_ = fd;
  else ::close(fd);
}

TDataFolderLock::~TDataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}
