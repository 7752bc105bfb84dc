#pragma once
// The value side of a real-number entry field without its window: the subtype (Real,
// Extended, Double, Single, Comp), the range limits, and the field's text read and written as
// a number with a fixed count of decimals.
#include "widgets/core/WdgDataSubtype.h"

#include <QChar>
#include <QString>

class TWdgRealFieldValue {
public:
  // A real subtype with its default range; any other subtype raises EInvalidDataType.
  explicit TWdgRealFieldValue(TWdgDataSubtype subtype);

  TWdgDataSubtype Subtype() const { return subtype_; }

  // Equal limits stand for "not set": the subtype's default range. A limit the subtype cannot
  // hold raises EInvalidRangeValue and keeps the old range. A Real subtype keeps its limits
  // as 6-byte reals.
  void SetRange(long double low, long double high);
  void SetDefaultRange();
  // The limits as they stand, taken without a check (a form's stored range records).
  void SetLimits(long double low, long double high);
  long double RangeLo() const { return low_; }
  long double RangeHi() const { return high_; }

  // A number text: blanks around it dropped, the decimal character wherever it stands read
  // as the point, an empty text 0; otherwise one decimal number with an optional exponent, no
  // infinity. False when it is no number.
  static bool ReadReal(const QString& text, QChar decimalChar, long double& value);
  // A field's text read as ReadReal does; false also for a number the subtype cannot hold.
  // The value comes back as the subtype keeps it (a Single's precision, a Real's 6 bytes, a
  // Comp whole).
  bool Read(const QString& text, QChar decimalChar, long double& value) const;
  // 0, 257 (no number) or 256 (outside the range).
  int Check(const QString& text, QChar decimalChar, long double& value) const;
  // The text of a value with `decimals` decimals; with `trimZeros` (the field's decimal places
  // stand for a picture without a point) trailing decimal zeros are dropped.
  static QString ValueText(long double value, int decimals, bool trimZeros);
  // The text of a value by a printf format taking the decimals and a long double ("%.*Lf",
  // "%.*Le"), over the whole 80-bit range; a tie rounds away from zero.
  static QString Printed(const char* format, int decimals, long double value);
  // 0, or the low limit when 0 lies outside the range.
  long double InitialValue() const;

private:
  TWdgDataSubtype subtype_;
  long double low_ = 0;
  long double high_ = 0;
};
