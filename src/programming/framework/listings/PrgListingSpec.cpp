/*
 * Spells a spec's column runs out into printed fields and lists the table fields a listing reads.
 * In a listing of lines the "%1" stays in the names and PrgListingLineField fills it for each
 * line; for other shapes it is filled here, once for each field of a run. Text widths come from a
 * table of letter advances in ems, not from a font.
 */
#include "programming/framework/listings/PrgListingSpec.h"

#include "reports/engine/RptPageModel.h"

namespace {
QString Numbered(const char* pattern, int number, int digits) {
  const QString text = QString::fromLatin1(pattern);
  // A pattern without "%1" is returned as it is.
  if (!text.contains(QLatin1String("%1"))) return text;
  // "Table %1" with number 3 and 2 digits gives "Table 03".
  return text.arg(number, digits, 10, QLatin1Char('0'));
}

// A letter's advance in ems, at least as wide as in the common sans serif faces.
double ListingLetterEm(QChar c) {
  if (c == u' ') return 0.32;
  if (c.isDigit()) return 0.64;
  if (QStringView(u"MWmw%@").contains(c)) return 1.0;
  if (c.isUpper()) return 0.78;
  if (c.isLower()) return 0.64;
  if (QStringView(u".,:;'!|/\\-()[]").contains(c)) return 0.40;
  return 0.84;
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
      // Captions are zero filled to captionDigits when it is 0 or more, and otherwise to the
      // fields' digits.
      const int captionDigits = column.captionDigits >= 0 ? column.captionDigits : column.digits;
      field.caption = column.caption ? (lines ? QString::fromLatin1(column.caption) : Numbered(column.caption, n, captionDigits))
                                     : field.field;
      field.widthPx = column.widthPx;
      field.align = column.align;
      if (column.trueText) field.trueText = QString::fromLatin1(column.trueText);
      if (column.falseText) field.falseText = QString::fromLatin1(column.falseText);
      if (column.mask) field.mask = QString::fromLatin1(column.mask);
      if (lines) field.digits = column.digits;
      if (column.over) field.over = QString::fromLatin1(column.over);
      // Only the first field of a run starts a new line.
      field.newLine = column.newLine && n == 1;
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
  // With linesPerRow 48 and the fields "%1", "Start Time %1" and "End Time %1" of 2 digits, this
  // reads "Start Time 01", "End Time 01" through "End Time 48"; the line number is not a table
  // field.
  for (int line = 1; line <= spec.linesPerRow; ++line)
    for (const PrgListingField& field : fields)
      if (!IsLineNumber(field.field)) read << PrgListingLineField(field.field, line, field.digits);
  return read;
}

double PrgListingTextWidthPx(const QString& text, double pointSize) {
  double em = 0;
  for (const QChar c : text) em += ListingLetterEm(c);
  // Ems times the point size give points, and dividing by 72 turns points into inches, which
  // kRptPxPerInch turns into form pixels; "Ab" comes to 1.42 em, about 13.8 pt at 9.75 pt.
  return em * pointSize * kRptPxPerInch / 72.0;
}
