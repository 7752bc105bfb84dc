/*
 * Declares the entry's four controls and puts a PLU name label under the code edit. The name
 * follows the code: it is refreshed as the user types, and from the stored row whenever the window
 * activates.
 */
#include "programming/framework/forms/TFrmEcrPrgCrs3000SplItmStkFm.h"

#include "programming/framework/PrgPluDescriptor.h"
#include "platform/engine/TTable.h"
#include "programming/framework/PrgFormLayout.h"
#include "programming/framework/forms/TPrgDeclaredForm.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
PrgFormLayout Layout() {
  PrgFormLayout layout;
  layout.caption = QStringLiteral("Special Item Stock");
  layout.controls = {EditControl(QStringLiteral("edtNumber"), QStringLiteral("Number"), QStringLiteral("Number")),
                     EditControl(QStringLiteral("edtPluCode"), QStringLiteral("Plu Code"), QStringLiteral("PLU Code")),
                     EditControl(QStringLiteral("edtStock"), QStringLiteral("Stock"), QStringLiteral("Stock"), 4),
                     CheckControl(QStringLiteral("chkOut"), QStringLiteral("Out"), QStringLiteral("Out"))};
  return layout;
}
} // namespace

TFrmEcrPrgCrs3000SplItmStkFm::TFrmEcrPrgCrs3000SplItmStkFm(QWidget* owner)
    : TFrmEcrPrgMntCtrlDtl(owner), lblDesc1(new QLabel(this)) {
  lblDesc1->setObjectName(QStringLiteral("lblDesc1"));
}

void TFrmEcrPrgCrs3000SplItmStkFm::Bind() {
  TFrmEcrPrgMntCtrlDtl::Bind();
  BuildDeclaredControls(*this, Layout());
  auto* code = findChild<QLineEdit*>(QStringLiteral("edtPluCode"));
  // Row 2 puts the name, with no label text, right after the Number and Plu Code rows, but only
  // when a form layout holds the code edit.
  if (auto* rows = code->parentWidget()->findChild<QFormLayout*>()) rows->insertRow(2, QString(), lblDesc1);
  // textEdited fires only for the user's own edits, not when a row loads the text, so activation
  // refreshes the name as well.
  connect(code, &QLineEdit::textEdited, this, [this](const QString& text) { lblDesc1->setText(PluName(text)); });
}

void TFrmEcrPrgCrs3000SplItmStkFm::FormActivate() {
  TFrmEcrPrgMntCtrlDtl::FormActivate();
  // Read from the row's field, not from the edit's text.
  lblDesc1->setText(PluName(tblToUse->FieldByName(QStringLiteral("PLU Code")).AsString()));
}

QString TFrmEcrPrgCrs3000SplItmStkFm::PluName(const QString& code) const {
  bool whole = false;
  // Trimmed first: " 12 " gives 12; "12a" or an empty code is not whole and shows no name.
  // value_or also gives "" when no PLU has the code.
  const qint64 number = code.trimmed().toLongLong(&whole);
  return whole ? PluDescriptor(EcrPrg, number).value_or(QString()) : QString();
}
