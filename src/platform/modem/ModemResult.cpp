/*
 * Turns a modem's answer lines into ModemResult values. ParseModemResult reads one line, given as
 * a word or as a numeric code. ModemResultReader gathers bytes into a line, parses it at each CR
 * or LF, and keeps the text of the last line it recognised.
 */
#include "platform/modem/ModemResult.h"

namespace {
struct Word {
  const char* text;
  ModemResult result;
};
constexpr Word kWords[] = {{"OK", ModemResult::Ok},
                           {"RING", ModemResult::Ring},
                           {"NO CARRIER", ModemResult::NoCarrier},
                           {"ERROR", ModemResult::Error},
                           {"NO DIALTONE", ModemResult::NoDialtone},
                           {"NO DIAL TONE", ModemResult::NoDialtone},
                           {"BUSY", ModemResult::Busy},
                           {"NO ANSWER", ModemResult::NoAnswer}};

ModemResult FromNumber(int code) {
  switch (code) {
  case 0:
    return ModemResult::Ok;
  case 2:
    return ModemResult::Ring;
  case 3:
    return ModemResult::NoCarrier;
  case 4:
    return ModemResult::Error;
  case 6:
    return ModemResult::NoDialtone;
  case 7:
    return ModemResult::Busy;
  case 8:
    return ModemResult::NoAnswer;
  default:
    return ModemResult::Connect; // 1, 5 and the extended rates from 9 on
  }
}
} // namespace

ModemResult ParseModemResult(const QByteArray& raw) {
  const QByteArray line = raw.trimmed().toUpper();
  // A line starting with "AT" gives None, so an echoed command is never taken for an answer.
  if (line.isEmpty() || line.startsWith("AT")) return ModemResult::None;
  bool number = false;
  const int code = line.toInt(&number);
  // A numeric line outside 0..99 gives None. For example, "10" gives Connect through FromNumber's
  // default, while "-1" and "150" give None.
  if (number) return code >= 0 && code < 100 ? FromNumber(code) : ModemResult::None;
  for (const Word& word : kWords)
    if (line == word.text) return word.result;
  // After uppercasing, "connect 9600" becomes "CONNECT 9600" and gives Connect, but "CONNECTION"
  // gives None.
  if (line == "CONNECT" || line.startsWith("CONNECT ") || line.startsWith("CONNECT/")) return ModemResult::Connect;
  return ModemResult::None;
}

ModemResult ModemResultReader::Add(char byte) {
  if (byte != '\r' && byte != '\n') {
    // Bytes past the 256th are dropped until the line ends, so an overlong line is parsed cut
    // short.
    if (line_.size() < 256) line_ += byte;
    return ModemResult::None;
  }
  // With CR LF, the LF ends an empty line; it parses as None and leaves last_ as it was.
  const ModemResult result = ParseModemResult(line_);
  if (result != ModemResult::None) last_ = line_.trimmed();
  line_.clear();
  return result;
}
