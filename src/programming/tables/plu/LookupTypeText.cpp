#include "programming/tables/plu/LookupTypeText.h"

namespace LookupTypeText {
QString Text(const QVariant& value) {
  if (value.isNull()) return QStringLiteral("FUNCTION");
  switch (value.toInt()) {
  case 0: return QStringLiteral("FUNCTION");
  case 1: return QStringLiteral("PLU");
  case 2: return QStringLiteral("MLU");
  default: return QString();
  }
}

QVariant Value(const QString& typed, const QVariant& current) {
  if (current.isNull()) return 0;
  const QString text = typed.trimmed().toUpper();
  if (text.contains(QLatin1String("FUNCTION"))) return 0;
  if (text.contains(QLatin1String("PLU"))) return 1;
  if (text.contains(QLatin1String("MLU"))) return 2;
  return current;
}

bool Accepts(QChar ch) { return ch.unicode() >= 'A' && ch.unicode() <= 'z'; }
} // namespace LookupTypeText
