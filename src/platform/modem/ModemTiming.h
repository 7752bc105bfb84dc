#pragma once
// The intervals of the modem layer, read through the timing profile by name
// ("modem.<name>"), with the system's own values as defaults. Tests scale them down.
namespace ModemTiming {
enum Interval {
  InitAnswer,   // for the answer to "ATZ" and to the init string, each try (3000 ms)
  CarrierWait,  // for the answer to the dial command (60000 ms)
  Guard,        // the modem's guard time around the escape "+++" at S12=50 (1000 ms)
  EscapeAnswer, // for "OK" after the escape (2000 ms)
  HangUpAnswer, // for the answer to "ATH0", and to a dial cut off (3000 ms)
  DtrDrop,      // DTR is held low this long to hang up where the device has the line (500 ms)
  CarrierPoll,  // how often DCD is looked at during a call, where the device has it (100 ms)
  Write,        // for a command to be taken by the device, and for the call's data to leave it (5000 ms)
  OutputPoll,   // how often the device's output queue is looked at while it empties (20 ms)
};
constexpr int IntervalCount = OutputPoll + 1;
// How often "ATZ" and the init string are each sent before the modem counts as silent.
constexpr int InitTries = 2;
// The escape's quiet is kept this much longer than the modem's guard time (in percent of
// it): the modem counts from the end of the last byte on its line, with a clock of its own.
constexpr int GuardMarginPercent = 50;

int Ms(Interval interval);
const char* Name(Interval interval);
int DefaultMs(Interval interval);
} // namespace ModemTiming
