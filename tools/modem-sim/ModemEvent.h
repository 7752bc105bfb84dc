#pragma once
// One line of the modem's transcript: a command line received, a result sent, a dial, a
// connect, data passed in data mode (in summary: one entry per run of bytes in one
// direction, ended by bytes the other way or a pause), an escape, a hang-up. Times are microseconds since the simulator started.
#include <QString>

struct ModemEvent {
  enum Kind { Command, Result, Dial, Connect, Data, Escape, HangUp };

  Kind kind = Command;
  qint64 us = 0;
  QString text;

  // "     2.004512 result   CONNECT 9600"
  QString Format() const;
  static QString KindName(Kind kind);
};
