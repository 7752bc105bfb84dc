#pragma once
// Numbers with a fraction as the program's windows show them and take them typed: in their
// stored form ("12.5", "1.50") with the user's decimal separator in place of the point
// ("12,5" under a comma), in the grids and the detail windows alike. What is typed is read
// back in the same form: the user's separator is the point, and a point typed where the
// separator is another character (the thousands' there) makes the text no number.
#include <QString>

namespace PrgNumberText {
// The user's decimal separator.
QChar Separator();
// A number's stored text ("12.5") as a window shows it.
QString Shown(const QString& stored);
// A typed text in the stored form, for the field to read; EConvertError "'1.35' is not a
// valid floating point value" for a point typed where the user's separator is another.
QString Stored(const QString& typed);

// A value as the grids show it in an editor, whole: a money amount with at least its
// decimals and every decimal it has beyond them ("1,50", "0,125"), any other number as
// short as it reads back ("12,5", "50").
QString Amount(double value, int decimals);
QString Number(double value);

// The characters after the user's decimal separator in a text as typed ("2,239" under a
// comma: 3); -1 for a text without one.
int TypedDecimals(const QString& typed);
// The decimals of a value as it reads back at its shortest (2.239: 3, 2.5: 1, 12: 0).
int Decimals(double value);
// Why a value has more decimals than a field that takes so many, written as the user
// writes numbers ("2,239 has 3 decimals; the field takes 2" under a comma); empty when it
// has not.
QString DecimalsRefusal(double value, int takes);
} // namespace PrgNumberText
