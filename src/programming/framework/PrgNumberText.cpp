/*
 * Converts between a number's stored text, which uses a point, and the form the windows show and
 * take, which uses the report locale's decimal separator. Shown and Stored swap the separator in
 * each direction. Amount and Number build shown text from a double. Decimals and TypedDecimals
 * count fraction digits, and DecimalsRefusal compares that count with a field's allowance.
 */
#include "programming/framework/PrgNumberText.h"

#include "model/EConvertError.h"
#include "platform/engine/FieldText.h"
#include "reports/engine/RptLocale.h"

#include <algorithm>

QChar PrgNumberText::Separator() { return RptLocale::Report().decimalSeparator; }

QString PrgNumberText::Shown(const QString& stored) {
  const QChar separator = Separator();
  QString text = stored;
  if (separator != u'.') text.replace(QLatin1Char('.'), separator);
  return text;
}

QString PrgNumberText::Stored(const QString& typed) {
  const QChar separator = Separator();
  if (separator == u'.') return typed;
  // Under another separator a point is refused rather than passed on to the field: "1.35" raises,
  // while "1,35" under a comma becomes "1.35".
  if (typed.contains(QLatin1Char('.'))) throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(typed));
  QString text = typed;
  return text.replace(separator, QLatin1Char('.'));
}

QString PrgNumberText::Amount(double value, int decimals) {
  // Taking the larger of the field's decimals and the value's own keeps every digit: with 2
  // decimals, 1.5 gives "1.50" and 0.125 gives "0.125".
  return Shown(QString::number(value, 'f', std::max(decimals, Decimals(value))));
}

QString PrgNumberText::Number(double value) { return Shown(FieldText::Number(value)); }

int PrgNumberText::TypedDecimals(const QString& typed) {
  const qsizetype separator = typed.indexOf(Separator());
  return separator < 0 ? -1 : int(typed.size() - separator - 1);
}

int PrgNumberText::Decimals(double value) {
  const QString whole = FieldText::Number(value);
  const qsizetype point = whole.indexOf(QLatin1Char('.'));
  return point < 0 ? 0 : int(whole.size() - point - 1);
}

QString PrgNumberText::DecimalsRefusal(double value, int takes) {
  const int has = Decimals(value);
  // A negative takes sets no limit, so nothing is refused.
  if (takes < 0 || has <= takes) return QString();
  return QStringLiteral("%1 has %2 decimal%3; the field takes %4")
      .arg(Number(value))
      .arg(has)
      .arg(has == 1 ? QString() : QStringLiteral("s"))
      .arg(takes == 0 ? QStringLiteral("none") : QString::number(takes));
}
