/*
 * Keeps one process-wide set of device paths that one call adds to, one removes from and one asks
 * about.
 */
#include "platform/modem/ModemHangUps.h"

#include <QSet>

namespace {
QSet<QString>& NotHungUpDevices() {
  // Built on first use and shared by every caller; inserting a path already there changes nothing.
  static QSet<QString> devices;
  return devices;
}
} // namespace

namespace ModemHangUps {
void MarkNotHungUp(const QString& devicePath) { NotHungUpDevices().insert(devicePath); }
void Clear(const QString& devicePath) { NotHungUpDevices().remove(devicePath); }
bool NotHungUp(const QString& devicePath) { return NotHungUpDevices().contains(devicePath); }
} // namespace ModemHangUps
