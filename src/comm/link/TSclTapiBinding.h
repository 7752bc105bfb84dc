#pragma once
// The one way from the telephony device to the modem layer: a call's line reports its
// events to the device's line callback as the telephony messages the device's handlers
// take: the answer to the call request as a reply (param2 0, or the library's code of why
// the modem could not take it), each call state as a call-state message (param1 the state,
// param2 the disconnect mode or the connect rate).
#include "platform/modem/ModemCallState.h"

class ModemDialer;
class TSclCustomTapiDevice;

namespace TSclTapiBinding {
void Bind(ModemDialer& line, TSclCustomTapiDevice& device);
// The library's code of a failed call request: -13815 "Resource in use" for a device held
// elsewhere, -13875 for one that cannot be opened, -13872 "Operation failed" for a modem
// that does not answer or refuses its initialisation, or whose device takes no bytes; 0
// for none.
int FailureCode(ModemCallFailure failure);
// The code of a number the modem cannot dial (-13816).
constexpr int kInvalidAddress = -13816;
// The code of a modem whose device is held elsewhere (-13815 "Resource in use").
constexpr int kResourceInUse = -13815;
} // namespace TSclTapiBinding
