#include "programming/framework/PrgTextTransfer.h"

#include "model/tEcrPrg.h"
#include "platform/engine/TSession.h"
#include "platform/sys/Prompter.h"
#include "store/settings/SettingsFile.h"
#include "store/streaming/FileErrors.h"
#include "store/text/TKDBBackup.h"
#include "store/text/TextImportErrors.h"

#include <QDir>

namespace {
const QString kExportFolder = QStringLiteral("Program Exports");
const QString kImportFailed = QStringLiteral("Error opening import file.");

TKDBBackup BackupOf(const tEcrPrg& program) {
  TKDBBackup backup;
  backup.SetDatabaseName(program.GetDataBaseName());
  backup.SetWorkDir(PrgTextTransfer::ExportFolder());
  backup.SetAllOrNothing(true);
  return backup;
}
} // namespace

QString PrgTextTransfer::ExportFolder() {
  return QDir(TSession::Default().AliasPath(GetDataAlias())).filePath(kExportFolder);
}

QString PrgTextTransfer::ExportFile(const tEcrPrg& program) {
  return QDir(ExportFolder()).filePath(program.LocalTableName() + QStringLiteral(".txt"));
}

QString PrgExportTable(tEcrPrg& program) {
  BackupOf(program).ExportTable(program.LocalTableName(), program.LocalTableName());
  const QString file = PrgTextTransfer::ExportFile(program);
  Prompter::ShowMessage(QStringLiteral("Data exported to ") + file);
  return file;
}

bool PrgImportTable(tEcrPrg& program) {
  try {
    BackupOf(program).ImportTable(program.LocalTableName(), program.LocalTableName());
    return true;
  } catch (const EFOpenError&) {
    Prompter::ShowMessage(kImportFailed, Prompter::Kind::Error);
  } catch (const Exception& e) {
    Prompter::ShowMessage(kImportFailed + QStringLiteral("\n\n") + e.Message(), Prompter::Kind::Error);
  }
  return false;
}
