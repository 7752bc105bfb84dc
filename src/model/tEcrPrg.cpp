/*
 * Supplies the defaults of a program table object and the path between its local table and
 * register blocks. OpenTable makes or reopens the table named by program ID and table name, checks
 * its declaration, and fills a new table through PreFillTable. EncodeRecord and DecodeRecord
 * convert one row through the class's EcrLayout, caching the table's field numbers per table. The
 * BCD codecs let OddBcdField handle a field before the standard packing applies. Maintain and
 * MntPrgOpts show forms over the table, and SendSucceeded stamps the send time along the chain of
 * following program objects.
 */
#include "model/tEcrPrg.h"

#include "model/EcrErrors.h"
#include "model/EcrForms.h"
#include "model/EcrLayout.h"
#include "model/EcrTableCheck.h"
#include "model/OddBcdField.h"
#include "model/OwnRowsNote.h"
#include "model/TStagingArea.h"
#include "model/TableOpening.h"
#include "model/tEcr.h"
#include "model/tMachine.h"
#include "model/tEcrPrgMaint.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TSession.h"
#include "platform/engine/TTable.h"
#include "platform/sys/FormRegistry.h"
#include "platform/sys/ScopeGuard.h"
#include "store/odb/StorageGlobals.h"

#include <QDir>

TB_DEFINE_ABSTRACT_CLASS(tEcrPrg, tEcrFnct)

namespace {
// Upper bound on the chain walk in SendSucceeded.
constexpr int kMostChained = 64;
} // namespace

tEcrPrg::tEcrPrg(TBlank blank) : tEcrFnct(blank) {}

tEcrPrg::~tEcrPrg() {
  // maint_ was made over table_, so it goes first. Exceptions are swallowed because a destructor
  // must not throw.
  try {
    maint_.reset();
    if (table_) table_->Close();
  } catch (...) {
    // A table that fails to close is freed all the same.
  }
}

void tEcrPrg::SetLastMod(TDateTime value) {
  // Like every setter here, it stores only a different value.
  if (!(lastMod_ == value)) lastMod_ = value;
}

void tEcrPrg::SetLastSvd(TDateTime value) {
  if (!(lastSvd_ == value)) lastSvd_ = value;
}

void tEcrPrg::SetLastSnt(TDateTime value) {
  if (!(lastSnt_ == value)) lastSnt_ = value;
}

void tEcrPrg::SetProgramID(const QString& value) {
  if (programID_ != value) programID_ = value;
}

int tEcrPrg::GetBlkRestSize() const { return 0; }
int tEcrPrg::GetLastBlk() const { return 32767; }
int tEcrPrg::GetFirstBlk() const { return 1; }
int tEcrPrg::GetBlkOffset() const { return 0; }
int tEcrPrg::GetInitRecs() const { return 1; }
QString tEcrPrg::GetPrintFormClass() const { return QString(); }
QString tEcrPrg::GetDetailFormClass() const { return QString(); }
QString tEcrPrg::GetMaintFormClass() const { return QString(); }
int tEcrPrg::GetMaxRecsInBlk() const { return 1; }
QString tEcrPrg::GetOptsFormClass() const { return QString::fromLatin1(kNoOptionsForm); }
// An empty ID reads as "Default", and that name also prefixes the local table name.
QString tEcrPrg::GetProgramID() const { return programID_.isEmpty() ? QStringLiteral("Default") : programID_; }
QString tEcrPrg::ProgramIdGroup() const { return QString(); }

tEcrPrgCapSet tEcrPrg::GetPrgCapSet() const {
  return {tEcrPrgCaps::EcrPrgSend, tEcrPrgCaps::EcrPrgReceive, tEcrPrgCaps::EcrPrgMaint};
}

int tEcrPrg::GetPrgCode() const { return 0; }
QString tEcrPrg::GetPrgName() const { return QStringLiteral("Undefined"); }
// A plain TTable; OpenTable then gives it its database and table name.
void tEcrPrg::CreateTable() { SetTable(std::make_unique<TTable>()); }
const TClass* tEcrPrg::NextPrgClass() { return nullptr; }

// Without a block builder there is nothing to send: the first call ends the send.
void tEcrPrg::EncodeBlock(TEcrBlock&, int&, int& blockLength, TTable&) { blockLength = 0; }

void tEcrPrg::DecodeBlock(TTable&, const TEcrBlock&) {}
void tEcrPrg::PreFillTable(TTable&) {}
const EcrLayout* tEcrPrg::RecordLayout() const { return nullptr; }
int tEcrPrg::LayoutVariant() const { return 0; }
// Both variants fall back to the class's single layout variant unless a class overrides them.
int tEcrPrg::DecodeVariant(const TEcrBlock&, int) const { return LayoutVariant(); }
int tEcrPrg::EncodeVariant(const QList<QVariant>&) const { return LayoutVariant(); }

// Only a class with a layout changes the table: the layout's field definitions replace the
// table's, and the index definitions are cleared.
void tEcrPrg::DefineTable(TTable& table) {
  if (const EcrLayout* layout = RecordLayout()) {
    table.FieldDefs() = layout->FieldDefs();
    table.IndexDefs().clear();
  }
}

bool tEcrPrg::DeclarationVaries() const { return false; }

std::optional<TTableDef> tEcrPrg::DescribeTable() const {
  if (const EcrLayout* layout = RecordLayout()) return TTableDef{LocalTableName(), layout->FieldDefs(), {}};
  return std::nullopt;
}

void tEcrPrg::EncodeRecord(TTable& table, TEcrBlock& buffer, int, int& position) {
  const EcrLayout* layout = RecordLayout();
  if (!layout) throw EAssertionFailed(QStringLiteral("%1 has no record layout to encode by").arg(ClassName()));
  // Field numbers are looked up once and reused while the same table is encoded; another table
  // refreshes them.
  if (sendFieldsOf_ != &table) {
    sendFields_ = layout->FieldNumbers(table);
    sendFieldsOf_ = &table;
  }
  // The row is read before encoding because the variant is chosen from its values.
  layout->ReadRow(table, sendFields_, sendValues_);
  const int variant = EncodeVariant(sendValues_);
  layout->Encode(*this, sendValues_, buffer, position, variant);
  // A variant of 12 bytes at position 24 leaves position at 36, where the next record starts.
  position += layout->RecordSize(variant);
}

void tEcrPrg::DecodeRecord(TTable& table, const TEcrBlock& buffer, int recordIndex, int& position) {
  const EcrLayout* layout = RecordLayout();
  // Without a layout the base decoder runs, and it reads nothing.
  if (!layout) return tEcrFnct::DecodeRecord(table, buffer, recordIndex, position);
  if (receiveFieldsOf_ != &table) {
    receiveFields_ = layout->FieldNumbers(table);
    receiveFieldsOf_ = &table;
  }
  // The variant is read at the record's own position, so records of different sizes can follow
  // each other.
  const int variant = DecodeVariant(buffer, position);
  layout->DecodeInto(table, receiveFields_, *this, buffer, position, variant);
  position += layout->RecordSize(variant);
}

qint64 tEcrPrg::DecodeBcd(const TEcrBlock& buffer, int offset, int length, bool isSigned) {
  CheckSpan(offset, length);
  // The span is checked before OddBcdField sees the bytes. Only if it gives no value does the
  // standard packed BCD apply.
  if (const std::optional<qint64> odd = OddBcdField::ValueOf(buffer.data() + offset, length, isSigned)) return *odd;
  return tEcrFnct::DecodeBcd(buffer, offset, length, isSigned);
}

void tEcrPrg::EncodeBcd(TEcrBlock& buffer, int offset, int length, bool isSigned, qint64 value) {
  CheckSpan(offset, length);
  // When OddBcdField has written the bytes, the standard packing is skipped.
  if (OddBcdField::BytesOf(value, length, isSigned, buffer.data() + offset)) return;
  tEcrFnct::EncodeBcd(buffer, offset, length, isSigned, value);
}

void tEcrPrg::AfterWriteBlockFile(QFile&) {}

void tEcrPrg::SendSucceeded() {
  // One timestamp for the whole chain, so every table sent together shows the same time.
  const TDateTime now = TDateTime::Now();
  SetLastSnt(now);
  // A chain names each of its tables once; the bound only guards against a loop.
  tEcrPrg* next = this;
  // The walk stops after kMostChained steps, at a null link, or on coming back to this object.
  for (int i = 0; i < kMostChained && (next = next->NextInChain()) && next != this; ++i) next->SetLastSnt(now);
}

QString tEcrPrg::SendRefusal() { return QString(); }

QString tEcrPrg::MachineId() const {
  // The owner is taken as the driver, and the driver's owner as the machine; any missing link
  // gives an empty ID.
  const auto* driver = dynamic_cast<const tEcr*>(Owner());
  const auto* machine = driver ? dynamic_cast<const tMachine*>(driver->Owner()) : nullptr;
  return machine ? machine->MachineId : QString();
}

tEcrPrg* tEcrPrg::NextInChain() {
  const TClass* next = NextPrgClass();
  const auto* driver = dynamic_cast<const tEcr*>(Owner());
  // The next class is found by name among the driver's program objects. Without a class or a
  // driver the result is null.
  return next && driver ? driver->FindPrgByClass(next->ClassName()) : nullptr;
}
void tEcrPrg::AfterReadBlockFile(QFile&) {}

QString tEcrPrg::GetDataBaseName() const {
  // The program database is opened before its name is returned.
  OpenProgDatabase();
  return GetProgDatabaseName();
}

// An empty program ID and table name tFoo give "Default.tFoo".
QString tEcrPrg::LocalTableName() const { return GetProgramID() + QLatin1Char('.') + GetTableName(); }

void tEcrPrg::SetTable(std::unique_ptr<TTable> table) { table_ = std::move(table); }

void tEcrPrg::CheckTables(const TDefValues& arguments) {
  // The check runs on the table's file name (the local name plus ".db"). Any message it returns
  // raises ETableCheck.
  const QString message = EcrTableCheck::Run(arguments, LocalTableName() + QStringLiteral(".db"), DescribeTable());
  if (!message.isEmpty()) throw ETableCheck(message);
}

TTable& tEcrPrg::OpenTable() {
  if (table_) {
    // Row handlers are detached at every opening, so none left from before stays attached.
    table_->SetAfterPost(nullptr);
    table_->SetAfterDelete(nullptr);
    if (!table_->Active()) {
      // A declaration that follows a setting is checked again at every opening.
      if (DeclarationVaries())
        CheckTables({TDefValue::Bool(false), TDefValue::Text(TSession::Default().Database(GetDataBaseName()).Folder())});
      table_->Open();
    }
    // Always left at the first row, whether just opened or already active.
    table_->First();
    return *table_;
  }
  const QString database = GetDataBaseName();
  // The alias folder is made before the database is used; mkpath also succeeds when the folder
  // exists.
  QDir().mkpath(TSession::Default().AliasPath(database));
  TDatabase& db = TSession::Default().Database(database);
  const QString name = LocalTableName();
  // Noted before the table is checked and opened, so a table that was absent beforehand is filled
  // even if opening does not report creating it.
  const bool existed = db.TableExists(name);
  CheckTables({TDefValue::Bool(false), TDefValue::Text(db.Folder())});
  CreateTable();
  TTable& table = *table_;
  // Database and name are set only on an inactive table; CreateTable may hand over one that is
  // already open.
  if (!table.Active()) {
    table.SetDatabaseName(database);
    table.SetTableName(name);
  }
  // DefineTable is passed in to declare the fields of a table that has to be made.
  const bool created = OpenOrCreateTable(table, [this](TTable& t) { DefineTable(t); });
  if (created || !existed) FillNewTable(table);
  table.First();
  return table;
}

void tEcrPrg::FillNewTable(TTable& table) {
  // OwnRowsNote for this object is cleared before new rows are made.
  OwnRowsNote::Clear(*this);
  receiveFieldsOf_ = nullptr; // the staging table is new
  // Reset again on every exit, so later decoding into the real table looks its fields up afresh
  // instead of using the staging twin's.
  const auto done = OnScopeExit([this] { receiveFieldsOf_ = nullptr; });
  TStagingArea stage;
  // PreFillTable writes into a staging twin of the same structure, not into the table itself.
  PreFillTable(stage.Twin(table.Structure()));
  // Events ran while the rows were made: what another program object committed into the
  // table meanwhile stays, and only the rows it lacks are added.
  stage.MoveInto(table.Database(), [&table](TStagingArea::Mover& mover) { mover.AppendMissing(table.TableName()); });
}

void tEcrPrg::CloseTable() {
  if (table_) table_->Close();
}

void tEcrPrg::Maintain() {
  TTable& table = OpenTable();
  maint_ = std::make_unique<tEcrPrgMaint>(*this, table, GetMaintFormClass());
  {
    // CloseTable runs whether ShowForm returns or throws; maint_ stays until the next Maintain or
    // the destructor.
    const auto restore = OnScopeExit([&] { CloseTable(); });
    maint_->ShowForm();
  }
}

bool tEcrPrg::MntPrgOpts() {
  const QString form = GetOptsFormClass();
  // The no-options form means there is nothing to ask, so it counts as confirmed.
  if (form == QLatin1String(kNoOptionsForm)) return true;
  PrgOptsRequest request{*this, GetPrgName()};
  // True only when the form closes with FormOk.
  return FormRegistry::Show(request, form) == EcrForms::FormOk;
}
