// The calendar never drops an event that is on time. A schedule's event at the start time
// belongs to the plan of the day before, and another event just before or after the start
// time to that plan or to the next: each is a poll the user planned, and each polls once a
// plan, whichever of the main timer and the run's window comes first at the start time, at a
// tick, at a start and after a restart. Then the same rules over generated schedules on days
// of sleeps, clock jumps, restarts and a settings file that refuses writes (CalendarWorld).
#include "CalendarWorld.h"

#include "app/CalendarDueTable.h"
#include "model/ScopedDataFolder.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Folders.h"
#include "platform/sys/Prompter.h"
#include "store/settings/SettingsFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <iterator>
#include <memory>
#include <random>

namespace {
const QDate kRulesFirstDay(2026, 3, 4);

// The settings file and the data folder in memory where the system keeps a folder there: the
// worlds write the calendar's memory and the communication log some thousand times, and a
// disk that syncs each write would make the test wait on it, not on the calendar.
class RulesFolders {
public:
  RulesFolders() : config_(qgetenv("XDG_CONFIG_HOME")) {
    if (!memory_.isValid()) return;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(memory_.path() + QStringLiteral("/.config")));
    QDir().mkpath(Folders::CommonFolder());
  }
  ~RulesFolders() { qputenv("XDG_CONFIG_HOME", config_); }
  RulesFolders(const RulesFolders&) = delete;
  RulesFolders& operator=(const RulesFolders&) = delete;
  QString Data() const { return memory_.isValid() ? memory_.path() : disk_.path(); }

private:
  QByteArray config_;
  QTemporaryDir memory_{QStringLiteral("/dev/shm/tb-calendar-rules-XXXXXX")};
  QTemporaryDir disk_;
};

class CalendarEventRulesTest : public ::testing::Test {
protected:
  CalendarEventRulesTest() { QDir().mkpath(Folders::CommonFolder()); }
  ~CalendarEventRulesTest() override { QFile::remove(SettingsFilePath()); }

  // The rows a world left due in the database (its settings file refused at its end).
  static void ClearDue() {
    for (const CalendarDueTable::TRow& row : CalendarDueTable::All()) CalendarDueTable::Remove(row.section, row.key);
  }
  std::unique_ptr<CalendarWorld> NewWorld() {
    ClearDue();
    return std::make_unique<CalendarWorld>(folders.Data() + QLatin1Char('/'), clock);
  }

  RulesFolders folders;
  ScopedDataFolder data{folders.Data()}; // the communication log of the lines, the calendar's memory
  FakeClock clock{QDateTime(kRulesFirstDay, QTime(12, 0))};
  ScopedClock scopedClock{clock};
  ScriptedPrompter prompter;
  ScopedPrompter scopedPrompter{prompter};
};

// "Nightly" polls X at the start time and Y the given minutes after it (before it where
// negative), planned every day. The program runs from noon of the first day; or is started
// on the second day a minute before the start time; or ran from noon of the first day, was
// killed ten minutes before the start time of the second and started again a minute before
// it. Its ticks fall on whole minutes, so that at the start time the main timer (loading the
// day's plan) and the window of the run of the day before (starting X) come at one moment,
// in the order given. Every X polls, once a plan; nothing breaks the calendar's rules; at a
// tick nothing at all is dropped.
TEST_F(CalendarEventRulesTest, AnEventAtTheStartTimePollsEveryDayBesideTheNextPlansEvents) {
  enum class TWhen { Tick, Start, Restart };
  const QDate second = kRulesFirstDay.addDays(1);
  for (const int startMinute : {0, 6 * 60}) {
    for (const int offset : {-11, -10, -9, -3, 3, 9, 10, 11}) {
      for (const TWhen when : {TWhen::Tick, TWhen::Start, TWhen::Restart}) {
        for (const bool timerFirst : {true, false}) {
          const char* whenText = when == TWhen::Tick ? "at a tick" : when == TWhen::Start ? "at a start" : "after a restart";
          SCOPED_TRACE(QStringLiteral("start time %1 min, Y %2 min from it, %3, %4 first")
                           .arg(startMinute)
                           .arg(offset)
                           .arg(QLatin1String(whenText), timerFirst ? QStringLiteral("main timer") : QStringLiteral("window"))
                           .toStdString());
          const std::unique_ptr<CalendarWorld> world = NewWorld();
          const QTime startTime = QTime(0, 0).addSecs(startMinute * 60);
          world->Begin(when == TWhen::Start ? QDateTime(second, startTime).addSecs(-61)
                                            : QDateTime(kRulesFirstDay, QTime(11, 59, 59)),
                       startMinute);
          world->Store(QStringLiteral("Nightly"), {startMinute, (startMinute + offset + 1440) % 1440});
          for (int day = 0; day < 5; ++day) world->Plan(kRulesFirstDay.addDays(day), QStringLiteral("Nightly"));
          world->choose = [timerFirst](int count) { return timerFirst ? 0 : count - 1; };
          world->StartProgram();
          if (when == TWhen::Restart) {
            world->RunFor(QDateTime(kRulesFirstDay, QTime(11, 59, 59)).secsTo(QDateTime(second, startTime).addSecs(-600)));
            world->KillProgram();
            world->Sleep(539);
            world->StartProgram();
          }
          world->RunFor(3 * 86400);
          EXPECT_EQ(world->Breaches().join(QLatin1Char('\n')).toStdString(), "");
          const QStringList polls = world->Polls();
          for (int day = 0; day < 3; ++day) {
            const QString x = QStringLiteral("Nightly %1 #0").arg(kRulesFirstDay.addDays(day).toString(QStringLiteral("M/d")));
            EXPECT_EQ(polls.count(x), 1) << x.toStdString();
          }
          if (when == TWhen::Tick) {
            EXPECT_EQ(world->Named().join(QLatin1Char('\n')).toStdString(), "");
          }
          world->CheckAccounted(kRulesFirstDay, kRulesFirstDay.addDays(2));
          EXPECT_EQ(world->Breaches().join(QLatin1Char('\n')).toStdString(), "");
        }
      }
    }
  }
}

// A schedule of one to four events: at the start time, around it, close together or spread
// over the day, as minutes of the day.
QList<int> RulesEvents(std::mt19937& random, int startMinute) {
  const int offsets[] = {0, 1, -1, 3, -3, 5, -5, 9, -9, 10, -10, 11, -11, 15, -15, 60, -60};
  QList<int> minutes;
  const int count = std::uniform_int_distribution<int>(1, 4)(random);
  int last = startMinute;
  for (int e = 0; e < count; ++e) {
    int minute = 0;
    switch (std::uniform_int_distribution<int>(0, 3)(random)) {
    case 0: minute = startMinute + offsets[std::uniform_int_distribution<size_t>(0, std::size(offsets) - 1)(random)]; break;
    case 1: minute = last + std::uniform_int_distribution<int>(0, 2)(random); break;
    case 2: minute = last + std::uniform_int_distribution<int>(-12, 12)(random); break;
    default: minute = std::uniform_int_distribution<int>(0, 1439)(random); break;
    }
    minute = (minute % 1440 + 1440) % 1440;
    minutes << minute;
    last = minute;
  }
  return minutes;
}

QString RulesScheduleText(const QString& id, const QList<int>& minutes) {
  QStringList times;
  for (const int minute : minutes) times << QTime(0, 0).addSecs(minute * 60).toString(QStringLiteral("HH:mm"));
  return id + QLatin1Char(' ') + times.join(QLatin1Char(','));
}

// A world of four days over a few generated schedules, each planned on most days: its load
// time (0:00, 6:00 or any minute) and its first moment drawn by the generator, the things due
// at one moment coming in a random order. Its seed, load time and schedules, to be replayed.
struct TRulesWorld {
  std::unique_ptr<CalendarWorld> world;
  int schedules = 0;
  QString described;
};

TRulesWorld MakeRulesWorld(std::unique_ptr<CalendarWorld> world, std::mt19937& random, int seed, bool fresh) {
  const int startMinute = std::uniform_int_distribution<int>(0, 2)(random) == 0 ? 0
                          : std::uniform_int_distribution<int>(0, 1)(random) == 0 ? 6 * 60
                                                                                   : std::uniform_int_distribution<int>(0, 1439)(random);
  world->Begin(QDateTime(kRulesFirstDay, QTime(0, 0).addSecs(std::uniform_int_distribution<int>(0, 86399)(random))),
               startMinute, fresh);
  QStringList described;
  const int count = std::uniform_int_distribution<int>(2, 5)(random);
  for (int s = 0; s < count; ++s) {
    const QString id = QStringLiteral("S%1").arg(s);
    const QList<int> minutes = RulesEvents(random, startMinute);
    world->Store(id, minutes);
    described << RulesScheduleText(id, minutes);
    for (int day = 0; day < 5; ++day)
      if (std::uniform_int_distribution<int>(0, 4)(random) != 0) world->Plan(kRulesFirstDay.addDays(day), id);
  }
  world->choose = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  return {std::move(world), count,
          QStringLiteral("seed %1%2, start time %3 min, schedules %4")
              .arg(seed)
              .arg(fresh ? QStringLiteral(", fresh settings") : QString())
              .arg(startMinute)
              .arg(described.join(QStringLiteral("; ")))};
}

// A world's life until the calm of its fourth day, a step at a time, each drawn at random: the
// computer asleep (or the clock set forward) for long or for a while, the program killed and
// started again later, the settings file refusing or taking writes, and, where the world says
// so, the database's disk full or freed and the clock set back an hour or a day; else the
// program runs for a while.
void LiveUntilCalm(CalendarWorld& world, const FakeClock& clock, std::mt19937& random, bool setBackAndFill) {
  const QDateTime calm(kRulesFirstDay.addDays(3), QTime(0, 0));
  while (clock.Now() < calm) {
    const int step = std::uniform_int_distribution<int>(0, setBackAndFill ? 12 : 9)(random);
    switch (setBackAndFill || step < 4 ? step : 9) {
    case 0: world.Sleep(std::uniform_int_distribution<int>(60, 30 * 3600)(random)); break;
    case 1: world.Sleep(std::uniform_int_distribution<int>(1, 900)(random)); break;
    case 2:
      world.KillProgram();
      world.Sleep(std::uniform_int_distribution<int>(1, 20 * 3600)(random));
      world.StartProgram();
      break;
    case 3: world.RefuseSettings(std::uniform_int_distribution<int>(0, 1)(random) == 0); break;
    case 4: world.FillDisk(std::uniform_int_distribution<int>(0, 1)(random) == 0); break;
    case 5: world.SetBack(3600); break;
    case 6: world.SetBack(86400); break;
    default: world.RunFor(std::uniform_int_distribution<int>(60, 8 * 3600)(random)); break;
    }
  }
}

// The world's last day and a half, everything writable and the program running: every event
// planned for its first two days polled, was named, or still waits; no rule was broken.
void EndRulesWorld(const TRulesWorld& made) {
  CalendarWorld& world = *made.world;
  world.RefuseSettings(false);
  world.FillDisk(false);
  if (!world.ProgramRunning()) world.StartProgram();
  world.RunFor(36 * 3600);
  world.CheckAccounted(kRulesFirstDay, kRulesFirstDay.addDays(1));
  EXPECT_EQ(world.Breaches().join(QLatin1Char('\n')).toStdString(), "") << made.described.toStdString();
}

// Some two hundred schedules, a few at a time in a world of four days: the program runs,
// sleeps, has its clock set forward, is killed and started again, and its settings file
// refuses writes for hours, at random; the things due at one moment come in a random order.
// The calendar's rules hold throughout, and every event planned for the first two days
// polled, was named, or still waits. A world that breaks a rule is named by its seed, start
// time and schedules, to be replayed.
TEST_F(CalendarEventRulesTest, GeneratedSchedulesKeepTheRulesThroughSleepsJumpsRestartsAndRefusals) {
  constexpr int kWorlds = 60;
  int schedules = 0;
  for (int seed = 1; seed <= kWorlds; ++seed) {
    std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
    const TRulesWorld made = MakeRulesWorld(NewWorld(), random, seed, false);
    CalendarWorld& world = *made.world;
    schedules += made.schedules;
    world.StartProgram();
    LiveUntilCalm(world, clock, random, false);
    EndRulesWorld(made);
  }
  EXPECT_GE(schedules, 200);
}

// The calendar switched on in fresh settings at ten, "Daily" reading at 08:00 and 20:00
// every day, load time 0:00: that day's 20:00 read happens, its 08:00 one never, and from the
// next day on both.
TEST_F(CalendarEventRulesTest, AFreshCalendarSwitchedOnAtTenReadsAtEightPmThatDay) {
  const std::unique_ptr<CalendarWorld> world = NewWorld();
  world->Begin(QDateTime(kRulesFirstDay, QTime(9, 59, 59)), 0, true);
  world->Store(QStringLiteral("Daily"), {8 * 60, 20 * 60});
  for (int day = -1; day < 3; ++day) world->Plan(kRulesFirstDay.addDays(day), QStringLiteral("Daily"));
  world->StartProgram();
  world->RunFor(35 * 3600 + 1); // until 21:00 the next day
  EXPECT_EQ(world->Polls(), (QStringList{"Daily 3/4 #1", "Daily 3/5 #0", "Daily 3/5 #1"}));
  EXPECT_TRUE(world->Named().isEmpty()) << world->Named().join(QLatin1Char('\n')).toStdString();
  world->CheckAccounted(kRulesFirstDay.addDays(-1), kRulesFirstDay.addDays(1));
  EXPECT_EQ(world->Breaches().join(QLatin1Char('\n')).toStdString(), "");
}

// Worlds as above, half of them starting in fresh settings, whose clock is also set back an
// hour or a day, whose data folder's database also refuses writes (its disk full) beside
// the settings file, and whose main timer ticks at minutes between the ones where something
// may fall due: the same rules hold, and nothing polls twice however the clock moves.
TEST_F(CalendarEventRulesTest, GeneratedWorldsKeepTheRulesFromFreshSettingsThroughClocksSetBackAndFullDisks) {
  constexpr int kWorlds = 60;
  for (int seed = 1; seed <= kWorlds; ++seed) {
    std::mt19937 random(static_cast<std::mt19937::result_type>(1000 + seed));
    const TRulesWorld made = MakeRulesWorld(NewWorld(), random, 1000 + seed, seed % 2 == 1);
    CalendarWorld& world = *made.world;
    if (std::uniform_int_distribution<int>(0, 1)(random) == 0)
      world.tickIn = [&random](qint64 minutes) {
        return std::uniform_int_distribution<int>(0, 2)(random) == 0 ? std::uniform_int_distribution<qint64>(1, minutes)(random)
                                                                    : minutes;
      };
    world.StartProgram();
    LiveUntilCalm(world, clock, random, true);
    EndRulesWorld(made);
  }
}
} // namespace
