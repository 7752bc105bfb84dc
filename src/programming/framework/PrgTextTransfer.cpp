#include "programming/framework/PrgTextTransfer.h"

#include "model/tEcrPrg.h"
#include "platform/engine/TTable.h"
#include "platform/engine/TSession.h"
#include "platform/sys/Prompter.h"
#include "programming/framework/PrgFieldLimits.h"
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

// A line must give every field of the table, and each value what its field can hold: a
// short line would blank the fields it lacks, a long text would be cut, a number the
// register cannot hold would only be refused at the send.
class ImportedRowCheck {
public:
  explicit ImportedRowCheck(const tEcrPrg& program) : limits_(program) {}

  void operator()(TTable& table, const QStringList& pieces) const {
    if (pieces.size() < table.FieldCount())
      throw ETextImportError(QStringLiteral("It holds %1 fields; table \"%2\" has %3.")
                                 .arg(pieces.size())
                                 .arg(table.TableName())
                                 .arg(table.FieldCount()));
    for (int i = 0; i < table.FieldCount(); ++i)
      if (const QString refusal = Refusal(table.Fields(i), pieces[i]); !refusal.isEmpty())
        throw ETextImportError(QStringLiteral("Field \"%1\": %2").arg(table.Fields(i).FieldName(), refusal));
  }

private:
  // A text is judged by the piece as the file gives it, before the field could cut it.
  QString Refusal(const TField& field, const QString& piece) const {
    if (field.DataType() != TFieldType::Alpha) return limits_.Refusal(field);
    const QString refusal = limits_.TextRefusal(field.FieldName(), piece);
    if (!refusal.isEmpty() || piece.size() <= field.Size()) return refusal;
    return QStringLiteral("\"%1\" holds %2 characters; the field takes %3").arg(piece).arg(piece.size()).arg(field.Size());
  }

  PrgFieldLimits limits_;
};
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
  backup.SetRowCheck(ImportedRowCheck(program));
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
