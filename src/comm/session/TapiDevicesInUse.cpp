/*
 * Keeps one program-wide list of modem names in use, compared without regard to case. Contains
 * also counts a name as busy when its configured device, with links resolved, matches the device
 * of any listed name. Add refuses a name already listed.
 */
#include "comm/session/TapiDevicesInUse.h"

#include "comm/link/ConfiguredModems.h"

#include <QFileInfo>
#include <QStringList>

namespace {
// A function-local static, made on first use and shared by every caller.
QStringList& Names() {
  static QStringList names;
  return names;
}

bool NameInUse(const QString& name) { return Names().contains(name, Qt::CaseInsensitive); }

// The device a configured modem dials on, links followed; empty for a name no modem has.
QString DeviceOf(const QString& name) {
  const std::optional<ModemConfig> modem = FindConfiguredModem(name);
  if (!modem || modem->DevicePath.isEmpty()) return QString();
  const QString real = QFileInfo(modem->DevicePath).canonicalFilePath();
  // canonicalFilePath is empty for a path that does not exist, so the configured path is compared
  // as given.
  return real.isEmpty() ? modem->DevicePath : real;
}
} // namespace

namespace TapiDevicesInUse {
bool Contains(const QString& name) {
  if (NameInUse(name)) return true;
  const QString device = DeviceOf(name);
  if (device.isEmpty()) return false;
  // Each listed name's device is looked up afresh, from the modems as configured now.
  for (const QString& used : Names())
    if (DeviceOf(used) == device) return true;
  return false;
}

bool Add(const QString& name) {
  if (NameInUse(name)) return false;
  Names().append(name);
  return true;
}

void Remove(const QString& name) {
  Names().removeIf([&](const QString& n) { return n.compare(name, Qt::CaseInsensitive) == 0; });
}
} // namespace TapiDevicesInUse
