#pragma once
// Finds the escape from data mode in the bytes the host sends: a guard time without a
// byte, three escape characters, each within the guard time of the one before, and the
// guard time again without a byte. A guard time of 0 needs no pauses. The characters
// themselves still go down the line, as on a real modem.
#include <QtGlobal>

class ModemEscape {
public:
  // Data mode starts (or resumes) at nowUs: the guard time is counted from here.
  void Start(qint64 nowUs);
  void OnByte(char c, qint64 nowUs, int escapeChar, qint64 guardUs);
  // When the escape takes effect if no byte comes first; -1 while there is none pending.
  qint64 DueUs(qint64 guardUs) const { return count_ == 3 ? lastUs_ + guardUs : -1; }

private:
  int count_ = 0;
  qint64 lastUs_ = 0;
};
