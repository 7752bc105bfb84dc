// Data sizes, the default range records against the byte vectors written out by hand, and the
// value a new field starts with.
#include "widgets/values/WdgDataTypes.h"

#include "widgets/core/WdgExceptions.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
using S = TWdgDataSubtype;

// Copies all kSize bytes of a record into ints, so a whole record, trailing bytes included,
// compares against a hand-written vector and a failure prints each byte as a number.
std::vector<int> RecordBytes(const TWdgRangeRecord& record) {
  return std::vector<int>(record.Data(), record.Data() + TWdgRangeRecord::kSize);
}

// Pairs a subtype with the size DataSizeOf must give for a field length of 15.
struct SizeCase {
  S subtype;
  int size;
};

TEST(WdgDataTypes, EveryTypeHasItsSize) {
  const SizeCase cases[] = {
      {S::String, 16}, {S::Char, 1},     {S::Boolean, 1}, {S::YesNo, 1},     {S::LongInt, 4}, {S::Word, 2},
      {S::SmallInt, 2}, {S::Byte, 1},    {S::ShortInt, 1}, {S::Real, 6},     {S::Extended, 10},
      {S::Double, 8},   {S::Single, 4},  {S::Comp, 8},     {S::Date, 4},     {S::Time, 4},
  };
  // String's size is the length plus one, so 15 gives 16 and 255 gives 256; the other subtypes
  // give the listed widths for length 15.
  for (const SizeCase& c : cases) EXPECT_EQ(DataSizeOf(c.subtype, 15), c.size) << int(c.subtype);
  EXPECT_EQ(DataSizeOf(S::String, 255), 256);
}

// Each vector holds the full ten bytes of a record, so unused trailing bytes must match too.
struct RangeCase {
  S subtype;
  std::vector<int> low;
  std::vector<int> high;
};

// The zero vector serves both the subtypes whose low limit is zero and those with no range at all.
TEST(WdgDataTypes, DefaultRangesAreTheRecordsOfThePart) {
  const std::vector<int> zero(10, 0);
  const RangeCase cases[] = {
      {S::Byte, zero, {0xff, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {S::Word, zero, {0xff, 0xff, 0, 0, 0, 0, 0, 0, 0, 0}},
      {S::ShortInt, {0x80, 0xff, 0xff, 0xff, 0, 0, 0, 0, 0, 0}, {0x7f, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {S::LongInt, {0, 0, 0, 0x80, 0, 0, 0, 0, 0, 0}, {0xff, 0xff, 0xff, 0x7f, 0, 0, 0, 0, 0, 0}},
      {S::Real, {0xff, 0x67, 0x3c, 0x9e, 0xc9, 0xff, 0, 0, 0, 0}, {0xff, 0x67, 0x3c, 0x9e, 0xc9, 0x7f, 0, 0, 0, 0}},
      {S::Extended, {0xe1, 0x75, 0x58, 0x7f, 0xed, 0x2a, 0xb1, 0xec, 0xfe, 0xff},
       {0xe1, 0x75, 0x58, 0x7f, 0xed, 0x2a, 0xb1, 0xec, 0xfe, 0x7f}},
      {S::Double, {0x73, 0xb2, 0xdb, 0xb9, 0x83, 0x89, 0x16, 0xf2, 0xfe, 0xc3},
       {0x73, 0xb2, 0xdb, 0xb9, 0x83, 0x89, 0x16, 0xf2, 0xfe, 0x43}},
      {S::Single, {0xd2, 0x68, 0xfd, 0x66, 0x3c, 0x9e, 0xc9, 0xff, 0x7e, 0xc0},
       {0xd2, 0x68, 0xfd, 0x66, 0x3c, 0x9e, 0xc9, 0xff, 0x7e, 0x40}},
      {S::Comp, {0x00, 0x00, 0x30, 0x3b, 0x83, 0xee, 0x59, 0xff, 0x3d, 0xc0},
       {0x00, 0x00, 0x30, 0x3b, 0x83, 0xee, 0x59, 0xff, 0x3d, 0x40}},
      {S::Char, {0x20, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0x20, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {S::Date, zero, {0x25, 0x60, 0x0d, 0, 0, 0, 0, 0, 0, 0}},  // 876581, 3999-12-31
      {S::Time, zero, {0x7f, 0x51, 0x01, 0, 0, 0, 0, 0, 0, 0}},  // 86399
      {S::String, zero, zero},
      {S::Boolean, zero, zero},
      {S::YesNo, zero, zero},
  };
  for (const RangeCase& c : cases) {
    // Both records start as FromInt32(7), so the expected vectors, including the all-zero ones,
    // pass only if DefaultRange writes every byte instead of leaving any behind.
    TWdgRangeRecord low = TWdgRangeRecord::FromInt32(7), high = TWdgRangeRecord::FromInt32(7);
    DefaultRange(c.subtype, low, high);
    EXPECT_EQ(RecordBytes(low), c.low) << int(c.subtype);
    EXPECT_EQ(RecordBytes(high), c.high) << int(c.subtype);
  }
}

// FromBytes takes exactly ten bytes and throws EWdgException for nine or eleven; a record built
// from bytes gives the same bytes back, and Int32 reads its first bytes little-endian, so 0xff
// followed by zeros is 255.
TEST(WdgDataTypes, ARecordIsExactlyTenBytes) {
  const QByteArray ten("\xff\0\0\0\0\0\0\0\0\0", 10);
  EXPECT_EQ(TWdgRangeRecord::FromBytes(ten).Int32(), 255);
  EXPECT_EQ(TWdgRangeRecord::FromBytes(ten).Bytes(), ten);
  EXPECT_THROW(TWdgRangeRecord::FromBytes(ten.left(9)), EWdgException);
  EXPECT_THROW(TWdgRangeRecord::FromBytes(ten + '\0'), EWdgException);
}

// Byte 0..255 starts at 0, Byte 5..10 at 5, and SmallInt -20..-10 at -20, written as two
// little-endian bytes; Double 2.5..9.0 starts at its low limit 2.5.
TEST(WdgDataTypes, ANewFieldStartsAtZeroOrItsLowLimit) {
  const auto I = TWdgRangeRecord::FromInt32;
  EXPECT_EQ(InitialValueBytes(S::Byte, I(0), I(255), 1), QByteArray(1, '\0'));
  EXPECT_EQ(InitialValueBytes(S::Byte, I(5), I(10), 1), QByteArray(1, '\5'));
  EXPECT_EQ(InitialValueBytes(S::SmallInt, I(-20), I(-10), 2), QByteArray("\xec\xff", 2));
  EXPECT_EQ(InitialValueBytes(S::Char, TWdgRangeRecord::FromChar('A'), TWdgRangeRecord::FromChar('Z'), 1), "A");
  // A Char low limit below the blank, here a tab, gives a blank instead of the limit.
  EXPECT_EQ(InitialValueBytes(S::Char, TWdgRangeRecord::FromChar('\t'), TWdgRangeRecord::FromChar('Z'), 1), " ");
  // Date and Time start as four 0xff bytes, not as their low limit, even when that limit is zero.
  EXPECT_EQ(InitialValueBytes(S::Date, I(0), I(876581), 4), QByteArray("\xff\xff\xff\xff", 4));
  EXPECT_EQ(InitialValueBytes(S::Time, I(0), I(86399), 4), QByteArray("\xff\xff\xff\xff", 4));
  // String gives as many zero bytes as the size asked for.
  EXPECT_EQ(InitialValueBytes(S::String, I(0), I(0), 4), QByteArray(4, '\0'));
  TWdgRangeRecord low, high;
  TWdgRangeRecord::FromReal(S::Double, 2.5L, low);
  TWdgRangeRecord::FromReal(S::Double, 9.0L, high);
  EXPECT_EQ(InitialValueBytes(S::Double, low, high, 8), QByteArray("\0\0\0\0\0\0\x04\x40", 8));
}

// CheckSubtype accepts codes up to 15 and throws for 16 or below zero. DataTypeCodeOf joins a
// field class and a subtype into one code, and SubtypeOfCode and FieldClassOfCode take 135 apart
// again into Byte and Numeric.
TEST(WdgDataTypes, ASubtypeOutsideTheSixteenIsRefused) {
  EXPECT_NO_THROW(CheckSubtype(15));
  EXPECT_THROW(CheckSubtype(16), EWdgException);
  EXPECT_THROW(CheckSubtype(-1), EWdgException);
  EXPECT_EQ(DataTypeCodeOf(TWdgFieldClass::Numeric, S::Byte), 135);
  EXPECT_EQ(DataTypeCodeOf(TWdgFieldClass::Picture, S::String), 64);
  EXPECT_EQ(SubtypeOfCode(135), S::Byte);
  EXPECT_EQ(FieldClassOfCode(135), TWdgFieldClass::Numeric);
}
} // namespace
