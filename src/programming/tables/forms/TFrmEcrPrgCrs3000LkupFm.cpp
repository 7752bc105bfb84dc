#include "programming/tables/forms/TFrmEcrPrgCrs3000LkupFm.h"

#include "platform/engine/TTable.h"
#include "platform/sys/Prompter.h"
#include "platform/sys/ScopeGuard.h"
#include "programming/framework/PrgRangeRule.h"
#include "programming/framework/TPrgDataSource.h"
#include "programming/framework/forms/EditTypingLimit.h"
#include "programming/framework/forms/TFieldBinder.h"
#include "programming/tables/functionkeys/FunctionKeyCatalogue.h"
#include "programming/tables/plu/PluLookup.h"
#include "programming/tables/plu/tEcrPrgCrs3000Lkup.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const QString kType = QStringLiteral("Lookup Type");

} // namespace

TFrmEcrPrgCrs3000LkupFm::TFrmEcrPrgCrs3000LkupFm(QWidget* owner)
    : TFrmEcrPrgMntCtrlDtl(owner), RGLookup(new QGroupBox(QStringLiteral("Lookup Type"), Client())),
      grpFunctionMenu(new QGroupBox(QStringLiteral("Function/Menu"), Client())), gbMlu(new QGroupBox(QStringLiteral("MLU"), Client())),
      lblFunctionFinder(new QLabel(QStringLiteral("Function Finder"), Client())), grdFunctions(new QTableWidget(0, 2, Client())),
      choices_(new QButtonGroup(this)) {
  RGLookup->setObjectName(QStringLiteral("RGLookup"));
  grpFunctionMenu->setObjectName(QStringLiteral("grpFunctionMenu"));
  gbMlu->setObjectName(QStringLiteral("gbMlu"));
  lblFunctionFinder->setObjectName(QStringLiteral("lblFunctionFinder"));
  grdFunctions->setObjectName(QStringLiteral("grdFunctions"));
  grdFunctions->setColumnWidth(0, 105);
  grdFunctions->setColumnWidth(1, 28);
  grdFunctions->horizontalHeader()->hide();
  grdFunctions->verticalHeader()->hide();
  grdFunctions->setEditTriggers(QAbstractItemView::NoEditTriggers);
  auto* types = new QVBoxLayout(RGLookup);
  int id = 0;
  for (const char* text : {"Function", "PLU", "MLU"}) {
    auto* choice = new QRadioButton(QLatin1String(text), RGLookup);
    types->addWidget(choice);
    choices_->addButton(choice, id++);
  }
  connect(choices_, &QButtonGroup::idClicked, this, [this] {
    typeChosen_ = true;
    Guarded([this] { DbRgLookupTypeChange(); });
  });
  auto* boxes = new QGridLayout(grpFunctionMenu);
  for (int k = 1; k <= tEcrPrgCrs3000Lkup::kChoices; ++k) {
    auto* box = new QLineEdit(grpFunctionMenu);
    box->setObjectName(QStringLiteral("edtFuncMenuCode%1").arg(k));
    EditTypingLimit::Hold(*box, 0, 0); // a code is whole: a separator stops its typing
    auto* name = new QLabel(grpFunctionMenu);
    name->setObjectName(QStringLiteral("lblPLU%1").arg(k));
    name->setMinimumWidth(120);
    boxes->addWidget(new QLabel(QStringLiteral("Code %1").arg(k), grpFunctionMenu), k - 1, 0);
    boxes->addWidget(box, k - 1, 1);
    boxes->addWidget(name, k - 1, 2);
    edtFuncMenuCode << box;
    lblPLU << name;
    connect(box, &QLineEdit::textEdited, this, [this, box] {
      Guarded([this, box] {
        TakeShownType(box);
        PLUKeyUp();
      });
    });
    connect(box, &QLineEdit::editingFinished, this, [this] { Guarded([this] { PLUExit(); }); });
  }
}

TFrmEcrPrgCrs3000LkupFm::~TFrmEcrPrgCrs3000LkupFm() {
  // The boxes lose the focus while the window's parts go: that is no leaving to check.
  for (QLineEdit* box : edtFuncMenuCode) box->disconnect(this);
}

void TFrmEcrPrgCrs3000LkupFm::Bind() {
  TFrmEcrPrgMntCtrlDtl::Bind();
  setWindowTitle(QStringLiteral("Look-Ups")); // its own caption, not the program's name
  BuildControls();
  // The choices are shown anew when the look-up in hand changes, not at each activation,
  // so returning from a message keeps what the user typed.
  connect(dtsToUse, &TPrgDataSource::RecordChanged, this, &TFrmEcrPrgCrs3000LkupFm::LoadRow);
}

void TFrmEcrPrgCrs3000LkupFm::BuildControls() {
  auto* grid = new QGridLayout(Client());
  auto* head = new QFormLayout;
  auto* code = new QLineEdit(Client());
  code->setObjectName(QStringLiteral("edtCode"));
  auto* descriptor = new QLineEdit(Client());
  descriptor->setObjectName(QStringLiteral("edtDescriptor"));
  Binder().Bind(code, QStringLiteral("PluCode"), {}, 6);
  Binder().Bind(descriptor, QStringLiteral("Descriptor"), {}, 12);
  head->addRow(QStringLiteral("Code"), code);
  head->addRow(QStringLiteral("Descriptor"), descriptor);
  auto* enable = new QGroupBox(QStringLiteral("Enable"), Client());
  auto* manager = new QCheckBox(QStringLiteral("Manager Control"), enable);
  manager->setObjectName(QStringLiteral("chkManagerControl"));
  (new QVBoxLayout(enable))->addWidget(manager);
  Binder().Bind(manager, QStringLiteral("Manager Control"));
  edtMlu_ = new QLineEdit(gbMlu);
  edtMlu_->setObjectName(QStringLiteral("edtFuncMenuCode1asMlu"));
  (new QVBoxLayout(gbMlu))->addWidget(edtMlu_);
  Binder().Bind(edtMlu_, tEcrPrgCrs3000Lkup::ChoiceField(1), {}, 6);
  // A number typed for the menu look-up makes a row of a kept type the type shown, as a
  // code typed into a code box does.
  connect(edtMlu_, &QLineEdit::textEdited, this, [this] { Guarded([this] { TakeShownType(edtMlu_); }); });

  grid->addLayout(head, 0, 0);
  grid->addWidget(enable, 1, 0);
  grid->addWidget(RGLookup, 2, 0);
  grid->addWidget(grpFunctionMenu, 0, 1, 3, 1);
  grid->addWidget(gbMlu, 3, 1);
  auto* finder = new QVBoxLayout;
  finder->addWidget(lblFunctionFinder);
  finder->addWidget(grdFunctions, 1);
  grid->addLayout(finder, 0, 2, 4, 1);
  // A change of type hides groups but keeps their places: nothing moves under the pointer.
  for (QWidget* part : std::initializer_list<QWidget*>{grpFunctionMenu, gbMlu, lblFunctionFinder, grdFunctions}) {
    QSizePolicy policy = part->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    part->setSizePolicy(policy);
  }
}

TFrmEcrPrgCrs3000LkupFm::Choice TFrmEcrPrgCrs3000LkupFm::SelectedChoice() const {
  return static_cast<Choice>(choices_->checkedId());
}

void TFrmEcrPrgCrs3000LkupFm::SelectChoice(Choice choice) {
  if (QAbstractButton* button = choices_->button(choice)) button->setChecked(true);
}

void TFrmEcrPrgCrs3000LkupFm::FormActivate() {
  TFrmEcrPrgMntCtrlDtl::FormActivate();
  if (!plu_) OpenPlus();
  if (!loaded_) LoadRow();
}

void TFrmEcrPrgCrs3000LkupFm::OpenPlus() {
  if (EcrPrg) plu_ = PluLookup::MachinePlus(*EcrPrg);
}

void TFrmEcrPrgCrs3000LkupFm::LoadRow() {
  if (!tblToUse->Active()) return;
  loaded_ = true;
  typeChosen_ = false;
  const TField& type = tblToUse->FieldByName(kType);
  const qint64 value = type.IsNull() ? 0 : type.AsInteger();
  knownType_ = value >= Function && value <= Mlu;
  if (knownType_) SelectChoice(static_cast<Choice>(value));
  if (SelectedChoice() == None) SelectChoice(Function);
  ShowChoice();
}

// What the chosen type shows, with its boxes filled from the row and named.
void TFrmEcrPrgCrs3000LkupFm::ShowChoice() {
  const Choice choice = SelectedChoice();
  grpFunctionMenu->setVisible(choice != Mlu);
  gbMlu->setVisible(choice == Mlu);
  lblFunctionFinder->setVisible(choice == Function);
  grdFunctions->setVisible(choice == Function);
  if (choice == Mlu) return;
  FillBoxes();
  if (choice == Plu) return NamePlus();
  const QList<FunctionKey>& keys = FunctionKeyCatalogue::SortedByTitle();
  grdFunctions->setRowCount(int(keys.size()));
  for (int row = 0; row < keys.size(); ++row) {
    grdFunctions->setItem(row, 0, new QTableWidgetItem(keys[row].Title));
    grdFunctions->setItem(row, 1, new QTableWidgetItem(QString::number(keys[row].KeyNumber)));
  }
  NameKeys();
}

void TFrmEcrPrgCrs3000LkupFm::DbRgLookupTypeChange() { ShowChoice(); }

QString TFrmEcrPrgCrs3000LkupFm::RowCode(int k) const {
  const bool row = tblToUse->RecNo() > 0 || tblToUse->State() == TDataSetState::Insert;
  return row ? tblToUse->FieldByName(tEcrPrgCrs3000Lkup::ChoiceField(k)).AsString() : QString();
}

void TFrmEcrPrgCrs3000LkupFm::FillBoxes() {
  for (int k = 1; k <= edtFuncMenuCode.size(); ++k) EditTypingLimit::Show(*edtFuncMenuCode[k - 1], RowCode(k));
}

void TFrmEcrPrgCrs3000LkupFm::NameKeys() {
  for (int k = 0; k < edtFuncMenuCode.size(); ++k) {
    bool number = false;
    const int code = edtFuncMenuCode[k]->text().toInt(&number);
    const FunctionKey* key = number ? FunctionKeyCatalogue::ByNumber(code) : nullptr;
    lblPLU[k]->setText(key ? key->Title : QStringLiteral("Invalid Function"));
  }
}

std::optional<QString> TFrmEcrPrgCrs3000LkupFm::PluDescriptor(qint64 code) {
  if (!plu_ || !plu_->Locate({QStringLiteral("PluCode")}, {code})) return std::nullopt;
  return plu_->FieldByName(QStringLiteral("Descriptor")).AsString();
}

// A box being typed into may hold no number yet: it is named nothing until it does.
void TFrmEcrPrgCrs3000LkupFm::NamePlus() {
  for (int k = 0; k < edtFuncMenuCode.size(); ++k) {
    bool whole = false;
    const qint64 code = edtFuncMenuCode[k]->text().trimmed().toLongLong(&whole);
    lblPLU[k]->setText(whole ? PluDescriptor(code).value_or(QString()) : QString());
  }
}

bool TFrmEcrPrgCrs3000LkupFm::KeptType() const { return !knownType_ && !typeChosen_; }

// The codes the row kept in its own type's bytes mean nothing as the type the window shows:
// once a code is typed (into a code box or the menu look-up's), the row is of that type, and
// its other boxes show 0, as it goes out.
void TFrmEcrPrgCrs3000LkupFm::TakeShownType(QLineEdit* typed) {
  if (!KeptType()) return;
  typeChosen_ = true;
  for (QLineEdit* box : edtFuncMenuCode)
    if (box != typed) box->setText(QStringLiteral("0"));
}

void TFrmEcrPrgCrs3000LkupFm::PLUKeyUp() {
  switch (SelectedChoice()) {
  case Function: return NameKeys();
  case Plu:
    for (QLineEdit* box : edtFuncMenuCode)
      if (box->text() < QLatin1String("0")) box->setText(QStringLiteral("0"));
    return NamePlus();
  default: return;
  }
}

void TFrmEcrPrgCrs3000LkupFm::PLUExit() {
  // The message takes the focus from the box, which counts as leaving it once more. A row
  // of a kept type holds the register's entry bytes, no PLU codes, until a code is typed.
  if (SelectedChoice() != Plu || checking_ || KeptType()) return;
  checking_ = true;
  const auto done = OnScopeExit([this] { checking_ = false; });
  // A PLU look-up's code as the row holds it stays, whatever it is.
  const bool pluRow = tblToUse->FieldByName(kType).AsInteger() == Plu;
  for (QLineEdit* box : edtFuncMenuCode) {
    if (pluRow && !EditTypingLimit::Changed(*box)) continue;
    if (box->text() == QLatin1String("0") || PluDescriptor(PluLookup::CodeOf(box->text()))) continue;
    Prompter::ShowMessage(QStringLiteral("Not in PLU File"));
    box->setText(QStringLiteral("0"));
    NamePlus();
    return;
  }
}

// What the register's place of the type cannot hold is refused here, not at the send. A
// code the row holds for that type as the register sent it (its bytes with a digit nibble
// above 9) is kept; typed, such a number is refused.
std::optional<qint64> TFrmEcrPrgCrs3000LkupFm::HeldCode(QLineEdit* box, int k, Choice choice) {
  const qint64 code = PluLookup::CodeOf(box->text());
  const PrgRangeRule typed = tEcrPrgCrs3000Lkup::TypedChoiceRule(k, choice);
  if (typed.InRange(code)) return code;
  const bool rowHolds = tblToUse->FieldByName(kType).AsInteger() == choice &&
                        tblToUse->FieldByName(tEcrPrgCrs3000Lkup::ChoiceField(k)).AsInteger() == code;
  if (rowHolds && tEcrPrgCrs3000Lkup::ChoiceRule(k, choice).InRange(code)) return code;
  Prompter::ShowMessage(typed.MessageFor(code));
  box->setFocus();
  return std::nullopt;
}

// The code boxes' numbers by choice, each checked against what its place holds.
std::optional<QList<qint64>> TFrmEcrPrgCrs3000LkupFm::BoxCodes(Choice choice) {
  QList<qint64> codes;
  if (choice != Function && choice != Plu) return codes;
  for (int k = 1; k <= edtFuncMenuCode.size(); ++k) {
    const std::optional<qint64> code = HeldCode(edtFuncMenuCode[k - 1], k, choice);
    if (!code) return std::nullopt;
    codes << *code;
  }
  return codes;
}

bool TFrmEcrPrgCrs3000LkupFm::AcceptRecord() {
  // A type the register keeps but no choice stands for is shown as Function; until the
  // user chooses a type or types a code, the row keeps that type and its entries' bytes.
  if (KeptType()) return TFrmEcrPrgMntCtrlDtl::AcceptRecord();
  const Choice choice = SelectedChoice();
  const std::optional<QList<qint64>> codes = BoxCodes(choice);
  if (!codes) return false;
  // An emptied menu look-up box is stored as no number, as its binding does.
  if (choice == Mlu && !edtMlu_->text().trimmed().isEmpty() && !HeldCode(edtMlu_, 1, Mlu))
    return false;
  if (!TFrmEcrPrgMntCtrlDtl::AcceptRecord()) return false;
  dtsToUse->Edit();
  for (int k = 1; k <= codes->size(); ++k) tblToUse->FieldByName(tEcrPrgCrs3000Lkup::ChoiceField(k)).SetAsInteger(codes->at(k - 1));
  if (choice != None) tblToUse->FieldByName(kType).SetAsInteger(choice);
  dtsToUse->FieldsChanged();
  return true;
}
