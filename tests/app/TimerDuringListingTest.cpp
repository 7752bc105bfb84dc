// The main timer falling due while the scripts are being listed: the listing lets events
// run between scripts, so the timer's tick runs inside it. The tick's day's load reads the
// stored machines, scripts and schedules and hands the day's run on, and the listing then
// ends with every script.
#include "CalendarRunFixture.h"

#include "TestSupport.h"
#include "app/DataFolder.h"
#include "app/TMainTimer.h"
#include "comm/scripts/ScrptList.h"
#include "platform/sys/FormRegistry.h"
#include "schedule/ScheduleForms.h"
#include "schedule/tSchedule.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/TUtRegIni.h"

#include <gtest/gtest.h>

namespace {
using TimerDuringListingTest = CalendarRunFixture;

TEST_F(TimerDuringListingTest, TheDaysLoadRunsInsideTheListingAndBothEnd) {
  // Yesterday's plan holds "Daily", not run since the day before: overdue at the first tick.
  TestSupport::WriteFile(OpenDataFolder() + QStringLiteral("calendar.txt"), "9/26/2001\r\n0=Daily\r\n");
  OpenSettingsFile(QStringLiteral("CalendarFiles"))->WriteFloat(QStringLiteral("Last Time Ran"), On(25, 12, 0).Days());
  clock.SetNow(On(27, 10, 0).ToQDateTime());
  profile.intervals[QStringLiteral("MainTimerFirstTick")] = 0;

  bool listing = false;
  QStringList offeredDuringListing;
  ScopedForm<ScheduleOverdueRequest> overdue([&](ScheduleOverdueRequest& r) {
    if (listing) offeredDuringListing << r.schedule->ScheduleId;
    return 1;
  });
  TMainTimer timer(OpenDataFolder());
  timer.Start();
  QStringList scripts;
  listing = true;
  ListScrpts(scripts, nullptr);
  listing = false;

  EXPECT_EQ(scripts, (QStringList{"Empty", "Nightly", "Quick"}));
  EXPECT_EQ(offeredDuringListing, QStringList{"Daily"}) << "the tick ran inside the listing and went through";
  EXPECT_EQ(timer.LastDailyLoad(), On(26, 0, 0).Days()) << "yesterday's plan, loaded at the first tick";
  EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.Texts().join(QLatin1Char('|')).toStdString();
}
} // namespace
