/*
 * Takes the data folder's hold for a tool. A folder another program holds is printed on err and
 * sets refused. Any other engine error only gives nullptr, and the run says why later.
 */
#include "ToolFolderHold.h"

#include "platform/engine/DataFolderHold.h"

#include <QDir>

std::unique_ptr<TDataFolderHold> HoldToolDataFolder(const QString& folder, const QString& tool, const QString& instead,
                                                    std::FILE* err, bool& refused) {
  refused = false;
  const QString path = QDir(folder).absolutePath();
  if (!QDir().mkpath(path)) return nullptr;
  try {
    return std::make_unique<TDataFolderHold>(path);
  } catch (const EDataFolderHeld& e) {
    refused = true;
    for (const QString& line : {e.Message(), instead})
      std::fputs((tool + QStringLiteral(": ") + line + QLatin1Char('\n')).toLocal8Bit().constData(), err);
    std::fflush(err);
  } catch (const EDBEngineError&) {
  }
  return nullptr;
}
