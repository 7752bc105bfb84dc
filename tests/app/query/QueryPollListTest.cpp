// The poll date of a poll list's answer is written as every window shows a date-time: in
// the user's short date and long time, as the program's start loads them from the
// environment's locale, the time left out only at exactly midnight. The C locale names no
// region: its answers are in the United States forms.
#include "QueryFixture.h"
#include "ShownDateTimes.h"

#include "app/query/QueryHandler.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {
using QueryPollListDates = QueryFixture;
} // namespace

TEST_F(QueryPollListDates, ThePollDateIsWrittenInTheUsersShortDateAndLongTime) {
  const QLocale german(QLocale::German, QLocale::Germany);
  const QLocale american(QLocale::English, QLocale::UnitedStates);
  const QDate day(2026, 12, 13);
  const struct {
    const char* name;
    QLocale locale; // the environment's, as the program's start loads it
    QTime time;
    const char* expected;
  } cases[] = {
      {"Germany, before midnight", german, QTime(23, 59, 59), "13.12.2026 23:59:59"},
      {"Germany, morning", german, QTime(9, 5, 7), "13.12.2026 09:05:07"},
      {"Germany, midnight", german, QTime(0, 0), "13.12.2026"},
      {"United States, before midnight", american, QTime(23, 59, 59), "12/13/2026 11:59:59 PM"},
      {"United States, a second after midnight", american, QTime(0, 0, 1), "12/13/2026 12:00:01 AM"},
      {"United States, noon", american, QTime(12, 0), "12/13/2026 12:00:00 PM"},
      {"United States, midnight", american, QTime(0, 0), "12/13/2026"},
      {"C locale, before midnight", QLocale::c(), QTime(23, 59, 59), "12/13/2026 11:59:59 PM"},
      {"C locale, morning", QLocale::c(), QTime(11, 3, 48), "12/13/2026 11:03:48 AM"},
  };
  AddCrsMachine(QStringLiteral("Front"));
  const QString answer = Path(QStringLiteral("polls.txt"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clock.SetNow(QDateTime(day, c.time));
    const qint32 poll = SaveFinancialPoll(QStringLiteral("Front"));
    const ScopedProgramRegion region(c.locale);
    ASSERT_EQ(QueryHandler::Handle(QStringList{"PollList", "Front", answer, "1"}.join(QLatin1Char('\t')).toUtf8()),
              "OK");
    const QStringList lines = Lines(answer);
    ASSERT_GE(lines.size(), 5);
    // The newest poll's four lines come last.
    EXPECT_EQ(lines.mid(lines.size() - 4, 2), (QStringList{QString::number(poll), QString::fromLatin1(c.expected)}));
  }
}
