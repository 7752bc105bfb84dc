// The main timer's tick with many stored schedules and a year of calendar lines, against
// a tick with few: the mean CPU time of a minute's tick after the day's load (the tick the
// timer runs all day), and the day's load itself, with 10 and with 1,000 stored schedules.
// Each day of the calendar names three schedules; the runs queued are never due, so no
// tick starts one. Prints both, the ratio of the ordinary ticks (at most 2 is the aim) and
// that of the day's loads (at most 20).
#include "BenchHome.h"
#include "app/IScheduleService.h"
#include "app/TMainTimer.h"
#include "app/TScheduleService.h"
#include "comm/scripts/ScrptList.h"
#include "comm/scripts/tScrpt.h"
#include "model/MachineList.h"
#include "model/tMachine.h"
#include "platform/sys/Clock.h"
#include "platform/sys/FormRegistry.h"
#include "schedule/SchedList.h"
#include "schedule/ScheduleForms.h"
#include "schedule/tSchEvent.h"
#include "schedule/tSchedule.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/TUtRegIni.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <ctime>

namespace {
constexpr int kTicks = 300;
const QDate kToday(2026, 3, 4);

double ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

QString Id(int n) { return QStringLiteral("S%1").arg(n, 4, 10, QLatin1Char('0')); }

void StoreSchedules(int from, int to) {
  for (int n = from; n < to; ++n) {
    tSchedule schedule;
    schedule.ScheduleId = Id(n);
    auto event = std::make_unique<tSchEvent>();
    event->SetMachineId(QStringLiteral("Till"));
    event->SetScriptId(QStringLiteral("Nightly"));
    event->SetTime(TDateTime((23 * 60 + n % 50) / 1440.0)); // late in the evening: never due here
    schedule.AddEvent(std::move(event));
    InsertSchedule(schedule);
  }
}

// A year from yesterday, each day naming three of the stored schedules.
void WriteCalendar(const QString& folder, int stored) {
  QFile file(folder + QStringLiteral("calendar.txt"));
  file.open(QIODevice::WriteOnly);
  file.write(kToday.addDays(-1).toString(QStringLiteral("M/d/yyyy")).toLatin1() + "\r\n");
  for (int day = 0; day < 365; ++day)
    file.write(QStringLiteral("%1=%2\t%3\t%4\r\n")
                   .arg(day)
                   .arg(Id(day % stored), Id((day * 7 + 1) % stored), Id((day * 13 + 2) % stored))
                   .toLatin1());
}

struct Cost {
  double load;
  double tick;
};

Cost Measure(FakeClock& clock, const QString& folder) {
  TMainTimer timer(folder);
  clock.SetNow(QDateTime(kToday, QTime(5, 0)));
  timer.Tick(); // yesterday's plan
  clock.SetNow(QDateTime(kToday, QTime(6, 1)));
  const double loadStart = ThreadCpuSeconds();
  timer.Tick(); // today's load
  const double load = ThreadCpuSeconds() - loadStart;
  const double start = ThreadCpuSeconds();
  for (int i = 0; i < kTicks; ++i) {
    clock.SetNow(QDateTime(kToday, QTime(6, 2).addSecs(60 * i)));
    timer.Tick();
  }
  return {load, (ThreadCpuSeconds() - start) / kTicks};
}
} // namespace

int main(int argc, char** argv) {
  BenchHome home;
  QCoreApplication app(argc, argv);
  FakeClock clock{QDateTime(kToday, QTime(5, 0))};
  ScopedClock scoped(clock);
  const QString folder = home.FilePath(QStringLiteral("calendar")) + QLatin1Char('/');
  QDir().mkpath(folder);
  {
    auto ini = OpenSettingsFile(QStringLiteral("CalendarFiles"));
    ini->WriteBoolean(QStringLiteral("Active"), true);
    ini->WriteFloat(QStringLiteral("Start Time"), 0.25);
  }
  TScheduleService service;
  SetScheduleService(&service);
  ScopedForm<ScheduleRunRequest> noWindow([](ScheduleRunRequest&) { return 0; });
  ScopedForm<ScheduleOverdueRequest> noDialog([](ScheduleOverdueRequest&) { return 0; });

  // The machine and script every event names: the day's listing keeps only such events.
  tMachine till;
  till.MachineId = QStringLiteral("Till");
  AddMachine(till);
  tScrpt nightly{TBlank{}};
  nightly.SetScrptID(QStringLiteral("Nightly"));
  InsertScrpt(nightly);

  StoreSchedules(0, 10);
  WriteCalendar(folder, 10);
  const Cost few = Measure(clock, folder);
  StoreSchedules(10, 1000);
  WriteCalendar(folder, 1000);
  const Cost many = Measure(clock, folder);
  const int kept = int(LoadScheduleList().size());
  SetScheduleService(nullptr);
  CloseSchedFile();
  CloseScrptFile();
  CloseMachineFile();
  if (kept != 1000) {
    std::printf("the listing kept %d of 1,000 schedules: nothing measured\n", kept);
    return 1;
  }

  std::printf("main timer, a year of calendar lines, %d ticks a run\n", kTicks);
  std::printf("  10 schedules:    day's load %8.3f ms, tick %8.1f us\n", few.load * 1e3, few.tick * 1e6);
  std::printf("  1,000 schedules: day's load %8.3f ms, tick %8.1f us\n", many.load * 1e3, many.tick * 1e6);
  std::printf("tick with 1,000 / tick with 10: %.2f (at most 2)\n", many.tick / few.tick);
  std::printf("day's load with 1,000 / with 10: %.1f (at most 20)\n", many.load / few.load);
  return 0;
}
