#include "PollDataFolder.h"

#include "model/StoppedReads.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TSession.h"
#include "platform/sys/KeptFolder.h"

#include <QDir>

namespace {
// A database the session finds by its name before it looks at the configuration. Its
// folder is made where missing; the programs' folder inside the data folder as the
// program keeps it (another account's link at its name is not followed).
std::unique_ptr<TDatabase> OpenNamed(const char* name, const QString& folder, bool kept) {
  QString why;
  if (kept ? !KeptFolder::ReadyPath(folder, KeptFolder::Missing::Make, &why) : !QDir().mkpath(folder))
    throw EDataFolder(why.isEmpty() ? QStringLiteral("Cannot make the data folder %1").arg(folder)
                                    : QStringLiteral("Cannot use the data folder %1: %2").arg(folder, why));
  auto db = std::make_unique<TDatabase>(QString::fromLatin1(name), folder);
  try {
    db->Open();
  } catch (const Exception& e) {
    throw EDataFolder(QStringLiteral("Cannot open the data folder %1: %2").arg(folder, e.Message()));
  }
  return db;
}
} // namespace

PollDataFolder::PollDataFolder(const QString& folder) : folder_(QDir(folder).absolutePath()) {
  // Nothing opened through the configuration may stand in front of these.
  TSession::Default().CloseAll();
  data_ = OpenNamed(EngineConfig::kDataAlias, folder_, false);
  programs_ = OpenNamed(EngineConfig::kProgDatabase, folder_ + QLatin1Char('/') + QLatin1String(EngineConfig::kProgramDataFolder), true);
  // A read of a run that was stopped before the read was whole left its saves behind, and
  // one stopped before the register was seen to clear its report the record of that clear:
  // each is named in the log.
  StoppedReads::TakeLeftOver();
}

PollDataFolder::~PollDataFolder() { TSession::Default().CloseAll(); }
