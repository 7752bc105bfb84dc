#include "programming/tables/forms/TfrmEcrPrgCrs3000PluGrd.h"

#include "platform/engine/TTable.h"
#include "platform/sys/Prompter.h"
#include "platform/sys/ScopeGuard.h"
#include "programming/framework/TPrgDataSource.h"
#include "programming/framework/TPrgGridModel.h"
#include "programming/framework/forms/TFieldBinder.h"
#include "programming/framework/PrgPluDescriptor.h"
#include "programming/tables/plu/PluListingExport.h"
#include "programming/tables/plu/PluLookup.h"
#include "programming/tables/plu/PluMemoryNumbers.h"
#include "programming/tables/plu/PluReplaceState.h"
#include "programming/framework/PrgFieldLimits.h"
#include "programming/tables/plu/PluTableCheck.h"
#include "programming/tables/plu/tEcrPrgCrs3000PLU.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/SettingsKeys.h"
#include "store/settings/TUtRegIni.h"
#include "widgets/TUlvaneEdit.h"
#include "widgets/WdgFileDialog.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>

namespace {
const QString kPluCode = QStringLiteral("PluCode");

// The preferences' choice of listing, and whether it begins with the column names.
std::pair<int, bool> ListingOptions() {
  namespace K = SettingsKeys::CRSExport;
  const auto settings = OpenSettingsFile(QLatin1String(K::Section));
  return {settings->ReadInteger(QLatin1String(K::ListingIndex.Key), K::ListingIndex.Default),
          settings->ReadBoolean(QLatin1String(K::Headers.Key), K::HeadersListingDefault)};
}
} // namespace

TfrmEcrPrgCrs3000PluGrd::TfrmEcrPrgCrs3000PluGrd(QWidget* owner)
    : TFrmEcrPrgMntGrd(owner), edtPLU(new TUlvaneEdit(Client())), edtDescriptor(new QLineEdit(Client())) {
  btnInvtExp = new QPushButton(QStringLiteral("Listing Export"), PnlCtrl);
  btnInvtExp->setObjectName(QStringLiteral("btnInvtExp"));
  btnInvtExp->setAutoDefault(false);
  PnlCtrl->layout()->addWidget(btnInvtExp);
  connect(btnInvtExp, &QPushButton::clicked, this, [this] { Guarded([this] { btnInvtExpClick(); }); });

  auto* checks = new QGridLayout;
  btnVerify = AddAction("btnVerify", "Verify", &TfrmEcrPrgCrs3000PluGrd::btnVerifyClick);
  btnFillBlanks = AddAction("btnFillBlanks", "Fill Blanks", &TfrmEcrPrgCrs3000PluGrd::btnFillBlanksClick);
  btnRenmbPlu = AddAction("btnRenmbPlu", "Renumber by PLU", &TfrmEcrPrgCrs3000PluGrd::btnRenmbPluClick);
  const std::pair<QPushButton*, const char*> rows[] = {
      {btnVerify, "This button checks for incorrect PLU Fields"},
      {btnFillBlanks, "This button fills in blank PLU Fields with default values"},
      {btnRenmbPlu, "Re-order the PLUs in decending PLU number order"}};
  int row = 0;
  for (const auto& [button, text] : rows) {
    checks->addWidget(button, row, 0);
    checks->addWidget(new QLabel(QLatin1String(text), Client()), row++, 1);
  }
  edtPLU->setObjectName(QStringLiteral("edtPLU"));
  edtPLU->SetDataType(DTDouble);
  edtPLU->SetEditMask(QStringLiteral("000000"));
  edtPLU->SetRangeLow(QStringLiteral("0"));
  edtPLU->SetRangeHigh(QStringLiteral("999999."));
  edtPLU->setEnabled(false);
  edtDescriptor->setObjectName(QStringLiteral("edtDescriptor"));
  edtDescriptor->setEnabled(false);
  checks->addWidget(new QLabel(QStringLiteral("PLU Code"), Client()), 0, 2);
  checks->addWidget(edtPLU, 0, 3);
  checks->addWidget(new QLabel(QStringLiteral("Descriptor"), Client()), 1, 2);
  checks->addWidget(edtDescriptor, 1, 3);
  checks->setColumnStretch(1, 1);
  static_cast<QBoxLayout*>(Client()->layout())->addLayout(checks);
  resize(900, 560);
}

TfrmEcrPrgCrs3000PluGrd::~TfrmEcrPrgCrs3000PluGrd() {
  // The base closes the detail window after this part is gone; a value the detail stores as
  // its focus leaves changes the shared source, which must not reach this window's handlers.
  if (dtsToUse) disconnect(dtsToUse, nullptr, this, nullptr);
}

QPushButton* TfrmEcrPrgCrs3000PluGrd::AddAction(const char* name, const char* text,
                                               void (TfrmEcrPrgCrs3000PluGrd::*click)()) {
  auto* button = new QPushButton(QLatin1String(text), Client());
  button->setObjectName(QLatin1String(name));
  button->setAutoDefault(false);
  connect(button, &QPushButton::clicked, this, [this, click] { Guarded([&] { (this->*click)(); }); });
  return button;
}

QString TfrmEcrPrgCrs3000PluGrd::DlgFile(QWidget* parent) {
  QFileDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("dlgFile"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilters({QStringLiteral("Text File (*.txt)"), QStringLiteral("All Files (*)")});
  dialog.setDefaultSuffix(QStringLiteral("txt"));
  return WdgFileDialog::Ask(dialog);
}

std::function<QString(QWidget*)>& TfrmEcrPrgCrs3000PluGrd::AskListingFile() {
  static std::function<QString(QWidget*)> ask = DlgFile;
  return ask;
}

void TfrmEcrPrgCrs3000PluGrd::Bind() {
  TFrmEcrPrgMntGrd::Bind();
  Binder().Bind(edtDescriptor, QStringLiteral("Descriptor"), {}, 12);
  SetColumnTexts();
  AddLinkedPluColumn();
  // The source outlives the window; its hook must not reach a closed one.
  dtsToUse->AddNewRecordHook([self = QPointer(this)](TTable& table) {
    if (self) self->tblToUseNewRecord(table);
  });
  connect(dtsToUse, &TPrgDataSource::RecordChanged, this, &TfrmEcrPrgCrs3000PluGrd::dtsToUseDataChange);
  connect(dtsToUse, &TPrgDataSource::FieldChanged, this, &TfrmEcrPrgCrs3000PluGrd::dtsToUseDataChange);
  connect(dtsToUse, &TPrgDataSource::Posted, this, &TfrmEcrPrgCrs3000PluGrd::dtsToUseDataChange);
  dtsToUseDataChange();
}

void TfrmEcrPrgCrs3000PluGrd::SetColumnTexts() {
  for (int column = 0; column < tblToUse->FieldCount(); ++column) {
    if (!Model()->IsLogical(column)) continue;
    const bool chain = tblToUse->Fields(column).FieldName().compare(QStringLiteral("CndmntTyp"), Qt::CaseInsensitive) == 0;
    Model()->SetColumnTexts(column, chain ? PrgDisplayList({QStringLiteral("Chain"), QStringLiteral("Table")}, {true, false})
                                          : PrgDisplayList::Booleans(QStringLiteral("No"), QStringLiteral("Yes")));
  }
}

// Looked up by the code the user knows ("PluCode"), as the link holds it; a link to no
// PLU shows nothing.
void TfrmEcrPrgCrs3000PluGrd::AddLinkedPluColumn() {
  int link = tblToUse->FieldCount() - 1;
  while (link >= 0 && tblToUse->Fields(link).FieldName().compare(QStringLiteral("LinkPlu"), Qt::CaseInsensitive) != 0) --link;
  if (link < 0) return;
  // The grid's own program is the machine's PLU program as a rule: its table is open under
  // the window's data source, and opening it again would drop the source's handlers.
  const tEcrPrg* plus = PluProgramOf(EcrPrg);
  tblEcrPrgCrs3000PluLkup = plus && plus != EcrPrg ? PluLookup::MachinePlus(*EcrPrg) : PluLookup::SecondCursor(*tblToUse);
  TTable* names = tblEcrPrgCrs3000PluLkup.get();
  const int column = Model()->AddLookupColumn(
      QStringLiteral("LkupPlu"), link, [names](const QVariantList& codes) { return PluLookup::Descriptors(*names, codes); },
      *names);
  QHeaderView* header = DBGrid1->horizontalHeader();
  header->moveSection(header->visualIndex(column), header->visualIndex(link) + 1);
  DBGrid1->setColumnWidth(column, std::max(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 8 + 8,
                                           header->sectionSizeHint(column)));
}

void TfrmEcrPrgCrs3000PluGrd::FormActivate() {
  TFrmEcrPrgMntGrd::FormActivate();
  NextMemoryNumber = PluMemoryNumbers::Next(*tblToUse);
  dtsToUseDataChange();
}

// The panel shows the current row as the grid does, also while it is typed into the grid.
void TfrmEcrPrgCrs3000PluGrd::dtsToUseDataChange() {
  const bool row = tblToUse->Active() && (tblToUse->RecNo() > 0 || tblToUse->State() == TDataSetState::Insert);
  edtPLU->ShowStored(row ? tblToUse->FieldByName(kPluCode).AsString() : QString());
  Binder().Load();
}

// Counted from the table at each new row, so a cancelled new row gives its number back
// and rows added elsewhere are never numbered twice.
void TfrmEcrPrgCrs3000PluGrd::tblToUseNewRecord(TTable& table) {
  PluTableCheck::SetNewPluFlags(table);
  NextMemoryNumber = PluMemoryNumbers::Next(table);
  table.FieldByName(QStringLiteral("Memory Number")).SetAsInteger(NextMemoryNumber);
  table.FieldByName(kPluCode).SetAsInteger(NextMemoryNumber);
  table.FieldByName(QStringLiteral("Descriptor")).SetAsString(tEcrPrgCrs3000PLU::DefaultPluDescriptor(NextMemoryNumber));
  ++NextMemoryNumber;
}

// Verify checks the rows against the PLU memory of the register the window is open for,
// when its memory allocation is known, and says so when it is not.
void TfrmEcrPrgCrs3000PluGrd::btnVerifyClick() {
  std::optional<QString> problem;
  const std::optional<PluAllocation::Room> room = EcrPrg ? PluAllocation::Of(*EcrPrg) : std::nullopt;
  dtsToUse->Quietly([&] { problem = PluTableCheck::Verify(*tblToUse, Limits(), room); });
  QString text = problem.value_or(QStringLiteral("PLU Table Verified"));
  if (!problem && !room && EcrPrg) text += QLatin1Char('\n') + PluAllocation::UnknownText(*EcrPrg);
  Prompter::ShowMessage(text, problem ? Prompter::Kind::Warning : Prompter::Kind::Information);
}

void TfrmEcrPrgCrs3000PluGrd::btnFillBlanksClick() {
  std::optional<QString> problem;
  dtsToUse->Quietly([&] { problem = PluTableCheck::FillBlanks(*tblToUse, Limits()).problem; });
  if (problem) return Prompter::ShowMessage(*problem, Prompter::Kind::Warning);
  Prompter::ShowMessage(QStringLiteral("Fill Blanks has completed."));
}

PrgFieldLimits TfrmEcrPrgCrs3000PluGrd::Limits() const { return EcrPrg ? PrgFieldLimits(*EcrPrg, PrgFieldLimits::Scope::Register) : PrgFieldLimits(); }

void TfrmEcrPrgCrs3000PluGrd::btnRenmbPluClick() {
  if (!Prompter::Confirm(windowTitle(), QStringLiteral("After Renumbering by PLU you will need to do a PLU Replace send "
                                                       "before a PLU send.  This will reset all PLU totals.  Do you "
                                                       "wish to continue?")))
    return;
  // Marked before the numbers change: a renumbered memory must never go out by a PLU send.
  // A renumbering that fails is rolled back whole and leaves the mark as it found it.
  if (EcrPrg) PluReplaceState::MarkDue(*EcrPrg);
  {
    const auto rolledBack = OnScopeFailure([this] {
      if (EcrPrg) PluReplaceState::TakeBackMark(*EcrPrg);
    });
    dtsToUse->Quietly([this] { PluMemoryNumbers::Renumber(*tblToUse); }, TPrgDataSource::WalkFailure::RollsBack);
  }
  NextMemoryNumber = PluMemoryNumbers::Next(*tblToUse);
  Prompter::ShowMessage(QStringLiteral("PLU Renumber Is Completed"));
}

void TfrmEcrPrgCrs3000PluGrd::btnInvtExpClick() {
  const QString file = AskListingFile()(this);
  if (file.isEmpty()) return;
  const auto [listingIndex, headers] = ListingOptions();
  dtsToUse->Quietly([&, index = listingIndex, withHeaders = headers] {
    PluListingExport::Write(*tblToUse, file, index, withHeaders);
  });
}
