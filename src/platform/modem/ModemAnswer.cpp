/*
 * Maps one line from an AT modem to a ModemAnswer. The line is trimmed and upper-cased, command
 * echoes are dropped, and numeric codes go through FromNumber. Words are matched exactly against
 * kWords, then the CONNECT forms are tried. ModemAnswerReader gathers bytes until CR or LF, then
 * parses the line.
 */
#include "platform/modem/ModemAnswer.h"

namespace {
struct Word {
  const char* text;
  ModemAnswer result;
};
constexpr Word kWords[] = {{"OK", ModemAnswer::Ok},
                           {"RING", ModemAnswer::Ring},
                           {"NO CARRIER", ModemAnswer::NoCarrier},
                           {"ERROR", ModemAnswer::Error},
                           {"NO DIALTONE", ModemAnswer::NoDialtone},
                           {"NO DIAL TONE", ModemAnswer::NoDialtone},
                           {"BUSY", ModemAnswer::Busy},
                           {"NO ANSWER", ModemAnswer::NoAnswer}};

ModemAnswer FromNumber(int code) {
  switch (code) {
  case 0:
    return ModemAnswer::Ok;
  case 2:
    return ModemAnswer::Ring;
  case 3:
    return ModemAnswer::NoCarrier;
  case 4:
    return ModemAnswer::Error;
  case 6:
    return ModemAnswer::NoDialtone;
  case 7:
    return ModemAnswer::Busy;
  case 8:
    return ModemAnswer::NoAnswer;
  default:
    // Negative codes and codes from 100 on never reach here.
    return ModemAnswer::Connect; // 1, 5 and the extended rates from 9 on
  }
}
} // namespace

ModemAnswer ParseModemAnswer(const QByteArray& raw) {
  const QByteArray line = raw.trimmed().toUpper();
  if (line.isEmpty() || line.startsWith("AT")) return ModemAnswer::None;
  bool number = false;
  const int code = line.toInt(&number);
  // Example: "3" gives NoCarrier, "12" gives Connect, "150" gives None.
  if (number) return code >= 0 && code < 100 ? FromNumber(code) : ModemAnswer::None;
  for (const Word& word : kWords)
    if (line == word.text) return word.result;
  // Matches "CONNECT 9600" but not "CONNECTED".
  if (line == "CONNECT" || line.startsWith("CONNECT ") || line.startsWith("CONNECT/")) return ModemAnswer::Connect;
  return ModemAnswer::None;
}

ModemAnswer ModemAnswerReader::Add(char byte) {
  if (byte != '\r' && byte != '\n') {
    // Bytes past 256 are dropped, and the cut line is still parsed at its end.
    if (line_.size() < 256) line_ += byte;
    return ModemAnswer::None;
  }
  // CR LF ends a line twice; the second parse sees an empty line and returns None.
  const ModemAnswer result = ParseModemAnswer(line_);
  // Only result lines replace last_, so informational lines leave LastLine as it was.
  if (result != ModemAnswer::None) last_ = line_.trimmed();
  line_.clear();
  return result;
}
