/*
 * A dialog that lists the configured modems and lets them be added, edited and removed. Fill
 * rebuilds the list from ConfiguredModems after every change and picks a row by name.
 * SelectionChanged then enables Properties and Remove only while a row is selected. Add goes
 * through a ModemConfigRequest form, and Properties goes through the telephony device by name.
 * Remove first finds the machines that use the modem, then asks. Failures in each step are shown
 * in an error box, and the list is refilled anyway.
 */
#include "app/setup/forms/TfmModemSetup.h"

#include "app/setup/ModemSetup.h"
#include "comm/link/ConfiguredModems.h"
#include "comm/link/ESclException.h"
#include "comm/link/SclTapiForms.h"
#include "comm/link/TSclTapiDevice.h"
#include "platform/sys/FormRegistry.h"
#include "platform/sys/Prompter.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// What a new modem starts with: results as words, BUSY and NO DIALTONE told apart, the
// carrier on DCD and a hang-up on DTR.
constexpr int kNoModemChosen = -13930;

const QString kNewModemInit = QStringLiteral("ATE0V1Q0X4&C1&D2");

// No button is auto-default, so Enter goes to Close, the one default button.
QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
  auto* button = new QPushButton(QString::fromLatin1(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  return button;
}

// Every failure in this dialog ends here, as one error box with the text ExceptionMessage takes
// from the exception.
void ShowError(const std::exception& e) { Prompter::ShowMessage(ExceptionMessage(e), Prompter::Kind::Error); }
} // namespace

TfmModemSetup::TfmModemSetup(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmModemSetup"));
  setWindowTitle(QStringLiteral("Modem Setup"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  modems_ = new QTreeWidget(this);
  modems_->setObjectName(QStringLiteral("lvModems"));
  modems_->setHeaderLabels({QStringLiteral("Modem"), QStringLiteral("Device"), QStringLiteral("Dialing")});
  modems_->setRootIsDecorated(false);
  modems_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Columns take their contents' width and the last one is not stretched, so each column is as
  // wide as its longest entry.
  modems_->header()->setStretchLastSection(false);
  modems_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  modems_->setMinimumSize(380, 160);

  auto* add = Button(this, "btnAdd", "Add...");
  properties_ = Button(this, "btnProperties", "Properties...");
  remove_ = Button(this, "btnRemove", "Remove");
  auto* close = Button(this, "btnClose", "Close");
  close->setDefault(true);
  connect(add, &QPushButton::clicked, this, &TfmModemSetup::Add);
  connect(properties_, &QPushButton::clicked, this, &TfmModemSetup::Properties);
  connect(remove_, &QPushButton::clicked, this, &TfmModemSetup::Remove);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  // The double-clicked item is not passed on: Properties works on the current selection, which the
  // click has just set.
  connect(modems_, &QTreeWidget::itemDoubleClicked, this, &TfmModemSetup::Properties);
  connect(modems_, &QTreeWidget::itemSelectionChanged, this, &TfmModemSetup::SelectionChanged);

  auto* buttons = new QVBoxLayout;
  for (QPushButton* button : {add, properties_, remove_}) buttons->addWidget(button);
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(modems_, 1);
  layout->addLayout(buttons);
  // Filled last, after properties_ and remove_ exist, because Fill calls SelectionChanged, which
  // enables them.
  Fill(QString());
}

// The modem whose name matches select, ignoring case, becomes current; if two names match, the
// later one wins. With no match, or an empty select, the first row is taken, and an empty list
// leaves no current item.
void TfmModemSetup::Fill(const QString& select) {
  modems_->clear();
  for (const ModemConfig& modem : ConfiguredModems()) {
    auto* item = new QTreeWidgetItem(modems_, {modem.Name, modem.DevicePath,
                                               modem.Dialing == ModemDialing::Pulse ? QStringLiteral("Pulse")
                                                                                    : QStringLiteral("Tone")});
    if (modem.Name.compare(select, Qt::CaseInsensitive) == 0) modems_->setCurrentItem(item);
  }
  if (!modems_->currentItem() && modems_->topLevelItemCount() > 0) modems_->setCurrentItem(modems_->topLevelItem(0));
  // Called here so that the buttons follow the new list, including when it is empty.
  SelectionChanged();
}

QString TfmModemSetup::Selected() const {
  const QTreeWidgetItem* item = modems_->currentItem();
  // A current item that is not selected counts as no selection.
  return item && item->isSelected() ? item->text(0) : QString();
}

void TfmModemSetup::SelectionChanged() {
  const bool any = !Selected().isEmpty();
  properties_->setEnabled(any);
  remove_->setEnabled(any);
}

void TfmModemSetup::Add() {
  ModemConfigRequest request;
  // newModem tells the form it configures a new modem, which starts from the default init string.
  request.newModem = true;
  request.modem.InitString = kNewModemInit;
  // A zero result means nothing was configured, and the list stays as it is.
  if (FormRegistry::Show(request) == 0) return;
  try {
    SaveConfiguredModem(request.modem);
  } catch (const std::exception& e) {
    ShowError(e);
  }
  // Refilled even when saving failed; the new name is then not found, and the first modem is
  // selected instead.
  Fill(request.modem.Name);
}

// The telephony device reads the modem's settings, offers them to be edited and writes
// them back, as it does for any of its line devices.
void TfmModemSetup::Properties() {
  // Settings are written back only when the edited copy differs from what was read, so an edit
  // that changes nothing writes nothing.
  const QString name = Selected();
  if (name.isEmpty()) return;
  try {
    TSclTapiDevice device;
    device.SetSelectedDevice(name);
    const ModemConfig before = device.ReadDevConfig();
    const ModemConfig after = device.EditDevConfig(before);
    if (after != before) device.WriteDevConfig(after);
  } catch (const ESclException& e) {
    // A modem gone meanwhile asks for a choice; a choice cancelled is no error to show.
    if (e.ErrorCode() != kNoModemChosen) ShowError(e);
  } catch (const std::exception& e) {
    ShowError(e);
  }
  // Refilled in every case, keeping the same modem selected if it is still configured.
  Fill(name);
}

void TfmModemSetup::Remove() {
  const QString name = Selected();
  if (name.isEmpty()) return;
  QString text = QStringLiteral("Remove the modem \"%1\"?").arg(name);
  QStringList users;
  try {
    users = MachinesUsingModem(name);
  } catch (const std::exception& e) {
    ShowError(e);
    return;
  }
  // For example, users A and B add a paragraph ending "...another port: A, B".
  if (!users.isEmpty())
    text += QStringLiteral("\n\nThese machines use it, and cannot communicate until they are given another port: %1")
                .arg(users.join(QStringLiteral(", ")));
  // No is the default answer, so Enter in the question keeps the modem.
  if (Prompter::Current().Ask(Prompter::Kind::Confirmation, QStringLiteral("Modem Setup"), text,
                              Prompter::Yes | Prompter::No, Prompter::No) != Prompter::Yes)
    return;
  try {
    RemoveConfiguredModem(name);
  } catch (const std::exception& e) {
    ShowError(e);
  }
  // After a removal, the first remaining modem, if any, becomes current.
  Fill(QString());
}
