#pragma once
// One range limit of an entry field: ten bytes, little-endian, laid out by the field's data
// subtype. Char: byte 0 the character. The integer subtypes, Date and Time: bytes 0-3 a
// signed 32-bit integer. Real: bytes 0-5 a 6-byte real. Extended, Double, Single and Comp:
// the 80-bit extended real. String, Boolean and YesNo have no range (all zero). Form
// resources store the records as they stand ("RangeHigh", "RangeLow").
#include "widgets/core/WdgDataSubtype.h"

#include <QByteArray>
#include <array>
#include <cstdint>

class TWdgRangeRecord {
public:
  static constexpr int kSize = 10;

  TWdgRangeRecord() { bytes_.fill(0); }
  // Exactly ten bytes; any other length raises EWdgException ("Parameter value is invalid").
  static TWdgRangeRecord FromBytes(const QByteArray& bytes);
  QByteArray Bytes() const;
  const uint8_t* Data() const { return bytes_.data(); }

  static TWdgRangeRecord FromInt32(int32_t value);
  int32_t Int32() const;
  static TWdgRangeRecord FromChar(uint8_t code);
  uint8_t Char() const { return bytes_[0]; }
  // The limit of a real subtype in that subtype's form (false when it cannot hold the value)
  // and read back; for other subtypes the integer.
  static bool FromReal(TWdgDataSubtype subtype, long double value, TWdgRangeRecord& record);
  long double Real(TWdgDataSubtype subtype) const;

  bool operator==(const TWdgRangeRecord& other) const { return bytes_ == other.bytes_; }

private:
  std::array<uint8_t, kSize> bytes_;
};
