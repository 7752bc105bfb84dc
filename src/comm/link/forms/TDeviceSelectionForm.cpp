/*
 * A fixed-size dialog with one combo box that lets the user choose a device for a
 * DeviceSelectionRequest held by reference. The first show fills the list once from the request's
 * flags and preset. OK passes the chosen text to DeviceSelectionChoice, which writes into the
 * request. If that call throws, the error is shown and the dialog stays open.
 */
#include "comm/link/forms/TDeviceSelectionForm.h"

#include "comm/link/SclTapiForms.h"
#include "platform/sys/Exception.h"
#include "platform/sys/Prompter.h"
#include "widgets/WdgCentreOnScreen.h"
#include "widgets/WdgOkCancelRow.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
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
  QHBoxLayout* buttons = WdgOkCancelRow(*this, [this] { Ok(); });
  layout->addLayout(buttons);
  // SetFixedSize makes the window exactly the layout's size hint, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize); // a single-border dialog
}

void TDeviceSelectionForm::FillList() {
  // filled_ turns a second call into a no-op, for example an explicit FillList followed by the
  // show, so the entries are never added twice.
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
  WdgCentreOnScreen(*this);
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
