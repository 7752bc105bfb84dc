/*
 * Builds the display list that shows the codes 0, 1 and 2 as language names and turns typed text
 * back into a code.
 */
#include "programming/framework/MemAllocLanguage.h"

namespace {
std::optional<QVariant> LanguageTyped(const QString& typed, const QVariant&) {
  const QString text = typed.trimmed().toUpper();
  // Checked in this order, so text holding both "KOREAN" and "ENGLISH" gives 0.
  if (text.contains(QLatin1String("ENGLISH"))) return QVariant(0);
  if (text.contains(QLatin1String("CHINESE"))) return QVariant(1);
  if (text.contains(QLatin1String("KOREAN"))) return QVariant(2);
  return QVariant(0);
}

bool LanguageAccepts(QChar ch) { return ch.unicode() >= 'A' && ch.unicode() <= 'z'; }
} // namespace

namespace MemAllocLanguage {
PrgDisplayList List() {
  return PrgDisplayList({QStringLiteral("English"), QStringLiteral("Chinese"), QStringLiteral("Korean")}, {0, 1, 2}, 0)
      .TakingTyping(&LanguageTyped, &LanguageAccepts);
}
} // namespace MemAllocLanguage
