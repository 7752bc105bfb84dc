/*
 * Reads and writes the numbers that stand for packed BCD fields holding a nibble above 9. ValueOf
 * reads such bytes as Base plus their binary value, and BytesOf splits a number back into bytes,
 * keeping them only when ValueOf reads them back as such a field; Holds runs BytesOf into a
 * scratch buffer.
 */
#include "model/OddBcdField.h"

#include <algorithm>
#include <array>

namespace {
bool Fits(int width) { return width >= 1 && width <= OddBcdField::kWidest; }

bool AllFF(const quint8* bytes, int width) {
  for (int i = 0; i < width; ++i)
    if (bytes[i] != 0xFF) return false;
  return true;
}
} // namespace

namespace OddBcdField {
qint64 Base(int width) {
  qint64 base = 10;
  for (int i = 0; i < width; ++i) base *= 100;
  return base;
}

// For width 3, 10^7 + (2^24 - 1) = 26777215, the value of FF FF FF.
qint64 Largest(int width) { return Base(width) + ((qint64(1) << (8 * width)) - 1); }

bool IsOdd(const quint8* bytes, int width, bool isSigned) {
  for (int i = 0; i < width; ++i) {
    if ((bytes[i] >> 4) > 9) return true;
    // A signed field's last low nibble is its sign, so a C or D there does not make the field odd.
    const bool signNibble = isSigned && i == width - 1;
    if (!signNibble && (bytes[i] & 0x0F) > 9) return true;
  }
  return false;
}

std::optional<qint64> ValueOf(const quint8* bytes, int width, bool isSigned) {
  if (!Fits(width) || !IsOdd(bytes, width, isSigned)) return std::nullopt;
  // Left to the digits' path, so a two-byte FF FF keeps reading as 65535.
  if (width == 2 && AllFF(bytes, width)) return std::nullopt; // the register's 65535
  qint64 raw = 0;
  for (int i = 0; i < width; ++i) raw = raw << 8 | bytes[i];
  return Base(width) + raw;
}

bool BytesOf(qint64 value, int width, bool isSigned, quint8* bytes) {
  if (!Fits(width) || value < Base(width) || value > Largest(width)) return false;
  std::array<quint8, kWidest> field{};
  qint64 raw = value - Base(width);
  for (int i = width - 1; i >= 0; --i, raw >>= 8) field[size_t(i)] = quint8(raw & 0xFF);
  // A number in range whose bytes hold only digits is refused here: 1069 gives the byte 45 hex,
  // two digits, so nothing is written.
  if (!ValueOf(field.data(), width, isSigned)) return false;
  std::copy_n(field.begin(), width, bytes);
  return true;
}

bool Holds(qint64 value, int width, bool isSigned) {
  std::array<quint8, kWidest> field{};
  return BytesOf(value, width, isSigned, field.data());
}
} // namespace OddBcdField
