/*
 * Exports a program's table to text and imports it back for the maintenance forms, reporting each
 * outcome through the prompter. Both go through a TKDBBackup on the program's own database and the
 * "Program Exports" folder, with all-or-nothing set. The import also passes each line to a
 * PrgImportCheck; the first line it refuses ends the import. Every Exception is caught, so the
 * caller sees only true or false.
 */
#include "programming/framework/PrgTextTransfer.h"

#include "model/tEcrPrg.h"
#include "platform/engine/TSession.h"
#include "platform/sys/Prompter.h"
#include "programming/framework/PrgImportCheck.h"
#include "store/settings/SettingsFile.h"
#include "store/streaming/FileErrors.h"
#include "store/text/TKDBBackup.h"
#include "store/text/TextImportErrors.h"

#include <QDir>

namespace {
const QString kExportFolder = QStringLiteral("Program Exports");
const QString kImportFailed = QStringLiteral("Error opening import file.");
const QString kImportRefused = QStringLiteral("The import was refused; the table was not changed.");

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
  TKDBBackup backup = BackupOf(program);
  // A new PrgImportCheck for each import starts its row count at zero, which its register-room
  // check counts against.
  backup.SetRowCheck(PrgImportCheck(program));
  try {
    const TTableImportResult result = backup.ImportTable(program.LocalTableName(), program.LocalTableName());
    Prompter::ShowMessage(QStringLiteral("%1 imported from %2")
                              .arg(result.imported == 1 ? QStringLiteral("1 row was")
                                                        : QStringLiteral("%1 rows were").arg(result.imported))
                              .arg(PrgTextTransfer::ExportFile(program)));
    return true;
  } catch (const EFOpenError&) {
    Prompter::ShowMessage(kImportFailed, Prompter::Kind::Error);
  } catch (const ETextImportEmpty& e) {
    Prompter::ShowMessage(e.Message(), Prompter::Kind::Error);
  } catch (const Exception& e) {
    Prompter::ShowMessage(kImportRefused + QStringLiteral("\n\n") + e.Message(), Prompter::Kind::Error);
  }
  return false;
}
