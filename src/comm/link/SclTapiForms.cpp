/*
 * Builds the device chooser's entries and turns a chosen entry back into a mode and port. The
 * telephony forms are opened through FormRegistry only when one is registered.
 */
#include "comm/link/SclTapiForms.h"

#include "comm/link/ComPortPaths.h"
#include "comm/link/ConfiguredModems.h"
#include "platform/sys/FormRegistry.h"

namespace {
const QString kDirect = QStringLiteral("Direct to COM");
} // namespace

QStringList DeviceSelectionEntries(bool showTapiDevices, bool showPorts) {
  QStringList entries;
  if (showTapiDevices)
    for (const QString& name : ConfiguredModemNames()) entries << (name.isEmpty() ? QStringLiteral("<noname>") : name);
  if (showPorts)
    for (int n = 1; n <= kSclHighestPort; ++n)
      if (PortIsUsable(n)) entries << kDirect + QString::number(n);
  return entries;
}

int DeviceSelectionPreset(const QStringList& entries, TTapiMode mode, int portNumber, const QString& deviceName) {
  if (entries.isEmpty()) return -1;
  // For tmOff with port 3, the lookup is "Direct to COM3"; when nothing matches, the first entry
  // is selected.
  const QString wanted = mode == tmOff ? kDirect + QString::number(portNumber) : deviceName;
  const qsizetype at = entries.indexOf(wanted);
  return at >= 0 ? int(at) : 0;
}

void DeviceSelectionChoice(const QString& entry, DeviceSelectionRequest& request) {
  request.deviceName = entry;
  if (entry.contains(kDirect)) {
    bool ok = false;
    // kDirect is 13 characters long, so "Direct to COM12" leaves "12".
    const QString number = entry.mid(13);
    request.portNumber = number.trimmed().toInt(&ok);
    if (!ok) throw Exception(QStringLiteral("'%1' is not a valid integer value").arg(number));
    request.mode = tmOff;
  } else {
    request.mode = tmAuto;
    request.portNumber = 0;
  }
}

bool ChooseTapiDevice(DeviceSelectionRequest& request) {
  if (!FormRegistry::Has<DeviceSelectionRequest>()) return false;
  // A nonzero result from Show means the chooser was accepted.
  return FormRegistry::Show(request) != 0;
}

TSclAbstractTapiStatus* MakeTapiStatusDisplay(QObject* owner) {
  if (!FormRegistry::Has<TapiStatusDisplayRequest>()) return nullptr;
  // display stays nullptr unless the registered form fills it in.
  TapiStatusDisplayRequest request{owner, nullptr};
  FormRegistry::Show(request);
  return request.display;
}
