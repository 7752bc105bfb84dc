/*
 * Gives each way a call can end a readable name for the transcript, such as "carrier dropped" for
 * Dropped.
 */
#include "modem-sim/ModemCall.h"

QString ModemCall::EndName(End end) {
  switch (end) {
  case Up: return QStringLiteral("up");
  case HungUp: return QStringLiteral("hung up");
  case Dropped: return QStringLiteral("carrier dropped");
  case Aborted: return QStringLiteral("dial aborted");
  case Reset: return QStringLiteral("reset");
  case Stopped: return QStringLiteral("modem stopped");
  case Failed: return QStringLiteral("no connection");
  case CommandMode: return QStringLiteral("back to command mode after dialling");
  }
  return {};
}
