// Scaled numbers are made from their decimal digits, rounded half to even.
#include "model/EConvertError.h"
#include "model/EcrErrors.h"
#include "model/ScaledDecimal.h"

#include <gtest/gtest.h>

#include <QLocale>

TEST(ScaledDecimal, TextIsScaledOnItsDecimalDigitsHalfToEven) {
  const struct {
    const char* text;
    int scale;
    qint64 scaled;
  } cases[] = {
      {"12", 1, 12},         {"-1.5", 1, -2},       {"2.5", 1, 2},          {"3.5", 1, 4},
      {"0.285", 100, 28},    {"0.295", 100, 30},    {"0.2851", 100, 29},    {"1.15", 100, 115},
      {".25", 100, 25},      {"7.", 1000, 7000},    {"+0.0005", 1000, 0},   {"0.0015", 1000, 2},
      {"-0.0015", 1000, -2}, {" 42 ", 10, 420},     {"0.49999999999", 1, 0}, {"999999.9995", 1000, 1000000000},
  };
  // Rounding works on the decimal digits: "2.5" at 1 gives 2 and "3.5" gives 4, since ties go to
  // even. "0.285" at 100 is 28.5, giving 28, while "0.2851" is past the tie, giving 29.
  // "999999.9995" at 1000 is 999999999.5 and rounds to the even 1000000000.
  for (const auto& c : cases) EXPECT_EQ(ScaledDecimal::FromText(QString::fromLatin1(c.text), c.scale), c.scaled) << c.text;
}

TEST(ScaledDecimal, AFloatingValueIsTakenAtItsShortestDecimalText) {
  // 1.15 and 0.285 are a hair below their decimal values as binary fractions.
  EXPECT_EQ(ScaledDecimal::FromValue(1.15, 100), 115);
  EXPECT_EQ(ScaledDecimal::FromValue(0.285, 100), 28);
  // The shortest text of 2.675 is "2.675", which is 267.5 at 100 and rounds to the even 268.
  EXPECT_EQ(ScaledDecimal::FromValue(2.675, 100), 268);
  EXPECT_EQ(ScaledDecimal::FromValue(1.234, 1000), 1234);
  EXPECT_EQ(ScaledDecimal::FromValue(1e15, 1), 1000000000000000);
  EXPECT_EQ(ScaledDecimal::FromValue(QVariant(qint64(-123)), 100), -12300);
  // An empty QVariant scales to 0. A string value is read as text, so "1.005" is 100.5 and goes to
  // 100.
  EXPECT_EQ(ScaledDecimal::FromValue(QVariant(), 100), 0);
  EXPECT_EQ(ScaledDecimal::FromValue(QStringLiteral("1.005"), 100), 100);
}

// A floating value that is a whole number of units is scaled without its text; the two
// roads must agree, also near the size where doubles stop telling neighbouring units apart.
TEST(ScaledDecimal, AFloatingValueGivesWhatItsShortestTextGives) {
  const double values[] = {0.0,   -0.0,       0.01,       0.29,      2.675,     0.285,           -19.99,
                           -0.005, 999999.999, 123456.78, 1e15,      1.5e15,    1125899906842.623, 1125899906842.624,
                           9007199254740.993,  4503599627370497.0,   1e-9,      -7.0000001};
  for (int scale : {1, 100, 1000})
    for (double value : values) {
      // The shortest text, which is what FromText is expected to agree with at each scale.
      const QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
      EXPECT_EQ(ScaledDecimal::FromValue(value, scale), ScaledDecimal::FromText(text, scale)) << text.toStdString() << " at " << scale;
    }
  // Every seventh cent between -1000.00 and 1000.00 must come back exactly.
  for (qint64 cents = -100000; cents <= 100000; cents += 7) ASSERT_EQ(ScaledDecimal::FromValue(cents / 100.0, 100), cents);
}

TEST(ScaledDecimal, WhatIsNoNumberOrDoesNotFitIsRefused) {
  // Exponent form and "nan" count as no number, not as out of range.
  for (const char* text : {"", "-", ".", "1.2.3", "1e3", "12a", "nan", "--1"})
    EXPECT_THROW(ScaledDecimal::FromText(QString::fromLatin1(text), 100), EConvertError) << text;
  // Twenty digits do not fit in qint64.
  EXPECT_THROW(ScaledDecimal::FromText(QStringLiteral("99999999999999999999"), 1), ERangeError);
  // 2 to the 62nd fits on its own, but times 100 it overflows qint64.
  EXPECT_THROW(ScaledDecimal::FromValue(QVariant(qint64(1) << 62), 100), ERangeError);
  // The scales accepted in these tests are 1, 10, 100 and 1000; 3 raises EAssertionFailed.
  EXPECT_THROW(ScaledDecimal::FromText(QStringLiteral("1"), 3), EAssertionFailed);
}

TEST(ScaledDecimal, DigitCountsOfWholeNumbers) {
  EXPECT_EQ(ScaledDecimal::DigitCount(0), 1);
  EXPECT_EQ(ScaledDecimal::DigitCount(9), 1);
  EXPECT_EQ(ScaledDecimal::DigitCount(-10), 2);
  EXPECT_EQ(ScaledDecimal::DigitCount(99999), 5);
  // The sign is not counted (-10 has 2 digits). The qint64 minimum has 19 digits even though its
  // magnitude does not fit in qint64.
  EXPECT_EQ(ScaledDecimal::DigitCount(std::numeric_limits<qint64>::min()), 19);
}
