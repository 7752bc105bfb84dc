/*
 * Builds and reads the ten-byte range record. Raw bytes are taken only at full length. A 32-bit
 * integer sits at the start, a character code in byte 0, and a real in the 6-byte or 80-bit form
 * that the subtype chooses. Every record starts zeroed, so the bytes past the value stay zero and
 * two records of the same limit compare equal.
 */
#include "widgets/values/TWdgRangeRecord.h"

#include "widgets/core/WdgExceptions.h"
#include "widgets/values/WdgRealBytes.h"

#include <algorithm>

TWdgRangeRecord TWdgRangeRecord::FromBytes(const QByteArray& bytes) {
  // Any length but ten is refused, so the copy below always fills the whole array.
  if (bytes.size() != kSize) throw EWdgException(LibraryString(WdgText::kInvalidParameter));
  TWdgRangeRecord record;
  std::copy(bytes.begin(), bytes.end(), record.bytes_.begin());
  return record;
}

QByteArray TWdgRangeRecord::Bytes() const {
  return QByteArray(reinterpret_cast<const char*>(bytes_.data()), kSize);
}

TWdgRangeRecord TWdgRangeRecord::FromInt32(int32_t value) {
  TWdgRangeRecord record;
  PutInt32(value, record.bytes_.data());
  return record;
}

int32_t TWdgRangeRecord::Int32() const { return Int32At(bytes_.data()); }

TWdgRangeRecord TWdgRangeRecord::FromChar(uint8_t code) {
  TWdgRangeRecord record;
  record.bytes_[0] = code;
  return record;
}

bool TWdgRangeRecord::FromReal(TWdgDataSubtype subtype, long double value, TWdgRangeRecord& record) {
  // The record is zeroed first, so a false return leaves an all-zero record rather than the
  // caller's old one.
  record = TWdgRangeRecord();
  switch (subtype) {
  case TWdgDataSubtype::Real: {
    TWdgReal48Bytes real{};
    if (!Real48FromValue(value, real)) return false;
    // Only six bytes are copied, so bytes 6 to 9 stay zero.
    std::copy(real.begin(), real.end(), record.bytes_.begin());
    return true;
  }
  case TWdgDataSubtype::Extended:
  case TWdgDataSubtype::Double:
  case TWdgDataSubtype::Single:
  // Single, Double and Comp limits are kept in the 80-bit form, not at their own width.
  case TWdgDataSubtype::Comp: {
    TWdgExtendedBytes extended{};
    if (!ExtendedFromValue(value, extended)) return false;
    std::copy(extended.begin(), extended.end(), record.bytes_.begin());
    return true;
  }
  default:
    // This covers the integer subtypes and every other subtype; the conversion cuts toward zero,
    // so 2.9 gives 2.
    record = FromInt32(int32_t(value));
    return true;
  }
}

long double TWdgRangeRecord::Real(TWdgDataSubtype subtype) const {
  switch (subtype) {
  case TWdgDataSubtype::Real: return Real48ToValue(bytes_.data());
  case TWdgDataSubtype::Extended:
  case TWdgDataSubtype::Double:
  case TWdgDataSubtype::Single:
  case TWdgDataSubtype::Comp: return ExtendedToValue(bytes_.data());
  // A FromChar record also reads here as its code, since bytes 1 to 3 are zero.
  default: return Int32();
  }
}
