// A field's value as the bytes of its subtype.
#include "widgets/values/WdgValueBytes.h"

#include <gtest/gtest.h>

namespace {
using S = TWdgDataSubtype;

// Integers are written little-endian in the subtype's width. ShortInt and SmallInt read back
// signed and Byte and Word unsigned, so 0x00 0x80 is -32768 or 32768.
TEST(WdgValueBytes, IntegersInTheirWidth) {
  EXPECT_EQ(IntValueBytes(S::Byte, 255), QByteArray("\xff", 1));
  EXPECT_EQ(IntValueBytes(S::Word, 65535), QByteArray("\xff\xff", 2));
  EXPECT_EQ(IntValueBytes(S::LongInt, -2), QByteArray("\xfe\xff\xff\xff", 4));
  EXPECT_EQ(IntFromValueBytes(S::Byte, QByteArray("\xff", 1)), 255);
  EXPECT_EQ(IntFromValueBytes(S::ShortInt, QByteArray("\xff", 1)), -1);
  EXPECT_EQ(IntFromValueBytes(S::SmallInt, QByteArray("\x00\x80", 2)), -32768);
  EXPECT_EQ(IntFromValueBytes(S::Word, QByteArray("\x00\x80", 2)), 32768);
  EXPECT_EQ(IntFromValueBytes(S::LongInt, QByteArray("\x01", 1)), 1);  // missing bytes read 0
}

// Comp rounds to a whole number with ties to even, so 2.5 is stored as 2. A value past the
// subtype's range, 1e39 as a Single, gives zero bytes rather than failing. -6 must come back
// exactly through every real form.
TEST(WdgValueBytes, RealsInTheirForms) {
  EXPECT_EQ(RealValueBytes(S::Real, 1.5L), QByteArray("\x81\0\0\0\0\x40", 6));
  EXPECT_EQ(RealValueBytes(S::Double, 1.0L), QByteArray("\0\0\0\0\0\0\xf0\x3f", 8));
  EXPECT_EQ(RealValueBytes(S::Single, -2.0L), QByteArray("\0\0\0\xc0", 4));
  EXPECT_EQ(RealValueBytes(S::Comp, 2.5L), QByteArray("\2\0\0\0\0\0\0\0", 8));  // to even
  EXPECT_EQ(RealValueBytes(S::Extended, 1.0L), QByteArray("\0\0\0\0\0\0\0\x80\xff\x3f", 10));
  EXPECT_EQ(RealValueBytes(S::Single, 1e39L), QByteArray(4, '\0'));
  for (S subtype : {S::Real, S::Extended, S::Double, S::Single, S::Comp})
    EXPECT_EQ(RealFromValueBytes(subtype, RealValueBytes(subtype, -6.0L)), -6.0L) << int(subtype);
}

// A string takes one byte a character, é as 0xe9, padded with zeros to the size. It is cut so the
// last byte stays zero, so abcdef in 4 bytes is abc and a zero. Reading drops the trailing zeros.
TEST(WdgValueBytes, TextsAndAnswers) {
  EXPECT_EQ(StringValueBytes(QStringLiteral("ab\u00e9"), 5), QByteArray("ab\xe9\0\0", 5));
  EXPECT_EQ(StringValueBytes(QStringLiteral("abcdef"), 4), QByteArray("abc\0", 4));
  EXPECT_EQ(StringFromValueBytes(QByteArray("ab\xe9\0\0", 5)), QStringLiteral("ab\u00e9"));
  EXPECT_EQ(BoolValueBytes(true), QByteArray(1, '\1'));
  EXPECT_FALSE(BoolFromValueBytes(QByteArray(1, '\0')));
}

// A range record becomes a value in its subtype's form and width: a Comp record of 7.5 comes out
// as 8, and Byte and Char take one byte.
TEST(WdgValueBytes, ARecordAsAValue) {
  TWdgRangeRecord record;
  ASSERT_TRUE(TWdgRangeRecord::FromReal(S::Double, 0.5L, record));
  EXPECT_EQ(ValueBytesOfRecord(S::Double, record, 8), QByteArray("\0\0\0\0\0\0\xe0\x3f", 8));
  ASSERT_TRUE(TWdgRangeRecord::FromReal(S::Comp, 7.5L, record));
  EXPECT_EQ(ValueBytesOfRecord(S::Comp, record, 8), QByteArray("\x08\0\0\0\0\0\0\0", 8));
  EXPECT_EQ(ValueBytesOfRecord(S::Byte, TWdgRangeRecord::FromInt32(200), 1), QByteArray("\xc8", 1));
  EXPECT_EQ(ValueBytesOfRecord(S::Char, TWdgRangeRecord::FromChar('A'), 1), QByteArray("A"));
}
} // namespace
