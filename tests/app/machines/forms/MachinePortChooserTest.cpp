// The "Comm Port" of "Machine Maintenance" through the real "Device Selection": the
// configured modems, then the usable direct ports, opened on the machine's port; a modem's
// name or a direct port goes into the field and, on Save, into the machine's CommPort, and
// nothing else of the machine changes with it; Cancel keeps the port.
#include "LinkTestSupport.h"
#include "MachineFormsFixture.h"

#include "app/machines/forms/TfmMachineMaint.h"
#include "comm/link/ConfiguredModems.h"
#include "comm/link/SclTapiForms.h"
#include "comm/link/forms/LinkForms.h"
#include "comm/link/forms/TDeviceSelectionForm.h"

#include <gtest/gtest.h>

namespace {
// The fixture registers the real link forms, so clicking the Comm Port field opens the real
// chooser. It sets up two modems and maps COM2 and COM5 to pseudo-terminals. The first test
// expects the list in that order: Shop modem, Back office, Direct to COM2, Direct to COM5.
class MachinePortChooser : public MachineFormsFixture {
protected:
  MachinePortChooser() {
    RegisterLinkForms();
    ConfigureOnlyModem({QStringLiteral("Shop modem"), QStringLiteral("/dev/ttyUSB0"), QString(), ModemDialing::Tone, QString()});
    SaveConfiguredModem({QStringLiteral("Back office"), QStringLiteral("/dev/ttyUSB1"), QString(), ModemDialing::Pulse, QString()});
    // two and five are members, so they are built before this body runs and their slave paths
    // already exist when COM2 and COM5 are mapped to them.
    MapComPort(2, two.SlavePath());
    MapComPort(5, five.SlavePath());
  }
  // Points both COM numbers at paths that do not exist and unregisters the device-selection form,
  // so these mappings and the real chooser do not carry into the next test.
  ~MachinePortChooser() override {
    MapComPort(2, QStringLiteral("/nonexistent/ttyCOM2"));
    MapComPort(5, QStringLiteral("/nonexistent/ttyCOM5"));
    FormRegistry::Unregister<DeviceSelectionRequest>();
  }

  // Once the chooser is up: notes its entries and selection, picks the entry (none: keeps
  // the selection) and presses the button.
  void AnswerChooser(const QString& pick, const char* button) {
    // The click that opens the chooser blocks until the chooser closes, so the answer is queued
    // first and runs inside the chooser's modal loop. If the chooser is not the active modal
    // widget yet, the lambda calls AnswerChooser again and waits one more pass of the event loop.
    QTimer::singleShot(0, [this, pick, button] {
      auto* chooser = qobject_cast<TDeviceSelectionForm*>(QApplication::activeModalWidget());
      if (!chooser) return AnswerChooser(pick, button);
      auto* box = Find<QComboBox>(chooser, "dsfComboBox");
      // entries and preset are overwritten each time the chooser is answered, so they describe the
      // most recent opening only.
      entries.clear();
      for (int i = 0; i < box->count(); ++i) entries << box->itemText(i);
      preset = box->currentText();
      if (!pick.isEmpty()) box->setCurrentText(pick);
      Click(chooser, button);
    });
  }
  // Gives the machine a non-default baud rate, switch and dial string, so a test can check that
  // choosing a port changes CommPort and nothing else.
  std::unique_ptr<tMachine> OnPort(const QString& port) {
    std::unique_ptr<tMachine> m = Machine(QStringLiteral("Front"), 12, 3);
    m->SetEcr(tEcr::New(tMachTestLeaf::StaticClass()));
    m->CommPort = port;
    m->BaudRate = 2400;
    m->SwitchType = QStringLiteral("Distributed");
    m->SwitchNumber = 26;
    m->DialStr = QStringLiteral("555-1234");
    return m;
  }

  PtyPair two, five;
  QStringList entries;
  QString preset;
};

TEST_F(MachinePortChooser, AModemChosenForADirectMachineIsStoredByItsName) {
  std::unique_ptr<tMachine> machine = OnPort(QStringLiteral("Direct to COM5"));
  MachineMaintRequest request{*machine, false, {QStringLiteral("Front")}};
  TfmMachineMaint form(request);
  ShowActive(form);
  // AnswerChooser must be queued before the click below, because that click returns only after the
  // chooser has been answered and closed.
  AnswerChooser(QStringLiteral("Back office"), "btnOK");
  QTest::mouseClick(Edit(&form, "edCommPort"), Qt::LeftButton);
  EXPECT_EQ(entries, (QStringList{"Shop modem", "Back office", "Direct to COM2", "Direct to COM5"}));
  EXPECT_EQ(preset, QStringLiteral("Direct to COM5")) << "the chooser opens on the machine's port";
  EXPECT_EQ(Edit(&form, "edCommPort")->text(), QStringLiteral("Back office"));
  Click(&form, "btnSave");
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(machine->CommPort, QStringLiteral("Back office"));
  EXPECT_EQ(machine->BaudRate, 2400);
  EXPECT_EQ(machine->SwitchType, QStringLiteral("Distributed"));
  EXPECT_EQ(machine->SwitchNumber, 26);
  EXPECT_EQ(machine->DialStr, QStringLiteral("555-1234"));
}

TEST_F(MachinePortChooser, AModemMachineOpensOnItsModemAndCanGoBackToADirectPort) {
  std::unique_ptr<tMachine> machine = OnPort(QStringLiteral("Back office"));
  MachineMaintRequest request{*machine, false, {QStringLiteral("Front")}};
  TfmMachineMaint form(request);
  ShowActive(form);
  AnswerChooser(QStringLiteral("Direct to COM2"), "btnOK");
  QTest::mouseClick(Edit(&form, "edCommPort"), Qt::LeftButton);
  EXPECT_EQ(preset, QStringLiteral("Back office"));
  EXPECT_EQ(Edit(&form, "edCommPort")->text(), QStringLiteral("Direct to COM2"));
  Click(&form, "btnSave");
  EXPECT_EQ(machine->CommPort, QStringLiteral("Direct to COM2"));
}

// "Old modem" matches no entry, so the combo box keeps its first item, Shop modem. Pressing Cancel
// then leaves the field showing the old text.
TEST_F(MachinePortChooser, AGonePortOpensOnTheFirstEntryAndCancelKeepsIt) {
  std::unique_ptr<tMachine> machine = OnPort(QStringLiteral("Old modem"));
  MachineMaintRequest request{*machine, false, {QStringLiteral("Front")}};
  TfmMachineMaint form(request);
  ShowActive(form);
  AnswerChooser(QStringLiteral("Direct to COM5"), "btnCancel");
  QTest::mouseClick(Edit(&form, "edCommPort"), Qt::LeftButton);
  EXPECT_EQ(preset, QStringLiteral("Shop modem"));
  EXPECT_EQ(Edit(&form, "edCommPort")->text(), QStringLiteral("Old modem"));
}
} // namespace
