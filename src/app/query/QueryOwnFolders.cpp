#include "app/query/QueryOwnFolders.h"

#include "platform/engine/EngineConfig.h"
#include "platform/sys/Folders.h"
#include "store/settings/SettingsFile.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <optional>
#include <sys/stat.h>

namespace {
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
// replaced since the one before is seen as it is.
QList<OwnFolder> ExistingFolders(const QList<OwnFolder>& named) {
  QList<OwnFolder> existing;
  for (OwnFolder folder : named) {
    struct stat found {};
    if (::stat(folder.path.constData(), &found) != 0 || !S_ISDIR(found.st_mode)) continue;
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
} // namespace

namespace QueryOwnFolders {
QString Holding(const QString& path) {
  const QList<OwnFolder> folders = ExistingFolders(Named());
  static const struct stat root = [] {
    struct stat found {};
    ::stat("/", &found);
    return found;
  }();
  // From the file's folder up to the root: ".." is its real parent, links followed.
  QByteArray step = QFile::encodeName(QFileInfo(path).absolutePath());
  struct stat folder {};
  if (::stat(step.constData(), &folder) != 0) return QString();
  for (;;) {
    if (const OwnFolder* own = Among(folders, folder))
      return own->name + QLatin1Char(' ') + QFile::decodeName(own->path);
    if (folder.st_dev == root.st_dev && folder.st_ino == root.st_ino) break;
    step += "/..";
    if (::stat(step.constData(), &folder) != 0) return QString();
  }
  return QString();
}
} // namespace QueryOwnFolders
