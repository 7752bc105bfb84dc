// The main timer over a schedule file with one record that cannot be read: the day's load,
// the due runs and the ticks after them go on for every other schedule, without an error,
// and the damaged schedule the calendar names is told once, not at every load.
#include "ScheduleRunFixture.h"
#include "StoredRecordBytes.h"

#include "app/TMainTimer.h"
#include "app/TScheduleService.h"
#include "platform/sys/Folders.h"
#include "platform/sys/FormRegistry.h"
#include "platform/sys/ScopeGuard.h"
#include "schedule/SchedList.h"
#include "schedule/SchedulePlan.h"
#include "schedule/ScheduleForms.h"
#include "schedule/tSchedule.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/TUtRegIni.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {
class DamagedScheduleTimerTest : public ScheduleRunFixture {
protected:
  DamagedScheduleTimerTest() {
    QDir().mkpath(Folders::CommonFolder());
    SetScheduleService(&service);
    QFile calendar(dir.filePath(QStringLiteral("calendar.txt")));
    calendar.open(QIODevice::WriteOnly);
    calendar.write("9/27/2001\r\n0=A\tB\tC\tD\r\n");
  }
  ~DamagedScheduleTimerTest() override { SetScheduleService(nullptr); }

  // A, B, C and D, each polling Front at 11:00; the one named is damaged as told.
  void StoreWithOneDamaged(const QString& broken, StoredRecordBytes::TDamage damage) {
    CloseSchedFile();
    for (const QString& id : StoredScheduleIds()) DeleteSchedule(id);
    for (const char* id : {"A", "B", "C", "D"}) {
      std::unique_ptr<tSchedule> schedule = MakeSchedule(0, {"Front/Quick@11:00"});
      schedule->ScheduleId = QLatin1String(id);
      InsertSchedule(*schedule);
    }
    StoredRecordBytes::Damage(QStringLiteral("Sched"), QStringLiteral("SchedId"), broken, damage);
    CloseSchedFile(); // the program starts over the damaged file
    QFile::remove(SettingsFilePath());
    auto ini = OpenSettingsFile(QStringLiteral("CalendarFiles"));
    ini->WriteBoolean(QStringLiteral("Active"), true);
    ini->WriteFloat(QStringLiteral("Start Time"), 0.25);
    ini->WriteFloat(QStringLiteral("Last Time Ran"), At(0, 0).Days() - 1);
  }

  TScheduleService service;
};

TEST_F(DamagedScheduleTimerTest, EveryOtherScheduleIsStartedAndTheDamagedOneToldOnce) {
  using StoredRecordBytes::TDamage;
  for (const TDamage damage : {TDamage::CutShort, TDamage::BadBytes}) {
    for (const QString& broken : {QStringLiteral("A"), QStringLiteral("C")}) {
      SCOPED_TRACE(std::string(StoredRecordBytes::DamageName(damage)) + " in " + broken.toStdString());
      StoreWithOneDamaged(broken, damage);
      TScheduleService freshStart; // a new start of the program: nothing told yet
      QStringList told;
      freshStart.tell = [&told](const QString& text) { told << text; };
      SetScheduleService(&freshStart);
      const auto restore = OnScopeExit([this] { SetScheduleService(&service); });
      prompter.shown.clear();
      QStringList started;
      ScopedForm<ScheduleRunRequest> window([&](ScheduleRunRequest& r) { return started << r.run->ScheduleId(), 1; });
      TMainTimer timer(dir.path() + QLatin1Char('/'));
      for (const auto& [h, m] : {std::pair{10, 0}, {10, 1}, {10, 40}, {10, 51}, {10, 52}}) {
        clock.SetNow(At(h, m).ToQDateTime());
        ASSERT_NO_THROW(timer.Tick()) << h << ":" << m;
        if (m == 1) SchedulePlanChanged(); // today's plan is loaded again at the next tick
      }
      QCoreApplication::processEvents(); // anything told after a load
      QStringList expected{"A", "B", "C", "D"};
      expected.removeAll(broken);
      EXPECT_EQ(started, expected);
      EXPECT_TRUE(prompter.shown.isEmpty()) << "told in no box: " << prompter.Texts().join(QLatin1Char('|')).toStdString();
      ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('|')).toStdString();
      EXPECT_TRUE(told[0].startsWith(QStringLiteral("Schedule %1 cannot be read (").arg(broken))) << told[0].toStdString();
      EXPECT_TRUE(timer.QueuedRuns().isEmpty());
      EXPECT_EQ(StoredScheduleIds(), (QStringList{"A", "B", "C", "D"})) << "the damaged record is kept";
    }
  }
}
} // namespace
