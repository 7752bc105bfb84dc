/*
 * Converts long doubles to and from the 6-byte and 80-bit layouts. SplitMantissa splits a
 * magnitude into a whole mantissa and a power of two, and each caller then biases the exponent for
 * its own layout. The other helpers copy IEEE bit patterns or integers little-endian with Qt's
 * endian functions. Each writer zeroes its array first, so a false return or an underflow leaves
 * zero.
 */
#include "widgets/values/WdgRealBytes.h"

#include <QtEndian>
#include <cmath>
#include <cstring>

namespace {
constexpr int kReal48Bias = 129;
constexpr int kExtendedBias = 16383;

// The value's magnitude as a whole mantissa of `bits` bits (its leading bit set) times two
// to the returned exponent; the mantissa rounded to the nearest, ties to even.
int SplitMantissa(long double magnitude, int bits, uint64_t& mantissa) {
  int exponent = 0;
  const long double fraction = std::frexp(magnitude, &exponent);  // in [0.5, 1)
  // Since fraction lies in [0.5, 1), scaled lies in [2^(bits-1), 2^bits] after rounding, which
  // uses the current rounding mode.
  long double scaled = std::nearbyint(std::ldexp(fraction, bits));
  // A fraction close to 1 can round up to 2^bits, one bit too wide; the mantissa is halved and the
  // exponent raised.
  if (scaled >= std::ldexp(1.0L, bits)) {  // rounded up to the next power of two
    scaled = std::ldexp(1.0L, bits - 1);
    ++exponent;
  }
  mantissa = static_cast<uint64_t>(scaled);
  // The magnitude equals mantissa times two to the power of the value returned here.
  return exponent - bits;
}

// An IEEE floating-point value as its bits, little-endian.
template <class Bits, class Float> void PutFloatBits(Float value, uint8_t* bytes) {
  static_assert(sizeof(Bits) == sizeof(Float));
  Bits bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  qToLittleEndian<Bits>(bits, bytes);
}

template <class Float, class Bits> Float FloatBitsAt(const uint8_t* bytes) {
  const Bits bits = qFromLittleEndian<Bits>(bytes);
  Float value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}
} // namespace

bool Real48FromValue(long double value, TWdgReal48Bytes& bytes) {
  bytes.fill(0);
  if (!std::isfinite(value)) return false;
  if (value == 0) return true;
  uint64_t mantissa = 0;
  // For 1, frexp gives 0.5 and 1, scaled is 2^39, this returns -39, and the exponent byte is -39 +
  // 40 + 129 - 1 = 129.
  const int exponent = SplitMantissa(std::fabs(value), 40, mantissa) + 40 + kReal48Bias - 1;
  if (exponent > 255) return false;
  // The 6-byte form has no subnormals, so such a value is flushed to zero.
  if (exponent < 1) return true;  // too small: zero
  bytes[0] = uint8_t(exponent);
  // The leading bit (bit 39) is implied by the form and dropped; the 39 bits left fill the low
  // bits of bytes 1 to 5.
  const uint64_t fraction = mantissa & ((uint64_t(1) << 39) - 1);
  for (int i = 0; i < 5; ++i) bytes[1 + i] = uint8_t(fraction >> (8 * i));
  // Bit 7 of byte 5 lies above the 39 fraction bits, so it is free to hold the sign.
  if (value < 0) bytes[5] |= 0x80;
  return true;
}

long double Real48ToValue(const uint8_t* bytes) {
  // An exponent byte of 0 means zero, whatever the other bytes hold.
  if (bytes[0] == 0) return 0;
  uint64_t fraction = 0;
  for (int i = 0; i < 5; ++i) fraction |= uint64_t(bytes[1 + i]) << (8 * i);
  fraction &= (uint64_t(1) << 39) - 1;
  // The implied leading bit is put back. With exponent byte 129 and fraction 0, this gives 2^39
  // times 2^-39, which is 1.
  const long double magnitude = std::ldexp(static_cast<long double>((uint64_t(1) << 39) | fraction),
                                           int(bytes[0]) - kReal48Bias - 39);
  return (bytes[5] & 0x80) ? -magnitude : magnitude;
}

bool ExtendedFromValue(long double value, TWdgExtendedBytes& bytes) {
  bytes.fill(0);
  if (!std::isfinite(value)) return false;
  if (value == 0) return true;
  uint64_t mantissa = 0;
  // For 1, the mantissa is 2^63 and the exponent is -63 + 64 + 16383 - 1 = 16383; the 80-bit form
  // keeps the leading bit explicit.
  const int exponent = SplitMantissa(std::fabs(value), 64, mantissa) + 64 + kExtendedBias - 1;
  if (exponent > 0x7FFE) return false;
  // Values below the normal range are not kept as subnormals.
  if (exponent < 1) return true;  // below the normal range: zero
  qToLittleEndian<quint64>(mantissa, bytes.data());
  qToLittleEndian<quint16>(quint16(exponent | (value < 0 ? 0x8000 : 0)), bytes.data() + 8);
  return true;
}

long double ExtendedToValue(const uint8_t* bytes) {
  const uint64_t mantissa = qFromLittleEndian<quint64>(bytes);
  const quint16 top = qFromLittleEndian<quint16>(bytes + 8);
  // A zero mantissa means zero, whatever the exponent bits hold.
  if (mantissa == 0) return 0;
  const long double magnitude =
      std::ldexp(static_cast<long double>(mantissa), int(top & 0x7FFF) - kExtendedBias - 63);
  return (top & 0x8000) ? -magnitude : magnitude;
}

// Copying the bits with memcpy avoids reading a float through an integer pointer, and the
// static_assert keeps the two widths equal.
void PutDouble(double value, uint8_t* bytes) { PutFloatBits<quint64>(value, bytes); }
double DoubleAt(const uint8_t* bytes) { return FloatBitsAt<double, quint64>(bytes); }
void PutSingle(float value, uint8_t* bytes) { PutFloatBits<quint32>(value, bytes); }
float SingleAt(const uint8_t* bytes) { return FloatBitsAt<float, quint32>(bytes); }
void PutInt64(int64_t value, uint8_t* bytes) { qToLittleEndian<qint64>(value, bytes); }
int64_t Int64At(const uint8_t* bytes) { return qFromLittleEndian<qint64>(bytes); }
void PutInt32(int32_t value, uint8_t* bytes) { qToLittleEndian<qint32>(value, bytes); }
int32_t Int32At(const uint8_t* bytes) { return qFromLittleEndian<qint32>(bytes); }
