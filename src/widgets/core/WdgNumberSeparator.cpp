/*
 * Accepts '.' and ',' always, plus the current regional decimal and thousands characters.
 */
#include "widgets/core/WdgNumberSeparator.h"

#include "widgets/core/WdgIntlSup.h"

bool WdgIsNumberSeparator(QChar c) {
  const TWdgIntlSup& regional = RegionalSettings();
  return c == QLatin1Char('.') || c == QLatin1Char(',') || c == regional.DecimalChar() || c == regional.CommaChar();
}
