#pragma once
// The modems the communication windows of this program are using: one list for the whole
// program, names compared without regard to case. A window enters its modem's name before
// it dials and takes it out when the call's port closes or the session ends; a second
// window that finds the modem here, or another modem on the same device, does not dial
// (the device is busy).
#include <QString>

namespace TapiDevicesInUse {
// The modem, or a modem configured on the same device, is in use.
bool Contains(const QString& name);
// False when the name was in use already.
bool Add(const QString& name);
void Remove(const QString& name);
} // namespace TapiDevicesInUse
