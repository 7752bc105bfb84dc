/*
 * Builds the text for a status event from the library's string table. The message picks a base
 * number, and the lowest set bit of param1 picks the offset. The countdown and disconnect texts
 * then have their placeholders filled in.
 */
#include "comm/link/TapiStatusText.h"

#include "comm/link/SclStrings.h"
#include "platform/modem/ModemCallState.h"

#include <bit>

namespace {
int LowestBitPosition(int value) {
  const auto bits = static_cast<unsigned>(value);
  // Example: 8 has three trailing zero bits, so its position is 4. For 0x200 the position is 10,
  // so a call state's text number is 13510.
  return bits == 0 ? 33 : std::countr_zero(bits) + 1;
}

int BaseOf(int message) {
  switch (message) {
  case TapiMsg::CallState:
    return 13500;
  case TapiMsg::LineDevState:
    return 13532;
  case TapiMsg::Reply:
    return 13564;
  default:
    return 13596;
  }
}
} // namespace

QString TapiStatusText(int message, int param1, int param2) {
  const QString text = LookupString(BaseOf(message) + LowestBitPosition(param1));
  if (message == TapiMsg::Device && param1 == TapiMsg::RedialCountdown)
    return QString(text).replace(QLatin1String("%d"), QString::number(param2));
  if (message == TapiMsg::CallState && param1 == ModemCallState::Disconnected)
    return QString(text).replace(QLatin1String("%s"), LookupString(13650 + LowestBitPosition(param2)));
  return text;
}
