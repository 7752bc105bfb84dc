#pragma once
// Exact decimal scaling for the register's scaled numbers: a value in units (12.345
// kilograms, 1.25 dollars) becomes the whole number the register keeps (12345 at a
// scale of 1000) without passing through a binary fraction. A value with more decimals
// than the scale keeps is rounded half to even, so 0.285 at a scale of 100 is 28 and
// 0.295 is 30, decided on the decimal digits and never on a binary artefact.
#include <QString>
#include <QVariant>

namespace ScaledDecimal {
// The scaled whole number of a decimal text: an optional sign, digits, an optional point
// and more digits ("-1.5", "12", ".25"). The scale is a power of ten (1, 10, ..., 10^9).
// EConvertError for a text that is no such number; ERangeError when 64 bits do not hold it.
qint64 FromText(const QString& text, int scale);
// The same for a field's value: whole numbers are scaled exactly, a floating value is
// taken at its shortest decimal text (what the user typed or the file held), a text is
// parsed, a null value is 0.
qint64 FromValue(const QVariant& value, int scale);
// The number of decimal digits of a whole number's magnitude (0 has one).
int DigitCount(qint64 value);
} // namespace ScaledDecimal
