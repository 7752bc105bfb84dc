/*
 * Keeps a mutex-guarded count for each open database path. Names checks a path against each held
 * database path plus each engine ending, first by name and then by device and inode.
 */
#include "platform/sys/LockedFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <sys/stat.h>

namespace {
// The empty ending stands for the database file itself.
const char* const kLockedEndings[] = {"", "-wal", "-shm", "-journal"};

struct HeldFiles {
  QMutex lock;
  QHash<QString, int> count;
};

HeldFiles& Held() {
  static HeldFiles held;
  return held;
}

// The keys are copied under the lock, so the stat calls in Names run without holding it.
QStringList HeldNow() {
  HeldFiles& held = Held();
  const QMutexLocker locked(&held.lock);
  return held.count.keys();
}

bool SameFile(const QString& path, const struct stat& file) {
  struct stat found {};
  return ::stat(QFile::encodeName(path).constData(), &found) == 0 && found.st_dev == file.st_dev && found.st_ino == file.st_ino;
}
} // namespace

void LockedFiles::Hold(const QString& databaseFile) {
  HeldFiles& held = Held();
  const QMutexLocker locked(&held.lock);
  ++held.count[databaseFile];
}

void LockedFiles::Forget(const QString& databaseFile) {
  HeldFiles& held = Held();
  const QMutexLocker locked(&held.lock);
  const auto it = held.count.find(databaseFile);
  // At a count of 0 the entry goes; Forget of a path never held does nothing.
  if (it != held.count.end() && --*it <= 0) held.count.erase(it);
}

bool LockedFiles::Names(const QString& path) {
  const QStringList held = HeldNow();
  if (held.isEmpty() || path.isEmpty()) return false;
  const QFileInfo named(path);
  // The parent is resolved but the last name is kept, so a file the engine has not made yet, which
  // has no inode to compare, can still match by name. A folder that does not exist leaves byName
  // empty.
  const QString folder = QFileInfo(named.absolutePath()).canonicalFilePath();
  const QString byName = folder.isEmpty() ? QString() : folder + QLatin1Char('/') + named.fileName();
  struct stat file {};
  const bool exists = ::stat(QFile::encodeName(path).constData(), &file) == 0;
  for (const QString& database : held) {
    for (const char* ending : kLockedEndings) {
      const QString locked = database + QLatin1String(ending);
      // stat follows links, so the same device and inode also catches another hard link to a held
      // file, or a symbolic link to one.
      if (locked == byName || (exists && SameFile(locked, file))) return true;
    }
  }
  return false;
}

QString LockedFiles::Refusal(const QString& path) {
  return path + QStringLiteral(" is a file of a database the program has open");
}
