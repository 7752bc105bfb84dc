/*
 * Builds the detail window of one PLU: a code box, then three columns of edits, check boxes and
 * number edits, each bound to a field of the row through the binder. Typing a code and leaving the
 * box (or pressing Enter) checks the code against the typed field limits. It then posts or drops
 * the row in hand, and either locates the PLU of that code or inserts a row at the next free
 * memory number; the new-record hook gives that row its flags and a default descriptor. The code
 * box follows the row through the data source's change signals, except while a jump is running.
 */
#include "programming/tables/forms/TFrmEcrPrgCrs3000PLU.h"

#include "model/tEcr.h"
#include "model/tEcrPrg.h"
#include "platform/engine/TTable.h"
#include "platform/sys/ScopeGuard.h"
#include "platform/sys/Prompter.h"
#include "programming/framework/PrgFieldLimits.h"
#include "programming/framework/PrgRangeRule.h"
#include "programming/framework/TPrgDataSource.h"
#include "programming/framework/forms/TFieldBinder.h"
#include "programming/tables/plu/PluMemoryNumbers.h"
#include "programming/tables/plu/PluTableCheck.h"
#include "programming/tables/plu/tEcrPrgCrs3000PLU.h"
#include "widgets/TUlvaneEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <limits>

namespace {
const QString kPluCode = QStringLiteral("PluCode");

// One control's caption, the field it is bound to, and its longest input (0 for check boxes, which
// have no input length).
struct Entry {
  const char* caption;
  const char* field;
  int length; // an edit's longest input
};

constexpr Entry kGeneral[] = {{"Descriptor", "Descriptor", 12}, {"Price", "PriceHalo", 7}, {"Shift Type", "ShftTyp", 1}};
// Laid out three to a row, so these 25 boxes fill grid rows 0 to 8, with Scale alone on the last
// row.
constexpr Entry kChecks[] = {
    {"Preset", "Preset", 0},        {"Print Red", "PrintRed", 0},       {"Inactive", "Inactive", 0},
    {"Negative", "Negative", 0},    {"Tax 1", "Tax1", 0},               {"Tax 2", "Tax2", 0},
    {"Tax 3", "Tax3", 0},           {"Tax 4", "Tax4", 0},               {"Non Add", "NonAdd", 0},
    {"Print Receipt", "Receipt", 0}, {"Print Journal", "Journal", 0},   {"Kitchen Printer", "Kitchen", 0},
    {"Display", "Disp", 0},         {"Discount", "Disc", 0},            {"Promotion", "Promo", 0},
    {"Shift Type 3", "ShftTyp3", 0}, {"Shift Type 2", "ShftTyp2", 0},   {"Shift Type 1", "ShftTyp1", 0},
    {"Condiment", "Cndmnt", 0},     {"Memo", "Memo", 0},                {"Auto Grill", "AutoGrill", 0},
    {"Sp. Item", "SpItmStk", 0},    {"-INV", "NegInvt", 0},             {"Deposit", "Deposit", 0},
    {"Scale", "Scale", 0}};
constexpr Entry kNumbers[] = {
    {"Coupon", "Coupon1", 2},        {"Coupon", "Coupon2", 2},          {"Coupon", "Coupon3", 2},
    {"Printer Group", "KpGroup", 2}, {"Video Color", "KvColor", 1},     {"Condiment Table", "CndmntTblChain", 3},
    {"Piece Count", "PieceCnt", 3},  {"Recipe", "RecipeNum", 3},        {"Product Mix Group", "PrdMxGrp1", 2},
    {"Product Mix Group", "PrdMxGrp2", 2}, {"Sub Group", "SubGrp", 2},  {"Kitchen Grill Group", "KggNum", 2},
    {"Video Group", "KvGroup", 2},   {"Tare Table", "TareWgtTbl", 2},   {"Linked PLU", "LinkPLU", 6},
    {"Discount Catagory", "DisCat", 4}, {"Menu Lookup #", "MenuLkup", 3}, {"Non. Prod. Sales # (Gift)", "Gift", 1}};

// Joins a prefix and a field into an object name, e.g. Name("chk", "Tax1") gives "chkTax1".
QString Name(const char* prefix, const char* field) { return QLatin1String(prefix) + QLatin1String(field); }

// ROMs whose drivers hold the Discount Category program: after "2.24", before "4.02".
bool HasDiscCats(const QString& rom) { return rom > QLatin1String("2.24") && rom < QLatin1String("4.02"); }
} // namespace

TFrmEcrPrgCrs3000PLU::TFrmEcrPrgCrs3000PLU(QWidget* owner) : TFrmEcrPrgMntCtrlDtl(owner), edtPluCode(new TUlvaneEdit(Client())) {
  edtPluCode->setObjectName(QStringLiteral("edtPluCode"));
  // The mask takes six digits, while the longer max length lets a stored code show whole.
  edtPluCode->SetEditMask(QStringLiteral("000000"));
  edtPluCode->SetRangeLow(QStringLiteral("0"));
  edtPluCode->SetRangeHigh(QStringLiteral("999999"));
  edtPluCode->setMaxLength(7);
  // Only user typing raises textEdited, so any typed text marks the code to be acted on when the
  // box is left.
  connect(edtPluCode, &QLineEdit::textEdited, this, [this] { codeChanged_ = true; });
  connect(edtPluCode, &TUlvaneEdit::changed, this, [this] {
    // Changes made during a jump, or while the box lacks focus, are the window's own stores, not
    // the user's choice of code.
    if (!jumping_ && edtPluCode->hasFocus()) codeChanged_ = true;
  });
  connect(edtPluCode, &TUlvaneEdit::exited, this, [this] { Guarded([this] { edtPluCodeExit(); }); });
  // Enter takes the code at once, after the range check of leaving: a code out of range
  // stays in the box with its message, as on leaving.
  edtPluCode->OnKeyPress = [this](QObject*, QChar& key) {
    // Every key other than Enter passes through unchanged.
    if (key != QLatin1Char('\r')) return;
    // Clearing the key keeps Enter from going on to the box.
    key = QChar();
    if (edtPluCode->CheckLeaving()) Guarded([this] { edtPluCodeExit(); });
  };
}

TFrmEcrPrgCrs3000PLU::~TFrmEcrPrgCrs3000PLU() {
  // The code box loses the focus while the window's parts go: that is no leaving to act on.
  edtPluCode->disconnect(this);
  // Cleared so no key can reach a window that is being destroyed.
  edtPluCode->OnKeyPress = nullptr;
  // Nor is a value another box stores then a change of the row to show.
  if (dtsToUse) disconnect(dtsToUse, nullptr, this, nullptr);
}

void TFrmEcrPrgCrs3000PLU::Bind() {
  TFrmEcrPrgMntCtrlDtl::Bind();
  setWindowTitle(QStringLiteral("PLUs")); // its own caption, not the program's name
  BuildControls();
  // The hook may outlive the window; the QPointer turns a call after destruction into nothing.
  dtsToUse->AddNewRecordHook([self = QPointer(this)](TTable& table) {
    if (self) self->tblToUseNewRecord(table);
  });
  connect(dtsToUse, &TPrgDataSource::RecordChanged, this, &TFrmEcrPrgCrs3000PLU::dtsToUseDataChange);
  connect(dtsToUse, &TPrgDataSource::FieldChanged, this, &TFrmEcrPrgCrs3000PLU::dtsToUseDataChange);
  // Shows the current row's code as soon as the controls exist, before any change signal arrives.
  dtsToUseDataChange();
}

void TFrmEcrPrgCrs3000PLU::BuildControls() {
  auto* columns = new QHBoxLayout(Client());
  auto* general = new QGroupBox(Client());
  auto* generalRows = new QFormLayout(general);
  generalRows->addRow(QStringLiteral("PLU Code"), edtPluCode);
  edtPluCode->setParent(general);
  const auto edit = [this](QWidget* parent, const Entry& entry) {
    auto* box = new QLineEdit(parent);
    // The DisCat edit gets the name "edtDiscountCatagory"; every other edit is "edt" plus its
    // field, e.g. "edtPriceHalo".
    box->setObjectName(Name(entry.field == QLatin1String("DisCat") ? "edtDiscountCatagory" : "edt",
                            entry.field == QLatin1String("DisCat") ? "" : entry.field));
    Binder().Bind(box, QLatin1String(entry.field), {}, entry.length);
    // Sized to entry.length plus 2 widths of 'W', e.g. 9 for the seven-character price.
    box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QLatin1Char('W')) * (entry.length + 2));
    return box;
  };
  for (const Entry& entry : kGeneral) generalRows->addRow(QLatin1String(entry.caption), edit(general, entry));
  auto* condimentType = new QComboBox(general);
  condimentType->setObjectName(QStringLiteral("cbxCndmntTyp"));
  Binder().Bind(condimentType, QStringLiteral("CndmntTyp"),
                PrgDisplayList({QStringLiteral("Chain"), QStringLiteral("Table")}, {true, false}));
  generalRows->addRow(QStringLiteral("Condiment Type"), condimentType);
  columns->addWidget(general);

  auto* flags = new QGroupBox(Client());
  auto* flagGrid = new QGridLayout(flags);
  int place = 0;
  for (const Entry& entry : kChecks) {
    auto* box = new QCheckBox(QLatin1String(entry.caption), flags);
    box->setObjectName(Name("chk", entry.field));
    Binder().Bind(box, QLatin1String(entry.field));
    // place 4 lands at row 1, column 1.
    flagGrid->addWidget(box, place / 3, place % 3);
    ++place;
  }
  columns->addWidget(flags);

  auto* numbers = new QGroupBox(Client());
  auto* numberRows = new QFormLayout(numbers);
  for (const Entry& entry : kNumbers) numberRows->addRow(QLatin1String(entry.caption), edit(numbers, entry));
  columns->addWidget(numbers);
}

void TFrmEcrPrgCrs3000PLU::FormActivate() {
  TFrmEcrPrgMntCtrlDtl::FormActivate();
  // The discount category rule is added once, at the first activation, so the count is fixed from
  // then on for this window.
  if (!limitSet_) {
    limitSet_ = true;
    DiscCatCount = CountDiscCats();
    PrgRangeRule limit{QStringLiteral("DisCat"), DiscCatCount, std::numeric_limits<qint64>::min()};
    // With no categories, no number can be in range, so the message names the missing setup
    // instead of a maximum.
    limit.message = DiscCatCount > 0 ? QStringLiteral("Max Value for Discount Category is ") + QString::number(DiscCatCount)
                                     : QStringLiteral("You don't have any Discount Categories set up");
    Binder().AddRule(limit);
  }
  // Each activation shows the row's code again and clears any pending typed change.
  dtsToUseDataChange();
}

int TFrmEcrPrgCrs3000PLU::CountDiscCats() const {
  // A program whose owner is not a tEcr driver has no categories to count.
  const auto* driver = EcrPrg ? dynamic_cast<const tEcr*>(EcrPrg->Owner()) : nullptr;
  if (!driver || !HasDiscCats(driver->GetRomName())) return 0;
  tEcrPrg* categories = driver->FindPrgByClass(QStringLiteral("tEcrPrgCrs3000DiscCat"));
  // Without a Discount Category program the count is 0; otherwise it is the number of rows in its
  // table.
  return categories ? categories->OpenTable().RecordCount() : 0;
}

void TFrmEcrPrgCrs3000PLU::dtsToUseDataChange() {
  // Signals raised while jumping are skipped; the jump's scope exit shows the landed row once at
  // the end.
  if (jumping_) return;
  // There is a row to show only when the table is positioned on a record or inserting one;
  // otherwise the box is emptied.
  const bool row = tblToUse->Active() && (tblToUse->RecNo() > 0 || tblToUse->State() == TDataSetState::Insert);
  edtPluCode->ShowStored(row ? tblToUse->FieldByName(kPluCode).AsString() : QString());
  // What the box now shows is the row's own code, so leaving the box does nothing until the user
  // types again.
  codeChanged_ = false;
}

void TFrmEcrPrgCrs3000PLU::tblToUseNewRecord(TTable& table) {
  // Runs for every new row, whether the grid or the code box made it.
  PluTableCheck::SetNewPluFlags(table);
  if (typedCode_.isEmpty()) return; // a row the grid makes gets the grid's numbering
  // typedCode_ is set before Insert runs, so this hook sees the code, e.g. typed " 42" gives the
  // descriptor for 42.
  table.FieldByName(QStringLiteral("Descriptor"))
      .SetAsString(tEcrPrgCrs3000PLU::DefaultPluDescriptor(typedCode_.trimmed().toLongLong()));
}

void TFrmEcrPrgCrs3000PLU::edtPluCodeExit() {
  // If the user never typed, passing through the box does nothing.
  if (!codeChanged_) return;
  const QString text = edtPluCode->text().trimmed();
  bool whole = false;
  const qint64 code = text.toLongLong(&whole);
  // Text that is not a whole number is left in the box, and the row is not changed.
  if (!whole) return;
  // The box takes 0 to 999999; a PLU's code holds less (the look-ups' codes lie above), and
  // no PLU has code 0 (an emptied box reads 0): a row of it would be one the table's export
  // cannot bring back.
  if (code < 1) return Prompter::ShowMessage(tEcrPrgCrs3000PLU::NoPluCode(QString::number(code)), Prompter::Kind::Warning);
  // Without a program being edited, the typed limits are not checked; otherwise the first rule the
  // code breaks shows its message and stops the jump.
  if (EcrPrg)
    for (const PrgRangeRule& rule : PrgFieldLimits(*EcrPrg, PrgFieldLimits::Scope::Typed).RulesOf(kPluCode))
      if (!rule.InRange(code)) return Prompter::ShowMessage(rule.MessageFor(code), Prompter::Kind::Warning);
  // Setting jumping_ keeps the Post, Locate and Insert signals from rewriting the box or marking
  // it changed.
  jumping_ = true;
  // Runs on every way out of this method: it clears the flag and the typed code, then shows the
  // code of the row reached.
  const auto reattach = OnScopeExit([this] {
    jumping_ = false;
    typedCode_.clear();
    dtsToUseDataChange();
  });
  JumpOrCreate(code);
  // The descriptor edit is found by the name BuildControls gave it.
  if (QWidget* descriptor = findChild<QLineEdit*>(QStringLiteral("edtDescriptor"))) descriptor->setFocus();
}

void TFrmEcrPrgCrs3000PLU::JumpOrCreate(qint64 code) {
  // A row in hand is kept only when it has a code: a new row left at 0 is dropped.
  if (dtsToUse->Editing()) {
    // Posting a row with code 0 would store a PLU that no code can reach, so such a row is
    // cancelled.
    if (tblToUse->FieldByName(kPluCode).AsInteger() > 0) dtsToUse->Post();
    else dtsToUse->Cancel();
  }
  if (tblToUse->Locate({kPluCode}, {code})) {
    // The located row is announced as reloaded and then put into editing, so the controls show it
    // ready to change.
    dtsToUse->Reloaded();
    dtsToUse->Edit();
    return;
  }
  // The memory number is taken before Insert, while the table still holds only the stored rows.
  const qint64 place = PluMemoryNumbers::Next(*tblToUse);
  typedCode_ = edtPluCode->text();
  dtsToUse->Insert();
  tblToUse->FieldByName(QStringLiteral("Memory Number")).SetAsInteger(place);
  tblToUse->FieldByName(kPluCode).SetAsInteger(code);
  // Signals the new code and memory number, then loads every bound control from the new row.
  dtsToUse->FieldsChanged();
  Binder().Load();
}
