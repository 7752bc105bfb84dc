#pragma once
// An entry field's range limits as texts (the "RangeHi" and "RangeLo" properties), read into
// and written from the ten-byte range records by the field's data subtype.
#include "widgets/core/WdgDataSubtype.h"
#include "widgets/core/WdgIntlSup.h"
#include "widgets/values/TWdgRangeRecord.h"

#include <QString>

// What of a field the texts depend on.
struct TWdgValueFormat {
  TWdgDataSubtype subtype = TWdgDataSubtype::String;
  QString picture;        // the radix ('K', 'O', 'b'), the decimals after '.', an 'E'
  int decimalPlaces = 0;  // a real's decimals when the picture has no '.'
  int maxLength = 15;     // the places a real's text may take
  int epoch = 0;          // completes a two-digit year of a date
  const TWdgIntlSup* settings = &RegionalSettings();
};

// The text as a limit of the subtype; the record starts all zero. Char: empty is a blank,
// "#" and up to three digits a character code ("#65" is "A"; digits that do not read give a
// blank), else the first character. Integers: the field's radix, within the subtype. Reals:
// a number within the subtype (empty is 0). Date: as long as the date mask with a four-digit
// year, read with the epoch. Time: as long as the time mask without seconds. String,
// Boolean, YesNo: nothing to read. False when the text is no such limit.
bool TextToRangeValue(const TWdgValueFormat& format, const QString& text, TWdgRangeRecord& record);

// The limit as its text: a character above code 32 as itself, others "#" and the code; an
// integer in the field's radix; a real in fixed point with the picture's decimals when it
// fits the field, else in scientific form; a date or time by the masks, empty for none.
// A real's point shows the decimal character.
QString RangeValueToText(const TWdgValueFormat& format, const TWdgRangeRecord& record);
