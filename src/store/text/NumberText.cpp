/*
 * Converts between numbers and text. ValLongint parses a 32-bit integer in decimal or in
 * $-prefixed hexadecimal and reports the 1-based position of the first character it could not use.
 * FloatToText writes a double in a fixed scientific layout with a four-digit exponent. TextToFloat
 * accepts only plain decimal or exponent notation.
 */
#include "store/text/NumberText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <system_error>

namespace {
int digitValue(QChar c, int base) {
  const char16_t u = c.unicode();
  int v = -1;
  if (u >= '0' && u <= '9') v = u - '0';
  else if (u >= 'A' && u <= 'F') v = u - 'A' + 10;
  else if (u >= 'a' && u <= 'f') v = u - 'a' + 10;
  // Hex letters count only where the base allows them: 'A' in base 10 gives 10, which is not below
  // the base, so the result is -1.
  return v < base ? v : -1;
}
} // namespace

int32_t NumberText::ValLongint(const QString& text, int& code) {
  const int n = int(text.size());
  int i = 0;
  while (i < n && text[i] == QLatin1Char(' ')) ++i;
  bool negative = false;
  if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
    negative = text[i++] == QLatin1Char('-');
  int base = 10;
  if (i < n && text[i] == QLatin1Char('$')) {
    base = 16;
    ++i;
  }
  // Decimal: the magnitude may reach 2^31 for a negative value. Hexadecimal: 8 digits.
  const uint64_t limit = base == 16 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
  uint64_t magnitude = 0;
  const int first = i;
  for (; i < n; ++i) {
    const int d = digitValue(text[i], base);
    // The check runs before the value is updated, so the loop stops at the digit that would pass
    // the limit. Because magnitude stays at most 0xFFFFFFFF, the product cannot overflow 64 bits.
    if (d < 0 || magnitude * uint64_t(base) + uint64_t(d) > limit) break;
    magnitude = magnitude * uint64_t(base) + uint64_t(d);
  }
  if (i < n || i == first) {
    // This is the 1-based position of the character that stopped the loop, or the position just
    // past the prefix when no digit came: "  12x" gives 5, "-" gives 2 and "2147483648" gives 10.
    code = i + 1;
    return 0;
  }
  code = 0;
  // Negation is modulo 2^64 and the cast keeps the low 32 bits, so "-2147483648" gives INT32_MIN
  // and "$FFFFFFFF" gives -1.
  const auto bits = static_cast<uint32_t>(negative ? (0 - magnitude) : magnitude);
  return static_cast<int32_t>(bits);
}

QString NumberText::FloatToText(double value) {
  if (std::isnan(value)) return QStringLiteral(" Nan");
  if (std::isinf(value)) return value < 0 ? QStringLiteral(" -Inf") : QStringLiteral(" +Inf");
  char buffer[40];
  // d.dddddddddddddde+dd (or +ddd), with a point whatever the C locale says (the program's
  // locale may have a decimal comma); the exponent is widened to 4 digits.
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 14).ptr;
  const QString text = QString::fromLatin1(buffer, end - buffer);
  const qsizetype e = text.indexOf(QLatin1Char('e'));
  const int exponent = text.mid(e + 1).toInt();
  return QStringLiteral("%1%2E%3%4")
      .arg(value < 0 ? QLatin1Char('-') : QLatin1Char(' '))
      .arg(text.left(e))
      .arg(exponent < 0 ? QLatin1Char('-') : QLatin1Char('+'))
      .arg(std::abs(exponent), 4, 10, QLatin1Char('0'));
}

bool NumberText::TextToFloat(const QString& text, double& value) {
  const QByteArray latin = text.trimmed().toLatin1();
  const char* begin = latin.constData();
  const char* end = begin + latin.size();
  if (begin != end && *begin == '+') ++begin;
  // from_chars takes no "+" and would accept "inf" and "nan"; the form here is digits only.
  if (begin == end || !(std::isdigit(static_cast<unsigned char>(*begin)) || *begin == '.' || *begin == '-'))
    return false;
  // A lone minus, or a second sign right after it, is refused.
  if (*begin == '-' && (begin + 1 == end || *(begin + 1) == '+' || *(begin + 1) == '-')) return false;
  for (const char* p = begin; p != end; ++p)
    if (std::isalpha(static_cast<unsigned char>(*p)) && *p != 'e' && *p != 'E') return false;
  double parsed = 0;
  const auto [stop, error] = std::from_chars(begin, end, parsed, std::chars_format::general);
  if (error != std::errc() || stop != end) return false;
  value = parsed;
  return true;
}
