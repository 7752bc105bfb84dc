/*
 * Formats a result code for the host, either as words or as a number. It takes the line end and
 * line feed characters from the S3 and S4 values the settings hold now.
 */
#include "modem-sim/ModemResult.h"

#include "modem-sim/ModemSettings.h"

#include <array>
#include <utility>

namespace {
// CONNECT codes for rates, the common table; a rate not in it reports plain 1.
constexpr std::array<std::pair<int, int>, 11> kConnectCodes{{{1200, 5}, {2400, 10}, {4800, 11}, {9600, 12},
                                                             {7200, 13}, {12000, 14}, {14400, 15}, {19200, 16},
                                                             {38400, 17}, {57600, 18}, {115200, 19}}};
} // namespace

QString ModemResult::Text() const {
  switch (code) {
  case Ok: return QStringLiteral("OK");
  case Connect: return baud > 0 ? QStringLiteral("CONNECT %1").arg(baud) : QStringLiteral("CONNECT");
  case NoCarrier: return QStringLiteral("NO CARRIER");
  case Error: return QStringLiteral("ERROR");
  case NoDialtone: return QStringLiteral("NO DIALTONE");
  case Busy: return QStringLiteral("BUSY");
  case NoAnswer: return QStringLiteral("NO ANSWER");
  }
  return {};
}

int ModemResult::Number() const {
  // A CONNECT at a rate in the table uses that rate's code, so 9600 gives 12. Any other rate, or
  // no rate, keeps the plain code 1.
  if (code == Connect)
    for (const auto& [rate, number] : kConnectCodes)
      if (rate == baud) return number;
  return int(code);
}

QByteArray ModemResult::Bytes(const ModemSettings& settings) const {
  // Q1 suppresses every result, whatever its code.
  if (settings.Quiet()) return {};
  const char cr = char(settings.S(ModemSettings::LineEnd));
  const char lf = char(settings.S(ModemSettings::LineFeed));
  // V0 sends only the number and one line end, as in "12\r", with no line feed.
  if (!settings.Verbose()) return QByteArray::number(Number()) + cr;
  // V1 puts CR LF on both sides of the words. Both characters come from S3 and S4, so changing
  // those registers changes every result.
  return QByteArray() + cr + lf + Text().toLatin1() + cr + lf;
}
