// The calendar's runs under way in the settings file: what a run's key holds (written by
// hand below), read back as written with the blanks of an id kept, the events started, an
// ended run left ended, and values that cannot be read passed over.
#include "app/CalendarRunsUnderWay.h"

#include "app/CalendarMemory.h"

#include "platform/profile/ProfileFile.h"
#include "platform/sys/Folders.h"
#include "platform/sys/TDateTime.h"
#include "store/settings/SettingsFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <optional>

namespace {
namespace Runs = CalendarRunsUnderWay;

// The runs live in this section of the settings file. Value and WriteValue reach the file
// directly, not through the memory, so the tests see what actually reached the file.
const QString kSection = QStringLiteral("CalendarRuns");
// The date counted as whole days. Adding 11/24 of a day gives 11:00 that day.
const double kMarch4 = TDateTime::FromDate(QDate(2026, 3, 4)).Days();
const double kEleven = kMarch4 + 11.0 / 24.0;
// 11 hours is 39,600,000 ms, and adding 20 minutes (1,200,000 ms) makes k1120 40,800,000 ms.
constexpr qint64 k1100 = 11 * 3600000;
constexpr qint64 k1120 = k1100 + 20 * 60000;

class CalendarRunsUnderWayTest : public ::testing::Test {
protected:
  // Deleting the file means each test starts with no run written, so keys number from Run1.
  CalendarRunsUnderWayTest() {
    QDir().mkpath(Folders::CommonFolder());
    QFile::remove(SettingsFilePath());
  }
  ~CalendarRunsUnderWayTest() override { QFile::remove(SettingsFilePath()); }
  static std::optional<QString> Value(const QString& key) { return ProfileFile(SettingsFilePath()).Read(kSection, key); }
  static void WriteValue(const QString& key, const QString& value) { ProfileFile(SettingsFilePath()).Write(kSection, key, value); }

  TCalendarMemory memory;
};

TEST_F(CalendarRunsUnderWayTest, ARunIsKeptUnderAKeyOfItsOwnWithTheEventsItStarted) {
  // Keys number in the order of the Adds. The id " Late Shift " keeps its leading and trailing
  // blanks.
  EXPECT_EQ(Runs::Add(memory, QStringLiteral("Pair"), kEleven, kMarch4), QStringLiteral("Run1"));
  EXPECT_EQ(Runs::Add(memory, QStringLiteral(" Late Shift "), kEleven + 0.5, kMarch4), QStringLiteral("Run2"));
  // The value is tab separated: the first run to the millisecond, the base day, then the schedule
  // id.
  EXPECT_EQ(Value(QStringLiteral("Run1")), QStringLiteral("2026-03-04T11:00:00.000\t2026-03-04\tPair"));

  // An event is a place and a time of day in ms, written as place@time, so {1, k1120} becomes
  // 1@11:20:00.000.
  Runs::EventStarted(memory, QStringLiteral("Run1"), QStringLiteral("Pair"), {1, k1120});
  Runs::EventStarted(memory, QStringLiteral("Run1"), QStringLiteral("Night"), {0, k1100}); // renamed meanwhile
  Runs::EventStarted(memory, QStringLiteral("Run1"), QStringLiteral("Night"), {1, k1120}); // told twice: kept once
  // The id becomes the latest one told, the events stay in the order first told, and a repeat is
  // not appended.
  EXPECT_EQ(Value(QStringLiteral("Run1")), QStringLiteral("2026-03-04T11:00:00.000\t2026-03-04\tNight\t1@11:20:00.000\t0@11:00:00.000"));
  // kEleven plus half a day is 23:00 on the same base day.
  EXPECT_EQ(Value(QStringLiteral("Run2")), QStringLiteral("2026-03-04T23:00:00.000\t2026-03-04\t Late Shift "));

  const QList<Runs::TRun> runs = Runs::All(memory);
  ASSERT_EQ(runs.size(), 2);
  EXPECT_EQ(runs[0].key, QStringLiteral("Run1"));
  EXPECT_EQ(runs[0].scheduleId, QStringLiteral("Night"));
  EXPECT_NEAR(runs[0].firstRun, kEleven, 1e-9);
  // The base day is compared exactly, while the first run is only near, since its fraction of a
  // day comes from division.
  EXPECT_EQ(runs[0].baseDay, kMarch4);
  EXPECT_EQ(runs[0].started, (QList<Runs::TStartedEvent>{{1, k1120}, {0, k1100}}));
  EXPECT_TRUE(runs[0].HasStarted(1, k1120));
  EXPECT_FALSE(runs[0].HasStarted(1, k1120 + 1)) << "another time of day: another event";
  EXPECT_FALSE(runs[0].HasStarted(2, k1120)) << "another place: another event";
  EXPECT_EQ(runs[1].scheduleId, QStringLiteral(" Late Shift "));
  EXPECT_TRUE(runs[1].started.isEmpty());

  // Once the run is removed, an event reported for its key writes nothing back.
  Runs::Remove(memory, QStringLiteral("Run1"));
  Runs::EventStarted(memory, QStringLiteral("Run1"), QStringLiteral("Night"), {0, k1100});
  EXPECT_FALSE(Value(QStringLiteral("Run1"))) << "an ended run stays ended";
  // Run2 is still kept, so the next key follows it as Run3 even though Run1 is gone.
  EXPECT_EQ(Runs::Add(memory, QStringLiteral("Pair"), kEleven, kMarch4), QStringLiteral("Run3")) << "after the highest key kept";
}

// A missed run kept to be named is told apart by its key, numbered apart from the runs
// handed on, and read back as they are.
TEST_F(CalendarRunsUnderWayTest, AMissedRunIsKeptUnderAKeyOfItsOwnKind) {
  EXPECT_EQ(Runs::Add(memory, QStringLiteral("Pair"), kEleven, kMarch4), QStringLiteral("Run1"));
  // Missed runs count on their own. Missed1 and Missed2 leave the Run numbering to go on at Run2.
  EXPECT_EQ(Runs::AddMissed(memory, QStringLiteral("Nightly"), kEleven + 0.5, kMarch4), QStringLiteral("Missed1"));
  EXPECT_EQ(Runs::AddMissed(memory, QStringLiteral("Pair"), kEleven, kMarch4), QStringLiteral("Missed2"));
  EXPECT_EQ(Runs::Add(memory, QStringLiteral("Nightly"), kEleven + 0.5, kMarch4), QStringLiteral("Run2"));
  EXPECT_EQ(Value(QStringLiteral("Missed1")), QStringLiteral("2026-03-04T23:00:00.000\t2026-03-04\tNightly"));
  QStringList missed;
  // All returns both kinds, and IsMissed tells them apart by key alone.
  for (const Runs::TRun& run : Runs::All(memory))
    if (Runs::IsMissed(run.key)) missed << run.key + QLatin1Char(' ') + run.scheduleId;
  EXPECT_EQ(missed, (QStringList{"Missed1 Nightly", "Missed2 Pair"}));
  EXPECT_FALSE(Runs::IsMissed(QStringLiteral("Run2")));
}

// An event dropped whose line the communication log did not take is kept apart from those
// started or named ("unnamed"), read back so, and moves among them once its line is named.
TEST_F(CalendarRunsUnderWayTest, AnEventDroppedButNotYetNamedIsKeptSo) {
  EXPECT_EQ(Runs::Add(memory, QStringLiteral("Pair"), kEleven, kMarch4), QStringLiteral("Run1"));
  Runs::EventStarted(memory, QStringLiteral("Run1"), QStringLiteral("Pair"), {0, k1100});
  // An unnamed event is written with a trailing " unnamed" after its place@time.
  Runs::EventUnnamed(memory, QStringLiteral("Run1"), QStringLiteral("Pair"), {1, k1120});
  // The event is already started, so this call leaves it as it was and adds no unnamed entry.
  Runs::EventUnnamed(memory, QStringLiteral("Run1"), QStringLiteral("Pair"), {0, k1100}); // started: stays so
  EXPECT_EQ(Value(QStringLiteral("Run1")),
            QStringLiteral("2026-03-04T11:00:00.000\t2026-03-04\tPair\t0@11:00:00.000\t1@11:20:00.000 unnamed"));
  QList<Runs::TRun> runs = Runs::All(memory);
  ASSERT_EQ(runs.size(), 1);
  EXPECT_TRUE(runs[0].HasStarted(0, k1100));
  EXPECT_FALSE(runs[0].HasStarted(1, k1120));
  EXPECT_TRUE(runs[0].IsUnnamed(1, k1120));
  EXPECT_FALSE(runs[0].IsUnnamed(1, k1120 + 1)) << "another time of day: another event";

  // Once dropped and named, the event leaves the unnamed list and is appended after the started
  // ones.
  Runs::EventDropped(memory, QStringLiteral("Run1"), QStringLiteral("Pair"), {1, k1120});
  runs = Runs::All(memory);
  ASSERT_EQ(runs.size(), 1);
  EXPECT_EQ(runs[0].started, (QList<Runs::TStartedEvent>{{0, k1100}, {1, k1120}}));
  EXPECT_TRUE(runs[0].unnamed.isEmpty());
}

TEST_F(CalendarRunsUnderWayTest, ValuesThatCannotBeReadArePassedOver) {
  const QString good = QStringLiteral("2026-03-04T11:00:00.000\t2026-03-04\tA\t0@11:00:00.000");
  // In order the bad values have a first run without T and milliseconds, a base day in another
  // form, an empty id, no id field, an event time without seconds, a place that is not a number, a
  // negative place, and an unknown suffix.
  const QStringList bad{QStringLiteral("2026-03-04 11:00\t2026-03-04\tA"), QStringLiteral("2026-03-04T11:00:00.000\t4.3.2026\tA"),
                        QStringLiteral("2026-03-04T11:00:00.000\t2026-03-04\t"), QStringLiteral("2026-03-04T11:00:00.000\t2026-03-04"),
                        QStringLiteral("2026-03-04T11:00:00.000\t2026-03-04\tA\t0@11:00"),
                        QStringLiteral("2026-03-04T11:00:00.000\t2026-03-04\tA\tfirst@11:00:00.000"),
                        QStringLiteral("2026-03-04T11:00:00.000\t2026-03-04\tA\t-1@11:00:00.000"),
                        QStringLiteral("2026-03-04T11:00:00.000\t2026-03-04\tA\t0@11:00:00.000 unknown")};
  // These go under Run1 to Run8, with the readable value under Run9.
  for (int i = 0; i < bad.size(); ++i) WriteValue(QStringLiteral("Run%1").arg(i + 1), bad[i]);
  WriteValue(QStringLiteral("Run9"), good);
  const QList<Runs::TRun> runs = Runs::All(memory);
  ASSERT_EQ(runs.size(), 1);
  EXPECT_EQ(runs[0].key, QStringLiteral("Run9"));
  EXPECT_EQ(runs[0].started, (QList<Runs::TStartedEvent>{{0, k1100}}));
  // Run9 is the highest key kept, so the next key is Run10.
  EXPECT_EQ(Runs::Add(memory, QStringLiteral("B"), kEleven, kMarch4), QStringLiteral("Run10"));
}

TEST_F(CalendarRunsUnderWayTest, AnEventsTimeOfDayToTheMillisecond) {
  struct Case {
    double value;
    qint64 ms;
  };
  // Only the fraction of a day counts: 0.75 is 18 h, or 64,800,000 ms, and March 4 plus 0.25 drops
  // its whole days to give 6 h. The time rounds to the nearest ms, so 39,600,000.4 becomes k1100,
  // 39,600,000.6 becomes k1100 + 1, and 0.0 becomes 0.
  for (const Case c : {Case{0.75, 64800000}, Case{kMarch4 + 0.25, 21600000}, Case{(11 * 3600000 + 0.4) / 86400000.0, k1100},
                       Case{(11 * 3600000 + 0.6) / 86400000.0, k1100 + 1}, Case{0.0, 0}})
    EXPECT_EQ(Runs::TimeOfDayMs(c.value), c.ms) << c.value;
}
} // namespace
