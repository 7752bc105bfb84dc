/*
 * Maps each interval to its profile name and default milliseconds through one table indexed by the
 * enum. Ms asks the timing profile for the named value, falling back to that default.
 */
#include "platform/modem/ModemTiming.h"

#include "platform/sys/TimingProfile.h"

namespace {
struct Row {
  const char* name;
  int ms;
};
// Rows must stay in the enum's order, since kRows[interval] is looked up by the enumerator's
// value.
constexpr Row kRows[ModemTiming::IntervalCount] = {
    {"modem.initAnswerMs", 3000}, {"modem.carrierWaitMs", 60000}, {"modem.guardMs", 1000},
    {"modem.escapeAnswerMs", 2000}, {"modem.hangUpAnswerMs", 3000}, {"modem.dtrDropMs", 500},
    {"modem.carrierPollMs", 100}, {"modem.writeMs", 5000}, {"modem.outputPollMs", 20},
};
} // namespace

namespace ModemTiming {
int Ms(Interval interval) { return TimingMs(kRows[interval].name, kRows[interval].ms); }
const char* Name(Interval interval) { return kRows[interval].name; }
int DefaultMs(Interval interval) { return kRows[interval].ms; }
} // namespace ModemTiming
