#pragma once
// Programs of the calendar one after the other on the test's clock, over fake schedules whose
// runs start their events only when told: each program started (the one before it gone
// without a word) with its first two ticks a minute apart, the plan of the day before and
// then the day's, and the lines it named as dropped. The settings file is the test's to
// write; it goes at the end.
#include "FakeSchedules.h"

#include "app/TMainTimer.h"
#include "model/ScopedDataFolder.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Prompter.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class CalendarProgramFixture : public ::testing::Test {
protected:
  CalendarProgramFixture();
  ~CalendarProgramFixture() override;

  // Fresh settings: the calendar on with its load time (a fraction of a day), nothing of
  // what it ran written.
  static void SwitchOn(double startTime);
  // Schedules as stored afresh, their runs not started until told; nothing named yet.
  void NewSchedules();
  // The schedule, planned for every day from three days before the date to three after.
  void PlanEveryDay(const QString& id, const QVector<double>& times, const QStringList& names, const QDate& around);
  void StartProgramAt(const QDateTime& moment);
  void TickAt(const QDateTime& moment);
  // The runs offered, in "Schedule Overdue" and handed to a window.
  QList<FakeSchedule> Offered() const;

  QTemporaryDir dir;
  ScopedDataFolder data{dir.path()}; // the calendar's memory and the communication log
  FakeClock clock{QDateTime(QDate(2026, 3, 4), QTime(10, 0))};
  ScopedClock scopedClock{clock};
  ScriptedPrompter prompter;
  ScopedPrompter scopedPrompter{prompter};
  FakeSchedules schedules;
  std::unique_ptr<TMainTimer> program;
  QStringList named;
};
