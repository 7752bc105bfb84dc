#pragma once
// The call model the modem layer gives its users: a call passes through call states, each a
// single bit as the telephony components number them, and a call that ends by the line or
// the remote side carries the reason as a disconnect mode. The texts of both stand in the
// serial library's message table (by the position of the bit).
//
// How an AT modem's answers become call states (ModemDialer):
//
//   the modem                                     the call
//   ------------------------------------------    ------------------------------------------
//   device cannot be opened, held elsewhere       no call state; the call request fails
//   no answer to "ATZ" or to the init string      (ModemDialer::OnReply with the reason), so
//     (each sent twice), or ERROR to either       the user sees a failure before any status
//   "OK" to the init                              request answered; Dialtone, Dialing, then
//                                                 Proceeding as the dial command goes out
//   CONNECT [rate]                                Connected
//   BUSY                                          Busy
//   NO ANSWER                                     Disconnected, NoAnswer
//   NO CARRIER before CONNECT                     Disconnected, NoAnswer
//   NO DIALTONE                                   Disconnected, NoDialtone
//   ERROR to the dial command                     Disconnected, BadAddress
//   no answer to the dial in the carrier wait     Disconnected, NoAnswer (the dial is cut
//                                                 off by a CR)
//   NO CARRIER in the data, or DCD dropping on    Disconnected, Normal
//     a device that has the line, after CONNECT
//   the device takes no more bytes (a wedged      Disconnected, DeviceStalled (the device
//     adapter, a flow-control line held)          is let go); before the dial: the call
//                                                 request fails, DeviceStalled
//   a hang-up asked for (Drop) has ended          Idle; its parameter is NotHungUp when the
//                                                 modem could not be seen to hang up
namespace ModemCallState {
enum : int {
  Idle = 0x1,
  Offering = 0x2,
  Accepted = 0x4,
  Dialtone = 0x8,
  Dialing = 0x10,
  Ringback = 0x20,
  Busy = 0x40,
  SpecialInfo = 0x80,
  Connected = 0x100,
  Proceeding = 0x200,
  OnHold = 0x400,
  Conferenced = 0x800,
  OnHoldPendConf = 0x1000,
  OnHoldPendTransfer = 0x2000,
  Disconnected = 0x4000,
  Unknown = 0x8000,
};
// The parameter of Idle after a hang-up the modem did not confirm: it ignored the escape or
// ATH0, and dropping DTR could not be seen to end the call (no DCD line, or DCD still on).
constexpr int NotHungUp = 1;
} // namespace ModemCallState

namespace ModemDisconnect {
enum : int {
  Normal = 0x1,
  Unknown = 0x2,
  Reject = 0x4,
  Pickup = 0x8,
  Forwarded = 0x10,
  Busy = 0x20,
  NoAnswer = 0x40,
  BadAddress = 0x80,
  Unreachable = 0x100,
  Congestion = 0x200,
  Incompatible = 0x400,
  Unavail = 0x800,
  NoDialtone = 0x1000,
  DeviceStalled = 0x2000, // the modem's device stopped taking bytes
};
} // namespace ModemDisconnect

// Why a call request failed before any call state.
enum class ModemCallFailure {
  None,
  DeviceInUse,    // another program (or another call here) holds the device
  DeviceMissing,  // the device cannot be opened: missing, not a terminal, no access
  NoAnswer,       // the modem did not answer its initialisation
  InitRefused,    // the modem answered ERROR to its initialisation
  DeviceStalled,  // the device stopped taking bytes: a wedged adapter, a flow-control line held
};
