/*
 * Checks a regional settings object built from a key-to-text Source map. Its accessors derive
 * separators, currency placement, date and time masks and the clock kind from those keys, and fall
 * back to the C conventions. Tests build a Source by hand with Keys or from a QLocale through
 * SourceOf or FromLocale, then read the derived values. One program-wide instance is read through
 * RegionalSettings and replaced by LoadRegionalSettings or SetRegionalSettings. The last test puts
 * a default-built instance back.
 */
#include "widgets/core/WdgIntlSup.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {
// Builds a Source from literal pairs, reading keys as Latin-1 and values as UTF-8, so a value may
// hold non-ASCII text.
TWdgIntlSup::Source Keys(std::initializer_list<std::pair<const char*, const char*>> pairs) {
  TWdgIntlSup::Source source;
  for (const auto& [key, value] : pairs) source.insert(QString::fromLatin1(key), QString::fromUtf8(value));
  return source;
}

// With nothing loaded, both currency sides are the bare symbol because no blank is placed.
// DateMask(true) forces a four-digit year, and TimeMask(false) leaves out the seconds. The
// upper-case H marks an hour without a leading zero, as the leading-zero case below reads hh.
TEST(WdgIntlSup, DefaultsAreTheCConventions) {
  const TWdgIntlSup& settings = RegionalSettings();
  EXPECT_EQ(settings.DecimalChar(), u'.');
  EXPECT_EQ(settings.CommaChar(), u',');
  EXPECT_EQ(settings.CurrencyLeft(), QStringLiteral("$"));
  EXPECT_EQ(settings.CurrencyRight(), QStringLiteral("$"));
  EXPECT_EQ(settings.CurrencyDigits(), 2);
  EXPECT_EQ(settings.SlashChar(), u'/');
  EXPECT_EQ(settings.TimeSepChar(), u':');
  const QChar answers[] = {settings.TrueChar(), settings.FalseChar(), settings.YesChar(), settings.NoChar()};
  EXPECT_EQ(QString(answers, 4), QStringLiteral("TFYN"));
  EXPECT_EQ(settings.ShortDatePicture(), QStringLiteral("MM/dd/yy"));
  EXPECT_EQ(settings.DateMask(true), QStringLiteral("mm/dd/yyyy"));
  EXPECT_EQ(settings.TimeMask(false), QStringLiteral("Hh:mm"));
}

// When the decimal and thousands characters are the same, both fall back to '.' and ','. Distinct
// values are taken as given, even when swapped.
TEST(WdgIntlSup, SameDecimalAndThousandsCharactersFallBack) {
  const TWdgIntlSup same(Keys({{"sDecimal", ","}, {"sThousand", ","}}));
  EXPECT_EQ(same.DecimalChar(), u'.');
  EXPECT_EQ(same.CommaChar(), u',');
  const TWdgIntlSup swapped(Keys({{"sDecimal", ","}, {"sThousand", "."}}));
  EXPECT_EQ(swapped.DecimalChar(), u',');
  EXPECT_EQ(swapped.CommaChar(), u'.');
}

// A character setting takes only its first character, so "'x" gives '\''. An empty value keeps the
// default. The short date picture comes back with its own separator shown as '/': "dd-MM-yyyy"
// with sDate '-' reads "dd/MM/yyyy".
TEST(WdgIntlSup, SettingsTakeFirstCharacterAndEmptyKeepsTheDefault) {
  const TWdgIntlSup settings(Keys({{"sDecimal", ""}, {"sThousand", "'x"}, {"sDate", "-"},
                                   {"sShortDate", "dd-MM-yyyy"}, {"iCurrDigits", "0"}}));
  EXPECT_EQ(settings.DecimalChar(), u'.');
  EXPECT_EQ(settings.CommaChar(), u'\'');
  EXPECT_EQ(settings.SlashChar(), u'-');
  EXPECT_EQ(settings.ShortDatePicture(), QStringLiteral("dd/MM/yyyy"));
  EXPECT_EQ(settings.CurrencyDigits(), 0);
}

// iCurrency decides where the blank goes. Form 2 puts it after the symbol on the left side, and
// form 3 puts it before the symbol on the right side. The other side has the bare symbol.
TEST(WdgIntlSup, CurrencyFormPutsTheBlank) {
  const TWdgIntlSup blankAfter(Keys({{"sCurrency", "kr"}, {"iCurrency", "2"}}));
  EXPECT_EQ(blankAfter.CurrencyLeft(), QStringLiteral("kr "));
  EXPECT_EQ(blankAfter.CurrencyRight(), QStringLiteral("kr"));
  const TWdgIntlSup blankBefore(Keys({{"sCurrency", "kr"}, {"iCurrency", "3"}}));
  EXPECT_EQ(blankBefore.CurrencyLeft(), QStringLiteral("kr"));
  EXPECT_EQ(blankBefore.CurrencyRight(), QStringLiteral(" kr"));
}

// One short-date picture, whether a four-digit year is forced, and the mask expected for them.
struct MaskCase {
  const char* shortDate;
  bool forceCentury;
  const char* mask;
};

// A single M or d in the picture turns into upper-case MM or DD in the mask, and a doubled one
// into lower-case mm or dd. "y" with the century forced gives yyyy. A picture of names such as
// "ddd MMM" passes through unchanged.
TEST(WdgIntlSup, DateMasks) {
  const MaskCase cases[] = {
      {"M/d/yy", false, "MM/DD/yy"},      {"MM/dd/yy", false, "mm/dd/yy"},
      {"d/M/yyyy", false, "DD/MM/yyyy"},  {"MM/dd/yy", true, "mm/dd/yyyy"},
      {"d.M.y", true, "DD/MM/yyyy"},      {"yyyy-MM-dd", false, "yyyy/mm/dd"},
      {"ddd MMM", false, "ddd MMM"},
  };
  for (const auto& c : cases) {
    // sDate is set to the separator the picture itself uses, so that separator is the one shown as
    // '/' in the mask.
    const char* separator = QString::fromLatin1(c.shortDate).contains(u'.')   ? "."
                            : QString::fromLatin1(c.shortDate).contains(u'-') ? "-"
                                                                              : "/";
    const TWdgIntlSup settings(Keys({{"sShortDate", c.shortDate}, {"sDate", separator}}));
    EXPECT_EQ(settings.DateMask(c.forceCentury), QString::fromLatin1(c.mask)) << c.shortDate;
  }
}

// A twelve-hour format adds " tt" to the mask for the two-character AM and PM, and " tttt" when a
// marker is "a.m.", which has four characters. iTLZero 1 turns the hour into lower-case hh.
TEST(WdgIntlSup, TimeMasks) {
  const TWdgIntlSup twelveHour(Keys({{"sTimeFormat", "h:mm:ss tt"}, {"s1159", "AM"}, {"s2359", "PM"}}));
  EXPECT_EQ(twelveHour.TimeMask(true), QStringLiteral("Hh:mm:ss tt"));
  EXPECT_EQ(twelveHour.TimeMask(false), QStringLiteral("Hh:mm tt"));
  const TWdgIntlSup longMarker(Keys({{"sTimeFormat", "h:mm tt"}, {"s1159", "a.m."}, {"s2359", "p"}}));
  EXPECT_EQ(longMarker.TimeMask(false), QStringLiteral("Hh:mm tttt"));
  const TWdgIntlSup leadingZero(Keys({{"sTimeFormat", "HH:mm:ss"}, {"iTLZero", "1"}}));
  EXPECT_EQ(leadingZero.TimeMask(true), QStringLiteral("hh:mm:ss"));
}

// SourceOf turns a QLocale into the same keys a hand-built Source uses. In the German locale even
// the date separator is '.'.
TEST(WdgIntlSup, LocaleGivesItsSeparators) {
  const TWdgIntlSup german(TWdgIntlSup::SourceOf(QLocale(QLocale::German, QLocale::Germany)));
  EXPECT_EQ(german.DecimalChar(), u',');
  EXPECT_EQ(german.CommaChar(), u'.');
  EXPECT_EQ(german.SlashChar(), u'.');
  const TWdgIntlSup c(TWdgIntlSup::SourceOf(QLocale::c()));
  EXPECT_EQ(c.DecimalChar(), u'.');
  EXPECT_EQ(c.CommaChar(), u',');
}

struct ClockCase {
  const char* timeFormat;
  bool twelveHour;
};

// The clock counts as twelve-hour only when the format ends with one or two t after the hours. A
// marker in front of the hours, a quoted 'tt' or an empty format all count as 24-hour.
TEST(WdgIntlSup, TheClockHasTwelveHoursWhenTheTimeFormatEndsInItsMarker) {
  const ClockCase cases[] = {
      {"h:mm:ss tt", true},   {"hh:mm:ss t", true},  {"h.mm tt", true},
      {"tt h:mm:ss", false},  // a marker before the hours does not count
      {"HH:mm:ss", false},    {"h:mm 'tt'", false},   {"", false},
  };
  for (const ClockCase& c : cases)
    EXPECT_EQ(TWdgIntlSup(Keys({{"sTimeFormat", c.timeFormat}})).TwelveHourClock(), c.twelveHour) << c.timeFormat;
}

// The US picture M/d/yy has no leading zeros, so the forced-century mask is MM/DD/yyyy.
// DMYToDateText fills that mask with the locale's own separator.
TEST(WdgIntlSup, TwoLocalesGiveTheirOwnDatesClocksSeparatorsAndCurrency) {
  const TWdgIntlSup us = TWdgIntlSup::FromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(us.DecimalChar(), u'.');
  EXPECT_EQ(us.CommaChar(), u',');
  EXPECT_EQ(us.SlashChar(), u'/');
  EXPECT_EQ(us.ShortDatePicture(), QStringLiteral("M/d/yy"));
  EXPECT_EQ(us.DateMask(true), QStringLiteral("MM/DD/yyyy"));
  EXPECT_TRUE(us.TwelveHourClock());
  EXPECT_EQ(us.TimeMask(false), QStringLiteral("Hh:mm tt"));
  EXPECT_EQ(us.CurrencyLeft(), QStringLiteral("$"));
  EXPECT_EQ(us.CurrencyForm(), 0);
  EXPECT_EQ(us.CurrencyDigits(), 2);
  EXPECT_EQ(us.DMYToDateText(us.DateMask(true), 31, 12, 1998, 1900, false), QStringLiteral("12/31/1998"));

  const TWdgIntlSup german = TWdgIntlSup::FromLocale(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(german.DecimalChar(), u',');
  EXPECT_EQ(german.CommaChar(), u'.');
  EXPECT_EQ(german.SlashChar(), u'.');
  EXPECT_EQ(german.ShortDatePicture(), QStringLiteral("dd/MM/yy"));  // the separator as "/"
  EXPECT_EQ(german.DateMask(true), QStringLiteral("dd/mm/yyyy"));
  EXPECT_FALSE(german.TwelveHourClock());
  EXPECT_TRUE(german.LeadingZeroHours());
  EXPECT_EQ(german.TimeMask(false), QStringLiteral("hh:mm"));
  // Form 3 puts the blank before a right-hand symbol, so CurrencyRight is a blank followed by the
  // euro sign.
  EXPECT_EQ(german.CurrencyForm(), 3);
  EXPECT_EQ(german.CurrencyRight(), QStringLiteral(" \u20ac"));
  // The mask uses '/', but the text is written with the locale's '.' separator.
  EXPECT_EQ(german.DMYToDateText(german.DateMask(true), 31, 12, 1998, 1900, false), QStringLiteral("31.12.1998"));
  EXPECT_EQ(german.MonthFromName(QStringLiteral("Dezember"), 8), 12);
}

// The Korean time format puts the day-half marker before the hours, so by the rule above it counts
// as a 24-hour clock; its currency has 0 digits.
TEST(WdgIntlSup, AKoreanClockWithItsMarkerFirstCountsAsTwentyFourHours) {
  const TWdgIntlSup korean = TWdgIntlSup::FromLocale(QLocale(QLocale::Korean, QLocale::SouthKorea));
  EXPECT_FALSE(korean.TwelveHourClock());
  EXPECT_EQ(korean.CurrencyDigits(), 0);
}

// The program-wide settings stay at the C defaults until LoadRegionalSettings is called.
// SetRegionalSettings with a default-built instance brings back '.' and '$'.
TEST(WdgIntlSup, TheProgramsSettingsAreLoadedOnceAndOnlyWhenAsked) {
  EXPECT_EQ(RegionalSettings().DecimalChar(), u'.');
  LoadRegionalSettings(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(RegionalSettings().DecimalChar(), u',');
  EXPECT_EQ(RegionalSettings().CurrencyRight(), QStringLiteral(" \u20ac"));
  SetRegionalSettings(TWdgIntlSup());
  EXPECT_EQ(RegionalSettings().DecimalChar(), u'.');
  EXPECT_EQ(RegionalSettings().CurrencyRight(), QStringLiteral("$"));
}
} // namespace
