// The polling entries, the price schedules with their price tables, and the time range
// through crs-poll against the simulated register: each receive stores its rows, and the
// send after an edit gives the register back the bytes it held with the edit alone changed.
// The time range and the price chain are sized by the memory allocation of the logon before.
#include "CrsPollFixture.h"

#include "ProgramBlocks.h"
#include "ProgramTables.h"

#include <QDateTime>

namespace {
using ProgramBlocks::Bytes;

// The simulator's 3.02 memory allocation with the price schedules and time periods given.
QByteArray MemAlloc(int priceSchedules, int timePeriods) {
  QByteArray block = ProgramBlocks::MemAlloc302With2500Plus();
  block[2 + 8] = char((priceSchedules / 10) * 16 + priceSchedules % 10);
  block[2 + 20] = char((timePeriods / 10) * 16 + timePeriods % 10);
  return block;
}

double At(int hours, int minutes) { return (hours * 60.0 + minutes) / (24 * 60); }

// Periods of an hour from 01:00: period p from p:00 to p:59 (hours past 23 wrap), as BCD HHMM.
QByteArray Hours(int periods) {
  QByteArray record;
  for (int p = 1; p <= periods; ++p) {
    const int hour = ((p % 24) / 10) * 16 + (p % 24) % 10;
    record += Bytes({hour, 0x00, hour, 0x59});
  }
  return record;
}

class CrsPollPricing : public CrsPollCli {
protected:
  QString DataDir() const { return dir.filePath(QStringLiteral("data")); }
  PollResult Receive(int code) {
    return Run({"--receive", QString::number(code), "--data", DataDir(), "--program-id", "Front"});
  }
  PollResult Send(int code) {
    sim.ClearTranscript();
    return Run({"--send-program", QString::number(code), "--data", DataDir(), "--program-id", "Front"});
  }
  static QStringList Logon() { return {Cmd("E0 0E"), "< BLK 0", "> ACK", "< EOT"}; }
};

// Pre-poll 1 "MORNING" at 06:30 printing the daily financial and PLU reports; pre-poll 2
// "CLOSE" without a pre-poll (99 99), every report period to date; the others blank at
// midnight. (A zero byte of a text reads as the digit 0, which goes back as the character.)
QByteArray PollingBlock(const QByteArray& second) {
  const QByteArray first = QByteArray("MORNING           ", 18) + Bytes({0x06, 0x30, 0x01, 0x01, 0x00, 0x00, 0x01}) +
                           QByteArray(6 + 6, '\0');
  QByteArray block = Bytes({0x00, 0x06}) + first + second;
  for (int entry = 3; entry <= 6; ++entry) block += QByteArray(18, ' ') + QByteArray(19, '\0');
  return block;
}
QByteArray Close(int timeHigh, int timeLow) {
  return QByteArray("CLOSE             ", 18) + Bytes({timeHigh, timeLow, 0x00}) + QByteArray(10, '\x02') +
         QByteArray(6, '\0');
}
} // namespace

TEST_F(CrsPollPricing, PollingEntriesAreStoredAndSentBackAsTheRegisterHeldThem) {
  sim.SetProgram(25, {PollingBlock(Close(0x99, 0x99))});
  PollResult r = Receive(25);
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(r.out.last(), "Stored: Front.EcrPrgCrs3000Polling, 6 rows");
  {
    ProgramTables tables(DataDir());
    EXPECT_EQ(tables.Get("Front.EcrPrgCrs3000Polling", "Descriptor", 1).toString().trimmed(), "MORNING");
    EXPECT_DOUBLE_EQ(tables.Get("Front.EcrPrgCrs3000Polling", "Time", 1).toDouble(), At(6, 30));
    EXPECT_EQ(tables.Get("Front.EcrPrgCrs3000Polling", "PLU", 1).toInt(), 1);
    EXPECT_EQ(tables.Get("Front.EcrPrgCrs3000Polling", "Disabled", 2).toInt(), 1);
    EXPECT_EQ(tables.Get("Front.EcrPrgCrs3000Polling", "Day Shift", 2).toInt(), 2);
    // The closing pre-poll now runs at 23:45.
    tables.Set("Front.EcrPrgCrs3000Polling", "Disabled", 2, 0);
    tables.Set("Front.EcrPrgCrs3000Polling", "Time", 2, At(23, 45));
  }
  r = Send(25);
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(Sent().mid(0, 2), QStringList({Cmd("E0 0E"), "> ACK"}));
  ASSERT_EQ(sim.Program(25).size(), 1);
  EXPECT_EQ(QString::fromLatin1(sim.Program(25)[0].toHex(' ')), QString::fromLatin1(PollingBlock(Close(0x23, 0x45)).toHex(' ')));
}

TEST_F(CrsPollPricing, TheTimeRangeTakesTheLogonsPeriodsBothWays) {
  sim.SetProgram(14, {MemAlloc(4, 12)});
  sim.SetProgram(6, {Bytes({0x00, 12}) + Hours(12)});
  PollResult r = Receive(6);
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(r.out.last(), "Stored: Front.tEcrPrgCrs3000TimeRange, 1 row");
  {
    ProgramTables tables(DataDir());
    EXPECT_DOUBLE_EQ(tables.Get("Front.tEcrPrgCrs3000TimeRange", "Start Time 01", 1).toDouble(), At(1, 0));
    EXPECT_DOUBLE_EQ(tables.Get("Front.tEcrPrgCrs3000TimeRange", "End Time 12", 1).toDouble(), At(12, 59));
    EXPECT_DOUBLE_EQ(tables.Get("Front.tEcrPrgCrs3000TimeRange", "Start Time 13", 1).toDouble(), 0.0);
    tables.Set("Front.tEcrPrgCrs3000TimeRange", "End Time 03", 1, At(3, 30));
  }
  r = Send(6);
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  QByteArray record = Hours(12);
  record[4 * 2 + 2] = 0x03;
  record[4 * 2 + 3] = 0x30;
  EXPECT_EQ(sim.Program(6), QList<QByteArray>{Bytes({0x00, 12}) + record});
}

// A register of 50 periods: the receive keeps the first 48, and the send, which has no
// field for period 49, puts nothing on the line after the logon and fails.
TEST_F(CrsPollPricing, MoreThanFortyEightPeriodsAreReceivedButNotSent) {
  sim.SetProgram(14, {MemAlloc(4, 50)});
  sim.SetProgram(6, {Bytes({0x00, 50}) + Hours(50)});
  PollResult r = Receive(6);
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  {
    ProgramTables tables(DataDir());
    EXPECT_DOUBLE_EQ(tables.Get("Front.tEcrPrgCrs3000TimeRange", "Start Time 47", 1).toDouble(), At(23, 0));
    EXPECT_DOUBLE_EQ(tables.Get("Front.tEcrPrgCrs3000TimeRange", "End Time 48", 1).toDouble(), At(0, 59));
  }
  const QList<QByteArray> before = sim.Program(6);
  r = Send(6);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(Wire(), Logon());
  EXPECT_EQ(sim.Program(6), before);
  EXPECT_TRUE(r.err.contains("Converting Data for record: 1, Aborting")) << r.err.toStdString();
}

namespace {
// Schedule 1 on weekdays from 3 March to 31 December 2001, 11:00 to 14:00; schedule 2
// disabled, on Sunday and Saturday; the others empty. Then the price tables: table 1 at
// 12.34 on level 1, table 2 with level 2 as given.
QList<QByteArray> PriceBlocks(const QByteArray& table2Level2) {
  QByteArray schedules = Bytes({0x01, 0x08, 0x01, 0x03, 0x03, 0x01, 0x12, 0x31, 0x3E, 0x11, 0x00, 0x14, 0x00,
                                0x99, 0x99, 0x99, 0x00, 0x00, 0x00, 0x41, 0x00, 0x00, 0x00, 0x00});
  schedules += QByteArray(6 * 11, '\0');
  QByteArray zeroLevel = Bytes({0x00, 0x00, 0x00, 0x0C});
  QByteArray tables = Bytes({0x00, 0x02}) + Bytes({0x00, 0x01, 0x23, 0x4C});
  for (int level = 2; level <= 8; ++level) tables += zeroLevel;
  tables += zeroLevel + table2Level2;
  for (int level = 3; level <= 8; ++level) tables += zeroLevel;
  return {schedules, tables};
}
} // namespace

TEST_F(CrsPollPricing, PriceSchedulesAndTablesTravelTogetherAndComeBackExact) {
  sim.SetProgram(14, {MemAlloc(8, 24)});
  sim.SetProgram(31, PriceBlocks(Bytes({0x00, 0x00, 0x00, 0x0C})));
  PollResult r = Receive(31);
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(r.out.mid(r.out.size() - 2), QStringList({"Stored: Front.EcrPrgCrs3000PriceSchedule, 8 rows",
                                                       "Stored: Front.EcrPrgCrs3000PriceTable, 2 rows"}));
  {
    ProgramTables tables(DataDir());
    EXPECT_EQ(tables.Get("Front.EcrPrgCrs3000PriceSchedule", "Disabled", 2).toInt(), 1);
    EXPECT_DOUBLE_EQ(tables.Get("Front.EcrPrgCrs3000PriceTable", "Price Level 1", 1).toDouble(), 12.34);
    tables.Set("Front.EcrPrgCrs3000PriceTable", "Price Level 2", 2, 1.5);
  }
  r = Send(31);
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(sim.Program(31), PriceBlocks(Bytes({0x00, 0x00, 0x15, 0x0C})));
}
