// The 6-byte and 80-bit real forms, against byte vectors written out by hand.
#include "widgets/values/WdgRealBytes.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <vector>

namespace {
// Copies size bytes into ints so whole byte runs compare at once and a failure prints readable
// numbers.
std::vector<int> RealBytes(const uint8_t* data, int size) { return std::vector<int>(data, data + size); }

struct Real48Case {
  long double value;
  std::vector<int> bytes;
};

// Each value must convert and give exactly the listed six bytes.
TEST(WdgRealBytes, SixByteReals) {
  const Real48Case cases[] = {
      {1.7e38L, {0xff, 0x67, 0x3c, 0x9e, 0xc9, 0x7f}},
      {-1.7e38L, {0xff, 0x67, 0x3c, 0x9e, 0xc9, 0xff}},
      {1.0L, {0x81, 0, 0, 0, 0, 0}},
      {1.5L, {0x81, 0, 0, 0, 0, 0x40}},
      {-2.0L, {0x82, 0, 0, 0, 0, 0x80}},
      {0.0L, {0, 0, 0, 0, 0, 0}},
  };
  for (const Real48Case& c : cases) {
    TWdgReal48Bytes bytes{};
    ASSERT_TRUE(Real48FromValue(c.value, bytes)) << double(c.value);
    EXPECT_EQ(RealBytes(bytes.data(), 6), c.bytes) << double(c.value);
    const uint8_t* data = bytes.data();
    // The two largest values do not read back exactly, so their round trip is checked below by
    // ratio instead.
    if (c.value != 1.7e38L && c.value != -1.7e38L) {
      EXPECT_EQ(Real48ToValue(data), c.value);
    }
  }
  // 1.7e38 is kept to the 40 bits of the form, within one part in 2^40.
  const uint8_t high[] = {0xff, 0x67, 0x3c, 0x9e, 0xc9, 0x7f};
  EXPECT_NEAR(double(Real48ToValue(high) / 1.7e38L), 1.0, 1e-12);
  TWdgReal48Bytes bytes{};
  // 1e39 is past the largest six-byte real, so the conversion reports failure, as it does for
  // infinity.
  EXPECT_FALSE(Real48FromValue(1e39L, bytes));
  EXPECT_FALSE(Real48FromValue(std::numeric_limits<long double>::infinity(), bytes));
  EXPECT_TRUE(Real48FromValue(1e-60L, bytes));  // too small: zero
  EXPECT_EQ(RealBytes(bytes.data(), 6), (std::vector<int>{0, 0, 0, 0, 0, 0}));
}

struct ExtendedCase {
  long double value;
  std::vector<int> bytes;
};

// Each value converts to the listed ten bytes and must read back to exactly the same long double;
// the 1.1e4932 cases need a long double wide enough to hold that value.
TEST(WdgRealBytes, EightyBitReals) {
  const ExtendedCase cases[] = {
      {1.1e4932L, {0xe1, 0x75, 0x58, 0x7f, 0xed, 0x2a, 0xb1, 0xec, 0xfe, 0x7f}},
      {-1.1e4932L, {0xe1, 0x75, 0x58, 0x7f, 0xed, 0x2a, 0xb1, 0xec, 0xfe, 0xff}},
      // 1.7e308 cut to 64 bits, not rounded (the next mantissa ends in 74): as the default
      // Double limit is stored.
      {std::ldexp(static_cast<long double>(0xf2168983b9dbb273ULL), 960),
       {0x73, 0xb2, 0xdb, 0xb9, 0x83, 0x89, 0x16, 0xf2, 0xfe, 0x43}},
      {-std::ldexp(static_cast<long double>(0xf2168983b9dbb273ULL), 960),
       {0x73, 0xb2, 0xdb, 0xb9, 0x83, 0x89, 0x16, 0xf2, 0xfe, 0xc3}},
      {3.4e38L, {0xd2, 0x68, 0xfd, 0x66, 0x3c, 0x9e, 0xc9, 0xff, 0x7e, 0x40}},
      {-3.4e38L, {0xd2, 0x68, 0xfd, 0x66, 0x3c, 0x9e, 0xc9, 0xff, 0x7e, 0xc0}},
      {9.2e18L, {0x00, 0x00, 0x30, 0x3b, 0x83, 0xee, 0x59, 0xff, 0x3d, 0x40}},
      {-9.2e18L, {0x00, 0x00, 0x30, 0x3b, 0x83, 0xee, 0x59, 0xff, 0x3d, 0xc0}},
      {1.0L, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xff, 0x3f}},
      {0.0L, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const ExtendedCase& c : cases) {
    TWdgExtendedBytes bytes{};
    ASSERT_TRUE(ExtendedFromValue(c.value, bytes)) << double(c.value);
    EXPECT_EQ(RealBytes(bytes.data(), 10), c.bytes) << double(c.value);
    EXPECT_EQ(ExtendedToValue(bytes.data()), c.value) << double(c.value);
  }
  TWdgExtendedBytes bytes{};
  // NaN has no form here and is refused.
  EXPECT_FALSE(ExtendedFromValue(std::numeric_limits<long double>::quiet_NaN(), bytes));
}

// Double, Single and Int64 are stored little-endian. One 8-byte buffer is reused, and each Put
// overwrites only its own width at the front, so only that many bytes are compared.
TEST(WdgRealBytes, TheOtherFormsAreLittleEndian) {
  uint8_t bytes[8] = {};
  PutDouble(1.0, bytes);
  EXPECT_EQ(RealBytes(bytes, 8), (std::vector<int>{0, 0, 0, 0, 0, 0, 0xf0, 0x3f}));
  EXPECT_EQ(DoubleAt(bytes), 1.0);
  PutSingle(-2.0f, bytes);
  EXPECT_EQ(RealBytes(bytes, 4), (std::vector<int>{0, 0, 0, 0xc0}));
  EXPECT_EQ(SingleAt(bytes), -2.0f);
  PutInt64(-2, bytes);
  EXPECT_EQ(RealBytes(bytes, 8), (std::vector<int>{0xfe, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}));
  EXPECT_EQ(Int64At(bytes), -2);
}
} // namespace
