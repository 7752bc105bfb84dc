/*
 * Holds an integer field's text and checks it against its subtype's bounds and a settable low-high
 * range. The subtype table gives each subtype's byte size and natural bounds. The radix, taken
 * from the picture, decides whether non-decimal text is a bit pattern. Read turns text into a
 * value or a reason, CheckedRead adds the range test as an error code, and GetIntValue keeps that
 * code in lastError_.
 */
#include "widgets/values/TWdgFieldValue.h"

#include "widgets/core/WdgExceptions.h"

namespace {
struct IntegerSubtype {
  TWdgDataSubtype subtype;
  int dataSize;
  int32_t low;
  int32_t high;
};

constexpr IntegerSubtype kIntegerSubtypes[] = {
    {TWdgDataSubtype::LongInt, 4, INT32_MIN, INT32_MAX},
    {TWdgDataSubtype::Word, 2, 0, 65535},
    {TWdgDataSubtype::SmallInt, 2, -32768, 32767},
    {TWdgDataSubtype::Byte, 1, 0, 255},
    {TWdgDataSubtype::ShortInt, 1, -128, 127},
};

const IntegerSubtype& IntegerSubtypeOf(TWdgDataSubtype subtype) {
  for (const IntegerSubtype& entry : kIntegerSubtypes)
    if (entry.subtype == subtype) return entry;
  throw EInvalidDataType();
}

bool Holds(const IntegerSubtype& type, int32_t value) {
  return value >= type.low && value <= type.high;
}

// A hexadecimal, octal or binary text is the bit pattern of the value: "FFFF" on a SmallInt
// field is -1. A pattern wider than the subtype is no value of it (false), never cut.
bool PatternValue(const IntegerSubtype& type, int32_t read, int32_t& value) {
  // A four-byte pattern already is the signed 32-bit value.
  if (type.dataSize == 4) {
    value = read;
    return true;
  }
  const uint32_t bits = uint32_t(read);
  const int width = 8 * type.dataSize;
  if (bits >> width) return false;
  // Only signed subtypes take the sign bit: on ShortInt 0x80 becomes 128 - 256 = -128, while on
  // Byte it stays 128.
  const bool negative = type.low < 0 && (bits >> (width - 1));
  value = negative ? int32_t(int64_t(bits) - (int64_t(1) << width)) : int32_t(bits);
  return true;
}
} // namespace

TWdgFieldValue::TWdgFieldValue(TWdgDataSubtype subtype, const QString& picture)
    : subtype_(subtype), radix_(RadixOfPicture(picture)) {
  SetDefaultRange();
}

void TWdgFieldValue::SetSubtype(TWdgDataSubtype subtype) {
  // This call is made for its throw: an unknown subtype raises EInvalidDataType before anything
  // changes.
  IntegerSubtypeOf(subtype);
  subtype_ = subtype;
  SetDefaultRange();
  // The range returns to the subtype's bounds and the text is replaced by the initial value.
  SetInitialValue();
}

int TWdgFieldValue::DataSize() const { return IntegerSubtypeOf(subtype_).dataSize; }

void TWdgFieldValue::SetDefaultRange() {
  const IntegerSubtype& type = IntegerSubtypeOf(subtype_);
  low_ = type.low;
  high_ = type.high;
}

void TWdgFieldValue::SetRange(int32_t low, int32_t high) {
  // Equal bounds mean no range, so SetRange(5, 5) restores the subtype's full bounds.
  if (low == high) {
    SetDefaultRange();
    return;
  }
  const IntegerSubtype& type = IntegerSubtypeOf(subtype_);
  if (!Holds(type, low) || !Holds(type, high)) throw EInvalidRangeValue(subtype_);
  low_ = low;
  high_ = high;
}

QString TWdgFieldValue::RangeLoText() const { return IntToFieldText(low_, radix_, DataSize()); }
QString TWdgFieldValue::RangeHiText() const { return IntToFieldText(high_, radix_, DataSize()); }

TWdgFieldValue::Reading TWdgFieldValue::Read(const QString& text, int32_t& value) const {
  int32_t read = 0;
  if (!FieldTextToInt(text, radix_, read)) return Reading::NotANumber;
  const IntegerSubtype& type = IntegerSubtypeOf(subtype_);
  // Non-decimal text becomes a value from its bit pattern first. The subtype bounds then apply to
  // every radix, so decimal "70000" on SmallInt is TooWide.
  if (radix_ != TWdgRadix::Decimal && !PatternValue(type, read, read)) return Reading::TooWide;
  if (!Holds(type, read)) return Reading::TooWide;
  value = read;
  return Reading::Value;
}

bool TWdgFieldValue::ReadsAs(const QString& text, int32_t& value) const {
  return Read(text, value) == Reading::Value;
}

void TWdgFieldValue::SetLimits(int32_t low, int32_t high) {
  low_ = low;
  high_ = high;
}

void TWdgFieldValue::SetRangeLoText(const QString& text) {
  // Read writes low_ only on success, so a rejected text keeps the old bound when this throws.
  if (!ReadsAs(text, low_)) throw EInvalidRangeValue(subtype_);
}

void TWdgFieldValue::SetRangeHiText(const QString& text) {
  if (!ReadsAs(text, high_)) throw EInvalidRangeValue(subtype_);
}

int TWdgFieldValue::Check() const {
  int32_t value = 0;
  return CheckedRead(value);
}

int TWdgFieldValue::CheckedRead(int32_t& value) const {
  switch (Read(text_, value)) {
  case Reading::NotANumber: return WdgFieldError::kNotANumber;
  case Reading::TooWide: return WdgFieldError::kNotInRange;
  case Reading::Value: break;
  }
  // With range 1 to 10, text "0" reads as a value but gives kNotInRange.
  return value < low_ || value > high_ ? WdgFieldError::kNotInRange : WdgFieldError::kNone;
}

int32_t TWdgFieldValue::GetIntValue() {
  int32_t value = 0;
  lastError_ = CheckedRead(value);
  // Any error yields 0, and the caller tells it from a real zero by lastError_.
  return lastError_ == WdgFieldError::kNone ? value : 0;
}

void TWdgFieldValue::SetIntValue(int32_t value) {
  // Only the subtype's bounds are checked here, not low_ and high_.
  if (!Holds(IntegerSubtypeOf(subtype_), value)) throw EInvalidRangeValue(subtype_);
  text_ = IntToFieldText(value, radix_, DataSize());
}

void TWdgFieldValue::SetInitialValue() {
  // The value is zero when the range contains it, otherwise low_: 5 to 10 gives 5, and -10 to -5
  // gives -10.
  SetIntValue(low_ > 0 || high_ < 0 ? low_ : 0);
}
