#pragma once
// The data types of the entry fields: the data-type code (field class in the top two bits,
// subtype in the low six), the size of a value, the default range and the value a new field
// starts with.
#include "widgets/core/WdgDataSubtype.h"
#include "widgets/values/TWdgRangeRecord.h"

#include <QByteArray>

enum class TWdgFieldClass : uint8_t { Simple = 0, Picture = 1, Numeric = 2 };

inline int DataTypeCodeOf(TWdgFieldClass fieldClass, TWdgDataSubtype subtype) {
  return int(fieldClass) * 64 + int(subtype);
}
inline TWdgDataSubtype SubtypeOfCode(int code) { return TWdgDataSubtype(code & 63); }
inline TWdgFieldClass FieldClassOfCode(int code) { return TWdgFieldClass((code >> 6) & 3); }

// A subtype 0..15; anything else raises EWdgException ("Parameter value is invalid").
void CheckSubtype(int subtype);
bool IsIntegerSubtype(TWdgDataSubtype subtype);  // LongInt .. ShortInt
bool IsRealSubtype(TWdgDataSubtype subtype);     // Real .. Comp
// The widest magnitude a real subtype holds (its range is -limit..limit).
long double RealSubtypeLimit(TWdgDataSubtype subtype);
// Subtypes with range records: all but String, Boolean and YesNo.
bool HasRange(TWdgDataSubtype subtype);

// The bytes of a value: String `stringPlaces` + 1 (its places and a terminator), Char,
// Boolean, YesNo, Byte and ShortInt 1, Word and SmallInt 2, LongInt, Single, Date and Time
// 4, Real 6, Double and Comp 8, Extended 10.
int DataSizeOf(TWdgDataSubtype subtype, int stringPlaces);

// Both records zeroed, then the subtype's own range: Char ' '..' ', the integer subtypes
// their whole width, Real +-1.7e38, Extended +-1.1e4932, Double +-1.7e308, Single
// +-3.4e38, Comp +-9.2e18, Date 0..876581 (1600-01-01..3999-12-31), Time 0..86399.
void DefaultRange(TWdgDataSubtype subtype, TWdgRangeRecord& low, TWdgRangeRecord& high);

// The value (DataSize bytes) a new field shows: 0, or the low limit when 0 lies outside the
// range; Char ' ' likewise; Date and Time -1 (none); others all zero.
QByteArray InitialValueBytes(TWdgDataSubtype subtype, const TWdgRangeRecord& low,
                             const TWdgRangeRecord& high, int dataSize);
