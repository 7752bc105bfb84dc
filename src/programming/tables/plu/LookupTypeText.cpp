/*
 * Builds the display list for the lookup type field, together with the parser for typed text and
 * the per-character filter that the list applies to typing.
 */
#include "programming/tables/plu/LookupTypeText.h"

namespace {
std::optional<QVariant> LookupTypeTyped(const QString& typed, const QVariant& stored) {
  if (stored.isNull()) return QVariant(0);
  const QString text = typed.trimmed().toUpper();
  // The checks run in this order, so a text containing both "FUNCTION" and "PLU", such as "PLU
  // FUNCTION", maps to 0.
  if (text.contains(QLatin1String("FUNCTION"))) return QVariant(0);
  if (text.contains(QLatin1String("PLU"))) return QVariant(1);
  if (text.contains(QLatin1String("MLU"))) return QVariant(2);
  // Returning nullopt leaves the stored value unchanged.
  return std::nullopt;
}

// This compares UTF-16 code units, so both upper-case and lower-case ASCII letters pass.
bool LookupTypeAccepts(QChar ch) { return ch.unicode() >= 'A' && ch.unicode() <= 'z'; }
} // namespace

namespace LookupTypeText {
PrgDisplayList List() {
  return PrgDisplayList({QStringLiteral("FUNCTION"), QStringLiteral("PLU"), QStringLiteral("MLU")}, {0, 1, 2})
      .ShowingOnlyItsTexts()
      .TakingTyping(&LookupTypeTyped, &LookupTypeAccepts);
}
} // namespace LookupTypeText
