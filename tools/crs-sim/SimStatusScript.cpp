/*
 * Splits the text at commas, skipping empty items, and reads each trimmed item as one hex digit;
 * an empty text gives an empty list.
 */
#include "crs-sim/SimStatusScript.h"

#include "crs-sim/SimErrors.h"

namespace SimStatusScript {

QList<int> Parse(const QString& text) {
  QList<int> nibbles;
  for (const QString& item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    bool ok = false;
    const int n = item.trimmed().toInt(&ok, 16);
    if (!ok || n < 0 || n > 15) throw SimError(QStringLiteral("--status takes hex digits 0 to F, not \"%1\"").arg(item));
    nibbles.append(n);
  }
  return nibbles;
}

} // namespace SimStatusScript
