// A text typed into a date or time picker stands for the value it reads as in the picker's
// layout, a time also on the 24-hour clock in every layout; a text that is no date or time
// stands for none, never for another value.
#include "widgets/core/WdgTypedDateTime.h"

#include <gtest/gtest.h>

namespace {
// The day-half texts given to every call. The cases show a typed marker is matched whatever its
// case and by its first letter, as "pm" and "p" read as PM.
const QString kAm = QStringLiteral("AM");
const QString kPm = QStringLiteral("PM");

// A layout with AP still reads a time typed without a marker on the 24-hour clock, so "12:30" is
// 12:30 and "00:30" is 0:30. Digits without a separator split as hours then two minute digits
// ("930" is 9:30), and a bare hour gets minute 0. ':' works in a layout with another separator,
// and an hour above 12 with PM is taken as it is.
TEST(WdgTypedDateTime, ATimeReadsOnTheClockItIsTypedFor) {
  const struct {
    const char* layout;
    const char* typed;
    QTime read;
  } cases[] = {
      // 24-hour texts are the same time whether the layout is on the twelve-hour clock or not.
      {"h:mm AP", "14:30", QTime(14, 30)},
      {"HH:mm", "14:30", QTime(14, 30)},
      {"h:mm AP", "00:30", QTime(0, 30)},
      {"h:mm AP", "12:30", QTime(12, 30)},
      {"h:mm AP", "23:59", QTime(23, 59)},
      {"h:mm AP", "9:05", QTime(9, 5)},
      {"h:mm AP", "14", QTime(14, 0)},
      {"HH:mm", "1430", QTime(14, 30)},
      {"h:mm AP", "930", QTime(9, 30)},
      {"H.mm", "14.30", QTime(14, 30)},
      {"H.mm", "14:30", QTime(14, 30)},
      // The twelve-hour clock where a day-half text is typed.
      {"h:mm AP", "2:30 PM", QTime(14, 30)},
      {"h:mm AP", "2:30 pm", QTime(14, 30)},
      {"h:mm AP", "2:30 p", QTime(14, 30)},
      {"h:mm AP", "2:30PM", QTime(14, 30)},
      {"h:mm AP", "12:30 AM", QTime(0, 30)},
      {"h:mm AP", "12:30 PM", QTime(12, 30)},
      {"h:mm AP", "14:30 PM", QTime(14, 30)},
      {"HH:mm", "2:30 PM", QTime(14, 30)},
      {"h:mm:ss AP", "11:01:44 PM", QTime(23, 1, 44)},
      {"HH:mm:ss", "09:34:00", QTime(9, 34)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.layout) + " typed " + c.typed);
    const std::optional<QTime> read = WdgTypedDateTime::Time(QString::fromLatin1(c.typed), QString::fromLatin1(c.layout), kAm, kPm);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, c.read);
  }
}

// These are refused: hours past 23, minutes past 59, AM on hour 13 or 0, an unknown marker, a
// letter as separator, empty text, a sign, three parts or seconds where the layout has two parts,
// five digits, and trailing text.
TEST(WdgTypedDateTime, ATextThatIsNoTimeStandsForNone) {
  const struct {
    const char* layout;
    const char* typed;
  } cases[] = {
      {"HH:mm", "25:00"},   {"h:mm AP", "25:00"},   {"h:mm AP", "14:75"},  {"h:mm AP", "13:30 AM"},
      {"h:mm AP", "0:30 AM"}, {"h:mm AP", "2:30 XM"}, {"h:mm AP", "14h30"},  {"h:mm AP", ""},
      {"h:mm AP", "-1:00"}, {"h:mm AP", "1:2:3"},   {"HH:mm", "14:30:15"}, {"h:mm AP", "12345"},
      {"HH:mm", "2:30 PM 4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.layout) + " typed " + c.typed);
    EXPECT_FALSE(WdgTypedDateTime::Time(QString::fromLatin1(c.typed), QString::fromLatin1(c.layout), kAm, kPm).has_value());
  }
}

// Day, month and year are taken in the layout's order. Eight digits without separators read as 25,
// 12, 2026 in a dd.MM.yyyy layout, and 2/29 reads in 2028, a leap year.
TEST(WdgTypedDateTime, ADateReadsInItsLayoutsOrder) {
  const struct {
    const char* layout;
    const char* typed;
    QDate read;
  } cases[] = {
      {"M/d/yyyy", "12/25/2026", QDate(2026, 12, 25)}, {"dd.MM.yyyy", "25.12.2026", QDate(2026, 12, 25)},
      {"d.M.yyyy", "4.12.2026", QDate(2026, 12, 4)},   {"dd.MM.yyyy", "01.03.2027", QDate(2027, 3, 1)},
      {"dd.MM.yyyy", "25122026", QDate(2026, 12, 25)}, {"yyyy-MM-dd", "2026-12-25", QDate(2026, 12, 25)},
      {"M/d/yyyy", "2/29/2028", QDate(2028, 2, 29)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.layout) + " typed " + c.typed);
    const std::optional<QDate> read = WdgTypedDateTime::Date(QString::fromLatin1(c.typed), QString::fromLatin1(c.layout));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, c.read);
  }
}

// A year must have its four digits ("12/25/26" and "12/25" fail), and the date must exist: 2/30
// fails, and so does 2/29 in 2027. Trailing text or empty text fails too.
TEST(WdgTypedDateTime, ATextThatIsNoDateStandsForNone) {
  const struct {
    const char* layout;
    const char* typed;
  } cases[] = {
      // Another locale's order reads a month 25.
      {"M/d/yyyy", "25.12.2026"}, {"M/d/yyyy", "2/30/2027"}, {"M/d/yyyy", "2/29/2027"}, {"M/d/yyyy", "12/25/26"},
      {"M/d/yyyy", "12/25"},      {"M/d/yyyy", "25122026"},  {"dd.MM.yyyy", "25.12.2026 x"}, {"dd.MM.yyyy", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.layout) + " typed " + c.typed);
    EXPECT_FALSE(WdgTypedDateTime::Date(QString::fromLatin1(c.typed), QString::fromLatin1(c.layout)).has_value());
  }
}

// The date part is read in the layout's order, and the time after it may be on either clock. A
// time that is invalid makes the whole value none, not just the date.
TEST(WdgTypedDateTime, ADateAndTimeIsTheDateThenTheTime) {
  const QString layout = QStringLiteral("M/d/yyyy h:mm:ss AP");
  EXPECT_EQ(WdgTypedDateTime::DateTime(QStringLiteral("12/25/2026 2:30:00 PM"), layout, kAm, kPm),
            QDateTime(QDate(2026, 12, 25), QTime(14, 30)));
  EXPECT_EQ(WdgTypedDateTime::DateTime(QStringLiteral("12/25/2026 14:30"), layout, kAm, kPm),
            QDateTime(QDate(2026, 12, 25), QTime(14, 30)));
  // A date-time at midnight shows without its time, and so is typed back.
  EXPECT_EQ(WdgTypedDateTime::DateTime(QStringLiteral("12/25/2026"), layout, kAm, kPm), QDateTime(QDate(2026, 12, 25), QTime(0, 0)));
  EXPECT_FALSE(WdgTypedDateTime::DateTime(QStringLiteral("12/25/2026 25:00"), layout, kAm, kPm).has_value());
}

// KindOf tells from the layout's letters whether it holds a date, a time or both. Refusal quotes
// the typed text in the message for that kind.
TEST(WdgTypedDateTime, TheKindAndTheRefusalFollowTheLayout) {
  EXPECT_EQ(WdgTypedDateTime::KindOf(QStringLiteral("M/d/yyyy")), WdgTypedDateTime::Kind::Date);
  EXPECT_EQ(WdgTypedDateTime::KindOf(QStringLiteral("h:mm AP")), WdgTypedDateTime::Kind::Time);
  EXPECT_EQ(WdgTypedDateTime::KindOf(QStringLiteral("dd.MM.yyyy HH:mm:ss")), WdgTypedDateTime::Kind::DateTime);
  EXPECT_EQ(WdgTypedDateTime::Refusal(WdgTypedDateTime::Kind::Time, QStringLiteral("25:00")), QStringLiteral("'25:00' is not a valid time"));
  EXPECT_EQ(WdgTypedDateTime::Refusal(WdgTypedDateTime::Kind::Date, QStringLiteral("2/30/2027")),
            QStringLiteral("'2/30/2027' is not a valid date"));
}
} // namespace
