// The calendar's memory of what it ran while the settings file refuses its writes. The
// program runs "Morning" (09:00) and "Noon" (12:00) of today's plan, each event starting as
// its run is handed on, all while the file refuses: what it could not write is kept due, in
// the data folder's database, and written with "Last Time Ran" once the file takes writes.
// A later start never runs again a run that ran: after the file took the marks, while it
// still refuses (the database's record), after neither the file nor the database could
// take them (the room written ahead beside the database), and, where nothing could be
// written at all, the runs it catches up are offered as runs that may have run already,
// not run unasked.
#include "CommLogEntries.h"
#include "FakeSchedules.h"
#include "FilesFull.h"
#include "SettingsFileRefused.h"

#include "app/CalendarDueTable.h"
#include "app/CalendarRoom.h"
#include "app/TMainTimer.h"
#include "model/CommLogTable.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TSession.h"
#include "model/ScopedDataFolder.h"
#include "model/ScopedFullDisk.h"
#include "platform/profile/ProfileFile.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Folders.h"
#include "platform/sys/Prompter.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/TUtRegIni.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {
constexpr double kMemoryMinute = 1.0 / 1440.0;
const QDate kMemoryDay(2026, 3, 4);

double MemoryTime(int hour, int minute) { return (hour * 60 + minute) * kMemoryMinute; }
double MemoryOn(int hour, int minute) { return TDateTime::FromDate(kMemoryDay).Days() + MemoryTime(hour, minute); }

class MainTimerMemoryTest : public ::testing::Test {
protected:
  MainTimerMemoryTest() {
    QDir().mkpath(Folders::CommonFolder());
    QFile::remove(SettingsFilePath());
    auto ini = OpenSettingsFile(QStringLiteral("CalendarFiles"));
    ini->WriteBoolean(QStringLiteral("Active"), true);
    ini->WriteFloat(QStringLiteral("Start Time"), MemoryTime(6, 0));
    ini->WriteFloat(QStringLiteral("Last Time Ran"), MemoryOn(-1 * 24 + 20, 0)); // yesterday at 20:00
    Start();
  }
  ~MainTimerMemoryTest() override {
    timer.reset();
    SetScheduleService(nullptr);
    QFile::remove(SettingsFilePath());
  }
  // A program started (again), over the schedules as stored.
  void Start() {
    timer.reset();
    service = std::make_unique<FakeSchedules>();
    service->stored = stored;
    service->plan[kMemoryDay] = plan;
    SetScheduleService(service.get());
    timer = std::make_unique<TMainTimer>(dir.path() + QLatin1Char('/'));
  }
  void TickAt(int hour, int minute) {
    clock.SetNow(QDateTime(kMemoryDay, QTime(hour, minute)));
    timer->Tick();
  }
  // The program's first ticks (yesterday's plan, then today's), and its runs of Morning at
  // 08:50 and of Noon at 11:50.
  void MorningAndNoonRun() {
    for (const QTime& at : {QTime(8, 30), QTime(8, 31), QTime(8, 50), QTime(11, 50)}) TickAt(at.hour(), at.minute());
    ASSERT_EQ(RunIds(), (QStringList{"Morning", "Noon"}));
  }
  // A new program, started at the time: its first two ticks, a minute apart.
  void RestartAt(int hour, int minute) {
    Start();
    TickAt(hour, minute);
    TickAt(hour, minute + 1);
  }
  QStringList RunIds() const {
    QStringList ids;
    for (const auto& run : service->runs) ids << run.first;
    for (const FakeSchedule& run : service->notStarted) ids << run.id;
    return ids;
  }
  QStringList OverdueIds() const {
    QStringList ids;
    for (const FakeSchedule& offered : service->overdue) ids << offered.id + (offered.mayHaveRun ? " may have run" : "");
    return ids;
  }
  static std::optional<QString> FileValue(const char* section, const char* key) {
    return ProfileFile(SettingsFilePath()).Read(QString::fromLatin1(section), QString::fromLatin1(key));
  }
  static double FileFloat(const char* key) {
    return OpenSettingsFile(QStringLiteral("CalendarFiles"))->ReadFloat(QString::fromLatin1(key), 0.0);
  }
  // What the room beside the database holds, up to its zero byte.
  static QByteArray RoomText() {
    QFile room(QDir(CalendarRoom::Folder()).filePath(QString::fromLatin1(CalendarRoom::kName)));
    if (!room.open(QIODevice::ReadOnly)) return "<no room>";
    const QByteArray bytes = room.readAll();
    return bytes.size() == CalendarRoom::kBytes ? bytes.left(bytes.indexOf('\0')) : "<" + QByteArray::number(bytes.size()) + " bytes>";
  }
  static QStringList RefusalsLogged() {
    QStringList lines = CommLogEntries();
    lines.removeIf([](const QString& line) { return !line.contains(QStringLiteral("could not be written to the settings file")); });
    return lines;
  }

  QTemporaryDir dir;
  ScopedDataFolder data{dir.path()};
  FakeClock clock{QDateTime(kMemoryDay, QTime(8, 30))};
  ScopedClock scopedClock{clock};
  ScriptedPrompter prompter;
  ScopedPrompter scopedPrompter{prompter};
  QMap<QString, QVector<double>> stored{
      {"Morning", {MemoryTime(9, 0)}}, {"Noon", {MemoryTime(12, 0)}}, {"Pair", {MemoryTime(11, 0), MemoryTime(11, 20)}}};
  QStringList plan{"Morning", "Noon"};
  std::unique_ptr<FakeSchedules> service;
  std::unique_ptr<TMainTimer> timer;
};

// The file refuses all morning, takes writes again at 12:10, and the program is started
// again at 13:00: it finds both runs serviced and offers nothing. The refusal was said once
// in the communication log.
TEST_F(MainTimerMemoryTest, MarksTheFileRefusedAreWrittenOnceItTakesWritesAndNoRunRunsTwice) {
  {
    const SettingsFileRefused refused;
    MorningAndNoonRun();
    EXPECT_FALSE(FileValue("CalendarFiles", "Last Serviced Run")) << "refused";
  }
  TickAt(12, 10);
  EXPECT_NEAR(FileFloat("Last Time Ran"), MemoryOn(8, 31), 1e-6);
  EXPECT_NEAR(FileFloat("Last Serviced Run"), MemoryOn(12, 0), 1e-6);
  EXPECT_EQ(FileValue("CalendarFiles", "Serviced At Last"), QStringLiteral("Noon"));
  EXPECT_TRUE(ProfileFile(SettingsFilePath()).Keys(QStringLiteral("CalendarRuns")).isEmpty()) << "no run under way";
  EXPECT_TRUE(CalendarDueTable::All().isEmpty());
  EXPECT_EQ(RefusalsLogged().size(), 1);

  service->runs.clear();
  RestartAt(13, 0);
  EXPECT_TRUE(service->overdue.isEmpty());
  EXPECT_TRUE(RunIds().isEmpty());
}

// Started again while the file still refuses: the marks kept in the database stand for
// the file's, and nothing runs twice; the file gets them once it takes writes.
TEST_F(MainTimerMemoryTest, AStartWhileTheFileStillRefusesFindsTheMarksInTheDatabase) {
  {
    const SettingsFileRefused refused;
    MorningAndNoonRun();
    EXPECT_FALSE(CalendarDueTable::All().isEmpty()) << "kept in the database";
    RestartAt(13, 0);
    EXPECT_TRUE(service->overdue.isEmpty());
    EXPECT_TRUE(RunIds().isEmpty());
  }
  TickAt(13, 2);
  EXPECT_NEAR(FileFloat("Last Serviced Run"), MemoryOn(12, 0), 1e-6);
  EXPECT_NEAR(FileFloat("Last Time Ran"), MemoryOn(13, 1), 1e-6) << "the last load's";
  EXPECT_TRUE(CalendarDueTable::All().isEmpty());
}

// "Pair" (11:00 and 11:20) is handed on at 10:55 and its 11:00 event starts; the program
// stops while the file refuses. Started again at 11:30, still refused, it offers the 11:20
// event alone: the run under way was kept in the database with the event it started.
TEST_F(MainTimerMemoryTest, ARunUnderWayTheFileRefusedIsOfferedAgainWithoutTheEventsItStarted) {
  plan = {"Pair"};
  Start();
  service->runsStartAtOnce = false;
  const SettingsFileRefused refused;
  for (const QTime& at : {QTime(8, 30), QTime(8, 31), QTime(10, 55)}) TickAt(at.hour(), at.minute());
  ASSERT_EQ(service->notStarted.size(), 1);
  service->notStarted[0].started(0);
  RestartAt(11, 30);
  ASSERT_EQ(OverdueIds(), QStringList{"Pair"});
  EXPECT_EQ(service->overdue[0].leftOut, QList<int>{0}) << "the 11:00 event started before";
}

// Neither the file nor the database takes a write, from the first start on: the start
// after it offers the runs it catches up as runs that may have run already, naming the day
// of their plan, and runs none of them unasked. So does every start after it until each is
// answered: the one after a start that could not make its room (the room it left short says
// so: Pair, added to the plan meanwhile, may have run too, for all this start can tell), and
// the ones after a stop before the answer. "Run" or "Do Not Run" answers a run for good.
TEST_F(MainTimerMemoryTest, WhereNothingCanBeWrittenTheStartSaysWhichRunsMayHaveRun) {
  // The data folder's database in use before the disk fills.
  CommLogTable::Check(TSession::Default().Database(QString::fromLatin1(EngineConfig::kDataAlias)));
  {
    const FilesFull full;
    MorningAndNoonRun();
    RestartAt(13, 0);
  }
  EXPECT_EQ(OverdueIds(), (QStringList{"Morning may have run", "Noon may have run"}));
  EXPECT_EQ(service->overdue.value(0).planDay, TDateTime::FromDate(kMemoryDay).Days());
  EXPECT_TRUE(RunIds().isEmpty()) << "not run unasked";
  EXPECT_TRUE(prompter.shown.isEmpty());

  plan = {"Morning", "Noon", "Pair"};
  const QStringList allThree{"Morning may have run", "Noon may have run", "Pair may have run"};
  RestartAt(13, 10);
  EXPECT_EQ(OverdueIds(), allThree) << "after a start that could not make its room";
  RestartAt(13, 20);
  EXPECT_EQ(OverdueIds(), allThree) << "after a stop before the answer";
  EXPECT_TRUE(RunIds().isEmpty());

  service->overdue[0].started(0); // Morning: "Run", and its event starts
  service->overdue[1].ended();    // Noon: "Do Not Run"
  RestartAt(13, 30);
  EXPECT_EQ(OverdueIds(), QStringList{"Pair may have run"});
  service->overdue[0].started(0); // "Run": Pair's 11:00 event starts, the program stops
  RestartAt(13, 40);
  EXPECT_EQ(OverdueIds(), QStringList{"Pair"}) << "answered: the event left is offered as ever";
  EXPECT_EQ(service->overdue.value(0).leftOut, QList<int>{0});
}

// Nothing takes a write while Morning and Noon run (the file refuses, the data folder's
// disk is full): the room written ahead beside the database keeps the marks. The program
// stops, and starts again at 13:00 with everything writable: it finds both runs serviced
// and offers nothing, and the room is empty again for the next time.
TEST_F(MainTimerMemoryTest, MarksNothingCouldTakeAreFoundInTheRoomByTheNextStart) {
  {
    const SettingsFileRefused refused;
    const ScopedFullDisk full;
    MorningAndNoonRun();
    EXPECT_TRUE(CalendarDueTable::All().isEmpty()) << "the database took nothing";
  }
  EXPECT_FALSE(FileValue("CalendarFiles", "Last Serviced Run")) << "the file took nothing";
  EXPECT_TRUE(RoomText().startsWith("calendar room 1\n")) << "the room holds the marks: " << RoomText().toStdString();

  service->runs.clear();
  RestartAt(13, 0);
  EXPECT_TRUE(service->overdue.isEmpty()) << OverdueIds().join(", ").toStdString();
  EXPECT_TRUE(RunIds().isEmpty());
  EXPECT_NEAR(FileFloat("Last Serviced Run"), MemoryOn(12, 0), 1e-6);
  EXPECT_EQ(FileValue("CalendarFiles", "Serviced At Last"), QStringLiteral("Noon"));
  EXPECT_EQ(RoomText().toStdString(), "");
}

// Sixty runs handed on at once while nothing takes a write: their records under way do not
// fit in the room, which keeps the mark that they were forgotten instead. The next start,
// everything writable, offers the runs it catches up as runs that may have run already and
// runs none of them unasked; the mark has served once they are offered.
TEST_F(MainTimerMemoryTest, WhatTheRoomCannotHoldMakesTheNextStartSayWhichRunsMayHaveRun) {
  plan.clear();
  for (int store = 1; store <= 60; ++store) plan << QStringLiteral("Store %1 end of day").arg(store, 2, 10, QLatin1Char('0'));
  for (const QString& id : std::as_const(plan)) stored[id] = {MemoryTime(9, 0)};
  Start();
  service->runsStartAtOnce = false;
  {
    const SettingsFileRefused refused;
    const ScopedFullDisk full;
    for (const QTime& at : {QTime(8, 30), QTime(8, 31), QTime(8, 50)}) TickAt(at.hour(), at.minute());
    ASSERT_EQ(service->notStarted.size(), 60);
  }
  EXPECT_EQ(RoomText().toStdString(), "calendar room 1\nforgotten\nend\t0\n");

  RestartAt(13, 0);
  QStringList mayHaveRun = plan;
  for (QString& id : mayHaveRun) id += " may have run";
  EXPECT_EQ(OverdueIds().join(", ").toStdString(), mayHaveRun.join(", ").toStdString());
  EXPECT_TRUE(RunIds().isEmpty()) << "not run unasked";
  EXPECT_EQ(RoomText().toStdString(), "");
  RestartAt(13, 10);
  EXPECT_EQ(OverdueIds().join(", ").toStdString(), mayHaveRun.join(", ").toStdString()) << "not answered yet";
  EXPECT_TRUE(RunIds().isEmpty());
}
} // namespace

namespace {
// A program whose calendar is off looks at none of the calendar's memory: no room is made
// beside the data for it. Switched on, its first tick makes it, before the next loads
// today's plan and hands a run on.
TEST_F(MainTimerMemoryTest, ACalendarThatIsOffMakesNoRoomBesideTheData) {
  OpenSettingsFile(QStringLiteral("CalendarFiles"))->WriteBoolean(QStringLiteral("Active"), false);
  Start();
  TickAt(8, 30);
  TickAt(8, 31);
  EXPECT_EQ(RoomText().toStdString(), "<no room>");
  EXPECT_TRUE(RunIds().isEmpty());

  OpenSettingsFile(QStringLiteral("CalendarFiles"))->WriteBoolean(QStringLiteral("Active"), true);
  TickAt(8, 50);
  EXPECT_EQ(RoomText().toStdString(), "");
  EXPECT_TRUE(RunIds().isEmpty());
  TickAt(8, 51);
  EXPECT_EQ(RunIds(), QStringList{"Morning"});
}
} // namespace
