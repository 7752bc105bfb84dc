/*
 * Builds the major group window of the percent mode on the plain major group's declared layout,
 * adding the "Percent" edit only when the open table has that field, and then adds a tax row and
 * an "Update Tax" button above the client area's closing stretch. FormActivate fills the tax edit
 * from DrommetSettings before the base activation runs and hides the tax row after it. OK parses
 * and checks the typed rate, stores it in the settings, and only then lets the base accept the
 * record.
 */
#include "programming/tables/forms/groups/TFrmEcrPrgCrs3000MajorGrp2Fm.h"

#include "model/EConvertError.h"
#include "platform/engine/TTable.h"
#include "platform/sys/Prompter.h"
#include "programming/framework/PrgNumberText.h"
#include "programming/framework/forms/EditTypingLimit.h"
#include "programming/framework/forms/TFieldBinder.h"
#include "programming/framework/forms/TPrgDeclaredForm.h"
#include "programming/tables/forms/groups/GroupsForms.h"
#include "programming/tables/groups/DrommetSettings.h"
#include "store/text/NumberText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString S(const char* text) { return QString::fromLatin1(text); }
const QString kPercent = QStringLiteral("Percent");
// A tax percent keeps three decimals, as the register's tax table does.
constexpr int kTaxDecimals = 3;
} // namespace

TFrmEcrPrgCrs3000MajorGrp2Fm::TFrmEcrPrgCrs3000MajorGrp2Fm(QWidget* owner) : TFrmEcrPrgMntCtrlDtl(owner) {
  setWindowTitle(S("Major Group"));
}

void TFrmEcrPrgCrs3000MajorGrp2Fm::Bind() {
  TFrmEcrPrgMntCtrlDtl::Bind();
  PrgFormLayout layout = GroupsForms::MajorGrp();
  // Without a "Percent" field no control is declared, so the findChild below finds nothing and
  // edtPercent stays nullptr.
  if (tblToUse->FindField(kPercent)) layout.controls << EditControl(S("edtPercent"), S("Percent"), kPercent);
  BuildDeclaredControls(*this, layout);
  // Looked up by object name because BuildDeclaredControls creates the edit; this must follow that
  // call.
  edtPercent = Client()->findChild<QLineEdit*>(S("edtPercent"));
  AddTaxPanels();
}

void TFrmEcrPrgCrs3000MajorGrp2Fm::AddTaxPanels() {
  // The cast takes the client's layout to be the vertical one that the declared controls were
  // built into.
  auto* outer = static_cast<QVBoxLayout*>(Client()->layout());
  pnlTax = new QWidget(Client());
  pnlTax->setObjectName(S("pnlTax"));
  auto* taxRow = new QHBoxLayout(pnlTax);
  auto* label = new QLabel(S("Tax %"), pnlTax);
  label->setObjectName(S("lblTax"));
  edtTax = new QLineEdit(pnlTax);
  edtTax->setObjectName(S("edtTax"));
  // Typing is held to kTaxDecimals decimals, and Changed below tells whether the user edited the
  // shown text.
  EditTypingLimit::Hold(*edtTax, 0, kTaxDecimals);
  edtTax->setMaximumWidth(edtTax->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 10);
  label->setBuddy(edtTax);
  taxRow->addWidget(label);
  taxRow->addWidget(edtTax);
  taxRow->addStretch(1);
  pnlUpdateTax = new QWidget(Client());
  pnlUpdateTax->setObjectName(S("pnlUpdateTax"));
  auto* buttonRow = new QHBoxLayout(pnlUpdateTax);
  btnUpdateTax = new QPushButton(S("Update Tax"), pnlUpdateTax);
  btnUpdateTax->setObjectName(S("btnUpdateTax"));
  // Keeps the button from becoming the dialog's default, so Enter does not press it.
  btnUpdateTax->setAutoDefault(false);
  buttonRow->addWidget(btnUpdateTax);
  buttonRow->addStretch(1);
  // Above the stretch that ends the client area.
  outer->insertWidget(outer->count() - 1, pnlTax);
  outer->insertWidget(outer->count() - 1, pnlUpdateTax);
  connect(btnUpdateTax, &QPushButton::clicked, this, [this] { btnUpdateTaxClick(); });
}

void TFrmEcrPrgCrs3000MajorGrp2Fm::FormActivate() {
  EditTypingLimit::Show(*edtTax, PrgNumberText::Number(DrommetSettings::Tax()));
  TFrmEcrPrgMntCtrlDtl::FormActivate();
  // The row is hidden after the base activation, so every activation starts with the row hidden.
  pnlTax->hide();
}

// This only reveals the row; the rate is stored only by OK.
void TFrmEcrPrgCrs3000MajorGrp2Fm::btnUpdateTaxClick() { pnlTax->show(); }

void TFrmEcrPrgCrs3000MajorGrp2Fm::btnOKClick() {
  // If typed "7.1234", the rate has four decimals against kTaxDecimals 3, so the refusal is shown
  // and the return skips SetTax and the base OK. A conversion throw also leaves both untouched.
  Guarded([this] {
    double tax = 0;
    if (!NumberText::TextToFloat(PrgNumberText::Stored(edtTax->text()), tax))
      throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(edtTax->text()));
    // A rate stored with more decimals is kept as it is; one typed so is refused.
    if (const QString refusal = PrgNumberText::DecimalsRefusal(tax, kTaxDecimals);
        !refusal.isEmpty() && EditTypingLimit::Changed(*edtTax))
      return Prompter::ShowMessage(refusal, Prompter::Kind::Warning);
    // The settings are written before the base accepts the record, so the rate stays stored even
    // if that accept does not close the window.
    DrommetSettings::SetTax(tax);
    TFrmEcrPrgMntCtrlDtl::btnOKClick();
  });
}
