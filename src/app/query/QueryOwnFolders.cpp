#include "app/query/QueryOwnFolders.h"

#include "platform/engine/EngineConfig.h"
#include "platform/sys/Folders.h"
#include "platform/sys/ScopeGuard.h"
#include "store/settings/SettingsFile.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <cerrno>
#include <cstring>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString OwnFolderError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

struct OwnFolder {
  QString name; // as a refusal names it
  QByteArray path;
  dev_t device = 0;
  ino_t inode = 0;
};

// What the folders are made of: the engine's configuration file and the common folder, as
// they are now.
struct Source {
  struct stat config {};
  struct stat common {};
  bool operator==(const Source& o) const { return Same(config, o.config) && Same(common, o.common); }
  static bool Same(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
  }
};

QList<OwnFolder> NamedFolders() {
  QList<OwnFolder> all;
  for (const QString& alias : EngineConfig::AliasNames()) {
    if (const std::optional<QString> folder = EngineConfig::AliasPath(alias))
      all.append({alias.compare(GetDataAlias(), Qt::CaseInsensitive) == 0
                      ? QStringLiteral("the data folder")
                      : QStringLiteral("the folder of the alias ") + alias,
                  QFile::encodeName(*folder)});
  }
  all.append({QStringLiteral("the settings folder"), QFile::encodeName(QFileInfo(SettingsFilePath()).absolutePath())});
  all.append({QStringLiteral("the common folder"), QFile::encodeName(Folders::CommonFolder())});
  return all;
}

// Each folder that exists now, known by its device and inode: the same folder under any
// name, through links or "..". Taken anew for each request, so a folder made, moved or
// replaced since the one before is seen as it is. A folder that cannot be looked at, though
// it may be there, is named in `unchecked`.
QList<OwnFolder> ExistingFolders(const QList<OwnFolder>& named, QString& unchecked) {
  QList<OwnFolder> existing;
  for (OwnFolder folder : named) {
    struct stat found {};
    if (::stat(folder.path.constData(), &found) != 0) {
      if (errno != ENOENT && errno != ENOTDIR)
        unchecked = QStringLiteral("It cannot be made sure that the file lies outside %1 %2: %3")
                        .arg(folder.name, QFile::decodeName(folder.path), OwnFolderError(errno));
      continue;
    }
    if (!S_ISDIR(found.st_mode)) continue;
    folder.device = found.st_dev;
    folder.inode = found.st_ino;
    existing.append(folder);
  }
  return existing;
}

// The folders' names and paths, read again when the configuration or the common folder has
// changed since the request before (the settings folder is the common one once it exists).
const QList<OwnFolder>& Named() {
  static QList<OwnFolder> named;
  static std::optional<Source> foundFrom;
  Source now;
  ::stat(QFile::encodeName(EngineConfig::FilePath()).constData(), &now.config);
  ::stat(QFile::encodeName(Folders::CommonFolder()).constData(), &now.common);
  if (!foundFrom || !(*foundFrom == now)) {
    named = NamedFolders();
    foundFrom = now;
  }
  return named;
}

const OwnFolder* Among(const QList<OwnFolder>& folders, const struct stat& folder) {
  for (const OwnFolder& own : folders)
    if (own.device == folder.st_dev && own.inode == folder.st_ino) return &own;
  return nullptr;
}

bool SameFolder(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }
} // namespace

namespace QueryOwnFolders {
QString WhyRefused(int folder) {
  QString unchecked;
  const QList<OwnFolder> folders = ExistingFolders(Named(), unchecked);
  if (!unchecked.isEmpty()) return unchecked;
  const auto cannotCheck = [](int error) {
    return QStringLiteral("Its folder cannot be checked: ") + OwnFolderError(error);
  };
  struct stat here {};
  if (::fstat(folder, &here) != 0) return cannotCheck(errno);
  // From the folder up to the root, each step the system's own "..": the folder's real
  // parents, whatever name led to it.
  int step = -1;
  const auto closeStep = OnScopeExit([&step] {
    if (step >= 0) ::close(step);
  });
  for (;;) {
    if (const OwnFolder* own = Among(folders, here))
      return QStringLiteral("The file would lie in the program's own files, in ") + own->name + QLatin1Char(' ') +
             QFile::decodeName(own->path);
    const int up = ::openat(step >= 0 ? step : folder, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (up < 0) return cannotCheck(errno);
    if (step >= 0) ::close(step);
    step = up;
    struct stat above {};
    if (::fstat(step, &above) != 0) return cannotCheck(errno);
    if (SameFolder(above, here)) return QString(); // the root is its own parent
    here = above;
  }
}
} // namespace QueryOwnFolders
