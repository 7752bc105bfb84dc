// The poll date of a poll list's answer is written as every window shows a date-time: in
// the program's short date and long time, the time left out only at exactly midnight;
// whatever regional settings the entry fields took from the environment.
#include "app/query/QueryPollList.h"
#include "platform/sys/ScopeGuard.h"
#include "platform/sys/TDateTime.h"
#include "reports/engine/RptLocale.h"
#include "widgets/core/WdgIntlSup.h"

#include <QLocale>
#include <gtest/gtest.h>

TEST(QueryPollList, DateTimeTextAsTheWindowsShowIt) {
  const auto restore = OnScopeExit([] {
    SetRegionalSettings(TWdgIntlSup());
    RptLocale::SetReport(RptLocale::UnitedStates());
  });
  RptLocale dotted = RptLocale::UnitedStates();
  dotted.shortDateFormat = QStringLiteral("dd.MM.yyyy");
  dotted.twelveHourClock = false;
  const QDate day(2026, 12, 13);
  const struct {
    const char* name;
    QLocale entryFields; // what the program loaded from the environment at its start
    RptLocale shown;
    QTime time;
    const char* expected;
  } cases[] = {
      // Under C.UTF-8 the entry fields' short date is "dd MM yyyy"; the windows show US dates.
      {"C locale, after 11", QLocale::c(), RptLocale::UnitedStates(), QTime(11, 3, 48), "12/13/2026 11:03:48 AM"},
      {"C locale, midnight", QLocale::c(), RptLocale::UnitedStates(), QTime(0, 0), "12/13/2026"},
      {"C locale, a second after", QLocale::c(), RptLocale::UnitedStates(), QTime(0, 0, 1), "12/13/2026 12:00:01 AM"},
      {"C locale, noon", QLocale::c(), RptLocale::UnitedStates(), QTime(12, 0), "12/13/2026 12:00:00 PM"},
      {"German entry fields", QLocale(QLocale::German, QLocale::Germany), RptLocale::UnitedStates(),
       QTime(23, 59, 59), "12/13/2026 11:59:59 PM"},
      {"windows with another layout", QLocale::c(), dotted, QTime(9, 5, 7), "13.12.2026 9:05:07"},
      {"windows with another layout, evening", QLocale::c(), dotted, QTime(21, 5, 7), "13.12.2026 21:05:07"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetRegionalSettings(TWdgIntlSup::FromLocale(c.entryFields));
    RptLocale::SetReport(c.shown);
    const double days = TDateTime::FromQDateTime(QDateTime(day, c.time)).Days();
    EXPECT_EQ(QueryPollList::DateTimeText(days), QString::fromLatin1(c.expected));
  }
}
