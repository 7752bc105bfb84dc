#pragma once
// For the tests of what shows date-times: the users' locales they are shown in, each with
// the texts of 11 Dec 2026 23:01:44, and a locale loaded as the program loads the user's at
// its start, for a scope.
#include "model/ProgramRegion.h"
#include "reports/engine/RptLocale.h"
#include "widgets/core/WdgIntlSup.h"

#include <QList>
#include <QLocale>

struct ShownDateTime {
  QLocale locale;
  const char* dateTime;
  const char* date;
  const char* time;
};

// United States, the C locale (which names no region: United States texts) and Germany.
inline QList<ShownDateTime> ShownDateTimes() {
  return {{QLocale(QLocale::English, QLocale::UnitedStates), "12/11/2026 11:01:44 PM", "12/11/2026", "11:01:44 PM"},
          {QLocale::c(), "12/11/2026 11:01:44 PM", "12/11/2026", "11:01:44 PM"},
          {QLocale(QLocale::German, QLocale::Germany), "11.12.2026 23:01:44", "11.12.2026", "23:01:44"}};
}

// The locale as the program's start loads the user's (LoadProgramRegion) while it lives;
// the tests' fixed settings again afterwards.
class ScopedProgramRegion {
public:
  explicit ScopedProgramRegion(const QLocale& locale) { LoadProgramRegion(locale); }
  ~ScopedProgramRegion() {
    SetRegionalSettings(TWdgIntlSup());
    RptLocale::SetReport(RptLocale::UnitedStates());
  }
  ScopedProgramRegion(const ScopedProgramRegion&) = delete;
  ScopedProgramRegion& operator=(const ScopedProgramRegion&) = delete;
};
