#pragma once
// Finds the escape from data mode in the bytes the host sends: a guard time without a
// byte, three escape characters, each within the guard time of the one before, and the
// guard time again without a byte. A guard time of 0 needs no pauses. The characters
// themselves still go down the line, as on a real modem.
//
// The silence is measured as a modem measures it, on the line: from the end of one
// character (its stop bit) to the start of the next. Bytes a host wrote in a burst are
// still arriving long after the host let go of them, and a pause the host counted from
// its write is that much shorter on the line.
#include <QtGlobal>

class ModemEscape {
public:
  // Data mode starts (or resumes) at nowUs: the guard time is counted from here.
  void Start(qint64 nowUs);
  // A character on the line from startUs to endUs.
  void OnByte(char c, qint64 startUs, qint64 endUs, int escapeChar, qint64 guardUs);
  // When the escape takes effect if no byte comes first; -1 while there is none pending.
  qint64 DueUs(qint64 guardUs) const { return count_ == 3 ? lastEndUs_ + guardUs : -1; }

private:
  int count_ = 0;
  qint64 lastEndUs_ = 0;
};
