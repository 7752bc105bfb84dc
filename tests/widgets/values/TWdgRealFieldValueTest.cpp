#include "widgets/values/TWdgRealFieldValue.h"
#include "widgets/core/WdgExceptions.h"
#include "widgets/values/WdgDataTypes.h"
#include "widgets/values/WdgRangeText.h"

#include "DecimalCommaLocale.h"

#include <gtest/gtest.h>

namespace {
using T = TWdgDataSubtype;

struct ReadCase {
  T subtype;
  const char* text;
  QChar decimalChar;
  bool reads;
  long double value;
};

TEST(WdgRealFieldValue, ReadsTheFieldsText) {
  const ReadCase cases[] = {
      {T::Double, " 1.5 ", u'.', true, 1.5L},
      {T::Double, "", u'.', true, 0},
      {T::Double, "-.25", u'.', true, -0.25L},
      {T::Double, ",5", u',', true, 0.5L},   // the decimal character wherever it stands
      {T::Double, "1,5", u',', true, 1.5L},
      {T::Double, "1e3", u'.', true, 1000},
      {T::Double, "1.2.3", u'.', false, 0},
      {T::Double, "-", u'.', false, 0},
      {T::Double, "0x10", u'.', false, 0},
      {T::Double, "inf", u'.', false, 0},
      {T::Double, "1e400", u'.', false, 0},  // wider than the subtype
      {T::Single, "1e39", u'.', false, 0},
      {T::Comp, "2.5", u'.', true, 2},       // to the nearest whole number (ties to even)
      {T::Comp, "3.5", u'.', true, 4},
      {T::Single, "0.1", u'.', true, static_cast<float>(0.1)},
  };
  for (const ReadCase& c : cases) {
    TWdgRealFieldValue value(c.subtype);
    long double read = -99;
    EXPECT_EQ(value.Read(QString::fromLatin1(c.text), c.decimalChar, read), c.reads) << c.text;
    if (c.reads) {
      EXPECT_EQ(read, c.value) << c.text;
    }
  }
}

TEST(WdgRealFieldValue, ChecksTheRange) {
  TWdgRealFieldValue value(T::Double);
  value.SetRange(0, 100);
  long double read = 0;
  EXPECT_EQ(value.Check(QStringLiteral("100"), u'.', read), 0);
  EXPECT_EQ(value.Check(QStringLiteral("100.01"), u'.', read), 256);
  EXPECT_EQ(value.Check(QStringLiteral("-0.5"), u'.', read), 256);
  EXPECT_EQ(value.Check(QStringLiteral("1.2.3"), u'.', read), 257);
  EXPECT_EQ(value.InitialValue(), 0);
  value.SetRange(5, 10);
  EXPECT_EQ(value.InitialValue(), 5);
}

TEST(WdgRealFieldValue, EqualLimitsGiveTheDefaultRangeAndWideOnesAreRefused) {
  TWdgRealFieldValue value(T::Single);
  value.SetRange(0, 0);
  EXPECT_EQ(value.RangeHi(), 3.4e38L);
  EXPECT_EQ(value.RangeLo(), -3.4e38L);
  EXPECT_THROW(value.SetRange(0, 1e39L), EInvalidRangeValue);
  EXPECT_EQ(value.RangeHi(), 3.4e38L);
  value.SetRange(-1, 12.5L);
  EXPECT_EQ(value.RangeHi(), 12.5L);
  // A Real keeps its limits as 6-byte reals.
  TWdgRealFieldValue real(T::Real);
  real.SetRange(0, 0.1L);
  EXPECT_NE(real.RangeHi(), 0.1L);
  EXPECT_NEAR(double(real.RangeHi()), 0.1, 1e-12);
  long double read = 0;
  EXPECT_EQ(real.Check(QStringLiteral("0.1"), u'.', read), 0);  // read as a Real too
  EXPECT_THROW((void)TWdgRealFieldValue(T::Byte), EInvalidDataType);
}

TEST(WdgRealFieldValue, WritesTheValueWithTheDecimalsOfThePicture) {
  EXPECT_EQ(TWdgRealFieldValue::ValueText(1.5L, 2, false), QStringLiteral("1.50"));
  EXPECT_EQ(TWdgRealFieldValue::ValueText(1.5L, 0, false), QStringLiteral("2"));
  EXPECT_EQ(TWdgRealFieldValue::ValueText(-0.25L, 3, false), QStringLiteral("-0.250"));
  // Decimal places without a point in the picture: the zeros go.
  EXPECT_EQ(TWdgRealFieldValue::ValueText(1.5L, 3, true), QStringLiteral("1.5"));
  EXPECT_EQ(TWdgRealFieldValue::ValueText(100.0L, 2, true), QStringLiteral("100"));
}

// The program makes the desktop's locale the C library's at its start. A desktop with a
// decimal comma reads and writes the fields' numbers as any other: the field's own decimal
// character decides, never the C library's.
TEST(WdgRealFieldValue, ADecimalCommaDesktopReadsAndWritesTheSameNumbers) {
  DecimalCommaLocale comma;
  ASSERT_TRUE(comma.Active()) << "localedef could not make the test's locale";
  const TWdgRealFieldValue value(T::Double);
  long double read = 0;
  EXPECT_TRUE(value.Read(QStringLiteral("1,5"), u',', read));
  EXPECT_EQ(read, 1.5L);
  EXPECT_TRUE(value.Read(QStringLiteral("2.25"), u'.', read));
  EXPECT_EQ(read, 2.25L);
  EXPECT_TRUE(TWdgRealFieldValue::ReadReal(QStringLiteral("1.7e38"), u'.', read));
  EXPECT_EQ(read, 1.7e38L);
  // Beyond the doubles, as an Extended's limit is written.
  EXPECT_EQ(TWdgRealFieldValue::Printed("%.*Le", 1, 1.1e4932L), QStringLiteral("1.1e+4932"));
  EXPECT_EQ(TWdgRealFieldValue::Printed("%.*Lf", 2, 1.25L), QStringLiteral("1.25"));
  TWdgValueFormat format;
  format.subtype = T::Extended;
  format.picture = QStringLiteral("##########");
  format.maxLength = 10;
  TWdgRangeRecord low, high, again;
  DefaultRange(T::Extended, low, high);
  EXPECT_EQ(RangeValueToText(format, high), QStringLiteral("1.1E+4932"));
  ASSERT_TRUE(TextToRangeValue(format, QStringLiteral("1.1E+4932"), again));
  EXPECT_EQ(again, high);
}
} // namespace
