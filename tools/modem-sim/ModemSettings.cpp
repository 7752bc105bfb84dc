#include "modem-sim/ModemSettings.h"

void ModemSettings::Reset() {
  values_ = {{"E", 1}, {"V", 1}, {"Q", 0}, {"X", 4}, {"L", 2}, {"M", 1},
             {"&C", 1}, {"&D", 2}, {"&K", 3}, {"&S", 0}};
  s_.fill(0);
  SetS(EscapeChar, '+');
  SetS(LineEnd, '\r');
  SetS(LineFeed, '\n');
  SetS(Backspace, 8);
  SetS(6, 2);   // seconds to wait for a dial tone
  SetS(CarrierWait, 50);
  SetS(8, 2);   // seconds a comma pauses
  SetS(9, 6);
  SetS(10, 14);
  SetS(11, 95);
  SetS(GuardTime, 50);
}
