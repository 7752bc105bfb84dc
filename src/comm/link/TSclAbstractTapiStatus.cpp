/*
 * Holds the call-progress display's properties and calls DisplayChanged after each setter, so a
 * concrete display can follow them. SetTapiDevice registers this object as the device's status
 * display; the destructor clears that link only while the device still names this display.
 */
#include "comm/link/TSclAbstractTapiStatus.h"

#include "comm/link/TSclTapiDevice.h"

TSclAbstractTapiStatus::TSclAbstractTapiStatus(QObject* owner) : TSclBaseComponent(owner) {}

TSclAbstractTapiStatus::~TSclAbstractTapiStatus() {
  if (device_ && device_->StatusDisplay() == this) device_->SetStatusDisplay(nullptr);
}

void TSclAbstractTapiStatus::SetPosition(TPosition position) {
  position_ = position;
  DisplayChanged();
}

void TSclAbstractTapiStatus::SetCtl3D(bool on) {
  ctl3D_ = on;
  DisplayChanged();
}

void TSclAbstractTapiStatus::SetVisible(bool visible) {
  visible_ = visible;
  DisplayChanged();
}

void TSclAbstractTapiStatus::SetCaption(const QString& caption) {
  caption_ = caption;
  DisplayChanged();
}

TSclCustomTapiDevice* TSclAbstractTapiStatus::TapiDevice() const { return device_; }

void TSclAbstractTapiStatus::SetTapiDevice(TSclCustomTapiDevice* device) {
  if (device_ == device) return;
  device_ = device;
  // The device is told only when it names another display, so setting the same link twice makes no
  // extra call.
  if (device && device->StatusDisplay() != this) device->SetStatusDisplay(this);
}
