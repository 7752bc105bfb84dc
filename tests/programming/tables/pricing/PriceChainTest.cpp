// Program 31: block 1 the eight price schedules, blocks 2 and on the price tables, 60 to a
// block, the whole transfer gated by the register's "Price Schedule" count; a disabled
// schedule travels as 99 99 99 00 00 00 and the empty date as 00 00 00.
#include "PricingFixture.h"

#include "model/ERecMismatch.h"
#include "model/tEcrPrg.h"
#include "platform/engine/TTable.h"

#include <cmath>
#include <functional>

namespace {
// The schedules are the chain's head, so Send and Receive on them carry the price tables' blocks
// too, while tables is used to set and read those rows.
class PriceChain : public PricingFixture {
protected:
  tEcrPrg& schedules = Prg("tEcrPrgCrs3000PriceSchedule");
  tEcrPrg& tables = Prg("tEcrPrgCrs3000PriceTable");

  // Rows 1 to count, with level 1 at n and level 8 at -n; table 61 thus goes as 00 06 10 0C,
  // 61.00, and table 1's level 8 as 00 00 10 0D, -1.00, the last nibble giving the sign.
  void AddPriceTables(int count) {
    QList<QVariantMap> rows;
    for (int n = 1; n <= count; ++n) rows.append({{"Number", n}, {"Price Level 1", n}, {"Price Level 8", -n}});
    Store(tables, rows);
  }
  // Record n of block 1 after its two header bytes: record 2 is the 11 bytes from offset 13.
  QByteArray SentSchedule(int number) { return Send(schedules).value(0).mid(2 + 11 * (number - 1), 11); }
};

QByteArray Repeat(const QByteArray& record, int times) {
  QByteArray bytes;
  for (int i = 0; i < times; ++i) bytes += record;
  return bytes;
}
} // namespace

// Three price tables are stored, yet with no count and with a count of 0 alike no block goes and
// the file's block count is written as 0.
TEST_F(PriceChain, WithoutPriceSchedulesNeitherTableSendsABlock) {
  AddPriceTables(3);
  for (const int count : {-1, 0}) { // -1: no logon yet
    SCOPED_TRACE(count);
    if (count >= 0) SetSize("Price Schedule", count);
    qint32 fileCount = -1;
    EXPECT_TRUE(SendFile(schedules, &fileCount).isEmpty());
    EXPECT_EQ(fileCount, 0);
  }
}

// 8 × 11 = 88 bytes of schedules; 61 tables at 32 bytes fill block 2 with 60 (0x3c, 1920 bytes)
// and leave one for block 3, each block's second byte being its record count.
TEST_F(PriceChain, EightSchedulesAndSixtyOneTablesGoAsBlocksOf88And1920And32Bytes) {
  SetSize("Price Schedule", 8);
  AddPriceTables(61);
  Set(tables, 1, {{"Price Level 1", 12.34}});
  qint32 count = 0;
  const QList<QByteArray> blocks = SendFile(schedules, &count);
  ASSERT_EQ(blocks.size(), 3);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(HexOf(blocks[0].left(2)), "01 08");
  EXPECT_EQ(blocks[0].size() - 2, 88);
  EXPECT_EQ(HexOf(blocks[1].left(2)), "02 3c");
  EXPECT_EQ(blocks[1].size() - 2, 1920);
  EXPECT_EQ(HexOf(blocks[2].left(2)), "03 01");
  EXPECT_EQ(blocks[2].size() - 2, 32);
  // Table 1: 12.34, levels 2 to 7 zero, level 8 -1.00; table 61 in block 3.
  EXPECT_EQ(HexOf(blocks[1].mid(2, 32)),
            HexOf(Hex("00 01 23 4C") + Repeat(Hex("00 00 00 0C"), 6) + Hex("00 00 10 0D")));
  EXPECT_EQ(HexOf(blocks[2].mid(2, 4)), HexOf(Hex("00 06 10 0C"))); // 61.00
}

TEST_F(PriceChain, ASchedulesRecordCarriesItsDatesWeekdaysAndWindow) {
  SetSize("Price Schedule", 1);
  struct Case {
    const char* name;
    QVariantMap row;
    const char* bytes;
  };
  // A record is start date, stop date, a weekday byte, start time and stop time, each date as BCD
  // year, month and day: 3 + 3 + 1 + 2 + 2 = 11. The weekday bits run from Sunday at 0x01 to
  // Saturday at 0x40, so Sunday and Saturday give 0x41 and Monday to Friday 0x3e; 10:30:59 goes as
  // 10 30.
  const Case cases[] = {
      {"a date range", {{"Start", On(2001, 3, 3)}, {"Stop", On(2001, 12, 31)}, {"Start Time", At(6, 0)},
                        {"Stop Time", At(10, 30, 59)}},
       "01 03 03 01 12 31 00 06 00 10 30"},
      {"Sunday and Saturday", {{"Sunday", true}, {"Saturday", true}}, "00 00 00 00 00 00 41 00 00 00 00"},
      {"every weekday", {{"Monday", true}, {"Tuesday", true}, {"Wednesday", true}, {"Thursday", true}, {"Friday", true}},
       "00 00 00 00 00 00 3e 00 00 00 00"},
      {"disabled", {{"Disabled", true}, {"Start", On(2001, 3, 3)}, {"Stop", On(2001, 12, 31)}, {"Stop Time", At(23, 0)}},
       "99 99 99 00 00 00 00 00 00 23 00"},
      // A new row's empty date (day 0, 30 December 1899) is no date at all to the register.
      {"the empty date", {}, "00 00 00 00 00 00 00 00 00 00 00"},
      {"years of both centuries", {{"Start", On(1990, 1, 1)}, {"Stop", On(2089, 12, 31)}},
       "90 01 01 89 12 31 00 00 00 00 00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a single row 1, so no field of an earlier case is left in the record.
    Empty(schedules);
    Store(schedules, {{{"Number", 1}}});
    Set(schedules, 1, c.row);
    EXPECT_EQ(HexOf(SentSchedule(1)), c.bytes);
  }
}

TEST_F(PriceChain, ADisabledScheduleComesBackDisabledWithTheDayOfTheReceive) {
  SetSize("Price Schedule", 8);
  Set(schedules, 2, {{"Disabled", true}, {"Start", On(2001, 3, 3)}, {"Stop", On(2001, 12, 31)}});
  Receive(schedules, {Send(schedules).value(0).mid(2)});
  const QList<QVariantMap> rows = RowsOf(schedules);
  ASSERT_EQ(rows.size(), 8);
  EXPECT_TRUE(rows[1]["Disabled"].toBool());
  // The dates the disabled schedule held are not sent, so the receive gives both ends the current
  // day.
  EXPECT_EQ(rows[1]["Start"].toDouble(), On(2026, 3, 4).toDouble()); // the test clock's day
  EXPECT_EQ(rows[1]["Stop"].toDouble(), On(2026, 3, 4).toDouble());
  // Either date field of 99 99 99 disables the schedule.
  Receive(schedules, {Hex("01 01 01 99 99 99 00 00 00 00 00")});
  EXPECT_TRUE(RowsOf(schedules).value(0)["Disabled"].toBool());
}

TEST_F(PriceChain, ReceivedSchedulesReadTwoDigitYearsAroundNinetyAndTheEmptyDateStaysEmpty) {
  // The first record's weekday byte 7f sets every day; the second has all-zero dates and the
  // window 08:15 to 17:45.
  Receive(schedules, {Hex("98 02 28 05 11 30 7f 99 99 12 00") + Hex("00 00 00 00 00 00 00 08 15 17 45")});
  const QList<QVariantMap> rows = RowsOf(schedules);
  ASSERT_EQ(rows.size(), 2);
  // 98 reads as 1998 and 05 as 2005, the same 1990 to 2089 window that the send enforces.
  EXPECT_EQ(rows[0]["Start"].toDouble(), On(1998, 2, 28).toDouble());
  EXPECT_EQ(rows[0]["Stop"].toDouble(), On(2005, 11, 30).toDouble());
  EXPECT_FALSE(rows[0]["Disabled"].toBool());
  EXPECT_TRUE(rows[0]["Sunday"].toBool() && rows[0]["Saturday"].toBool());
  // Either end 99:99: both ends midnight.
  EXPECT_EQ(rows[0]["Start Time"].toDouble(), 0.0);
  EXPECT_EQ(rows[0]["Stop Time"].toDouble(), 0.0);
  EXPECT_EQ(rows[1]["Number"].toInt(), 2);
  EXPECT_EQ(std::trunc(rows[1]["Start"].toDouble()), 0.0);
  EXPECT_DOUBLE_EQ(rows[1]["Start Time"].toDouble(), At(8, 15).toDouble());
  EXPECT_DOUBLE_EQ(rows[1]["Stop Time"].toDouble(), At(17, 45).toDouble());
  // And the empty date goes back as it came.
  SetSize("Price Schedule", 8);
  // The count set just before is needed, since without it the send writes no block.
  EXPECT_EQ(HexOf(SentSchedule(2)), "00 00 00 00 00 00 00 08 15 17 45");
}

// The receive takes what came, whatever the "Price Schedule" count of the logon: none yet,
// 0, or room for sixty price tables where 45 came.
TEST_F(PriceChain, AReceiveFillsSchedulesFromBlockOneAndPriceTablesFromBlockTwoOn) {
  const QByteArray schedule = Hex("01 03 03 01 12 31 01 06 00 10 30");
  QByteArray tables45;
  // 45 price tables of 00 00 01 0C, which is 0.10 at level 1, and zeros after.
  for (int n = 1; n <= 45; ++n) tables45 += Hex("00 00 01 0C") + QByteArray(28, '\0');
  QList<QVariantMap> rows;
  // The same receive runs under each count, the price tables emptied first so the 45 rows come
  // from it alone.
  for (const int count : {-1, 0, 60}) { // -1: no logon yet
    SCOPED_TRACE(count);
    if (count >= 0) SetSize("Price Schedule", count);
    Empty(tables);
    Receive(schedules, {Repeat(schedule, 8), tables45});
    EXPECT_EQ(RowsOf(schedules).size(), 8);
    rows = RowsOf(tables);
    ASSERT_EQ(rows.size(), 45);
    EXPECT_EQ(rows.first()["Number"].toInt(), 1);
    EXPECT_EQ(rows.last()["Number"].toInt(), 45);
    EXPECT_DOUBLE_EQ(rows.last()["Price Level 1"].toDouble(), 0.10);
  }

  // A third block's records are the tables 61 on.
  QByteArray tables60;
  // Sixty zero records fill block 2, so the record of block 3 becomes table 61; 12 34 56 7D reads
  // as -12345.67.
  for (int n = 1; n <= 60; ++n) tables60 += QByteArray(32, '\0');
  Receive(schedules, {Repeat(schedule, 8), tables60, Hex("12 34 56 7D") + QByteArray(28, '\0')});
  rows = RowsOf(tables);
  ASSERT_EQ(rows.size(), 61);
  EXPECT_EQ(rows.last()["Number"].toInt(), 61);
  EXPECT_DOUBLE_EQ(rows.last()["Price Level 1"].toDouble(), -12345.67);
}

TEST_F(PriceChain, ABadScheduleBlockIsRefusedAndNeitherTableChanges) {
  AddPriceTables(2);
  // 99 bytes is one schedule more than eight, and 12 is no whole number of 11-byte records; either
  // way the receive throws and both tables keep their row counts.
  for (const QByteArray& block : {QByteArray(9 * 11, '\0'), QByteArray(12, '\0')}) {
    SCOPED_TRACE(block.size());
    EXPECT_THROW(Receive(schedules, {block, QByteArray(32, '\0')}), ERecMismatch);
    EXPECT_EQ(RowsOf(schedules).size(), 8);
    EXPECT_EQ(RowsOf(tables).size(), 2);
  }
}

TEST_F(PriceChain, ASendTheRegisterCannotHoldIsRefusedWithNoBlock) {
  SetSize("Price Schedule", 8);
  struct Case {
    const char* name;
    std::function<void()> arrange;
  };
  // The ninth schedule exceeds the count of 8; the dates fall outside the two-digit years 1990 to
  // 2089; 100000.00 needs eight digits where 99,999.99 is the most seven digits hold.
  const Case cases[] = {
      {"a ninth schedule", [&] { Store(schedules, {{{"Number", 9}}}); }},
      {"a date before 1990", [&] { Set(schedules, 3, {{"Start", On(1989, 12, 31)}}); }},
      {"a date after 2089", [&] { Set(schedules, 3, {{"Stop", On(2090, 1, 1)}}); }},
      {"a price above 99,999.99", [&] { Store(tables, {{{"Number", 1}, {"Price Level 4", 100000.0}}}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Empty(schedules);
    Empty(tables);
    // Every case starts from schedule 3 alone, so only the case's own change can refuse the send.
    Store(schedules, {{{"Number", 3}}});
    c.arrange();
      EXPECT_TRUE(SendRefused(schedules));
  }
}

// The schedules always fill their eight places: a missing one is a zero record, so the
// price tables after them keep their block.
TEST_F(PriceChain, MissingSchedulesAreSentAsZeroRecordsAndThePriceTablesFollow) {
  SetSize("Price Schedule", 8);
  Empty(schedules);
  Store(schedules, {{{"Number", 2}, {"Monday", true}}});
  AddPriceTables(1);
  const QList<QByteArray> blocks = Send(schedules);
  ASSERT_EQ(blocks.size(), 2);
  // Row 2 lands in the second 11-byte place with weekday byte 02 for Monday; places 1 and 3 to 8
  // are zero, and the header still counts 8.
  EXPECT_EQ(HexOf(blocks[0]), HexOf(Hex("01 08") + QByteArray(11, '\0') + Hex("00 00 00 00 00 00 02 00 00 00 00") +
                                    QByteArray(6 * 11, '\0')));
  // Block 2 counts one record, table 1 at 1.00.
  EXPECT_EQ(HexOf(blocks[1].left(6)), "02 01 00 00 10 0c"); // table 1 at 1.00
}

// Table numbers run past what a 16-bit field holds.
TEST_F(PriceChain, APriceTableNumberIsHeldInThirtyTwoBits) {
  // 70000 is above 65535, the largest unsigned 16-bit value.
  Store(tables, {{{"Number", 70000}, {"Price Level 2", 1.5}}});
  EXPECT_EQ(RowsOf(tables).value(0)["Number"].toInt(), 70000);
}
