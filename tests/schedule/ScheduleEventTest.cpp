// An event's time of day, the status texts and the two lines the windows show.
#include "ShownDateTimes.h"
#include "schedule/tSchEvent.h"

#include <gtest/gtest.h>

namespace {
TEST(ScheduleEvent, AFullDateTimeKeepsOnlyItsTimeOfDay) {
  tSchEvent event;
  event.SetTime(TDateTime::FromQDateTime(QDateTime(QDate(2001, 9, 27), QTime(18, 0))));
  EXPECT_EQ(event.GetTime().Days(), 0.75);
}

TEST(ScheduleEvent, StatusTexts) {
  const QStringList texts{SchStatusText(0), SchStatusText(1), SchStatusText(2), SchStatusText(3), SchStatusText(4),
                          SchStatusText(5), SchStatusText(7), SchStatusText(255)};
  EXPECT_EQ(texts, (QStringList{"Pending", "In Process", "Successfull", "Partial", "Failed", "UNDEFINED", "UNDEFINED",
                                "UNDEFINED"}));
}

TEST(ScheduleEvent, TheRunWindowsLineLeadsWithTheStartSoTextOrderIsStartOrder) {
  tSchEvent event;
  event.SetMachineId(QStringLiteral("M1"));
  event.SetScriptId(QStringLiteral("S1"));
  event.NextRun = TDateTime::FromQDateTime(QDateTime(QDate(2001, 9, 27), QTime(6, 5, 9)));
  EXPECT_EQ(event.GetListLine(), QStringLiteral("2001/09/27  06:05:09   M1  S1  Pending"));
  event.Status = 4;
  event.NextRun = TDateTime::FromQDateTime(QDateTime(QDate(2001, 9, 27), QTime(18, 0, 0)));
  EXPECT_EQ(event.GetListLine(), QStringLiteral("2001/09/27  18:00:00   M1  S1  Failed"));
}

TEST(ScheduleEvent, TheEditorsLinePadsIdsToTwentyWithoutCuttingThem) {
  tSchEvent event;
  event.SetMachineId(QStringLiteral("Front"));
  event.SetScriptId(QStringLiteral("A script named at length"));
  event.SetTime(TDateTime(0.75));
  EXPECT_EQ(event.GetEditLine(), QStringLiteral("Front                A script named at length 6:00:00 PM"));
}

// The editors' time in the user's long time, as the program's start loads it; the run
// window's line keeps its one form under every locale, hours 00 to 23, so that its lines
// sorted as text are in the order of their starts.
TEST(ScheduleEvent, TheEditorsTimeIsTheUsersAndTheRunWindowsLineKeepsItsForm) {
  tSchEvent event;
  event.SetMachineId(QStringLiteral("M1"));
  event.SetScriptId(QStringLiteral("S1"));
  event.SetTime(TDateTime::FromTime(QTime(9, 34)));
  event.NextRun = TDateTime::FromQDateTime(QDateTime(QDate(2026, 12, 14), QTime(21, 11, 1)));
  const struct {
    QLocale locale;
    const char* editTime;
  } cases[] = {{QLocale(QLocale::English, QLocale::UnitedStates), "9:34:00 AM"},
               {QLocale::c(), "9:34:00 AM"},
               {QLocale(QLocale::German, QLocale::Germany), "09:34:00"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale.name().toStdString());
    const ScopedProgramRegion region(c.locale);
    EXPECT_EQ(event.GetEditLine().toStdString(),
              "M1                   S1                   " + std::string(c.editTime));
    EXPECT_EQ(event.ListLineIn(0, 0), QStringLiteral("2026/12/14  21:11:01   M1  S1  Pending"));
    EXPECT_EQ(event.ListLineIn(4, 3), QStringLiteral("2026/12/14  21:11:01   M1    S1   Pending"));
    EXPECT_EQ(event.GetListLine(), QStringLiteral("2026/12/14  21:11:01   M1  S1  Pending"));
  }
}
} // namespace
