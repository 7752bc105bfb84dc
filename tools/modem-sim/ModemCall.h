#pragma once
// One call the modem made: what was dialled, the outcome it met, the result the host got,
// when and how the call ended, and the bytes it carried. Times are microseconds since the
// simulator started; -1 where the moment has not come (or never will).
#include <QString>

struct ModemCall {
  enum End { Up, HungUp, Dropped, Aborted, Reset, Stopped, Failed, CommandMode };

  QString dialString; // as dialled, separators left out: "T9W5551234"
  QString number;     // what the outcomes are looked up by: "95551234"
  QString outcome;    // the outcome this call met: "busy", "connect-drop:300", ...
  QString result;     // the result sent: "BUSY", "CONNECT 9600"; empty while dialling and when silent
  End end = Up;       // Up while dialling or connected; Failed when the dial gave no connection
  qint64 dialUs = -1;
  qint64 resultUs = -1;
  qint64 endUs = -1;
  qint64 fromHost = 0;     // data-mode bytes the host sent the register
  qint64 fromRegister = 0; // data-mode bytes the register sent the host

  bool Connected() const { return result.startsWith(QLatin1String("CONNECT")); }
  static QString EndName(End end);
};
