#include "comm/link/forms/TDeviceSelectionForm.h"

#include "comm/link/SclTapiForms.h"
#include "platform/sys/Exception.h"
#include "platform/sys/Prompter.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TDeviceSelectionForm::TDeviceSelectionForm(DeviceSelectionRequest& request, QWidget* parent)
    : QDialog(parent), request_(request) {
  setObjectName(QStringLiteral("DeviceSelectionForm"));
  setWindowTitle(QStringLiteral("Device Selection"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  auto* layout = new QVBoxLayout(this);
  dsfComboBox_ = new QComboBox(this);
  dsfComboBox_->setObjectName(QStringLiteral("dsfComboBox"));
  dsfComboBox_->setEditable(false);
  dsfComboBox_->setMinimumContentsLength(24);
  layout->addWidget(dsfComboBox_);
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("btnOK"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("btnCancel"));
  cancel->setAutoDefault(false);
  connect(ok, &QPushButton::clicked, this, &TDeviceSelectionForm::Ok);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize); // a single-border dialog
}

void TDeviceSelectionForm::FillList() {
  if (filled_) return;
  filled_ = true;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  const QStringList entries = DeviceSelectionEntries(request_.showTapiDevices, request_.showPorts);
  QGuiApplication::restoreOverrideCursor();
  dsfComboBox_->addItems(entries);
  dsfComboBox_->setCurrentIndex(
      DeviceSelectionPreset(entries, request_.mode, request_.portNumber, request_.deviceName));
}

void TDeviceSelectionForm::showEvent(QShowEvent* event) {
  FillList();
  QDialog::showEvent(event);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
}

// An empty list has nothing to take: OK then cancels, as there is no device to use.
void TDeviceSelectionForm::Ok() {
  if (dsfComboBox_->currentIndex() < 0) return reject();
  try {
    DeviceSelectionChoice(dsfComboBox_->currentText(), request_);
  } catch (const Exception& e) {
    Prompter::ShowMessage(e.Message(), Prompter::Kind::Error);
    return;
  }
  accept();
}
