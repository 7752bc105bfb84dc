#include "programming/framework/PrgNumberText.h"

#include "model/EConvertError.h"
#include "reports/engine/RptLocale.h"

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
