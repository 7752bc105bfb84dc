/*
 * Writes dates as M/d/yyyy and reads them back with a regular expression instead of a locale
 * parser, throwing EConvertError for text that does not match or names an impossible date.
 */
#include "schedule/CalendarDateText.h"

#include "model/EConvertError.h"

#include <QRegularExpression>

namespace CalendarDateText {
QString ShortDate(TDateTime date) { return date.Date().toString(QStringLiteral("M/d/yyyy")); }

TDateTime ParseDate(const QString& text) {
  static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})(\\s+\\S.*)?$"));
  const QRegularExpressionMatch match = pattern.match(text);
  const auto invalid = [&] { return EConvertError(QStringLiteral("'%1' is not a valid date").arg(text)); };
  if (!match.hasMatch()) throw invalid();
  int year = match.captured(3).toInt();
  // Example: "9/27/99" gives 1999, "1/2/05" gives 2005; a four-digit year is kept as written.
  if (match.captured(3).size() == 2) year += match.captured(3).startsWith(QLatin1Char('9')) ? 1900 : 2000;
  const QDate date(year, match.captured(1).toInt(), match.captured(2).toInt());
  // QDate refuses a month or day out of range, such as 2/30/2001.
  if (!date.isValid()) throw invalid();
  return TDateTime::FromDate(date);
}
} // namespace CalendarDateText
