#pragma once
// The intervals of the modem layer, read through the timing profile by name
// ("modem.<name>"), with the system's own values as defaults. Tests scale them down.
namespace ModemTiming {
enum Interval {
  InitAnswer,   // for the answer to "ATZ" and to the init string, each try (3000 ms)
  CarrierWait,  // for the answer to the dial command (60000 ms)
  Guard,        // the quiet before and after the escape "+++" (1000 ms)
  EscapeAnswer, // for "OK" after the escape (2000 ms)
  HangUpAnswer, // for the answer to "ATH0", and to a dial cut off (3000 ms)
  DtrDrop,      // DTR is held low this long to hang up where the device has the line (500 ms)
  CarrierPoll,  // how often DCD is looked at during a call, where the device has it (100 ms)
};
constexpr int IntervalCount = CarrierPoll + 1;
// How often "ATZ" and the init string are each sent before the modem counts as silent.
constexpr int InitTries = 2;

int Ms(Interval interval);
const char* Name(Interval interval);
int DefaultMs(Interval interval);
} // namespace ModemTiming
