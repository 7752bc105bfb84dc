/*
 * Converts a field's range limits between text and range records, choosing a reader or writer by
 * subtype. Integer texts are read through a temporary TWdgFieldValue built with the picture, so
 * the radix and the subtype's width apply. Reals pass through ReadReal, then the subtype's limit,
 * then the record form. Dates and times go through the regional settings' masks. When written
 * back, a real is shown in fixed point if it fits maxLength and in scientific form otherwise.
 */
#include "widgets/values/WdgRangeText.h"

#include "widgets/core/WdgDate.h"
#include "widgets/core/WdgFieldText.h"
#include "widgets/core/WdgPictureChars.h"
#include "widgets/core/WdgStr.h"
#include "widgets/values/TWdgFieldValue.h"
#include "widgets/values/TWdgRealFieldValue.h"
#include "widgets/values/WdgDataTypes.h"

#include "platform/sys/Cp1252.h"

#include <cmath>

namespace {
using S = TWdgDataSubtype;

bool CharToRangeValue(const QString& text, TWdgRangeRecord& record) {
  // A blank is set before any return, so an empty text and a "#" with unreadable digits both leave
  // a blank.
  record = TWdgRangeRecord::FromChar(' ');
  if (text.isEmpty()) return true;
  if (text.at(0) != u'#') {
    // Only the first character counts, converted to its code page byte, so "AB" gives "A".
    record = TWdgRangeRecord::FromChar(uint8_t(Cp1252::FromChar(text.at(0))));
    return true;
  }
  bool read = false;
  // At most three characters after '#' are read, so "#65" reads 65 and "#1234" reads 123.
  const int code = text.mid(1, 3).toInt(&read, 10);
  if (!read) return true;
  // For example, "#300" is refused.
  if (code < 0 || code > 255) return false;  // no character of the field
  record = TWdgRangeRecord::FromChar(uint8_t(code));
  return true;
}

bool RealToRangeValue(const TWdgValueFormat& format, const QString& text, TWdgRangeRecord& record) {
  long double value = 0;
  if (!TWdgRealFieldValue::ReadReal(text, format.settings->DecimalChar(), value)) return false;
  // This limit is checked before FromReal because the 80-bit form would hold values far beyond
  // Single, Double or Comp, such as 1e39 for a Single.
  if (std::fabs(value) > RealSubtypeLimit(format.subtype)) return false;
  return TWdgRangeRecord::FromReal(format.subtype, value, record);
}

// Decimals shown: the placeholders right after the picture's '.', else the decimal places.
int RangeTextDecimals(const TWdgValueFormat& format) {
  const qsizetype point = format.picture.indexOf(u'.');
  if (point < 0) return format.decimalPlaces;
  int decimals = 0;
  // Counts the placeholder characters that follow the point without a break; the first other
  // character ends the count.
  while (point + 1 + decimals < format.picture.size() && IsPlaceholderChar(format.picture.at(point + 1 + decimals)))
    ++decimals;
  return decimals;
}

// A sign place, one digit, the point, `width` - 9 decimals (at least one), "E", the
// exponent's sign and four exponent digits: the form the runtime writes a real in at a
// width; then blanks and exponent zeros trimmed ("1.1E+4932", "1.5").
QString ScientificText(long double value, int width) {
  // A width of 15 gives 6 decimals; a width of 10 or less gives 1.
  const int decimals = qMax(1, width - 9);
  // The magnitude is printed so that the sign can go in its own place, which is a blank for a
  // positive value.
  const QString printed = TWdgRealFieldValue::Printed("%.*Le", decimals, std::fabs(value));
  const qsizetype e = printed.indexOf(u'e');
  // A C library exponent has at least two digits; it is rewritten below with four.
  const int exponent = printed.mid(e + 1).toInt();
  // For example, 1.5 at width 10 gives " 1.5E+0000" before trimming.
  QString text = (value < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + printed.left(e) + u'E' +
                 (exponent < 0 ? u'-' : u'+') + QStringLiteral("%1").arg(std::abs(exponent), 4, 10, QLatin1Char('0'));
  TrimBlanks(text);
  TrimExponentZeros(text);
  return text;
}

QString RealRangeText(const TWdgValueFormat& format, long double value) {
  const int decimals = RangeTextDecimals(format);
  QString text;
  bool fits = false;
  if (!format.picture.contains(u'E')) {
    text = TWdgRealFieldValue::Printed("%.*Lf", decimals, value);
    // Only a text with a point has decimal zeros to drop.
    if (text.contains(u'.')) TrimTrailingZeros(text);
    // A picture with 'E' skips fixed point, so its limits are always shown in scientific form.
    fits = text.size() <= format.maxLength;
  }
  if (!fits) {
    // The width is decimals + 9 when that is below maxLength, so the picture's decimals show: 2
    // decimals with maxLength 15 give width 11. Otherwise it is maxLength, giving maxLength - 9
    // decimals.
    const int width = decimals > 0 && decimals + 9 < format.maxLength ? decimals + 9 : format.maxLength;
    text = ScientificText(value, width);
  }
  const qsizetype point = text.indexOf(u'.');
  // Both printers put '.' as the point, so it is swapped here for the regional character.
  if (point >= 0) text[point] = format.settings->DecimalChar();
  return text;
}
} // namespace

bool TextToRangeValue(const TWdgValueFormat& format, const QString& text, TWdgRangeRecord& record) {
  // A zero record makes String, Boolean and YesNo succeed with zeros, and it is what a failed read
  // leaves behind.
  record = TWdgRangeRecord();
  const S subtype = format.subtype;
  if (subtype == S::Char) return CharToRangeValue(text, record);
  if (IsIntegerSubtype(subtype)) {
    int32_t value = 0;
    if (!TWdgFieldValue(subtype, format.picture).ReadsAs(text, value)) return false;
    record = TWdgRangeRecord::FromInt32(value);
    return true;
  }
  if (IsRealSubtype(subtype)) return RealToRangeValue(format, text, record);
  if (subtype == S::Date || subtype == S::Time) {
    const bool date = subtype == S::Date;
    const QString mask = date ? format.settings->DateMask(true) : format.settings->TimeMask(false);
    // The text's length must match the mask's exactly.
    if (text.size() != mask.size()) return false;
    const int32_t value = date ? format.settings->DateTextToDayNumber(mask, text, format.epoch)
                               : format.settings->TimeTextToSeconds(mask, text);
    // The converters give a negative number for a text they cannot read.
    if (value < 0) return false;
    record = TWdgRangeRecord::FromInt32(value);
  }
  return true;
}

QString RangeValueToText(const TWdgValueFormat& format, const TWdgRangeRecord& record) {
  const S subtype = format.subtype;
  if (subtype == S::Char) {
    const uint8_t code = record.Char();
    // A blank or control code is written as "#" and its code, for example "#32", which
    // CharToRangeValue reads back.
    return code > 32 ? QString(Cp1252::ToChar(code)) : QStringLiteral("#%1").arg(code);
  }
  if (IsIntegerSubtype(subtype))
    return IntToFieldText(record.Int32(), RadixOfPicture(format.picture), DataSizeOf(subtype, 0));
  if (IsRealSubtype(subtype)) return RealRangeText(format, record.Real(subtype));
  if (subtype == S::Date || subtype == S::Time) {
    const int32_t value = record.Int32();
    // The -1 that InitialValueBytes uses for "none" becomes an empty text.
    if (value < 0) return QString();
    return subtype == S::Date ? format.settings->DayNumberToDateText(format.settings->DateMask(true), value, false)
                              : format.settings->SecondsToTimeText(format.settings->TimeMask(false), value, false);
  }
  // String, Boolean and YesNo have no limit text.
  return QString();
}
