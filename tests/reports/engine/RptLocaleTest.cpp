/*
 * Checks that reports format with their own RptLocale rather than the process's Qt locale, and how
 * that locale is built. It covers the pinned United States defaults, values seeded from a QLocale,
 * the user's regional locale, and single fields overridden by named settings. RptFormat is the
 * consumer under test: it takes the report locale when constructed, or an explicit one. The two
 * guard classes set a process-wide locale for one test and restore the old one in their
 * destructors, so later tests see what they started with.
 */
#include "reports/engine/RptFormat.h"
#include "reports/engine/RptLocale.h"

#include <gtest/gtest.h>

namespace {
// Puts the process's default Qt locale back when a test has changed it.
class DefaultQLocale {
public:
  // The member initializer runs first, so saved_ holds the default from before setDefault replaces
  // it.
  explicit DefaultQLocale(const QLocale& locale) : saved_(QLocale()) { QLocale::setDefault(locale); }
  ~DefaultQLocale() { QLocale::setDefault(saved_); }

private:
  QLocale saved_;
};

// Puts the report locale back when a test has changed it.
class ReportLocale {
public:
  // RptLocale::Report is process-wide, and a default-built RptFormat reads it, so a test that pins
  // it must put it back.
  explicit ReportLocale(const RptLocale& locale) : saved_(RptLocale::Report()) { RptLocale::SetReport(locale); }
  ~ReportLocale() { RptLocale::SetReport(saved_); }

private:
  RptLocale saved_;
};

TEST(RptLocale, ReportsDoNotFollowTheProcessLocale) {
  const DefaultQLocale german(QLocale(QLocale::German, QLocale::Germany));
  const RptFormat format;
  // With the process set to German, a default-built formatter still prints US text: a negative
  // amount in parentheses, a period as the decimal and the month first.
  EXPECT_EQ(format.Currency(-1234.5), QStringLiteral("($1,234.50)"));
  EXPECT_EQ(format.Shortest(1234.5), QStringLiteral("1234.5"));
  EXPECT_EQ(format.ShortDate(QDate(2024, 1, 5)), QStringLiteral("1/5/2024"));
  EXPECT_EQ(format.LongTime(QTime(14, 0)), QStringLiteral("2:00:00 PM"));
  EXPECT_EQ(RptLocale::Report(), RptLocale::UnitedStates());
}

TEST(RptLocale, AFormatterKeepsTheLocaleItWasMadeWith) {
  RptLocale comma = RptLocale::UnitedStates();
  comma.decimalSeparator = u',';
  // before is built while the report locale is still US, so it keeps the period even after the
  // comma locale is pinned.
  const RptFormat before;
  const ReportLocale pinned(comma);
  const RptFormat after;
  EXPECT_EQ(before.Fixed2(1.5), QStringLiteral("1.50"));
  EXPECT_EQ(after.Fixed2(1.5), QStringLiteral("1,50"));
}

TEST(RptLocale, UnitedStatesFromQtMatchesThePinnedDefaults) {
  const RptLocale fromQt = RptLocale::FromQLocale(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(fromQt, RptLocale::UnitedStates());
}

TEST(RptLocale, SeededFromAnotherQtLocale) {
  const RptLocale german = RptLocale::FromQLocale(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(german.decimalSeparator, QChar(u','));
  EXPECT_EQ(german.groupSeparator, QChar(u'.'));
  EXPECT_EQ(german.currencySymbol, QStringLiteral("€"));
  EXPECT_EQ(german.currencyForm, 3);
  EXPECT_EQ(german.negativeCurrencyForm, 8);
  EXPECT_EQ(german.shortDateFormat, QStringLiteral("dd.MM.yyyy"));
  EXPECT_FALSE(german.twelveHourClock);
  const RptFormat format(german);
  EXPECT_EQ(format.Currency(-1234.5), QStringLiteral("-1.234,50 €"));
  // A picture written with US separators prints with the locale's: the dollar sign stays as a
  // literal, the grouping becomes a period and the decimal a comma.
  EXPECT_EQ(format.Masked(1234.5, RptFormat::Kind::Money, QStringLiteral("$###,###,###.00")),
            QStringLiteral("$1.234,50"));
  EXPECT_EQ(format.LongTime(QTime(14, 5, 9)), QStringLiteral("14:05:09"));
  // German hours take a leading zero, so 9:05:00 prints as 09:05:00.
  EXPECT_EQ(format.LongTime(QTime(9, 5, 0)), QStringLiteral("09:05:00"));
}

// The user's locale gives the report locale; the C locale names no region and gives the
// United States one. A locale's own hour digits and time separator are kept.
TEST(RptLocale, TheUsersLocaleAndTheCLocale) {
  // The C locale names no region and falls back to the US report locale.
  EXPECT_EQ(RptLocale::Regional(QLocale::c()), RptLocale::UnitedStates());
  EXPECT_EQ(RptLocale::Regional(QLocale(QLocale::English, QLocale::UnitedStates)), RptLocale::UnitedStates());
  EXPECT_EQ(RptLocale::Regional(QLocale(QLocale::German, QLocale::Germany)),
            RptLocale::FromQLocale(QLocale(QLocale::German, QLocale::Germany)));
  const struct {
    QLocale locale;
    const char* morning; // 9:05:07
    const char* date;    // 4 March 2026
  } cases[] = {
      {QLocale(QLocale::German, QLocale::Germany), "09:05:07", "04.03.2026"},
      {QLocale(QLocale::English, QLocale::UnitedKingdom), "09:05:07", "04/03/2026"},
      {QLocale(QLocale::Finnish, QLocale::Finland), "9.05.07", "4.3.2026"},
  };
  // Each locale keeps its own hour digits: Finnish prints 9.05.07 without a leading zero, while
  // German and UK print 09:05:07.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale.name().toStdString());
    const RptFormat format(RptLocale::Regional(c.locale));
    EXPECT_EQ(format.LongTime(QTime(9, 5, 7)).toStdString(), c.morning);
    EXPECT_EQ(format.ShortDate(QDate(2026, 3, 4)).toStdString(), c.date);
  }
}
} // namespace

namespace {
TEST(RptLocale, SettingsOverrideSingleFields) {
  // Each key replaces one field only: the negative form, the symbol, the date layout and the
  // 24-hour time. The empty thousands value leaves the comma grouping, as the expected 1,234.50
  // shows.
  const QHash<QString, QString> settings{{QStringLiteral("iNegCurr"), QStringLiteral("1")},
                                         {QStringLiteral("sCurrency"), QStringLiteral("US$")},
                                         {QStringLiteral("sShortDate"), QStringLiteral("MM/dd/yyyy")},
                                         {QStringLiteral("sTimeFormat"), QStringLiteral("HH:mm:ss")},
                                         {QStringLiteral("sThousand"), QString()}};
  const RptFormat format(RptLocale::UnitedStates().WithSettings(settings));
  EXPECT_EQ(format.Currency(-1234.5), QStringLiteral("-US$1,234.50"));
  EXPECT_EQ(format.ShortDate(QDate(2024, 1, 5)), QStringLiteral("01/05/2024"));
  EXPECT_EQ(format.LongTime(QTime(14, 5, 9)), QStringLiteral("14:05:09"));
}

TEST(RptLocale, SettingsGiveTheHoursALeadingZero) {
  const RptLocale zero = RptLocale::UnitedStates().WithSettings(
      {{QStringLiteral("iTLZero"), QStringLiteral("1")}, {QStringLiteral("sTimeFormat"), QStringLiteral("HH:mm:ss")}});
  EXPECT_EQ(RptFormat(zero).LongTime(QTime(9, 5, 7)), QStringLiteral("09:05:07"));
  // WithSettings can be applied to a locale that is already overridden; iTLZero 0 takes the
  // leading zero away again.
  EXPECT_EQ(RptFormat(zero.WithSettings({{QStringLiteral("iTLZero"), QStringLiteral("0")}})).LongTime(QTime(9, 5, 7)),
            QStringLiteral("9:05:07"));
}

TEST(RptLocale, UnreadableSettingsLeaveTheFieldAlone) {
  const QHash<QString, QString> settings{{QStringLiteral("iNegCurr"), QStringLiteral("16")},
                                         {QStringLiteral("iCurrency"), QStringLiteral("x")},
                                         {QStringLiteral("iCurrDigits"), QStringLiteral("-1")},
                                         {QStringLiteral("sDecimal"), QString()}};
  // An out-of-range number, a non-number, a negative digit count and an empty decimal separator
  // are each ignored, leaving the US locale unchanged.
  EXPECT_EQ(RptLocale::UnitedStates().WithSettings(settings), RptLocale::UnitedStates());
}
} // namespace
