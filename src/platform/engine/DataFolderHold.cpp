#include "platform/engine/DataFolderHold.h"

#include "platform/engine/DataFolderHoldFile.h"
#include "platform/engine/DataFolderHolder.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <utility>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
using FolderKey = std::pair<dev_t, ino_t>;

struct HeldFolder {
  int count = 0;
  int folder = -1; // the folder, open, locked where it could be
  DataFolderHoldFile file;
};

// The folders this process holds, by device and inode, so that every path of one folder
// meets one hold; and what the log has said of holds.
struct HoldRegistry {
  std::mutex mutex;
  std::map<FolderKey, HeldFolder> held;
  std::set<QString> told;
};

HoldRegistry& Holds() {
  static HoldRegistry* registry = new HoldRegistry; // held to the process's end
  return *registry;
}

QString HoldReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// 0 when the lock is had at once, else the system's reason (EWOULDBLOCK: another holds it).
int TryHoldLock(int fd) {
  int locked = -1;
  do {
    locked = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  return locked == 0 ? 0 : errno;
}

// The folder to lock, or, where this user may not read it, as a path alone (for the file).
int OpenHeldFolder(const QString& folder) {
  const QByteArray path = QFile::encodeName(folder);
  int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 && errno == EACCES) fd = ::open(path.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  return fd;
}

// Says once in the process's life what a hold goes without.
void TellHoldProblem(HoldRegistry& registry, const QString& text) {
  if (registry.told.insert(text).second) qWarning("%s", qUtf8Printable(text));
}

enum class Taken { Held, Refused };

// Takes both locks where they can be had; a lock another holds takes none.
Taken TakeHoldLocks(HoldRegistry& registry, const struct stat& folderStat, const QString& path, HeldFolder& into) {
  const int folderError = TryHoldLock(into.folder);
  if (folderError == EWOULDBLOCK) return Taken::Refused;
  into.file = DataFolderHoldFile::Open(into.folder, folderStat, path);
  const int fileError = into.file.fd >= 0 ? TryHoldLock(into.file.fd) : -1;
  if (fileError == EWOULDBLOCK) {
    if (folderError == 0) ::flock(into.folder, LOCK_UN);
    into.file.Close();
    return Taken::Refused;
  }
  QString fileProblem = into.file.problem;
  if (fileError > 0) fileProblem = QStringLiteral("Cannot lock %1/%2: %3").arg(path, QLatin1String(TDataFolderHold::kFileName), HoldReason(fileError));
  if (fileError != 0) into.file.Close();
  if (fileError == 0) into.file.Write(DataFolderHolder::OwnText());
  else if (folderError == 0)
    TellHoldProblem(registry, QStringLiteral("%1: the data folder %2 is held by its own lock alone").arg(fileProblem, path));
  else
    TellHoldProblem(registry,
                    QStringLiteral("The data folder %1 cannot be held (%2; %3): another program may work it at the same time")
                        .arg(path, HoldReason(folderError), fileProblem));
  return Taken::Held;
}

// Who holds the folder, the holders of the lock that refused first.
QString NameHolder(int folder, const struct stat& folderStat) {
  const DataFolderHolder::LockedFile folderLock{folderStat.st_dev, folderStat.st_ino};
  QList<pid_t> holders = DataFolderHolder::Holders(folderLock);
  struct stat file {};
  if (DataFolderHoldFile::StatAt(folder, file) && !S_ISLNK(file.st_mode) && !S_ISDIR(file.st_mode))
    for (const pid_t pid : DataFolderHolder::Holders({file.st_dev, file.st_ino}))
      if (!holders.contains(pid)) holders << pid;
  return DataFolderHolder::Name(holders, DataFolderHoldFile::Read(folder));
}
} // namespace

EDataFolderHeld::EDataFolderHeld(const QString& folder, const QString& holder)
    : EDBEngineError(QList<TDBError>{{EngineError::FolderInUse,
                                      QStringLiteral("The data folder %1 is in use by %2: only one program works a data "
                                                     "folder at a time.")
                                          .arg(folder, holder)}},
                     QString()),
      folder_(folder), holder_(holder) {}

TDataFolderHold::TDataFolderHold(const QString& folder) {
  HeldFolder taken;
  taken.folder = OpenHeldFolder(folder);
  struct stat folderStat {};
  if (taken.folder < 0 || ::fstat(taken.folder, &folderStat) != 0) {
    const int error = errno;
    if (taken.folder >= 0) ::close(taken.folder);
    throw EDBEngineError(error == ENOENT || error == ENOTDIR ? EngineError::FileMissing : EngineError::OsError,
                         QStringLiteral("Folder: %1\n%2").arg(folder, HoldReason(error)));
  }
  device_ = folderStat.st_dev;
  inode_ = folderStat.st_ino;
  const FolderKey key{device_, inode_};
  HoldRegistry& registry = Holds();
  {
    const std::lock_guard<std::mutex> guard(registry.mutex);
    const auto held = registry.held.find(key);
    if (held != registry.held.end()) {
      ++held->second.count;
      ::close(taken.folder);
      return;
    }
    if (TakeHoldLocks(registry, folderStat, folder, taken) == Taken::Held) {
      taken.count = 1;
      registry.held.emplace(key, std::move(taken));
      return;
    }
  }
  const QString holder = NameHolder(taken.folder, folderStat);
  ::close(taken.folder);
  throw EDataFolderHeld(folder, holder);
}

TDataFolderHold::~TDataFolderHold() {
  HoldRegistry& registry = Holds();
  const std::lock_guard<std::mutex> guard(registry.mutex);
  const auto held = registry.held.find({device_, inode_});
  if (held == registry.held.end() || --held->second.count > 0) return;
  // The text goes before the lock: the next holder's is never cut short.
  held->second.file.Write(QByteArray());
  held->second.file.Close();
  ::close(held->second.folder);
  registry.held.erase(held);
}
