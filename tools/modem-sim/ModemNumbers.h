#pragma once
// The numbers the modem can call: the outcome each meets, counting the calls to each
// number so that an outcome for the first K calls runs out.
#include "modem-sim/ModemSimConfig.h"

class ModemNumbers {
public:
  explicit ModemNumbers(const ModemSimConfig& config) : config_(config) {}
  // The outcome of the next call to the number (a NumberKey), which this counts.
  ModemOutcome NextCall(const QString& number);

private:
  const ModemSimConfig& config_;
  QHash<QString, int> calls_;
};
