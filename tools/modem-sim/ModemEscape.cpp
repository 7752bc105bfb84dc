#include "modem-sim/ModemEscape.h"

void ModemEscape::Start(qint64 nowUs) {
  count_ = 0;
  lastUs_ = nowUs;
}

void ModemEscape::OnByte(char c, qint64 nowUs, int escapeChar, qint64 guardUs) {
  const qint64 gap = nowUs - lastUs_;
  lastUs_ = nowUs;
  if (escapeChar > 127 || quint8(c) != escapeChar) {
    count_ = 0;
    return;
  }
  const bool pausedBefore = guardUs == 0 || gap >= guardUs;
  if (count_ == 0 || count_ == 3 || (guardUs > 0 && gap >= guardUs)) count_ = pausedBefore ? 1 : 0;
  else ++count_;
}
