#pragma once
// The windows the telephony device asks for through the form registry, and the lists they
// show. Without a registered window (no desktop, or tests that install none) nobody is
// asked: a device choice counts as cancelled, a call goes without a call-progress window.
#include "comm/link/SclComPortTypes.h"
#include "platform/modem/ModemConfig.h"

#include <QString>
#include <QStringList>

class QObject;
class TSclAbstractTapiStatus;

// "Device Selection": a configured modem or a direct port. In: what to list and the
// preset; out, after OK: the choice.
struct DeviceSelectionRequest {
  static constexpr const char* kForm = "TDeviceSelectionForm";
  bool showTapiDevices = true;
  bool showPorts = true;
  TTapiMode mode = tmAuto; // tmAuto: a modem (deviceName); tmOff: a direct port (portNumber)
  int portNumber = 0;
  QString deviceName; // after OK: the chosen entry's text
};

// The chooser's entries: the configured modems, then "Direct to COM" n for every port 1..50
// that can be used (PortIsUsable).
QStringList DeviceSelectionEntries(bool showTapiDevices, bool showPorts);
// The entry to select for a preset: "Direct to COM" + the port for mode tmOff, else the
// device name; the first entry when none matches; -1 for an empty list.
int DeviceSelectionPreset(const QStringList& entries, TTapiMode mode, int portNumber, const QString& deviceName);
// What OK takes from an entry: a direct port (mode tmOff, the number written from the
// 14th character on; "'<text>' is not a valid integer value" when that is no number) or a modem (tmAuto, port 0).
void DeviceSelectionChoice(const QString& entry, DeviceSelectionRequest& request);
// Shows the chooser; false when it was cancelled or there is none.
bool ChooseTapiDevice(DeviceSelectionRequest& request);

// A modem's own settings, edited by the user ("Modem Setup" of a device); in and out. A
// modem's name is what machines know it by: only a new modem's name is edited here.
struct ModemConfigRequest {
  static constexpr const char* kForm = "TModemConfigDialog";
  ModemConfig modem;
  bool newModem = false;
};

// The call-progress display of a telephony device: the forms library makes one owned by
// owner and puts it in display. Without one registered a call shows no progress window.
struct TapiStatusDisplayRequest {
  static constexpr const char* kForm = "TSclTapiStatus";
  QObject* owner = nullptr;
  TSclAbstractTapiStatus* display = nullptr;
};
// The display made for owner, or nullptr.
TSclAbstractTapiStatus* MakeTapiStatusDisplay(QObject* owner);
