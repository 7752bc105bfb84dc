// The configured modems in the settings file, and the device chooser's entries.
#include "LinkTestSupport.h"
#include "comm/link/ConfiguredModems.h"
#include "comm/link/SclTapiForms.h"
#include "platform/sys/Exception.h"
#include "store/settings/SettingsFile.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
// Builds a ModemConfig from Latin-1 literals, with an empty init string, an empty prefix and tone
// dialing by default. The brace list fills the name, device path, init string, dialing and prefix
// in that order, so dialing comes before the prefix in the struct although it comes after it among
// the parameters.
ModemConfig Modem(const char* name, const char* path, const char* init = "", const char* prefix = "",
                    ModemDialing dialing = ModemDialing::Tone) {
  return {QString::fromLatin1(name), QString::fromLatin1(path), QString::fromLatin1(init), dialing, QString::fromLatin1(prefix)};
}

// Each test starts from exactly one configured modem: "Shop modem" on /dev/ttyUSB0 with the prefix
// "9,". The expectations below count on that starting list, and the duplicate-name row of the
// refusal table needs it to collide with.
class ConfiguredModemsTest : public testing::Test {
protected:
  ConfiguredModemsTest() { ConfigureOnlyModem(Modem("Shop modem", "/dev/ttyUSB0", "ATE0V1&C1&D2", "9,")); }
};

// The expected text shows the file's layout. The "[Modems]" section lists name=path in the order
// the modems were saved, with CRLF line ends. Each modem also gets its own "[Modem <name>]"
// section holding Init, Dialing and Prefix, and those keys are written even when empty.
TEST_F(ConfiguredModemsTest, TheSettingsFileKeepsTheListAndEachModemsSection) {
  SaveConfiguredModem(Modem("Back office", "/dev/ttyS1", "", "", ModemDialing::Pulse));
  QFile file(SettingsFilePath());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray text = file.readAll();
  EXPECT_TRUE(text.contains("[Modems]\r\nShop modem=/dev/ttyUSB0\r\nBack office=/dev/ttyS1\r\n")) << text.toStdString();
  EXPECT_TRUE(text.contains("[Modem Shop modem]\r\nInit=ATE0V1&C1&D2\r\nDialing=Tone\r\nPrefix=9,\r\n")) << text.toStdString();
  EXPECT_TRUE(text.contains("[Modem Back office]\r\nInit=\r\nDialing=Pulse\r\nPrefix=\r\n")) << text.toStdString();

  // Reading the list back gives the modems in saving order, each with every field restored,
  // including the pulse dialing and the empty strings.
  const QList<ModemConfig> modems = ConfiguredModems();
  ASSERT_EQ(modems.size(), 2);
  EXPECT_EQ(modems[0], Modem("Shop modem", "/dev/ttyUSB0", "ATE0V1&C1&D2", "9,"));
  EXPECT_EQ(modems[1], Modem("Back office", "/dev/ttyS1", "", "", ModemDialing::Pulse));
  // The name is matched regardless of case, so "BACK OFFICE" finds "Back office". A name that
  // matches nothing gives an empty optional rather than an error.
  EXPECT_EQ(FindConfiguredModem(QStringLiteral("BACK OFFICE"))->DevicePath, QStringLiteral("/dev/ttyS1"));
  EXPECT_FALSE(FindConfiguredModem(QStringLiteral("Front")).has_value());
}

TEST_F(ConfiguredModemsTest, ARenameReplacesTheModemAndARemoveLeavesNothing) {
  // Saving under an old name renames the modem. The "Shop modem" entry is replaced rather than
  // kept beside the new one, so the list holds only "Shop", with the new init string.
  SaveConfiguredModem(Modem("Shop", "/dev/ttyUSB1", "ATX4"), QStringLiteral("Shop modem"));
  EXPECT_EQ(ConfiguredModemNames(), QStringList{QStringLiteral("Shop")});
  EXPECT_EQ(FindConfiguredModem(QStringLiteral("Shop"))->InitString, QStringLiteral("ATX4"));
  SaveConfiguredModem(Modem("Shop modem", "/dev/ttyUSB0"));
  // Removal also ignores case: "shop" removes "Shop", leaving only the re-added "Shop modem".
  RemoveConfiguredModem(QStringLiteral("shop"));
  EXPECT_EQ(ConfiguredModemNames(), QStringList{QStringLiteral("Shop modem")});
  SaveConfiguredModem(Modem("Shop", "/dev/ttyUSB1"));
  // The new "Shop" has an empty init string, so the section of the removed modem did not survive
  // to fill the new entry.
  EXPECT_EQ(FindConfiguredModem(QStringLiteral("Shop"))->InitString, QString()) << "nothing left of the removed one";
}

// Each row holds a config, an optional old name (a rename when set) and the exact message the
// EModemConfig must carry. A whitespace-only name counts as none. "Direct to COM3" is refused
// because it would clash with the chooser's port entries. The prefix "9;" is refused while the
// fixture's "9," is accepted. In the last row, renaming "Spare" to "SHOP MODEM" collides with
// "Shop modem" regardless of case, and the message quotes the stored spelling.
TEST_F(ConfiguredModemsTest, WhatCannotBeStoredIsRefusedWithItsReason) {
  const struct {
    ModemConfig modem;
    QString oldName;
    const char* problem;
  } table[] = {
      {Modem("", "/dev/ttyS0"), {}, "A modem needs a name."},
      {Modem("  ", "/dev/ttyS0"), {}, "A modem needs a name."},
      {Modem("a=b", "/dev/ttyS0"), {}, "The modem name \"a=b\" cannot hold \"=\", \"]\" or a line break, nor start with \"[\" or \";\"."},
      {Modem("[x", "/dev/ttyS0"), {}, "The modem name \"[x\" cannot hold \"=\", \"]\" or a line break, nor start with \"[\" or \";\"."},
      {Modem("Direct to COM3", "/dev/ttyS0"), {}, "The modem name \"Direct to COM3\" would be taken for a direct port."},
      {Modem("Spare", ""), {}, "The modem \"Spare\" needs a device."},
      {Modem("Spare", "ttyS0"), {}, "The device \"ttyS0\" is no full path, such as /dev/ttyUSB0."},
      {Modem("Spare", "/dev/ttyS0", "", "9;"), {}, "The dial prefix \"9;\" holds characters a modem does not dial."},
      {Modem("Spare", "/dev/ttyS0", "ATZ\nATH"), {}, "The settings of the modem \"Spare\" cannot hold a line break."},
      {Modem("SHOP MODEM", "/dev/ttyS0"), QStringLiteral("Spare"), "A modem named \"Shop modem\" exists already."},
  };
  // Every row must throw. A row that saves instead is reported with its name, and the loop still
  // checks the rest.
  for (const auto& c : table) {
    try {
      SaveConfiguredModem(c.modem, c.oldName);
      ADD_FAILURE() << "stored: " << c.modem.Name.toStdString();
    } catch (const EModemConfig& e) {
      EXPECT_EQ(e.Message().toStdString(), c.problem);
    }
  }
  // The list is unchanged after all the refusals, so a refused save stored nothing.
  EXPECT_EQ(ConfiguredModemNames(), QStringList{QStringLiteral("Shop modem")});
}

TEST_F(ConfiguredModemsTest, TheChooserListsTheModemsThenTheUsablePorts) {
  // Ports an earlier case of the process mapped may name a terminal that exists again.
  for (int n = 1; n <= 50; ++n) MapComPort(n, QStringLiteral("/nonexistent/ttyCOM%1").arg(n));
  // The loop above first pointed every number from 1 to 50 at a path that does not exist. Mapping
  // COM1 and COM3 to the slave ends of live pseudo-terminals then makes those two the only usable
  // ports.
  PtyPair one, three;
  MapComPort(1, one.SlavePath());
  MapComPort(3, three.SlavePath());
  // The first flag adds the modems and the second adds the ports. Modems come first, then one
  // "Direct to COMn" entry for each usable port in rising number.
  EXPECT_EQ(DeviceSelectionEntries(true, true), (QStringList{"Shop modem", "Direct to COM1", "Direct to COM3"}));
  EXPECT_EQ(DeviceSelectionEntries(false, true), (QStringList{"Direct to COM1", "Direct to COM3"}));
  EXPECT_EQ(DeviceSelectionEntries(true, false), QStringList{QStringLiteral("Shop modem")});
  // Pointing COM1 and COM3 back at missing paths keeps later cases in the process from finding
  // these terminals.
  MapComPort(1, QStringLiteral("/nonexistent/ttyCOM1"));
  MapComPort(3, QStringLiteral("/nonexistent/ttyCOM3"));
}

TEST(DeviceSelection, ThePresetAndTheChoiceOfAnEntry) {
  const QStringList entries{"Shop modem", "Back office", "Direct to COM1", "Direct to COM12"};
  // In tmAuto mode the preset is the index of the entry named by the device name, here "Back
  // office" at 1. In tmOff mode the port number picks "Direct to COM12" at 3, whatever the name. A
  // name that is not listed falls back to index 0, and an empty list gives -1.
  EXPECT_EQ(DeviceSelectionPreset(entries, tmAuto, 0, QStringLiteral("Back office")), 1);
  EXPECT_EQ(DeviceSelectionPreset(entries, tmOff, 12, QStringLiteral("Back office")), 3);
  EXPECT_EQ(DeviceSelectionPreset(entries, tmAuto, 0, QStringLiteral("Gone")), 0) << "the first entry";
  EXPECT_EQ(DeviceSelectionPreset({}, tmAuto, 0, QStringLiteral("Gone")), -1);

  // DeviceSelectionChoice runs the other way, turning an entry back into a request.
  DeviceSelectionRequest request;
  DeviceSelectionChoice(QStringLiteral("Direct to COM12"), request);
  EXPECT_EQ(request.mode, tmOff);
  EXPECT_EQ(request.portNumber, 12);
  // Choosing a modem sets tmAuto, resets portNumber to 0 and keeps the name.
  DeviceSelectionChoice(QStringLiteral("Back office"), request);
  EXPECT_EQ(request.mode, tmAuto);
  EXPECT_EQ(request.portNumber, 0);
  EXPECT_EQ(request.deviceName, QStringLiteral("Back office"));
  // The text after "Direct to COM" is parsed as an integer. "x" raises the conversion's Exception
  // instead of being taken for a modem name.
  try {
    DeviceSelectionChoice(QStringLiteral("Direct to COMx"), request);
    ADD_FAILURE() << "no number";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("'x' is not a valid integer value"));
  }
}
} // namespace
