/*
 * Turns a configured modem into what is sent to it: the text to dial for a number, the dial and
 * init commands ending in CR, and the escape guard time read from the init string. ModemDialText
 * checks its result with IsModemDialable, and ModemDialCommand expects that result.
 */
#include "platform/modem/ModemConfig.h"

#include <QRegularExpression>

namespace {
bool IsLayout(QChar c) {
  return c.isSpace() || c == QLatin1Char('-') || c == QLatin1Char('(') || c == QLatin1Char(')') ||
         c == QLatin1Char('.') || c == QLatin1Char('/');
}
} // namespace

bool IsModemDialable(const QString& text) {
  // Callers upper-case first, so "9,w" passes as "9,W".
  static const QString kDialled = QStringLiteral("0123456789*#ABCD,W@!TP");
  for (QChar c : text)
    if (!kDialled.contains(c.toUpper())) return false;
  return true;
}

std::optional<QString> ModemDialText(const ModemConfig& modem, const QString& number) {
  // The length counts layout characters too: "(555) 123-4567" is 14.
  if (number.size() > kModemNumberMax) return std::nullopt;
  QString digits;
  for (QChar c : number)
    if (!IsLayout(c)) digits += c.toUpper();
  if (digits.isEmpty() || !IsModemDialable(digits)) return std::nullopt;
  // Layout is not stripped from the prefix; an empty prefix passes.
  const QString prefix = modem.DialPrefix.trimmed().toUpper();
  if (!IsModemDialable(prefix)) return std::nullopt;
  return prefix + digits;
}

QByteArray ModemDialCommand(const ModemConfig& modem, const QString& dialText) {
  const char* mode = modem.Dialing == ModemDialing::Pulse ? "ATDP" : "ATDT";
  return QByteArray(mode) + dialText.toLatin1() + '\r';
}

int ModemGuardTime(const ModemConfig& modem) {
  static const QRegularExpression kS12(QStringLiteral("S12=(\\d+)"), QRegularExpression::CaseInsensitiveOption);
  int guard = 50;
  for (auto match = kS12.globalMatch(modem.InitString); match.hasNext();) {
    const int value = match.next().captured(1).toInt();
    // Larger values are skipped and the last valid one wins: "S12=300 S12=80" gives 80.
    if (value <= 255) guard = value;
  }
  return guard;
}

QByteArray ModemInitCommand(const ModemConfig& modem) {
  const QByteArray init = modem.InitString.trimmed().toLatin1();
  if (init.isEmpty()) return {};
  // "at&f" is kept as it is; "&F" becomes "AT&F\r".
  return (init.left(2).toUpper() == "AT" ? init : "AT" + init) + '\r';
}
