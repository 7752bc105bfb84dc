/*
 * Counts the calls to each number key and returns what this call meets, giving a connect with no
 * drop of its own the drop set for all calls.
 */
#include "modem-sim/ModemNumbers.h"

ModemOutcome ModemNumbers::NextCall(const QString& number) {
  const int n = ++calls_[number];
  ModemOutcome outcome = config_.outcomes.value(number, config_.defaultOutcome).ForCall(n);
  if (outcome.kind == ModemOutcome::Connect && outcome.dropAfter < 0) outcome.dropAfter = config_.dropAfter;
  return outcome;
}
