// The calendar's memory while the settings file refuses its writes: what the file refused is
// read back as written, kept in the data folder's database for the next start, and written
// to the file once it takes writes; a row the file has gone past since is let go. The
// refusal is said once in the communication log, and again only after a write went through.
#include "CalendarMemoryFixture.h"
#include "CommLogEntries.h"
#include "FilesFull.h"
#include "SettingsFileRefused.h"

#include "app/CalendarDueTable.h"
#include "app/CalendarMemory.h"
#include "platform/profile/ProfileFile.h"

#include <gtest/gtest.h>

#include <optional>

namespace {
class CalendarMemoryTest : public CalendarMemoryFixture {};

// A restart while the file still refuses finds what the program before could not write;
// once the file takes writes, the file holds it all and the database nothing more.
TEST_F(CalendarMemoryTest, WhatTheFileRefusedIsReadFromTheDatabaseUntilTheFileTakesIt) {
  {
    const SettingsFileRefused refused;
    TCalendarMemory memory;
    memory.Write(kFiles, QStringLiteral("Serviced At Last"), QStringLiteral("Night\tNoon"));
    memory.Write(kRuns, QStringLiteral("Run2"), QStringLiteral("\"a run\""));
    memory.Remove(kRuns, QStringLiteral("run1"));
    memory.WriteDue();
    EXPECT_FALSE(memory.Forgets());
    EXPECT_EQ(File().Read(kFiles, QStringLiteral("Serviced At Last")), std::nullopt) << "the file refused it";
    EXPECT_EQ(memory.Read(kFiles, QStringLiteral("serviced at last")), QStringLiteral("Night\tNoon"));

    TCalendarMemory restarted;
    EXPECT_EQ(restarted.Read(kFiles, QStringLiteral("Serviced At Last")), QStringLiteral("Night\tNoon"));
    EXPECT_EQ(restarted.Read(kRuns, QStringLiteral("Run2")), QStringLiteral("a run"));
    EXPECT_EQ(restarted.Read(kRuns, QStringLiteral("Run1")), std::nullopt);
    EXPECT_EQ(restarted.Keys(kRuns), QStringList{"Run2"});
    EXPECT_EQ(restarted.Read(kFiles, QStringLiteral("Active")), QStringLiteral("TRUE")) << "the file's own";
    EXPECT_EQ(CalendarDueTable::All().size(), 3);
  }
  TCalendarMemory restarted;
  restarted.WriteDue();
  EXPECT_EQ(File().Read(kFiles, QStringLiteral("Serviced At Last")), QStringLiteral("Night\tNoon"));
  EXPECT_EQ(File().Read(kRuns, QStringLiteral("Run2")), QStringLiteral("a run"));
  EXPECT_EQ(File().Keys(kRuns), QStringList{"Run2"});
  EXPECT_TRUE(CalendarDueTable::All().isEmpty());
  EXPECT_FALSE(restarted.AnyDue());
}

// A write that goes through takes with it what was due, in the same program.
TEST_F(CalendarMemoryTest, AWriteThatGoesThroughTakesWhatWasDue) {
  TCalendarMemory memory;
  {
    const SettingsFileRefused refused;
    memory.WriteFloat(kFiles, QStringLiteral("Last Time Ran"), 46085.5);
  }
  memory.Write(kRuns, QStringLiteral("Run2"), QStringLiteral("\"b\""));
  EXPECT_EQ(File().Read(kFiles, QStringLiteral("Last Time Ran")), QStringLiteral("4.60855000000000E+0004"));
  EXPECT_EQ(File().Read(kRuns, QStringLiteral("Run2")), QStringLiteral("b"));
  EXPECT_TRUE(CalendarDueTable::All().isEmpty());
}

// A row whose file value is no longer the one it found (the file took it, or a later
// value, and the program stopped before the row went) is let go: the file's value stands.
TEST_F(CalendarMemoryTest, ARowTheFileHasGonePastIsLetGo) {
  CalendarDueTable::Keep({kFiles, QStringLiteral("Last Serviced Run"), QStringLiteral("1"), std::nullopt});
  CalendarDueTable::Keep({kRuns, QStringLiteral("Run1"), std::nullopt, QStringLiteral("kept")});
  CalendarDueTable::Keep({kRuns, QStringLiteral("Run3"), QStringLiteral("\"stale\""), QStringLiteral("gone")});
  File().Write(kFiles, QStringLiteral("Last Serviced Run"), QStringLiteral("2"));
  TCalendarMemory memory;
  EXPECT_EQ(memory.Read(kFiles, QStringLiteral("Last Serviced Run")), QStringLiteral("2"));
  EXPECT_EQ(memory.Read(kRuns, QStringLiteral("Run1")), std::nullopt) << "still due: the file holds what the row found";
  EXPECT_EQ(memory.Keys(kRuns), QStringList{}) << "Run3 was never in the file the row found";
  memory.WriteDue();
  EXPECT_TRUE(CalendarDueTable::All().isEmpty());
  EXPECT_EQ(File().Keys(kRuns), QStringList{});
}

// Neither the file nor the database takes a write: the program still reads what it wrote,
// and knows that a stop would forget it.
TEST_F(CalendarMemoryTest, WhatNothingCanKeepIsKnownToBeForgottenAtAStop) {
  TCalendarMemory memory;
  {
    const FilesFull full;
    memory.Write(kRuns, QStringLiteral("Run2"), QStringLiteral("\"c\""));
    EXPECT_TRUE(memory.Forgets());
    EXPECT_EQ(memory.Read(kRuns, QStringLiteral("Run2")), QStringLiteral("c"));
  }
  EXPECT_TRUE(CalendarDueTable::All().isEmpty());
  EXPECT_EQ(TCalendarMemory().Read(kRuns, QStringLiteral("Run2")), std::nullopt) << "a stop forgets it";
  memory.WriteDue();
  EXPECT_FALSE(memory.Forgets());
  EXPECT_EQ(File().Read(kRuns, QStringLiteral("Run2")), QStringLiteral("c"));
}

// The communication log holds one line however often the file refuses, another once a
// write went through and the file refuses again, and one more when the database cannot
// keep what it refuses either.
TEST_F(CalendarMemoryTest, ARefusalIsSaidOnceInTheCommunicationLogAndAgainAfterAWriteWentThrough) {
  TCalendarMemory memory;
  const auto refusedWrites = [&memory](int writes) {
    const SettingsFileRefused refused;
    for (int write = 0; write < writes; ++write) {
      memory.WriteFloat(kFiles, QStringLiteral("Last Time Ran"), 46085.5 + write);
      memory.WriteDue();
    }
  };
  refusedWrites(3);
  const QStringList once = CommLogEntries();
  ASSERT_EQ(once.size(), 1) << once.join('\n').toStdString();
  EXPECT_TRUE(once[0].contains(QStringLiteral("could not be written to the settings file (Cannot write file "))) << once[0].toStdString();
  EXPECT_TRUE(once[0].contains(QStringLiteral("it is kept in the data folder's database and written to the settings file once "
                                              "the file takes it.")));
  refusedWrites(2);
  EXPECT_EQ(CommLogEntries().size(), 1) << "nothing went through meanwhile";
  memory.WriteDue();
  refusedWrites(2);
  EXPECT_EQ(CommLogEntries().size(), 2) << "again after a write went through";
}
} // namespace
