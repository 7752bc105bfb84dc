#include "MainDataFolder.h"

#include "app/ProgramEnd.h"
#include "platform/engine/DataFolderHold.h"
#include "platform/engine/EngineConfig.h"
#include "platform/sys/Prompter.h"
#include "platform/sys/TStopSignals.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

std::unique_ptr<TDataFolderHold> HoldDataFolder() {
  const QString alias = QLatin1String(EngineConfig::kDataAlias);
  const QString folder = EngineConfig::AliasPath(alias).value_or(QString());
  if (folder.isEmpty()) return nullptr;
  if (!QFileInfo(folder).isDir() && EngineConfig::IsDefaultFolder(alias)) QDir().mkpath(folder);
  try {
    return std::make_unique<TDataFolderHold>(folder);
  } catch (const EDataFolderHeld&) {
    throw;
  } catch (const EDBEngineError&) {
    return nullptr; // a folder that cannot be opened: the first database open reports it
  }
}

int RefuseStart(const EDataFolderHeld& refusal, bool scripted) {
  // Watched before the line is out: a stop sent once it is read closes the box.
  std::unique_ptr<TStopSignals> stop;
  if (!scripted) stop = std::make_unique<TStopSignals>([] { EndProgram(); });
  std::fprintf(stderr, "tillbridge: %s\n", qUtf8Printable(refusal.Message()));
  std::fflush(stderr);
  if (!scripted) Prompter::ShowMessage(refusal.Message(), Prompter::Kind::Error);
  return kFolderInUseStatus;
}
