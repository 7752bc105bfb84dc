/*
 * Converts an entry field's value between its typed form and the raw bytes of its subtype, each
 * writer paired with a reader. Writers size the result from DataSizeOf; readers first zero-pad the
 * input with ValuePadded, so short or empty bytes never index past the end. Real conversions fall
 * back to the integer path for non-real subtypes.
 */
#include "widgets/values/WdgValueBytes.h"

#include "widgets/values/WdgDataTypes.h"
#include "widgets/values/WdgRealBytes.h"

#include "platform/sys/Cp1252.h"

#include <algorithm>
#include <cmath>

namespace {
using S = TWdgDataSubtype;

const uint8_t* ValueData(const QByteArray& bytes) { return reinterpret_cast<const uint8_t*>(bytes.constData()); }
uint8_t* ValueData(QByteArray& bytes) { return reinterpret_cast<uint8_t*>(bytes.data()); }

// The bytes, padded with zeros to `size`.
QByteArray ValuePadded(const QByteArray& bytes, int size) {
  // Longer input is cut to `size`; shorter input is filled with zeros, e.g. two bytes and size 4
  // give two appended zero bytes.
  QByteArray padded = bytes.left(size);
  padded.append(QByteArray(size - padded.size(), '\0'));
  return padded;
}
} // namespace

QByteArray IntValueBytes(S subtype, int32_t value) {
  QByteArray bytes(4, '\0');
  PutInt32(value, ValueData(bytes));
  // Keeps the low bytes for narrow subtypes, e.g. 0x12345 as Word keeps 45 23.
  return bytes.left(DataSizeOf(subtype, 0));
}

int32_t IntFromValueBytes(S subtype, const QByteArray& bytes) {
  const QByteArray four = ValuePadded(bytes, DataSizeOf(subtype, 0));
  const uint8_t* d = ValueData(four);
  switch (subtype) {
  // Bytes FF FF read 65535 as Word but -1 as SmallInt.
  case S::Word: return int32_t(d[0] | (d[1] << 8));
  case S::SmallInt: return int16_t(d[0] | (d[1] << 8));
  case S::Byte: return d[0];
  case S::ShortInt: return int8_t(d[0]);
  // Pads to 4 on its own, since the subtype's width need not be 4 here.
  default: return Int32At(ValueData(ValuePadded(bytes, 4)));
  }
}

QByteArray RealValueBytes(S subtype, long double value) {
  QByteArray bytes(DataSizeOf(subtype, 0), '\0');
  uint8_t* d = ValueData(bytes);
  switch (subtype) {
  case S::Real: {
    TWdgReal48Bytes real{};
    if (Real48FromValue(value, real)) std::copy(real.begin(), real.end(), d);
    break;
  }
  case S::Extended: {
    TWdgExtendedBytes extended{};
    if (ExtendedFromValue(value, extended)) std::copy(extended.begin(), extended.end(), d);
    break;
  }
  case S::Double:
    // A value out of range leaves the bytes all zero.
    if (std::fabs(value) <= 1.7e308L) PutDouble(double(value), d);
    break;
  case S::Single:
    if (std::fabs(value) <= 3.4e38L) PutSingle(float(value), d);
    break;
  case S::Comp:
    if (std::fabs(value) <= 9.2e18L) PutInt64(int64_t(std::nearbyint(value)), d);
    break;
  default: return IntValueBytes(subtype, int32_t(value));
  }
  return bytes;
}

long double RealFromValueBytes(S subtype, const QByteArray& bytes) {
  const QByteArray padded = ValuePadded(bytes, DataSizeOf(subtype, 0));
  const uint8_t* d = ValueData(padded);
  switch (subtype) {
  case S::Real: return Real48ToValue(d);
  case S::Extended: return ExtendedToValue(d);
  case S::Double: return DoubleAt(d);
  case S::Single: return SingleAt(d);
  case S::Comp: return static_cast<long double>(Int64At(d));
  // Gets the unpadded bytes, since IntFromValueBytes pads them itself.
  default: return IntFromValueBytes(subtype, bytes);
  }
}

QByteArray BoolValueBytes(bool value) { return QByteArray(1, value ? '\1' : '\0'); }
bool BoolFromValueBytes(const QByteArray& bytes) { return !bytes.isEmpty() && bytes.at(0) != 0; }

QByteArray StringValueBytes(const QString& text, int dataSize) {
  // Leaves one byte for the terminator, e.g. dataSize 5 and "Hello" give "Hell" and a zero; qMax
  // keeps a dataSize of 0 from going negative.
  return ValuePadded(Cp1252::Encode(text.left(qMax(0, dataSize - 1))), dataSize);
}

QString StringFromValueBytes(const QByteArray& bytes) {
  // Text ends at the first zero byte, or at the end where there is none.
  const qsizetype end = bytes.indexOf('\0');
  return Cp1252::Decode(end < 0 ? bytes : bytes.left(end));
}

QByteArray ValueBytesOfRecord(S subtype, const TWdgRangeRecord& record, int dataSize) {
  switch (subtype) {
  case S::Double:
  case S::Single:
  case S::Comp: return RealValueBytes(subtype, record.Real(subtype));
  default: return ValuePadded(record.Bytes(), dataSize);
  }
}
