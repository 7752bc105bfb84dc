#include "app/query/QueryOwnFolders.h"

#include "platform/engine/EngineConfig.h"
#include "platform/sys/Folders.h"
#include "store/settings/SettingsFile.h"

#include <QFileInfo>
#include <QList>
#include <utility>

namespace {
// The folders with the names a refusal gives them.
QList<std::pair<QString, QString>> OwnFolders() {
  QList<std::pair<QString, QString>> folders;
  for (const QString& alias : EngineConfig::AliasNames()) {
    if (const std::optional<QString> folder = EngineConfig::AliasPath(alias))
      folders.append({alias.compare(GetDataAlias(), Qt::CaseInsensitive) == 0 ? QStringLiteral("the data folder")
                                              : QStringLiteral("the folder of the alias ") + alias,
                      *folder});
  }
  folders.append({QStringLiteral("the settings folder"), QFileInfo(SettingsFilePath()).absolutePath()});
  folders.append({QStringLiteral("the common folder"), Folders::CommonFolder()});
  return folders;
}

bool Within(const QString& real, const QString& folder) {
  const QString own = QFileInfo(folder).canonicalFilePath();
  if (own.isEmpty()) return false; // a folder that does not exist holds nothing yet
  return real == own || real.startsWith(own.endsWith(QLatin1Char('/')) ? own : own + QLatin1Char('/'));
}
} // namespace

namespace QueryOwnFolders {
QString Holding(const QString& path) {
  const QString real = QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
  if (real.isEmpty()) return QString();
  for (const auto& [name, folder] : OwnFolders())
    if (Within(real, folder)) return name + QLatin1Char(' ') + folder;
  return QString();
}
} // namespace QueryOwnFolders
