/*
 * Builds the "Page Orientation" dialog: two radio buttons in a frame, with OK and Cancel from
 * LayOutOkCancel, starting on portrait. SetLandscape preselects a choice and Landscape reads it
 * back.
 */
#include "programming/framework/keyboard/forms/TPageSetup.h"

#include "programming/framework/keyboard/forms/KbdOkCancel.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

TPageSetup::TPageSetup(QWidget* parent)
    : QDialog(parent), Portrait(new QRadioButton(tr("Portrait"))), LandscapeButton(new QRadioButton(tr("Landscape"))) {
  setObjectName(QStringLiteral("PageSetup"));
  setWindowTitle(tr("Page Orientation"));
  // A fixed size, kept above other windows, with only a close button in the title bar.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint);
  Portrait->setObjectName(QStringLiteral("Portrait"));
  LandscapeButton->setObjectName(QStringLiteral("Landscape"));
  auto* frame = new QGroupBox;
  auto* choices = new QVBoxLayout(frame);
  choices->addWidget(Portrait);
  choices->addWidget(LandscapeButton);
  const KbdOkCancel buttons = LayOutOkCancel(*this, frame);
  BitBtnOK = buttons.ok;
  BitBtnCancel = buttons.cancel;
  Portrait->setChecked(true);
}

void TPageSetup::SetLandscape(bool landscape) { (landscape ? LandscapeButton : Portrait)->setChecked(true); }

// The two radio buttons share one frame and exclude each other, so anything but portrait means
// landscape.
bool TPageSetup::Landscape() const { return !Portrait->isChecked(); }
