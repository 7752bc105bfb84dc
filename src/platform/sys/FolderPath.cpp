/*
 * Opens the folder with O_PATH, so it can be named in *at calls but not read, and records errno
 * when the open fails.
 */
#include "platform/sys/FolderPath.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

FolderPath::FolderPath(const QString& path)
    : fd_(::open(QFile::encodeName(path).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC)), error_(fd_ < 0 ? errno : 0) {}

FolderPath::~FolderPath() {
  if (fd_ >= 0) ::close(fd_);
}
