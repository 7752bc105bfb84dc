#include "programming/framework/keyboard/forms/TPageSetup.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

TPageSetup::TPageSetup(QWidget* parent)
    : QDialog(parent), Portrait(new QRadioButton(tr("Portrait"))), LandscapeButton(new QRadioButton(tr("Landscape"))),
      BitBtnOK(new QPushButton(tr("OK"))), BitBtnCancel(new QPushButton(tr("Cancel"))) {
  setObjectName(QStringLiteral("PageSetup"));
  setWindowTitle(tr("Page Orientation"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint);
  Portrait->setObjectName(QStringLiteral("Portrait"));
  LandscapeButton->setObjectName(QStringLiteral("Landscape"));
  BitBtnOK->setObjectName(QStringLiteral("BitBtnOK"));
  BitBtnOK->setDefault(true);
  BitBtnCancel->setObjectName(QStringLiteral("BitBtnCancel"));
  auto* frame = new QGroupBox;
  auto* choices = new QVBoxLayout(frame);
  choices->addWidget(Portrait);
  choices->addWidget(LandscapeButton);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BitBtnOK);
  buttons->addWidget(BitBtnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(BitBtnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  Portrait->setChecked(true);
}

void TPageSetup::SetLandscape(bool landscape) { (landscape ? LandscapeButton : Portrait)->setChecked(true); }

bool TPageSetup::Landscape() const { return !Portrait->isChecked(); }
