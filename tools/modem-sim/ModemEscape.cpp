/*
 * Counts escape characters on the line, from a silence of at least the guard time; three pending
 * makes DueUs report when the escape takes effect.
 */
#include "modem-sim/ModemEscape.h"

void ModemEscape::Start(qint64 nowUs) {
  count_ = 0;
  lastEndUs_ = nowUs;
}

void ModemEscape::OnByte(char c, qint64 startUs, qint64 endUs, int escapeChar, qint64 guardUs) {
  const qint64 silence = startUs - lastEndUs_;
  lastEndUs_ = endUs;
  if (escapeChar > 127 || quint8(c) != escapeChar) {
    count_ = 0;
    return;
  }
  const bool pausedBefore = guardUs == 0 || silence >= guardUs;
  if (count_ == 0 || count_ == 3 || (guardUs > 0 && silence >= guardUs)) count_ = pausedBefore ? 1 : 0;
  else ++count_;
}
