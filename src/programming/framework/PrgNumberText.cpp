#include "programming/framework/PrgNumberText.h"

#include "model/EConvertError.h"
#include "platform/engine/FieldText.h"
#include "reports/engine/RptLocale.h"

#include <algorithm>

QString PrgNumberText::Shown(const QString& stored) {
  const QChar separator = RptLocale::Report().decimalSeparator;
  QString text = stored;
  if (separator != u'.') text.replace(QLatin1Char('.'), separator);
  return text;
}

QString PrgNumberText::Stored(const QString& typed) {
  const QChar separator = RptLocale::Report().decimalSeparator;
  if (separator == u'.') return typed;
  if (typed.contains(QLatin1Char('.'))) throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(typed));
  QString text = typed;
  return text.replace(separator, QLatin1Char('.'));
}

QString PrgNumberText::Amount(double value, int decimals) {
  return Shown(QString::number(value, 'f', std::max(decimals, Decimals(value))));
}

QString PrgNumberText::Number(double value) { return Shown(FieldText::Number(value)); }

int PrgNumberText::TypedDecimals(const QString& typed) {
  const qsizetype separator = typed.indexOf(RptLocale::Report().decimalSeparator);
  return separator < 0 ? -1 : int(typed.size() - separator - 1);
}

int PrgNumberText::Decimals(double value) {
  const QString whole = FieldText::Number(value);
  const qsizetype point = whole.indexOf(QLatin1Char('.'));
  return point < 0 ? 0 : int(whole.size() - point - 1);
}
