// A reset read whose register takes the clear while the data folder's disk has run full: a
// real small file system, filled up the moment the clear command reaches the register
// (after the read has kept its polls). The record of the clear ends all the same, with the
// room it kept on the disk for that, and the next start names nothing. Where no room could
// be kept, the read says that its record could not be ended, and the next start names the
// record in words that hold whatever became of the clear: never as one the program stopped
// before, nor as one the register may not have taken.
#include "CrsPollFixture.h"

#include "SmallDisk.h"
#include "WireTokens.h"
#include "crs-synth/Synthesiser.h"

#include <QDir>

namespace {
// Room for the data folder's database and a Time Period read with its group.
constexpr qint64 kDiskBytes = 4 * 1024 * 1024;

class CrsPollFullDisk : public CrsPollCli {
protected:
  CrsPollFullDisk() {
    for (const auto& [code, kind] : {std::pair{35, "timeperiod"}, std::pair{36, "tpgrp"}}) {
      SynthRequest request;
      request.report = QLatin1String(kind);
      sim.SetReport(code, Bodies(Synthesiser::Synthesise(request).blocks));
    }
    sim.SetObserver([this](const SimTranscriptEntry& entry) {
      if (WireTokens::Token(entry).startsWith(QLatin1String("> CMD B0"))) disk.Fill();
    });
  }
  ~CrsPollFullDisk() override { sim.SetObserver(nullptr); }

  // Time Period in reset mode with its group: two polls, then the clear.
  PollResult Read() { return Run({"--report", "35", "--sub", "1", "--mode", "reset", "--data", data}); }
  // The next start on the data folder (a receive of the memory allocation into it).
  PollResult NextStart() { return Run({"--receive", "14", "--data", data}); }
  QList<QVariantList> Records() const {
    return DataRows(data, QStringLiteral("SELECT \"First Poll Id\", \"Outcome\" FROM \"PendingClears\""));
  }

  SmallDisk disk{kDiskBytes};
  QString data = disk.Path() + QStringLiteral("/data");
};

TEST_F(CrsPollFullDisk, ATakenClearEndsItsRecordWithTheRoomItKept) {
  if (!disk.Mounted()) return RunWhereADiskMounts(disk.Why());
  const PollResult read = Read();
  ASSERT_EQ(read.exitCode, 0) << read.out.join('\n').toStdString() << read.err.toStdString();
  ASSERT_EQ(Sent().filter(QStringLiteral("CMD B0")).size(), 1);
  EXPECT_TRUE(read.out.filter(QStringLiteral("clear")).filter(QStringLiteral("report")).isEmpty())
      << read.out.join('\n').toStdString();
  EXPECT_TRUE(Records().isEmpty());
  EXPECT_TRUE(QDir(data).entryList({QStringLiteral(".clear-*")}, QDir::AllEntries | QDir::Hidden).isEmpty())
      << "the room went with the record";

  disk.Free();
  const PollResult next = NextStart();
  EXPECT_EQ(next.exitCode, 0) << next.err.toStdString();
  EXPECT_FALSE(next.err.contains(QLatin1String("clear"))) << next.err.toStdString();
}

TEST_F(CrsPollFullDisk, ATakenClearWhoseEndFoundNoRoomIsNamedInWordsThatHold) {
  if (!disk.Mounted()) return RunWhereADiskMounts(disk.Why());
  // No room can be kept for the clear of the read's first poll: a folder stands in its place.
  ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("/.clear-1.room")));
  const PollResult read = Read();
  ASSERT_EQ(read.exitCode, 0) << read.out.join('\n').toStdString() << read.err.toStdString();
  const QString said = QStringLiteral("T The register cleared the report Time Period, but the record of its clear could not "
                                      "be ended: The disk is full.");
  EXPECT_EQ(read.out.filter(QStringLiteral("The register cleared")), QStringList{said}) << read.out.join('\n').toStdString();
  EXPECT_TRUE(read.err.contains(said.mid(2))) << "in the log as well: " << read.err.toStdString();
  EXPECT_EQ(Records(), (QList<QVariantList>{{1, 0}})) << "neither ended nor marked";

  disk.Free();
  const PollResult next = NextStart();
  EXPECT_EQ(next.exitCode, 0) << next.err.toStdString();
  EXPECT_TRUE(next.err.contains(QLatin1String(
      "The end of the clear of the report Time Period on the register of crs-poll was never recorded: the register may or may "
      "not have cleared it; compare the polls kept (Poll Ids 1 to 2) with its next read before removing either")))
      << next.err.toStdString();
  EXPECT_FALSE(next.err.contains(QLatin1String("The program stopped"))) << next.err.toStdString();
  EXPECT_TRUE(Records().isEmpty());
}
} // namespace
