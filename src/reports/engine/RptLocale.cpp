/*
 * Builds RptLocale values from defaults, from a Qt locale or from [intl]-style settings, and holds
 * the one report locale in a function-local static. FromQLocale reads Qt's separators, formats and
 * texts, and matches Qt's currency output against RptCurrencyForms by first rewriting it into the
 * pattern form. WithSettings copies a locale and overwrites only the fields whose settings parse.
 * Report and SetReport reach the same static, created as UnitedStates() on first use.
 */
#include "reports/engine/RptLocale.h"

#include "reports/engine/RptCurrencyForms.h"

#include <cmath>

namespace {
RptLocale& ReportLocale() {
  static RptLocale locale = RptLocale::UnitedStates();
  return locale;
}

// A Qt currency text in the pattern form of RptCurrencyForms: "$" for the symbol, "1.1" for
// the number, plain blanks for the non-breaking ones.
QString Normalised(const QLocale& locale, double value) {
  // For en_US, 1.5 prints "$1.50"; replacing the number "1.50" and then the symbol gives "$1.1",
  // and -1.5 gives "-$1.1". The number is taken unsigned so the sign stays in the text as part of
  // the pattern.
  QString text = locale.toCurrencyString(value);
  const QString number = locale.toString(std::abs(value), 'f', 2);
  text.replace(number, QStringLiteral("1.1"));
  text.replace(locale.currencySymbol(), QStringLiteral("$"));
  // Blanks and the minus sign are folded to ASCII so that a locale printing U+00A0, U+202F or
  // U+2212 can still match a pattern written with plain characters.
  text.replace(QChar(0x00A0), QLatin1Char(' '));
  text.replace(QChar(0x202F), QLatin1Char(' '));
  text.replace(QChar(0x2212), QLatin1Char('-'));
  return text;
}

int FormIndex(const QString& normalised, bool negative, int fallback) {
  const int count = negative ? RptCurrencyForms::kNegativeCount : RptCurrencyForms::kPositiveCount;
  // The first matching pattern wins; with no match the caller's fallback is returned.
  for (int form = 0; form < count; ++form)
    if (RptCurrencyForms::Pattern(negative, form) == normalised) return form;
  return fallback;
}
void SetChar(const QHash<QString, QString>& values, const char* key, QChar& field) {
  const QString value = values.value(QLatin1String(key));
  if (!value.isEmpty()) field = value.at(0);
}

void SetText(const QHash<QString, QString>& values, const char* key, QString& field) {
  const QString value = values.value(QLatin1String(key));
  if (!value.isEmpty()) field = value;
}

void SetInt(const QHash<QString, QString>& values, const char* key, int low, int high, int& field) {
  bool ok = false;
  const int value = values.value(QLatin1String(key)).trimmed().toInt(&ok);
  // The value is trimmed and both bounds are inclusive; "12" or "x" for iCurrDigits leaves the
  // field unchanged.
  if (ok && value >= low && value <= high) field = value;
}
} // namespace

RptLocale RptLocale::WithSettings(const QHash<QString, QString>& values) const {
  RptLocale result = *this;
  SetChar(values, "sDecimal", result.decimalSeparator);
  SetChar(values, "sThousand", result.groupSeparator);
  SetText(values, "sCurrency", result.currencySymbol);
  SetInt(values, "iCurrency", 0, RptCurrencyForms::kPositiveCount - 1, result.currencyForm);
  SetInt(values, "iNegCurr", 0, RptCurrencyForms::kNegativeCount - 1, result.negativeCurrencyForm);
  SetInt(values, "iCurrDigits", 0, 9, result.currencyDecimals);
  SetText(values, "sShortDate", result.shortDateFormat);
  const QString time = values.value(QStringLiteral("sTimeFormat"));
  // Any 't' or 'T' in the picture means twelve-hour, so "h:mm:ss tt" gives true and "HH:mm:ss"
  // false.
  if (!time.isEmpty()) result.twelveHourClock = time.contains(QLatin1Char('t'), Qt::CaseInsensitive);
  const QString zero = values.value(QStringLiteral("iTLZero")).trimmed();
  // Only "0" or "1" is read; any other value keeps the current setting.
  if (zero == QLatin1String("0") || zero == QLatin1String("1")) result.leadingZeroHours = zero == QLatin1String("1");
  SetChar(values, "sTime", result.timeSeparator);
  SetText(values, "s1159", result.amText);
  SetText(values, "s2359", result.pmText);
  return result;
}

RptLocale RptLocale::UnitedStates() { return RptLocale(); }

RptLocale RptLocale::FromQLocale(const QLocale& locale) {
  RptLocale result;
  result.decimalSeparator = locale.decimalPoint().at(0);
  const QString group = locale.groupSeparator();
  // A locale with no group separator gets a blank, and a non-breaking blank becomes a plain one.
  result.groupSeparator = group.isEmpty() ? QChar(u' ') : group.at(0);
  if (result.groupSeparator == QChar(0x00A0) || result.groupSeparator == QChar(0x202F))
    result.groupSeparator = u' ';
  result.currencySymbol = locale.currencySymbol();
  result.currencyForm = FormIndex(Normalised(locale, 1.5), false, 0);
  result.negativeCurrencyForm = FormIndex(Normalised(locale, -1.5), true, 1);
  QString date = locale.dateFormat(QLocale::ShortFormat);
  // "M/d/yy" becomes "M/d/yyyy"; a layout that already has "yyyy" is kept as it is.
  if (!date.contains(QLatin1String("yyyy"))) date.replace(QLatin1String("yy"), QLatin1String("yyyy"));
  result.shortDateFormat = date;
  result.longDateFormat = locale.dateFormat(QLocale::LongFormat);
  result.names = locale;
  const QString time = locale.timeFormat(QLocale::LongFormat);
  result.twelveHourClock = time.contains(QLatin1String("ap"), Qt::CaseInsensitive);
  // Reads the hour field of the long time layout: "h:mm:ss AP" gives a one-letter run, no leading
  // zero and ':' as separator; "HH.mm.ss" gives a leading zero and '.'. With no h at all the
  // defaults stay.
  const qsizetype hours = time.indexOf(QLatin1Char('h'), 0, Qt::CaseInsensitive);
  if (hours >= 0) {
    qsizetype after = hours;
    while (after < time.size() && time.at(after).toLower() == u'h') ++after;
    result.leadingZeroHours = after - hours >= 2;
    if (after < time.size() && !time.at(after).isLetter()) result.timeSeparator = time.at(after);
  }
  result.amText = locale.amText();
  result.pmText = locale.pmText();
  return result;
}

RptLocale RptLocale::Regional(const QLocale& locale) {
  // The C locale's language selects the US defaults instead of Qt's values.
  return locale.language() == QLocale::C ? UnitedStates() : FromQLocale(locale);
}

const RptLocale& RptLocale::Report() { return ReportLocale(); }

void RptLocale::SetReport(const RptLocale& locale) { ReportLocale() = locale; }
