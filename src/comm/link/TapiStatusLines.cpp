/*
 * Keeps the call-progress lines, replacing the last line when two statuses in a row are of the
 * one-line kind.
 */
#include "comm/link/TapiStatusLines.h"

#include "comm/link/TapiStatusText.h"
#include "platform/modem/ModemCallState.h"

namespace {
bool RunsOnOneLine(int param1) {
  return param1 == ModemCallState::Proceeding || param1 == ModemCallState::Dialtone ||
         param1 == TapiMsg::RedialCountdown;
}
} // namespace

void TapiStatusLines::Add(const QString& text, int param1) {
  // Example: a dial tone followed by a countdown tick replaces the line, and so does the tick
  // after that. lastParam1_ is updated in both cases.
  const bool replace = RunsOnOneLine(param1) && RunsOnOneLine(lastParam1_) && !lines_.isEmpty();
  lastParam1_ = param1;
  if (replace) {
    lines_.last() = text;
    return;
  }
  // When all nine lines are used, the oldest is dropped to make room.
  if (lines_.size() == kLines) lines_.removeFirst();
  lines_.append(text);
}
