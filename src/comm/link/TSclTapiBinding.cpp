/*
 * Connects a modem dialer's reply and call-state callbacks to a telephony device's LineCallback
 * and maps dial failures to the library's codes. The callbacks hold a QPointer to the device, so
 * once the device is destroyed they do nothing instead of calling into it.
 */
#include "comm/link/TSclTapiBinding.h"

#include "comm/link/TSclTapiDevice.h"
#include "comm/link/TapiStatusText.h"
#include "platform/modem/ModemDialer.h"

namespace TSclTapiBinding {
void Bind(ModemDialer& line, TSclCustomTapiDevice& device) {
  QPointer<TSclCustomTapiDevice> target(&device);
  line.OnReply = [target](ModemCallFailure failure) {
    if (target) target->LineCallback(TapiMsg::Reply, 0, FailureCode(failure), 0);
  };
  line.OnCallState = [target](int state, int param) {
    if (target) target->LineCallback(TapiMsg::CallState, state, param, 0);
  };
}

int FailureCode(ModemCallFailure failure) {
  switch (failure) {
  case ModemCallFailure::None:
    return 0;
  case ModemCallFailure::DeviceInUse:
    return kResourceInUse;
  case ModemCallFailure::DeviceMissing:
    return -13875;
  case ModemCallFailure::NoAnswer:
  case ModemCallFailure::InitRefused:
  case ModemCallFailure::DeviceStalled:
    return -13872;
  }
  // Reached only for a value outside the listed cases, which gets the general failure code.
  return -13872;
}
} // namespace TSclTapiBinding
