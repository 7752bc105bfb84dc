// The poll date of a poll list's answer: the regional settings' short date, its year in four
// digits, and their long time, the time left out only at exactly midnight.
#include "app/query/QueryPollList.h"
#include "platform/sys/ScopeGuard.h"
#include "platform/sys/TDateTime.h"
#include "widgets/core/WdgIntlSup.h"

#include <QLocale>
#include <gtest/gtest.h>

TEST(QueryPollList, DateTimeTextInTheRegionalSettings) {
  const auto fixed = OnScopeExit([] { SetRegionalSettings(TWdgIntlSup()); });
  const QDate day(2024, 6, 30);
  const TWdgIntlSup us = TWdgIntlSup::FromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
  const TWdgIntlSup german = TWdgIntlSup::FromLocale(QLocale(QLocale::German, QLocale::Germany));
  const TWdgIntlSup none;
  const struct {
    const TWdgIntlSup* settings;
    QTime time;
    const char* expected;
  } cases[] = {
      {&us, QTime(0, 0), "6/30/2024"},
      {&us, QTime(0, 0, 1), "6/30/2024 12:00:01 AM"},
      {&us, QTime(9, 5, 7), "6/30/2024 9:05:07 AM"},
      {&us, QTime(12, 0), "6/30/2024 12:00:00 PM"},
      {&us, QTime(23, 59, 59), "6/30/2024 11:59:59 PM"},
      {&german, QTime(0, 0), "30.06.2024"},
      {&german, QTime(9, 5, 7), "30.06.2024 09:05:07"},
      {&german, QTime(23, 59, 59), "30.06.2024 23:59:59"},
      // The fixed settings of a program that loaded none: MM/dd/yy and a 24-hour clock.
      {&none, QTime(9, 5, 7), "06/30/2024 9:05:07"},
      {&none, QTime(14, 5, 9), "06/30/2024 14:05:09"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    SetRegionalSettings(*c.settings);
    const double days = TDateTime::FromQDateTime(QDateTime(day, c.time)).Days();
    EXPECT_EQ(QueryPollList::DateTimeText(days), QString::fromLatin1(c.expected));
  }
}
