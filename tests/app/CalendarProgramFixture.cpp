/*
 * Gives each calendar program test a fresh settings file and fresh fake schedules, set as the
 * schedule service, and builds a TMainTimer over the test's temporary folder when asked. Tests
 * switch the calendar on, plan schedules, start the program and tick it on the fake clock. The
 * lines the program names as dropped collect in named. At teardown the program goes before the
 * service is cleared and the file deleted.
 */
#include "CalendarProgramFixture.h"

#include "platform/sys/Folders.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/TUtRegIni.h"

#include <QDir>
#include <QFile>

CalendarProgramFixture::CalendarProgramFixture() {
  QDir().mkpath(Folders::CommonFolder());
  QFile::remove(SettingsFilePath());
  NewSchedules();
  SetScheduleService(&schedules);
}

CalendarProgramFixture::~CalendarProgramFixture() {
  program.reset();
  SetScheduleService(nullptr);
  QFile::remove(SettingsFilePath());
}

void CalendarProgramFixture::SwitchOn(double startTime) {
  QFile::remove(SettingsFilePath());
  auto ini = OpenSettingsFile(QStringLiteral("CalendarFiles"));
  ini->WriteBoolean(QStringLiteral("Active"), true);
  ini->WriteFloat(QStringLiteral("Start Time"), startTime);
}

void CalendarProgramFixture::NewSchedules() {
  // The running program is dropped before the schedules it was handed are replaced under it.
  program.reset();
  schedules = FakeSchedules();
  schedules.runsStartAtOnce = false;
  named.clear();
}

void CalendarProgramFixture::PlanEveryDay(const QString& id, const QVector<double>& times, const QStringList& names,
                                          const QDate& around) {
  schedules.stored.insert(id, times);
  schedules.eventNames.insert(id, names);
  // For a date of March 4 this plans March 1 to March 7, so a program started that day sees both
  // the day before and the day itself.
  for (int day = -3; day <= 3; ++day) schedules.plan[around.addDays(day)] << id;
}

void CalendarProgramFixture::StartProgramAt(const QDateTime& moment) {
  program = std::make_unique<TMainTimer>(dir.path() + QLatin1Char('/'));
  QObject::connect(program.get(), &TMainTimer::RunDropped, [this](const QString& line) { named << line; });
  TickAt(moment);
  TickAt(moment.addSecs(60));
}

void CalendarProgramFixture::TickAt(const QDateTime& moment) {
  clock.SetNow(moment);
  program->Tick();
}

QList<FakeSchedule> CalendarProgramFixture::Offered() const { return schedules.overdue + schedules.notStarted; }
