// "Device Selection": the configured modems, then the usable direct ports; the preset entry
// or the first; what OK and Cancel hand back; the window as the registry shows it.
#include "LinkTestSupport.h"
#include "comm/link/ConfiguredModems.h"
#include "comm/link/SclTapiForms.h"
#include "comm/link/forms/LinkForms.h"
#include "comm/link/forms/TDeviceSelectionForm.h"
#include "platform/modem/ModemConfig.h"
#include "platform/sys/FormRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Every test modem shares one port path and the same dialing settings; only the name differs.
ModemConfig Modem(const char* name) {
  return ModemConfig{QString::fromLatin1(name), QStringLiteral("/dev/ttyUSB0"), QString(), ModemDialing::Tone, QString()};
}

// One modem is configured and a second is saved after it, which gives the order "Shop modem",
// "Back office". COM1 and COM3 map to pseudo-terminals and COM2 stays unmapped.
class DeviceSelection : public testing::Test {
protected:
  DeviceSelection() {
    RegisterLinkForms();
    ConfigureOnlyModem(Modem("Shop modem"));
    SaveConfiguredModem(Modem("Back office"));
    MapComPort(1, one.SlavePath());
    MapComPort(3, three.SlavePath());
  }
  // The two ports are remapped to paths that do not exist, and the chooser's form is unregistered,
  // so nothing from the fixture carries into later tests.
  ~DeviceSelection() override {
    MapComPort(1, QStringLiteral("/nonexistent/ttyCOM1"));
    MapComPort(3, QStringLiteral("/nonexistent/ttyCOM3"));
    FormRegistry::Unregister<DeviceSelectionRequest>();
  }

  static QStringList Items(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
  }
  // Runs step on the chooser once it is up as a modal window.
  static void WhenShown(std::function<void(TDeviceSelectionForm*)> step) {
    QTimer::singleShot(0, [step] {
      auto* form = qobject_cast<TDeviceSelectionForm*>(QApplication::activeModalWidget());
      if (!form) return WhenShown(step);
      step(form);
    });
  }

  // The pairs live as long as the fixture, which keeps COM1 and COM3 usable throughout.
  PtyPair one, three;
};

// With tmAuto the named modem is selected. With tmOff the port is selected even when a device name
// is given. When the preset is missing, such as an unknown modem, the unmapped COM2, or a modem
// when only ports are listed, the first entry is selected.
TEST_F(DeviceSelection, ListsTheModemsThenTheUsablePortsWithThePresetSelected) {
  const struct {
    const char* name;
    bool modems, ports;
    TTapiMode mode;
    int port;
    const char* device;
    QStringList items;
    const char* selected;
  } table[] = {
      {"a modem preset", true, true, tmAuto, 0, "Back office",
       {"Shop modem", "Back office", "Direct to COM1", "Direct to COM3"}, "Back office"},
      {"a port preset", true, true, tmOff, 3, "Back office",
       {"Shop modem", "Back office", "Direct to COM1", "Direct to COM3"}, "Direct to COM3"},
      {"a modem gone", true, true, tmAuto, 0, "Gone modem",
       {"Shop modem", "Back office", "Direct to COM1", "Direct to COM3"}, "Shop modem"},
      {"a port gone", true, true, tmOff, 2, "", {"Shop modem", "Back office", "Direct to COM1", "Direct to COM3"},
       "Shop modem"},
      {"ports only", false, true, tmAuto, 0, "Shop modem", {"Direct to COM1", "Direct to COM3"}, "Direct to COM1"},
      {"modems only", true, false, tmOff, 1, "", {"Shop modem", "Back office"}, "Shop modem"},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.name);
    DeviceSelectionRequest request{c.modems, c.ports, c.mode, c.port, QString::fromLatin1(c.device)};
    // A new form is built for each row and destroyed at the end of that iteration.
    TDeviceSelectionForm form(request);
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Device Selection"));
    auto* box = form.findChild<QComboBox*>(QStringLiteral("dsfComboBox"));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isEditable());
    EXPECT_EQ(Items(box), c.items);
    EXPECT_EQ(box->currentText(), QString::fromLatin1(c.selected));
  }
}

TEST_F(DeviceSelection, NoModemsAndPortsOneAndThreeListThoseTwoPortsAlone) {
  // The configured list is reduced to one modem and that modem is then removed, which leaves no
  // modems at all.
  ConfigureOnlyModem(Modem("Shop modem"));
  RemoveConfiguredModem(QStringLiteral("Shop modem"));
  DeviceSelectionRequest request;
  TDeviceSelectionForm form(request);
  form.show();
  EXPECT_EQ(Items(form.findChild<QComboBox*>(QStringLiteral("dsfComboBox"))),
            (QStringList{"Direct to COM1", "Direct to COM3"}));
}

TEST_F(DeviceSelection, OkHandsBackTheChosenEntryAsAModemOrADirectPort) {
  const struct {
    const char* entry;
    TTapiMode mode;
    int port;
  } table[] = {{"Direct to COM3", tmOff, 3}, {"Back office", tmAuto, 0}};
  for (const auto& c : table) {
    SCOPED_TRACE(c.entry);
    // Each preset is COM1 in tmOff, so each entry checked differs from the preset.
    DeviceSelectionRequest request{true, true, tmOff, 1, QString()};
    WhenShown([&](TDeviceSelectionForm* form) {
      form->findChild<QComboBox*>(QStringLiteral("dsfComboBox"))->setCurrentText(QString::fromLatin1(c.entry));
      auto* ok = form->findChild<QPushButton*>(QStringLiteral("btnOK"));
      EXPECT_TRUE(ok->isDefault());
      QTest::mouseClick(ok, Qt::LeftButton);
    });
    // ChooseTapiDevice returns only after the modal form closes, and then the request holds the
    // chosen entry.
    EXPECT_TRUE(ChooseTapiDevice(request)) << "through the form registry";
    EXPECT_EQ(request.deviceName, QString::fromLatin1(c.entry));
    EXPECT_EQ(request.mode, c.mode);
    EXPECT_EQ(request.portNumber, c.port);
  }
}

TEST_F(DeviceSelection, CancelLeavesTheRequestAsItWas) {
  // The preset is a modem in tmAuto, and Cancel is pressed after switching to a port; the request
  // must come back unchanged.
  DeviceSelectionRequest request{true, true, tmAuto, 0, QStringLiteral("Back office")};
  WhenShown([](TDeviceSelectionForm* form) {
    form->findChild<QComboBox*>(QStringLiteral("dsfComboBox"))->setCurrentText(QStringLiteral("Direct to COM1"));
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("btnCancel")), Qt::LeftButton);
  });
  EXPECT_FALSE(ChooseTapiDevice(request));
  EXPECT_EQ(request.mode, tmAuto);
  EXPECT_EQ(request.deviceName, QStringLiteral("Back office"));
}

TEST_F(DeviceSelection, AnEmptyListHasNothingToTake) {
  // The request asks for modems alone, and both modems are removed before the form is built, so
  // the list is empty. OK then gives false and the device name is kept.
  DeviceSelectionRequest request{true, false, tmAuto, 0, QStringLiteral("Shop modem")};
  RemoveConfiguredModem(QStringLiteral("Shop modem"));
  RemoveConfiguredModem(QStringLiteral("Back office"));
  WhenShown([](TDeviceSelectionForm* form) {
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
  });
  EXPECT_FALSE(ChooseTapiDevice(request));
  EXPECT_EQ(request.deviceName, QStringLiteral("Shop modem"));
}
} // namespace
