// The calendar's memory where neither the settings file nor the data folder's database takes
// a write: the entries due are written into the room made ahead beside the database, read
// back by the next start as the database's rows are, and the room is emptied once the file
// took them. A room that says entries were forgotten, or holds what no write of it leaves,
// tells the start that the program before may have run what it could not record. What
// stands at the room's name is never written through: another account's empty room is made
// anew as this user's, and one another program holds, or one that holds another account's
// record, is left to it.
#include "CalendarMemoryFixture.h"
#include "FilesFull.h"
#include "LogKept.h"
#include "PlantedName.h"
#include "SettingsFileRefused.h"

#include "app/CalendarDueTable.h"
#include "app/CalendarMemory.h"
#include "app/CalendarRoom.h"
#include "model/CommLogTable.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TSession.h"
#include "model/ScopedFullDisk.h"
#include "platform/profile/ProfileFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <optional>
#include <unistd.h>

namespace {
const QString kAtLast = QStringLiteral("Serviced At Last");

class CalendarRoomTest : public CalendarMemoryFixture {
protected:
  static QString RoomPath() { return QDir(CalendarRoom::Folder()).filePath(QString::fromLatin1(CalendarRoom::kName)); }
  // The room's bytes up to its zero byte; what else stands where it is not a room.
  static std::string RoomText() {
    QFile room(RoomPath());
    if (!room.open(QIODevice::ReadOnly)) return "<no room>";
    const QByteArray bytes = room.readAll();
    if (bytes.size() != CalendarRoom::kBytes) return "<" + std::to_string(bytes.size()) + " bytes>";
    return bytes.left(bytes.indexOf('\0')).toStdString();
  }
  // A room as a program before left it, holding the text.
  static void LeaveRoom(const QByteArray& text) {
    QFile room(RoomPath());
    ASSERT_TRUE(room.open(QIODevice::WriteOnly));
    room.write(text.leftJustified(CalendarRoom::kBytes, '\0'));
  }
};

// The room holds what neither the file nor the database took, written whole at each
// refusal; the next start, everything writable again, writes it to the file and empties
// the room.
TEST_F(CalendarRoomTest, WhatNothingElseTakesIsKeptInTheRoomUntilTheFileTakesIt) {
  {
    const SettingsFileRefused refused;
    const ScopedFullDisk full;
    const LogKept log;
    TCalendarMemory memory;
    memory.Write(kFiles, kAtLast, QStringLiteral("Night\tNoon"));
    memory.Remove(kRuns, QStringLiteral("run1"));
    EXPECT_FALSE(memory.Forgets()) << "the room keeps it";
    EXPECT_TRUE(CalendarDueTable::All().isEmpty());
    EXPECT_EQ(RoomText(), "calendar room 1\n"
                          "due\tCalendarFiles\tServiced At Last\t=Night\\tNoon\t-\n"
                          "due\tCalendarRuns\trun1\t-\t=kept\n"
                          "end\t2\n");
    EXPECT_EQ(LogKept::Count(QStringLiteral("it is kept in the room written ahead for it beside the database")), 1)
        << LogKept::Lines().join('\n').toStdString();
  }
  TCalendarMemory restarted;
  EXPECT_EQ(restarted.Read(kFiles, kAtLast), QStringLiteral("Night\tNoon"));
  EXPECT_FALSE(restarted.MayHaveForgotten());
  restarted.WriteDue();
  EXPECT_EQ(File().Read(kFiles, kAtLast), QStringLiteral("Night\tNoon"));
  EXPECT_EQ(File().Keys(kRuns), QStringList{});
  EXPECT_EQ(RoomText(), "");
  EXPECT_FALSE(restarted.AnyDue());
}

// As a row of the database: an entry whose file value is no longer the one it found (the
// file took it, or a later value) is let go; the others stand for the file's.
TEST_F(CalendarRoomTest, AnEntryTheFileHasGonePastIsLetGo) {
  File().Write(kFiles, QStringLiteral("Last Serviced Run"), QStringLiteral("2"));
  LeaveRoom("calendar room 1\n"
            "due\tCalendarFiles\tLast Serviced Run\t=1\t-\n"
            "due\tCalendarRuns\tRun1\t-\t=kept\n"
            "due\tCalendarRuns\tRun3\t=\"a run\"\t-\n"
            "end\t3\n");
  TCalendarMemory memory;
  EXPECT_EQ(memory.Read(kFiles, QStringLiteral("Last Serviced Run")), QStringLiteral("2"));
  EXPECT_EQ(memory.Keys(kRuns), QStringList{"Run3"});
  EXPECT_FALSE(memory.MayHaveForgotten());
  memory.WriteDue();
  EXPECT_EQ(File().Read(kFiles, QStringLiteral("Last Serviced Run")), QStringLiteral("2"));
  EXPECT_EQ(File().Keys(kRuns), QStringList{"Run3"});
  EXPECT_EQ(RoomText(), "");
}

// The table kept a value, the room a later one the table refused: the start takes the
// room's, and once the file took it the table holds nothing more.
TEST_F(CalendarRoomTest, TheRoomsEntryStandsInPlaceOfTheTablesOlderRow) {
  {
    const SettingsFileRefused refused;
    TCalendarMemory memory;
    memory.Write(kFiles, kAtLast, QStringLiteral("Morning"));
    ASSERT_EQ(CalendarDueTable::All().size(), 1);
    const FilesFull full(CalendarRoom::kBytes);
    memory.Write(kFiles, kAtLast, QStringLiteral("Noon"));
    EXPECT_FALSE(memory.Forgets());
  }
  ASSERT_EQ(CalendarDueTable::All().value(0).value, QStringLiteral("Morning")) << "the table refused the later value";
  {
    const SettingsFileRefused refused;
    EXPECT_EQ(TCalendarMemory().Read(kFiles, kAtLast), QStringLiteral("Noon"));
  }
  TCalendarMemory restarted;
  restarted.WriteDue();
  EXPECT_EQ(File().Read(kFiles, kAtLast), QStringLiteral("Noon"));
  EXPECT_TRUE(CalendarDueTable::All().isEmpty());
  EXPECT_EQ(RoomText(), "");
}

// A start that cannot write its room ahead (the disk full) leaves it empty, short of its
// room, beside the database in use: the next start, with room on the disk again, knows that
// the program before may have run what it could not record, and fills the room up; once it
// has caught up, the start after it knows nothing of the kind. Beside a database still empty
// (a new folder's first open cut short), which the engine takes for new only while nothing
// else stands there, nothing is left.
TEST_F(CalendarRoomTest, AStartThatCannotMakeItsRoomLeavesItShortForTheNextStartToKnow) {
  {
    const FilesFull full;
    TCalendarMemory memory;
    memory.Write(kFiles, kAtLast, QStringLiteral("Noon"));
  }
  EXPECT_EQ(RoomText(), "<no room>") << "a new folder";
  CommLogTable::Check(TSession::Default().Database(QString::fromLatin1(EngineConfig::kDataAlias)));
  {
    const FilesFull full;
    TCalendarMemory memory;
    memory.Write(kFiles, kAtLast, QStringLiteral("Noon"));
    EXPECT_TRUE(memory.Forgets());
  }
  EXPECT_EQ(RoomText(), "<0 bytes>");
  const LogKept log;
  TCalendarMemory next;
  EXPECT_TRUE(next.MayHaveForgotten());
  EXPECT_EQ(LogKept::Count(QStringLiteral("was left short: the program before could not make it")), 1)
      << LogKept::Lines().join('\n').toStdString();
  next.WriteDue();
  next.CaughtUp();
  EXPECT_EQ(RoomText(), "");
  EXPECT_FALSE(TCalendarMemory().MayHaveForgotten());
}

struct RoomLeftCase {
  const char* name;
  QByteArray text;
  bool readAsWritten;
};

void PrintTo(const RoomLeftCase& left, std::ostream* os) { *os << left.name; }

class RoomsLeft : public CalendarRoomTest, public ::testing::WithParamInterface<RoomLeftCase> {};

const RoomLeftCase kRoomsLeft[] = {
    {"EntriesForgotten", "calendar room 1\nforgotten\nend\t0\n", true},
    {"EntriesAndTheMarkOfEarlierOnesForgotten", "calendar room 1\nforgotten\ndue\tCalendarFiles\tLast Time Ran\t=5\t-\nend\t1\n", true},
    {"AWriteCutShort", "calendar room 1\ndue\tCalendarFiles\tLast Time Ran\t=5\t-\ndue\tCalendarRuns\tRun2\t=x", false},
    {"TheCountWrong", "calendar room 1\ndue\tCalendarFiles\tLast Time Ran\t=5\t-\nend\t2\n", false},
    {"AnotherVersion", "calendar room 2\nend\t0\n", false},
    {"AnUnknownEscape", "calendar room 1\ndue\tCalendarFiles\tLast Time Ran\t=5\\x\t-\nend\t1\n", false},
    {"NoZeroByte", QByteArray(CalendarRoom::kBytes, 'k'), false},
};

// The program before forgot entries, or the room holds what no write of it leaves: the start
// may not know what ran. It says so until it has caught up, and then the room is emptied;
// a room not read as written gives none of its entries and is named in the log.
TEST_P(RoomsLeft, TheStartKnowsThatTheProgramBeforeMayHaveRunWhatItCouldNotRecord) {
  LeaveRoom(GetParam().text);
  const LogKept log;
  TCalendarMemory memory;
  const std::optional<QString> lastTimeRan = memory.Read(kFiles, QStringLiteral("Last Time Ran"));
  EXPECT_TRUE(memory.MayHaveForgotten());
  EXPECT_EQ(LogKept::Count(QStringLiteral("holds what it never wrote")), GetParam().readAsWritten ? 0 : 1);
  if (!GetParam().readAsWritten) {
    EXPECT_EQ(lastTimeRan, std::nullopt);
  }
  memory.WriteDue();
  memory.CaughtUp();
  EXPECT_EQ(RoomText(), "");
  EXPECT_TRUE(memory.MayHaveForgotten()) << "for the whole of this start";
  EXPECT_FALSE(TCalendarMemory().MayHaveForgotten()) << "the next start";
}

INSTANTIATE_TEST_SUITE_P(Rooms, RoomsLeft, ::testing::ValuesIn(kRoomsLeft),
                         [](const ::testing::TestParamInfo<RoomLeftCase>& left) { return std::string(left.param.name); });

class RoomNamePlanted : public CalendarRoomTest, public ::testing::WithParamInterface<PlantedName::Kind> {};

// A link, a FIFO at the room's name: the room is made anew as this user's own, never
// through the link (a room's entry where it leads would name "Planted"), no open waits on
// the FIFO, and the room then keeps what the file and the database refuse. A folder, a room
// another program holds, and another account's room that holds a record (each account's
// program keeps its own settings file: the record is for that account's next start) are
// neither read nor written: the log says why the room is not used, and nothing keeps what
// the file and the database refuse.
TEST_P(RoomNamePlanted, StopsNothingAndIsNeverWrittenThrough) {
  const QByteArray room = QByteArray("calendar room 1\ndue\tCalendarFiles\tServiced At Last\t=Planted\t-\nend\t1\n")
                              .leftJustified(CalendarRoom::kBytes, '\0');
  const PlantedName planted(CalendarRoom::Folder(), QString::fromLatin1(CalendarRoom::kName), GetParam(), room);
  const bool taken = planted.TakenAway() && GetParam() != PlantedName::Kind::OtherUsersFile;
  const LogKept log;
  TCalendarMemory memory;
  EXPECT_EQ(memory.Read(kFiles, kAtLast), std::nullopt);
  {
    const SettingsFileRefused refused;
    const ScopedFullDisk full;
    memory.Write(kFiles, kAtLast, QStringLiteral("Noon"));
  }
  EXPECT_EQ(memory.Forgets(), !taken);
  EXPECT_TRUE(planted.TargetUntouched());
  if (taken) {
    EXPECT_TRUE(planted.ReplacedByOwnFile());
    EXPECT_EQ(RoomText(), "calendar room 1\ndue\tCalendarFiles\tServiced At Last\t=Noon\t-\nend\t1\n");
    EXPECT_EQ(LogKept::Count(QStringLiteral("is not used")), 0) << LogKept::Lines().join('\n').toStdString();
    return;
  }
  EXPECT_TRUE(planted.Untouched());
  const QString why = GetParam() == PlantedName::Kind::OtherUsersFile
                          ? QStringLiteral("holds a record that another account's program kept")
                          : PlantedName::Refusal(GetParam());
  EXPECT_EQ(LogKept::Count(QStringLiteral("is not used: ") + RoomPath() + QLatin1Char(' ') + why), 1)
      << LogKept::Lines().join('\n').toStdString();
}

// Another account's empty room (its program kept nothing in it) stops nothing: the room is
// made anew as this user's own and keeps what the file and the database refuse.
TEST_F(CalendarRoomTest, AnotherAccountsEmptyRoomIsMadeAnewAsThisUsersOwn) {
  if (::geteuid() != 0) GTEST_SKIP() << "another user's file needs root to make";
  const PlantedName planted(CalendarRoom::Folder(), QString::fromLatin1(CalendarRoom::kName), PlantedName::Kind::OtherUsersFile,
                            QByteArray(CalendarRoom::kBytes, '\0'));
  TCalendarMemory memory;
  {
    const SettingsFileRefused refused;
    const ScopedFullDisk full;
    memory.Write(kFiles, kAtLast, QStringLiteral("Noon"));
  }
  EXPECT_FALSE(memory.Forgets());
  EXPECT_TRUE(planted.ReplacedByOwnFile());
  EXPECT_EQ(RoomText(), "calendar room 1\ndue\tCalendarFiles\tServiced At Last\t=Noon\t-\nend\t1\n");
}

INSTANTIATE_TEST_SUITE_P(Kinds, RoomNamePlanted, ::testing::ValuesIn(PlantedName::AllKinds()), &PlantedName::CaseName);
} // namespace
