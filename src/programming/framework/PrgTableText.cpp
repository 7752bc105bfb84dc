/*
 * Exports and imports one program table as text through a TKDBBackup. The backup is set to the
 * engine's program database and the "Program Exports" folder under the data alias's path, and each
 * call builds a new one.
 */
#include "programming/framework/PrgTableText.h"

#include "platform/engine/EngineConfig.h"
#include "store/text/TKDBBackup.h"

#include <QDir>

namespace {
TKDBBackup Backup() {
  TKDBBackup backup;
  backup.SetDatabaseName(QLatin1String(EngineConfig::kProgDatabase));
  backup.SetWorkDir(PrgTableText::ExportFolder());
  return backup;
}
} // namespace

QString PrgTableText::ExportFolder() {
  // When the data alias is unset, the folder falls back to an empty base path, which QDir treats
  // as the current directory.
  const QString data = EngineConfig::AliasPath(QLatin1String(EngineConfig::kDataAlias)).value_or(QString());
  return QDir(data).filePath(QStringLiteral("Program Exports"));
}

QString PrgTableText::Export(const QString& engineTableName) {
  Backup().ExportTable(engineTableName, engineTableName);
  return QDir(ExportFolder()).filePath(engineTableName + QStringLiteral(".txt"));
}

void PrgTableText::Import(const QString& engineTableName) { Backup().ImportTable(engineTableName, engineTableName); }
