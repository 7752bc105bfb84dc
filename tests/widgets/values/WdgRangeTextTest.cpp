// Range limits as texts for every subtype: reading, writing and reading back.
#include "widgets/values/WdgRangeText.h"

#include "widgets/values/WdgDataTypes.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {
using S = TWdgDataSubtype;
// Turns a UTF-8 literal into a QString to keep the cases short.
QString T(const char* s) { return QString::fromUtf8(s); }

// Builds a case's format from the subtype, picture and maximum length, with the epoch fixed at
// 1900 so a date's year 0098 reads as 1998.
TWdgValueFormat Format(S subtype, const char* picture = "", int maxLength = 15) {
  TWdgValueFormat format;
  format.subtype = subtype;
  format.picture = T(picture);
  format.maxLength = maxLength;
  format.epoch = 1900;
  return format;
}

// The shown text can differ from the input: #65 writes back as A, an empty text as #32.
struct TextCase {
  S subtype;
  const char* picture;
  const char* text;
  bool reads;
  int32_t value;      // the record's integer (a character's code)
  const char* shown;  // the record written back as text
};

// The picture sets how an integer reads: 999 is decimal, KK is hex with or without a leading $, so
// FF is 255 and FFFF in a SmallInt is -1. Dates and times must fill their mask's length, so
// 12/31/98 and 9:05 fail while " 9:05" with a leading blank reads as 32700 seconds; 02/30/1998
// fails as no such day.
TEST(WdgRangeText, CharactersIntegersDatesAndTimes) {
  const TextCase cases[] = {
      {S::Char, "X", "#65", true, 'A', "A"},
      {S::Char, "X", "A", true, 'A', "A"},
      {S::Char, "X", "Abc", true, 'A', "A"},
      {S::Char, "X", "#9", true, 9, "#9"},
      {S::Char, "X", "", true, ' ', "#32"},
      {S::Char, "X", "#x", true, ' ', "#32"},  // a code that does not read is a blank
      {S::Char, "X", "#", true, ' ', "#32"},
      {S::Char, "X", "#300", false, 0, ""},
      {S::Byte, "999", "255", true, 255, "255"},
      {S::Byte, "999", "256", false, 0, ""},
      {S::Byte, "999", "-1", false, 0, ""},
      {S::Byte, "KK", "FF", true, 255, "FF"},
      {S::Byte, "KK", "$FF", true, 255, "FF"},
      {S::SmallInt, "KKKK", "FFFF", true, -1, "FFFF"},
      {S::Word, "99999", "65535", true, 65535, "65535"},
      {S::LongInt, "iiiiiiiiiii", "-2147483648", true, INT32_MIN, "-2147483648"},
      {S::Date, "", "12/31/1998", true, 145731, "12/31/1998"},
      {S::Date, "", "12/31/0098", true, 145731, "12/31/1998"},  // the epoch 1900 places it
      {S::Date, "", "12/31/98", false, 0, ""},                  // not the four-digit mask's length
      {S::Date, "", "02/30/1998", false, 0, ""},
      {S::Date, "", "12/31/3999", true, 876581, "12/31/3999"},
      {S::Time, "", "12:30", true, 45000, "12:30"},
      {S::Time, "", " 9:05", true, 32700, " 9:05"},
      {S::Time, "", "24:00", false, 0, ""},
      {S::Time, "", "9:05", false, 0, ""},
  };
  for (const TextCase& c : cases) {
    const TWdgValueFormat format = Format(c.subtype, c.picture);
    // Presetting 77 keeps a read that leaves the record untouched from passing by chance.
    TWdgRangeRecord record = TWdgRangeRecord::FromInt32(77);
    EXPECT_EQ(TextToRangeValue(format, T(c.text), record), c.reads) << int(c.subtype) << " " << c.text;
    if (!c.reads) continue;
    // A Char keeps its code in Char(), the other subtypes in Int32(); a blank or a tab writes back
    // as # and its code, a letter as itself.
    EXPECT_EQ(c.subtype == S::Char ? int32_t(record.Char()) : record.Int32(), c.value) << c.text;
    EXPECT_EQ(RangeValueToText(format, record), T(c.shown)) << c.text;
  }
}

// A year written as 0098 is placed by the field's epoch, so the same text that gave 1998 under
// 1900 gives 2098 under 2000, and it writes back with the full year.
TEST(WdgRangeText, TheEpochOfTheFieldPlacesATwoDigitYear) {
  TWdgValueFormat format = Format(S::Date);
  format.epoch = 2000;
  TWdgRangeRecord record;
  ASSERT_TRUE(TextToRangeValue(format, T("12/31/0098"), record));
  EXPECT_EQ(record.Int32(), 182256);  // 2098-12-31
  EXPECT_EQ(RangeValueToText(format, record), T("12/31/2098"));
}

struct RealCase {
  S subtype;
  const char* picture;
  int maxLength;
  const char* high;  // the default high limit's text
};

// Each default limit prints in scientific form with two significant digits, and the low limit
// prints as the same text with a minus. Reading either text back must give the identical record,
// so the short text has to land exactly on the stored limit, not merely near it.
TEST(WdgRangeText, ADefaultRealLimitReadsBackAsItsOwnRecord) {
  const RealCase cases[] = {
      {S::Real, "##########", 10, "1.7E+38"},      {S::Extended, "##########", 10, "1.1E+4932"},
      {S::Double, "##########", 10, "1.7E+308"},   {S::Single, "##########", 10, "3.4E+38"},
      {S::Comp, "iiiiiiiiii", 10, "9.2E+18"},
  };
  for (const RealCase& c : cases) {
    const TWdgValueFormat format = Format(c.subtype, c.picture, c.maxLength);
    TWdgRangeRecord low, high;
    DefaultRange(c.subtype, low, high);
    EXPECT_EQ(RangeValueToText(format, high), T(c.high)) << int(c.subtype);
    EXPECT_EQ(RangeValueToText(format, low), T("-") + T(c.high)) << int(c.subtype);
    TWdgRangeRecord read;
    ASSERT_TRUE(TextToRangeValue(format, RangeValueToText(format, high), read)) << int(c.subtype);
    EXPECT_EQ(read, high) << int(c.subtype);
    ASSERT_TRUE(TextToRangeValue(format, RangeValueToText(format, low), read)) << int(c.subtype);
    EXPECT_EQ(read, low) << int(c.subtype);
  }
}

struct FixedCase {
  const char* picture;
  int decimalPlaces;
  int maxLength;
  long double value;
  const char* text;
};

// A value shows in fixed point when it fits the maximum length, else in scientific form: 123456 in
// four characters becomes 1.2E+5. Trailing zeros are dropped (12.5, 100, -3), and with no point in
// the picture a decimalPlaces of 2 rounds 0.125 to 0.13.
TEST(WdgRangeText, RealsShowInFixedPointWhenTheyFitElseScientific) {
  const FixedCase cases[] = {
      {"######.##", 0, 9, 12.5L, "12.5"},   {"######.##", 0, 9, 100.0L, "100"},
      {"######", 2, 6, 0.125L, "0.13"},     {"######.##", 0, 9, -3.0L, "-3"},
      {"###E", 0, 10, 1500.0L, "1.5E+3"},   {"####", 0, 4, 123456.0L, "1.2E+5"},
      {"####.###", 0, 15, 1.0e20L, "1E+20"},  // the zeros of the exponent form go
  };
  for (const FixedCase& c : cases) {
    TWdgValueFormat format = Format(S::Double, c.picture, c.maxLength);
    format.decimalPlaces = c.decimalPlaces;
    TWdgRangeRecord record;
    ASSERT_TRUE(TWdgRangeRecord::FromReal(S::Double, c.value, record));
    EXPECT_EQ(RangeValueToText(format, record), T(c.text)) << c.picture << " " << double(c.value);
  }
}

TEST(WdgRangeText, RealTextsTakeTheRegionalDecimalCharacter) {
  const TWdgIntlSup german = TWdgIntlSup::FromLocale(QLocale(QLocale::German, QLocale::Germany));
  TWdgValueFormat format = Format(S::Double, "######.##", 9);
  // The format holds only a pointer to the regional settings, so german must outlive every use of
  // format.
  format.settings = &german;
  TWdgRangeRecord record;
  // With German settings the comma is the decimal character for reading and writing alike. An
  // empty text reads as zero, and a text beyond the subtype is refused, though an Extended takes
  // 1e400.
  ASSERT_TRUE(TextToRangeValue(format, T("12,5"), record));
  EXPECT_EQ(record.Real(S::Double), 12.5L);
  EXPECT_EQ(RangeValueToText(format, record), T("12,5"));
  ASSERT_TRUE(TextToRangeValue(format, T(""), record));
  EXPECT_EQ(record.Real(S::Double), 0.0L);
  EXPECT_FALSE(TextToRangeValue(format, T("1e309"), record));  // beyond a Double
  EXPECT_FALSE(TextToRangeValue(Format(S::Single), T("3.5e38"), record));
  EXPECT_TRUE(TextToRangeValue(Format(S::Extended), T("1e400"), record));
  EXPECT_FALSE(TextToRangeValue(Format(S::Real), T("abc"), record));
}

// String, Boolean and YesNo accept any text, leaving an empty record, and write any record as an
// empty string.
TEST(WdgRangeText, StringBooleanAndYesNoHaveNoRange) {
  for (S subtype : {S::String, S::Boolean, S::YesNo}) {
    TWdgRangeRecord record = TWdgRangeRecord::FromInt32(5);
    EXPECT_TRUE(TextToRangeValue(Format(subtype), T("anything"), record));
    EXPECT_EQ(record, TWdgRangeRecord());
    EXPECT_EQ(RangeValueToText(Format(subtype), TWdgRangeRecord::FromInt32(5)), QString());
  }
}
} // namespace
