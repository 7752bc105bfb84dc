/*
 * Dispatcher for a device whose file descriptor was opened elsewhere and handed in: OpenDevice
 * adopts it instead of opening by name, and the destructor closes it only if no device ever took
 * it.
 */
#include "comm/link/TSclHandedDispatcher.h"

#include "comm/link/SclErrorCodes.h"
#include "comm/link/TSclCustomComPort.h"

#include <unistd.h>

TSclHandedDispatcher::TSclHandedDispatcher(TSclCustomComPort* owner, int deviceFd)
    : TSclBaseDispatcher(owner), deviceFd_(deviceFd) {}

int TSclHandedDispatcher::OpenDevice(const QString&, int, int) {
  if (deviceFd_ <= 0) return SclErr::CommNotOpen;
  int error = 0;
  device_ = SerialDevice::Adopt(deviceFd_, error);
  // On failure deviceFd_ stays set, so the destructor closes it.
  if (!device_) return -error;
  deviceFd_ = -1; // owned by the device now
  if (const TSclCustomComPort* owner = Owner(); owner && owner->TapiInputTap()) device_->SetInputTap(owner->TapiInputTap());
  return 0;
}

TSclHandedDispatcher::~TSclHandedDispatcher() {
  if (deviceFd_ > 0) ::close(deviceFd_); // handed over but never taken by a device
}
