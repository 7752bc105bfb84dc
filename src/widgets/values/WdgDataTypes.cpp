/*
 * Classifies the subtypes by their order in the enum, gives the byte size of a value, builds the
 * default range records and the bytes of a new field's value. RealSubtypeLimit feeds DefaultRange
 * and TWdgRealFieldValue's range checks. InitialValueBytes picks a start value by the same rule as
 * the value classes' InitialValue.
 */
#include "widgets/values/WdgDataTypes.h"

#include "widgets/core/WdgDate.h"
#include "widgets/core/WdgExceptions.h"
#include "widgets/values/TWdgRealFieldValue.h"
#include "widgets/values/WdgValueBytes.h"

#include <cstring>

namespace {
using S = TWdgDataSubtype;
} // namespace

long double RealSubtypeLimit(S subtype) {
  // Read as every real text is, so that a limit's own text is within it.
  const auto read = [](const char* text) {
    long double value = 0;
    TWdgRealFieldValue::ReadReal(QString::fromLatin1(text), u'.', value);
    return value;
  };
  // The limits are read once, on the first call, and each is cut toward zero as any typed number
  // is; a typed "1.7e308" then equals the Double limit instead of lying just above it.
  static const long double real = read("1.7e38"), extended = read("1.1e4932"), dbl = read("1.7e308"),
                           single = read("3.4e38"), comp = read("9.2e18");
  switch (subtype) {
  case S::Real: return real;
  case S::Extended: return extended;
  case S::Double: return dbl;
  case S::Single: return single;
  // Any subtype that is not one of the four above gets Comp's limit.
  default: return comp;
  }
}

void CheckSubtype(int subtype) {
  // Accepts the codes 0 through Time's, so Time must stay the last subtype in the enum.
  if (subtype < 0 || subtype > int(S::Time)) throw EWdgException(LibraryString(WdgText::kInvalidParameter));
}

// Both tests need each group to be contiguous in the enum, LongInt through ShortInt and Real
// through Comp.
bool IsIntegerSubtype(S subtype) { return subtype >= S::LongInt && subtype <= S::ShortInt; }
bool IsRealSubtype(S subtype) { return subtype >= S::Real && subtype <= S::Comp; }
bool HasRange(S subtype) { return subtype != S::String && subtype != S::Boolean && subtype != S::YesNo; }

int DataSizeOf(S subtype, int stringPlaces) {
  switch (subtype) {
  case S::String: return stringPlaces + 1;
  case S::Char: case S::Boolean: case S::YesNo: case S::Byte: case S::ShortInt: return 1;
  case S::Word: case S::SmallInt: return 2;
  case S::LongInt: case S::Single: case S::Date: case S::Time: return 4;
  case S::Real: return 6;
  case S::Double: case S::Comp: return 8;
  case S::Extended: return 10;
  }
  // Reached only for a code outside the enum's named subtypes.
  return 0;
}

void DefaultRange(S subtype, TWdgRangeRecord& low, TWdgRangeRecord& high) {
  // Zeroing first leaves Word, Byte, Date and Time a low limit of 0, and leaves String, Boolean
  // and YesNo two zero records.
  low = high = TWdgRangeRecord();
  switch (subtype) {
  case S::Char:
    low = high = TWdgRangeRecord::FromChar(' ');
    return;
  case S::LongInt: low = TWdgRangeRecord::FromInt32(INT32_MIN); high = TWdgRangeRecord::FromInt32(INT32_MAX); return;
  case S::Word: high = TWdgRangeRecord::FromInt32(65535); return;
  case S::SmallInt: low = TWdgRangeRecord::FromInt32(-32768); high = TWdgRangeRecord::FromInt32(32767); return;
  case S::Byte: high = TWdgRangeRecord::FromInt32(255); return;
  case S::ShortInt: low = TWdgRangeRecord::FromInt32(-128); high = TWdgRangeRecord::FromInt32(127); return;
  case S::Date: high = TWdgRangeRecord::FromInt32(MaxDayNumber); return;
  case S::Time: high = TWdgRangeRecord::FromInt32(86399); return;
  default: break;
  }
  if (!IsRealSubtype(subtype)) return;
  const long double limit = RealSubtypeLimit(subtype);
  // The results of FromReal are not checked here; a Real subtype holds its limits rounded to the
  // 6-byte form.
  TWdgRangeRecord::FromReal(subtype, -limit, low);
  TWdgRangeRecord::FromReal(subtype, limit, high);
}

QByteArray InitialValueBytes(S subtype, const TWdgRangeRecord& low, const TWdgRangeRecord& high,
                             int dataSize) {
  if (IsIntegerSubtype(subtype)) {
    const int32_t lo = low.Int32(), hi = high.Int32();
    // For a range of 5..10 this gives 5, for -10..-5 it gives -10 (the low limit, not the nearer
    // one), and for -3..4 it gives 0.
    return IntValueBytes(subtype, lo > 0 || hi < 0 ? lo : 0);
  }
  if (IsRealSubtype(subtype)) {
    const long double lo = low.Real(subtype), hi = high.Real(subtype);
    return RealValueBytes(subtype, lo > 0 || hi < 0 ? lo : 0);
  }
  switch (subtype) {
  case S::Char: {
    // This compares character codes with the blank, code 32, just as the integer case compares
    // with 0.
    const bool outside = low.Char() > ' ' || high.Char() < ' ';
    return QByteArray(1, char(outside ? low.Char() : ' '));
  }
  case S::Date:
  // -1 marks that no date or time is given.
  case S::Time: return IntValueBytes(S::LongInt, -1);
  // String, Boolean and YesNo start as dataSize zero bytes.
  default: return QByteArray(dataSize, '\0');
  }
}
