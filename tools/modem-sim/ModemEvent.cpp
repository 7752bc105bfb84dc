/*
 * Formats an event: seconds with six decimals right-aligned in 12 columns, the kind's name
 * left-aligned in 8, then the text. For example, 2004512 µs gives "    2.004512".
 */
#include "modem-sim/ModemEvent.h"

QString ModemEvent::KindName(Kind kind) {
  switch (kind) {
  case Command: return QStringLiteral("command");
  case Result: return QStringLiteral("result");
  case Dial: return QStringLiteral("dial");
  case Connect: return QStringLiteral("connect");
  case Data: return QStringLiteral("data");
  case Escape: return QStringLiteral("escape");
  case HangUp: return QStringLiteral("hang-up");
  }
  return {};
}

QString ModemEvent::Format() const {
  return QStringLiteral("%1 %2 %3").arg(double(us) / 1e6, 12, 'f', 6).arg(KindName(kind), -8).arg(text);
}
