#pragma once
// A packed BCD field whose bytes hold a digit nibble above 9 carries no number of its
// digits: the register left it so (an unprogrammed field is FF FF FF, a field half written
// 00 FF). A program keeps such a field as the register sent it, as it keeps a two-byte
// FF FF as 65535: its bytes read as one number of their own, and that number goes back as
// the very bytes. Digits' arithmetic would read 00 FF as 165, which an encoder gives back as
// 01 65, and 9A and A0 alike as 100.
//
// The number of a field of n bytes is 10^(2n + 1) plus the bytes read as one binary number,
// high byte first: FF as 1000 + 255 = 1255, 00 FF as 100000 + 255 = 100255, FF FF FF as
// 10000000 + 16777215 = 26777215. It lies above every number the field's digits give, above
// the register's 65535 and below the next width's numbers, so no number typed or imported
// for the field is one, and each such field has exactly one. A signed field's last nibble
// is its sign, whatever it holds; only its digit nibbles make such a field, and its bytes go
// back with the sign nibble they came with. A two-byte FF FF stays the register's 65535.
// Fields wider than kWidest bytes have no such numbers (a double would not hold them
// exactly): they read by the digits' arithmetic.
#include <QtGlobal>
#include <optional>

namespace OddBcdField {
inline constexpr int kWidest = 6;

// 10^(2 * width + 1), where the field's numbers begin.
qint64 Base(int width);
// The largest such number of a field of that width (its bytes all FF).
qint64 Largest(int width);
// Whether the bytes, width of them, hold a digit nibble above 9.
bool IsOdd(const quint8* bytes, int width, bool isSigned);
// The number of such bytes; nullopt for bytes that are no such field, or a field too wide.
std::optional<qint64> ValueOf(const quint8* bytes, int width, bool isSigned);
// The bytes, width of them, that the number stands for, written into bytes; false (nothing
// written) for a number that stands for no such field of that width and sign.
bool BytesOf(qint64 value, int width, bool isSigned, quint8* bytes);
// Whether the number stands for such a field of that width and sign.
bool Holds(qint64 value, int width, bool isSigned);
} // namespace OddBcdField
