#pragma once
// A one-byte packed BCD field whose byte holds a nibble above 9 carries no two-digit
// number: the register left it so (an unprogrammed byte is FF). A program keeps such a
// byte as the register sent it, as it keeps a two-byte FF FF as 65535: the byte reads as
// 1000 + its value (FF as 1255, 9A as 1154, A0 as 1160), one number for each such byte and
// none a two-digit one, and that number goes back as the very byte. Digits' arithmetic
// would read 9A and A0 alike (both 100), which no encoder could give back.
#include <QtGlobal>
#include <optional>

namespace OddBcdByte {
inline constexpr qint64 kBase = 1000;

// Whether the byte holds a nibble that is no decimal digit.
constexpr bool IsOdd(quint8 byte) { return (byte >> 4) > 9 || (byte & 0x0F) > 9; }
// The number an odd byte reads as.
constexpr qint64 ValueOf(quint8 byte) { return kBase + byte; }
// The odd byte the number stands for; nullopt for a number that stands for none.
constexpr std::optional<quint8> ByteOf(qint64 value) {
  if (value < kBase || value > kBase + 0xFF) return std::nullopt;
  const auto byte = quint8(value - kBase);
  return IsOdd(byte) ? std::optional<quint8>(byte) : std::nullopt;
}
} // namespace OddBcdByte
