#include "platform/engine/DatabaseFiles.h"

#include "platform/engine/EDBEngineError.h"
#include "platform/sys/FolderPath.h"
#include "platform/sys/KeptFolder.h"
#include "platform/sys/SharedMode.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const char* const kEngineFiles[] = {"", "-wal", "-shm", "-journal"};

[[noreturn]] void RefuseName(const QString& path, const QString& why) {
  throw EDBEngineError(EngineError::OsError, QStringLiteral("File: %1\n%1 %2").arg(path, why));
}

// Made without being opened, as every file of the engine's is looked at here: a file the
// program opens and closes beside a connection of its own would take the engine's locks on
// it away. One made meanwhile by another program is left to it.
void MakeDatabaseFile(int folder, const char* name) {
  int made = -1;
  do {
    made = ::mknodat(folder, name, S_IFREG | 0666, 0);
  } while (made != 0 && errno == EINTR);
  if (made == 0) SharedMode::GiveAt(folder, name);
}
} // namespace

void DatabaseFiles::Prepare(const QString& folder, const QString& fileName) {
  const FolderPath dir(folder);
  if (dir.Fd() < 0) return;
  for (const char* suffix : kEngineFiles) {
    const QString name = fileName + QLatin1String(suffix);
    const QByteArray local = QFile::encodeName(name);
    struct stat found {};
    if (::fstatat(dir.Fd(), local.constData(), &found, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno == ENOENT && !*suffix) MakeDatabaseFile(dir.Fd(), local.constData());
      continue;
    }
    const QString path = QDir(folder).filePath(name);
    if (S_ISLNK(found.st_mode)) {
      if (!KeptFolder::LinkFollowed(found)) RefuseName(path, KeptFolder::LinkRefusal());
    } else if (S_ISDIR(found.st_mode)) {
      continue; // the engine cannot open it, and says why
    } else if (!S_ISREG(found.st_mode)) {
      RefuseName(path, QStringLiteral("is not a regular file")); // the engine would wait on a FIFO
    } else {
      SharedMode::GiveAt(dir.Fd(), local.constData());
    }
  }
}

void DatabaseFiles::Share(const QString& folder, const QString& fileName) {
  const FolderPath dir(folder);
  if (dir.Fd() < 0) return;
  for (const char* suffix : kEngineFiles)
    if (*suffix) SharedMode::GiveAt(dir.Fd(), QFile::encodeName(fileName + QLatin1String(suffix)).constData());
}
