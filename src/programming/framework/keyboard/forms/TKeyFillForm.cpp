#include "programming/framework/keyboard/forms/TKeyFillForm.h"

#include "programming/framework/keyboard/forms/TKbdRangeBox.h"

#include <QBoxLayout>
#include <QPushButton>

TKeyFillForm::TKeyFillForm(QWidget* parent)
    : QDialog(parent), Cells(new TKbdRangeBox(tr("Select Grid Cells To Fill With"), this)),
      BitBtnOK(new QPushButton(tr("OK"))), BitBtnCancel(new QPushButton(tr("Cancel"))) {
  setObjectName(QStringLiteral("KeyFillForm"));
  setWindowTitle(tr("Fill With Key"));
  BitBtnOK->setObjectName(QStringLiteral("BitBtnOK"));
  BitBtnOK->setDefault(true);
  BitBtnCancel->setObjectName(QStringLiteral("BitBtnCancel"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BitBtnOK);
  buttons->addWidget(BitBtnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Cells);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(BitBtnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TKeyFillForm::Reset(int columns, int rows) { Cells->Reset(columns, rows); }

KbdRange TKeyFillForm::Range() const { return Cells->Range(); }
