#include "programming/framework/listings/PrgListingSpec.h"

namespace {
QString Numbered(const char* pattern, int number, int digits) {
  const QString text = QString::fromLatin1(pattern);
  if (!text.contains(QLatin1String("%1"))) return text;
  return text.arg(number, digits, 10, QLatin1Char('0'));
}
} // namespace

QList<PrgListingField> PrgListingFields(const PrgListingSpec& spec) {
  // The lines of a listing of lines put their numbers in as they print.
  const bool lines = spec.shape == PrgListingShape::Lines;
  QList<PrgListingField> fields;
  for (const PrgListingColumn& column : spec.columns)
    for (int n = 1; n <= column.count; ++n) {
      PrgListingField field;
      field.field = lines ? QString::fromLatin1(column.field) : Numbered(column.field, n, column.digits);
      field.caption = column.caption ? (lines ? QString::fromLatin1(column.caption) : Numbered(column.caption, n, column.digits))
                                     : field.field;
      field.widthPx = column.widthPx;
      field.align = column.align;
      if (column.trueText) field.trueText = QString::fromLatin1(column.trueText);
      if (column.falseText) field.falseText = QString::fromLatin1(column.falseText);
      if (column.mask) field.mask = QString::fromLatin1(column.mask);
      if (lines) field.digits = column.digits;
      fields << field;
    }
  return fields;
}

QString PrgListingLineField(const QString& field, int line, int digits) {
  return field.contains(QLatin1String("%1")) ? field.arg(line, digits, 10, QLatin1Char('0')) : field;
}

QStringList PrgListingTableFields(const PrgListingSpec& spec) {
  const QList<PrgListingField> fields = PrgListingFields(spec);
  QStringList read;
  if (spec.shape != PrgListingShape::Lines) {
    for (const PrgListingField& field : fields) read << field.field;
    return read;
  }
  for (int line = 1; line <= spec.linesPerRow; ++line)
    for (const PrgListingField& field : fields)
      if (!IsLineNumber(field.field)) read << PrgListingLineField(field.field, line, field.digits);
  return read;
}
