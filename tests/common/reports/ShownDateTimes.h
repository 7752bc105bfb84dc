#pragma once
// For the tests of the windows that show date-times: the report locales they are shown in,
// each with the texts of 11 Dec 2026 23:01:44, and the report locale set for a scope.
#include "reports/engine/RptLocale.h"

#include <QList>

struct ShownDateTime {
  RptLocale locale;
  const char* dateTime;
  const char* date;
  const char* time;
};

// The United States defaults, and a day-first date with a 24-hour clock.
inline QList<ShownDateTime> ShownDateTimes() {
  RptLocale dotted = RptLocale::UnitedStates();
  dotted.shortDateFormat = QStringLiteral("dd.MM.yyyy");
  dotted.twelveHourClock = false;
  return {{RptLocale::UnitedStates(), "12/11/2026 11:01:44 PM", "12/11/2026", "11:01:44 PM"},
          {dotted, "11.12.2026 23:01:44", "11.12.2026", "23:01:44"}};
}

// The report locale while it lives; the defaults again afterwards.
class ScopedReportLocale {
public:
  explicit ScopedReportLocale(const RptLocale& locale) { RptLocale::SetReport(locale); }
  ~ScopedReportLocale() { RptLocale::SetReport(RptLocale::UnitedStates()); }
  ScopedReportLocale(const ScopedReportLocale&) = delete;
  ScopedReportLocale& operator=(const ScopedReportLocale&) = delete;
};
