#pragma once
// The telephony device's status events: the message numbers they carry and their texts,
// as the communication window and the call-progress window show them.
#include <QString>

namespace TapiMsg {
enum : int {
  CallInfo = 1,
  CallState = 2, // param1 the call state (ModemCallState), param2 the disconnect mode
  Close = 3,
  Generate = 7,
  LineDevState = 8,
  MonitorDigits = 9,
  MonitorMedia = 10,
  MonitorTone = 11,
  Reply = 12,
  Request = 13,
  Create = 19,
  // The device's own: with param1 RedialCountdown, param2 the seconds left before a redial.
  Device = 32,
};
constexpr int RedialCountdown = 8;
} // namespace TapiMsg

// The library's text number is a base plus the 1-based position of the lowest bit set in
// param1 (33 when none is): 13500 for a call state, 13532 for a line-device state, 13564
// for a reply, 13596 for any other message. The redial countdown's text takes the seconds
// left (param2), a disconnected call's the text of its disconnect mode (13650 + the
// position of param2's lowest bit). Empty when the library has no such text.
QString TapiStatusText(int message, int param1, int param2);
