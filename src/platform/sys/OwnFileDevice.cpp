#include "platform/sys/OwnFileDevice.h"

#include "platform/sys/OwnFile.h"

#include <QFileInfo>

#include <unistd.h>

void TOwnFileDevice::SetPath(const QString& path) {
  close();
  path_ = path;
  setFileName(path);
}

// The file is handed to QFile open: a QFile opened so forgets its name, which this class
// keeps, and gives back to QFile once closed for what it does by name (a rename).
bool TOwnFileDevice::open(OpenMode mode) {
  if (isOpen()) return false;
  const bool writes = mode & (WriteOnly | Append);
  const TOwnFile::Mode how =
      !writes ? TOwnFile::Mode::Read : (mode & ExistingOnly ? TOwnFile::Mode::Write : TOwnFile::Mode::Make);
  const QFileInfo place(path_);
  TOwnFile file(place.absolutePath(), place.fileName(), how);
  if (!file.IsOpen() || (writes && (mode & Truncate) && !file.Resize(0))) {
    setErrorString(file.Problem());
    return false;
  }
  const int fd = file.Release();
  if (QFile::open(fd, mode & ~(Truncate | ExistingOnly | NewOnly), AutoCloseHandle)) return true;
  ::close(fd);
  return false;
}

void TOwnFileDevice::close() {
  QFile::close();
  setFileName(path_);
}
