#include "model/tEcrRpt.h"

#include "model/BlockPause.h"
#include "model/EcrLayout.h"
#include "model/EcrTableCheck.h"
#include "model/TPollSave.h"
#include "model/TdmAllPolls.h"
#include "model/tEcr.h"
#include "model/tMachine.h"
#include "platform/engine/DiskSpace.h"
#include "platform/engine/EDBEngineError.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TSession.h"
#include "platform/engine/TTable.h"
#include "platform/engine/TableBackup.h"
#include "platform/engine/TblScnErrors.h"
#include "platform/sys/Prompter.h"
#include "platform/sys/TWaitMessage.h"

#include <QSet>

TB_DEFINE_CLASS(tEcrRpt, tEcrFnct)

namespace {
// The identity of the machine that owns the report's driver.
void FillMachineFields(TTable& polls, const TObject* owner) {
  const auto* machine = dynamic_cast<const tMachine*>(owner);
  if (!machine) return;
  polls.FieldByName(QStringLiteral("Machine Id")).SetAsString(machine->MachineId);
  polls.FieldByName(QStringLiteral("Store Number")).SetAsInteger(machine->StoreNumber);
  polls.FieldByName(QStringLiteral("Machine Number")).SetAsInteger(machine->MachineNumber);
}
} // namespace

tEcrRpt::tEcrRpt(TBlank blank) : tEcrFnct(blank) {}

tEcrRpt::~tEcrRpt() = default;

void tEcrRpt::Create(TObject* owner) {
  tEcrFnct::Create(owner);
  AutoReport = false;
  AutoExport = false;
  AppendExport = false;
  ExportFile.clear();
  SetSQLGroupList();
  SetSQLSumFieldsList();
  SetSQLFieldsList();
}

int tEcrRpt::GetRptCode() const { return 0; }
QString tEcrRpt::GetRptName() const { return QStringLiteral("Undefined"); }
QString tEcrRpt::GetOptsFormClass() const { return QString::fromLatin1(kNoOptionsForm); }
QString tEcrRpt::ReportFormClass() const { return QString(); }
void tEcrRpt::DefineTable(TTable&) {}
const EcrLayout* tEcrRpt::RecordLayout() const { return nullptr; }
int tEcrRpt::LayoutVariant() const { return 0; }

int tEcrRpt::MoneyScale(const QString& fieldName) const {
  if (const EcrLayout* layout = RecordLayout())
    for (const EcrColumn& column : layout->Columns())
      if (column.name && column.type == TFieldType::Money &&
          fieldName.compare(QLatin1String(column.name), Qt::CaseInsensitive) == 0)
        return column.scale;
  return 100;
}
QStringList tEcrRpt::UnsummedFields() const { return {}; }
void tEcrRpt::SetSQLGroupList() { SQLGroupList.clear(); }
void tEcrRpt::SetSQLFieldsList() { SQLFieldsList.clear(); }
void tEcrRpt::SetSQLSumFieldsList() { SQLSumFieldsList.clear(); }
std::optional<TTableDef> tEcrRpt::DescribeTable() const { return std::nullopt; }
void tEcrRpt::DecodeBlock(TTable&, const TEcrBlock&) {}
void tEcrRpt::AfterReadBlockFile(QFile&) {}
void tEcrRpt::ExportReport(const QString&) {}

std::unique_ptr<tEcrRpt> tEcrRpt::NewSubRpt(const TClass& cls) const {
  return std::unique_ptr<tEcrRpt>(static_cast<tEcrRpt*>(CreateByClass(cls, Owner()).release()));
}

void tEcrRpt::PassExportTo(tEcrRpt& next) const {
  next.AutoExport = AutoExport;
  next.ExportFile = ExportFile;
  next.AppendExport = true;
}

void tEcrRpt::CheckTables(const TDefValues& arguments) {
  QString message;
  try {
    message = EcrTableCheck::Run(arguments, GetTableName() + QStringLiteral(".DB"), DescribeTable());
  } catch (const ETblScnInvalidVersion& e) {
    message = e.Message();
  }
  if (!message.isEmpty()) Prompter::ShowMessage(message, Prompter::Kind::Error);
}

TTable& tEcrRpt::PollsTable() {
  if (joined_) return joined_->Polls();
  OpenAllPolls();
  return dmAllPolls().tblAllPolls;
}

void tEcrRpt::AddPoll() {
  TTable& polls = PollsTable();
  const tEcr* driver = dynamic_cast<const tEcr*>(Owner());
  polls.Append();
  polls.FieldByName(QStringLiteral("EcrRptClass")).SetAsString(ClassName());
  polls.FieldByName(QStringLiteral("Report Name")).SetAsString(GetRptName());
  polls.FieldByName(QStringLiteral("EcrClass")).SetAsString(Owner() ? Owner()->ClassName() : QStringLiteral("NIL"));
  polls.FieldByName(QStringLiteral("Poll Date")).SetAsDateTime(TDateTime::Now());
  if (driver) FillMachineFields(polls, driver->Owner());
  polls.Post();
  PollId = qint32(polls.FieldByName(QStringLiteral("Poll Id")).AsInteger());
}

namespace {
// The report tables this run has opened: only the first open of one is slow enough (its
// check, its backup copy) to be waited for with a window.
bool FirstOpenOf(const TDatabase& db, const QString& table) {
  static QSet<QString> opened;
  const QString key = db.Folder() + QLatin1Char('\n') + table.toLower();
  if (opened.contains(key)) return false;
  opened.insert(key);
  return true;
}

void ReportCorrupted(const QString& table) {
  Prompter::ShowMessage(QStringLiteral("The table ") + table +
                            QStringLiteral(" has been corrupted.  Please report this error to your system administrator."),
                        Prompter::Kind::Error);
}

bool IsTableDamage(const Exception& e) {
  const auto* engine = dynamic_cast<const EDBEngineError*>(&e);
  return engine && engine->ErrorCode() == EngineError::TableCorrupt;
}

// A table the check did not leave behind could not be made: on a disk without room that is
// the full disk, which the check has already named; either way nothing is damaged.
EDBEngineError TableNotMade(const TDatabase& db, const QString& table) {
  const int code = DiskSpace::Full(db.FilePath()) ? EngineError::DiskFull : EngineError::TableMissing;
  return EDBEngineError(code, QStringLiteral("Table: ") + table);
}
} // namespace

// The table is read once for its structure, in place of a cursor opened and closed
// again: a cursor reads every record id of the table when it opens, which a save, whose
// cost must not grow with the polls stored, cannot afford.
std::optional<TTableDef> tEcrRpt::PrepareTable() {
  TDatabase& db = TSession::Default().Database(GetDataBaseName());
  std::optional<TWaitMessage> wait;
  if (FirstOpenOf(db, GetTableName())) wait.emplace(QLatin1String(kOpeningTable));
  ProcessPendingEvents();
  CheckTables({TDefValue::Bool(false), TDefValue::Text(db.Folder())});
  ProcessPendingEvents();
  std::optional<TTableDef> structure;
  try {
    structure = db.ReadTableDef(GetTableName());
  } catch (const Exception& e) {
    if (!IsTableDamage(e)) throw;
    ReportCorrupted(GetTableName());
    return std::nullopt;
  }
  if (!structure) throw TableNotMade(db, GetTableName());
  try {
    TableBackup::CopyToBackup(db, GetTableName());
  } catch (const Exception&) {
    // The backup is a convenience; the open goes on without it.
  }
  return structure;
}

void tEcrRpt::OpenTable(TTable& table) {
  table.Close();
  table.SetDatabaseName(GetDataBaseName());
  table.SetTableName(GetTableName());
  try {
    if (PrepareTable()) table.Open();
  } catch (const Exception& e) {
    table.Close();
    if (IsTableDamage(e)) ReportCorrupted(GetTableName());
    else Prompter::ShowMessage(e.Message(), Prompter::Kind::Error);
  }
  ProcessPendingEvents();
}
