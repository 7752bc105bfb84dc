/*
 * Turns dates and times into report text from the fields of an RptLocale, and builds the matching
 * QDateTimeEdit display formats. Every time string goes through ClockText, which LongTime,
 * ShownClock and LongStamp call with their own choices of seconds and hour width; dates go through
 * QDate::toString with the locale's short or long layout. The Shown functions repeat the
 * locale-taking ones with RptLocale::Report(), so they follow whatever SetReport last stored.
 */
#include "reports/engine/RptDateTimeText.h"

namespace {
// Hours, minutes and (when asked) seconds on the locale's clock.
QString ClockText(const QTime& time, const RptLocale& locale, bool seconds, bool twoDigitHours) {
  // On a twelve-hour clock the suffix is chosen from the 0–23 hour before it is folded: 0 becomes
  // 12 AM, 12 stays 12 PM, 14 becomes 2 PM.
  int hour = time.hour();
  QString suffix;
  if (locale.twelveHourClock) {
    suffix = QLatin1Char(' ') + (hour < 12 ? locale.amText : locale.pmText);
    hour = hour % 12 == 0 ? 12 : hour % 12;
  }
  // The hour is padded to two digits only when asked, the minutes always: 9:05 gives "9:05", or
  // "09:05" with twoDigitHours.
  QString text = QStringLiteral("%1%2%3")
                     .arg(hour, twoDigitHours ? 2 : 1, 10, QLatin1Char('0'))
                     .arg(locale.timeSeparator)
                     .arg(time.minute(), 2, 10, QLatin1Char('0'));
  if (seconds) text += locale.timeSeparator + QStringLiteral("%1").arg(time.second(), 2, 10, QLatin1Char('0'));
  return text + suffix;
}

// A time separator that a display format would read as a letter or a quote, quoted.
QString LayoutSeparator(QChar separator) {
  // A single quote is doubled, a letter is wrapped in quotes so the picker does not read it as a
  // field, and any other character stands as it is.
  if (separator == u'\'') return QStringLiteral("''");
  if (!separator.isLetter()) return QString(separator);
  return QLatin1Char('\'') + separator + QLatin1Char('\'');
}

// The length of the run of one letter that starts at `at`.
qsizetype LetterRun(const QString& layout, qsizetype at) {
  // Counts equal characters from at onward, so "yyyy" at 0 gives 4; the result is at least 1 while
  // at is inside the string.
  qsizetype end = at;
  while (end < layout.size() && layout.at(end) == layout.at(at)) ++end;
  return end - at;
}
} // namespace

QString RptDateTimeText::LongTime(const QTime& time, const RptLocale& locale) {
  return ClockText(time, locale, true, locale.leadingZeroHours);
}

QString RptDateTimeText::ShortDate(const QDate& date, const RptLocale& locale) {
  return date.toString(locale.shortDateFormat);
}

QString RptDateTimeText::DateTime(const QDateTime& dateTime, const RptLocale& locale) {
  const QString date = ShortDate(dateTime.date(), locale);
  // Only a time of exactly 00:00:00.000 drops the time; one millisecond past midnight prints it.
  if (dateTime.time() == QTime(0, 0)) return date;
  return date + QLatin1Char(' ') + LongTime(dateTime.time(), locale);
}

QString RptDateTimeText::LongTime(TDateTime time, const RptLocale& locale) {
  return LongTime(time.Time(), locale);
}

QString RptDateTimeText::DateTime(TDateTime dateTime, const RptLocale& locale) {
  return DateTime(dateTime.ToQDateTime(), locale);
}

QString RptDateTimeText::LongStamp(const QDateTime& dateTime, const RptLocale& locale) {
  return locale.names.toString(dateTime.date(), locale.longDateFormat) + QStringLiteral(", ") +
         ClockText(dateTime.time(), locale, false, true);
}

// Quoted text is copied without its quotes; a run of d, M or y takes the number, in two
// digits where the run has two letters or more.
QString RptDateTimeText::ShortDateFields(int month, int day, int year, const RptLocale& locale) {
  const QString& layout = locale.shortDateFormat;
  QString text;
  bool quoted = false;
  // With "M/d/yy" and 13, 1, 27 the loop writes 13 (a one-letter run, no padding), copies "/",
  // writes 1, then 27 padded to two digits; a year of 2027 under "yy" stays 2027, since the width
  // is only a minimum.
  for (qsizetype at = 0; at < layout.size();) {
    if (layout.at(at) == u'\'') {
      quoted = !quoted;
      ++at;
      continue;
    }
    const QChar letter = layout.at(at);
    // Inside quotes each character is copied alone and never taken as a field, so "'d'" yields a
    // literal d.
    const qsizetype run = quoted ? 1 : LetterRun(layout, at);
    const int value = quoted ? -1 : letter == u'd' ? day : letter == u'M' ? month : letter == u'y' ? year : -1;
    // Characters other than d, M and y are copied as their whole run.
    text += value < 0 ? layout.mid(at, run) : QStringLiteral("%1").arg(value, run >= 2 ? 2 : 1, 10, QLatin1Char('0'));
    at += run;
  }
  return text;
}

QString RptDateTimeText::DateLayout(const RptLocale& locale) { return locale.shortDateFormat; }

QString RptDateTimeText::TimeLayout(const RptLocale& locale, bool seconds) {
  const QString hour = locale.twelveHourClock ? QStringLiteral("h") : QStringLiteral("H");
  const QString separator = LayoutSeparator(locale.timeSeparator);
  // The US defaults give "h:mm:ss AP"; a 24-hour locale with leading zeros and '.' gives
  // "HH.mm.ss".
  QString layout = (locale.leadingZeroHours ? hour + hour : hour) + separator + QStringLiteral("mm");
  if (seconds) layout += separator + QStringLiteral("ss");
  if (locale.twelveHourClock) layout += QStringLiteral(" AP");
  return layout;
}

QString RptDateTimeText::Shown(const QDateTime& dateTime) { return DateTime(dateTime, RptLocale::Report()); }

QString RptDateTimeText::ShownDate(const QDate& date) { return ShortDate(date, RptLocale::Report()); }

QString RptDateTimeText::ShownTime(const QTime& time) { return LongTime(time, RptLocale::Report()); }

QString RptDateTimeText::ShownClock(const QTime& time) {
  const RptLocale& locale = RptLocale::Report();
  return ClockText(time, locale, false, locale.leadingZeroHours);
}

QString RptDateTimeText::ShownStamp(const QDateTime& dateTime) { return LongStamp(dateTime, RptLocale::Report()); }

QString RptDateTimeText::ShownDateFields(int month, int day, int year) {
  return ShortDateFields(month, day, year, RptLocale::Report());
}

QString RptDateTimeText::ShownDateLayout() { return DateLayout(RptLocale::Report()); }

QString RptDateTimeText::ShownTimeLayout(bool seconds) { return TimeLayout(RptLocale::Report(), seconds); }

QVariant RptDateTimeText::ShownValue(const QVariant& value) {
  // Only QDateTime values are rewritten; a QDate or QTime is returned unchanged.
  if (value.typeId() != QMetaType::QDateTime) return value;
  return Shown(value.toDateTime());
}
