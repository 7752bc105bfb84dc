#include "programming/framework/listings/PrgListingSpec.h"

namespace {
QString Numbered(const char* pattern, int number, int digits) {
  const QString text = QString::fromLatin1(pattern);
  if (!text.contains(QLatin1String("%1"))) return text;
  return text.arg(number, digits, 10, QLatin1Char('0'));
}
} // namespace

QList<PrgListingField> PrgListingFields(const PrgListingSpec& spec) {
  QList<PrgListingField> fields;
  for (const PrgListingColumn& column : spec.columns)
    for (int n = 1; n <= column.count; ++n) {
      PrgListingField field;
      field.field = Numbered(column.field, n, column.digits);
      field.caption = column.caption ? Numbered(column.caption, n, column.digits) : field.field;
      field.widthPx = column.widthPx;
      field.align = column.align;
      if (column.trueText) field.trueText = QString::fromLatin1(column.trueText);
      if (column.falseText) field.falseText = QString::fromLatin1(column.falseText);
      if (column.mask) field.mask = QString::fromLatin1(column.mask);
      fields << field;
    }
  return fields;
}
