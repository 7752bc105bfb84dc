#include "platform/engine/EngineConfig.h"

#include "platform/engine/TblScnLoader.h"
#include "platform/profile/ProfileFile.h"
#include "platform/sys/Folders.h"

#include <QDir>
#include <QFileInfo>
#include <cstdlib>
#include <dlfcn.h>
#include <link.h>
#include <memory>

namespace {
const QString kAliases = QStringLiteral("Aliases");
const QString kEngine = QStringLiteral("Engine");
const QString kDLLPath = QStringLiteral("DLLPath");

ProfileFile Config() { return ProfileFile(EngineConfig::FilePath()); }

std::optional<QString> Configured(const QString& alias) {
  std::optional<QString> folder = Config().Read(kAliases, alias);
  if (!folder || folder->trimmed().isEmpty()) return std::nullopt;
  return QDir::cleanPath(folder->trimmed());
}

bool Is(const QString& alias, const char* name) { return alias.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; }

void EnsureCommonFolder() { QDir().mkpath(Folders::CommonFolder()); }

// The folders the program's own loader searches for a library it loads by name: its run
// path among them, with $ORIGIN resolved. Read from the program, not asked of the loader
// through a bare name: a sanitizer's library may stand between and search its own path.
QStringList ProgramLibrarySearch() {
  void* program = dlopen(nullptr, RTLD_LAZY);
  Dl_serinfo size{};
  if (!program || dlinfo(program, RTLD_DI_SERINFOSIZE, &size) != 0) return {};
  const std::unique_ptr<Dl_serinfo, decltype(&std::free)> info(static_cast<Dl_serinfo*>(std::malloc(size.dls_size)),
                                                                &std::free);
  QStringList folders;
  if (info && dlinfo(program, RTLD_DI_SERINFOSIZE, info.get()) == 0 && dlinfo(program, RTLD_DI_SERINFO, info.get()) == 0)
    for (unsigned i = 0; i < info->dls_cnt; ++i) folders << QFile::decodeName(info->dls_serpath[i].dls_name);
  dlclose(program);
  return folders;
}

// Where our libraries are: beside the engine's own library; with the engine built into the
// program, the folder of the program's library search that holds the table-definition
// library (the program's run path names the folder the build or the install put it in).
QString OwnLibraryFolder() {
  Dl_info info{};
  link_map* object = nullptr;
  if (dladdr1(reinterpret_cast<void*>(&EngineConfig::DLLPath), &info, reinterpret_cast<void**>(&object),
              RTLD_DL_LINKMAP) == 0 || !info.dli_fname)
    return QString();
  const bool inProgram = object && object->l_name && object->l_name[0] == '\0';
  if (!inProgram) return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
  for (const QString& folder : ProgramLibrarySearch())
    if (QFileInfo::exists(folder + QLatin1Char('/') + QLatin1String(TTblScnLoader::kFileName)))
      return QDir::cleanPath(folder);
  return Folders::ExecutableFolder();
}
} // namespace

QString EngineConfig::FilePath() { return Folders::CommonFolder() + QStringLiteral("/engine.ini"); }

std::optional<QString> EngineConfig::AliasPath(const QString& alias) {
  if (std::optional<QString> folder = Configured(alias)) return folder;
  if (Is(alias, kDataAlias)) return QDir::cleanPath(Folders::UserDataFolder() + QStringLiteral("/data"));
  if (Is(alias, kProgDatabase)) {
    const std::optional<QString> data = AliasPath(QLatin1String(kDataAlias));
    return QDir::cleanPath(*data + QLatin1Char('/') + QLatin1String(kProgramDataFolder));
  }
  return std::nullopt;
}

bool EngineConfig::IsDefaultFolder(const QString& alias) {
  return (Is(alias, kDataAlias) || Is(alias, kProgDatabase)) && !Configured(alias);
}

QStringList EngineConfig::AliasNames() {
  QStringList names = Config().Keys(kAliases);
  for (const char* builtIn : {kDataAlias, kProgDatabase})
    if (!names.contains(QLatin1String(builtIn), Qt::CaseInsensitive)) names << QLatin1String(builtIn);
  return names;
}

void EngineConfig::SetAlias(const QString& alias, const QString& folder) {
  EnsureCommonFolder();
  Config().Write(kAliases, alias, QDir::cleanPath(folder));
}

void EngineConfig::DeleteAlias(const QString& alias) { Config().DeleteKey(kAliases, alias); }

QString EngineConfig::DLLPath() {
  const QString configured = Config().Read(kEngine, kDLLPath).value_or(QString()).trimmed();
  if (!configured.isEmpty()) return configured;
  return OwnLibraryFolder();
}

void EngineConfig::SetDLLPath(const QString& folder) {
  EnsureCommonFolder();
  Config().Write(kEngine, kDLLPath, folder);
}
