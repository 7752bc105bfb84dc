// Time range: one row of 96 times; the record is four bytes a period of the register's
// "Time Period" count, read at the moment of use, and byte 1 of a sent block is that count.
#include "PricingFixture.h"

#include "model/ERecMismatch.h"
#include "model/tEcrPrg.h"
#include "platform/engine/TTable.h"

namespace {
class TimeRange : public PricingFixture {
protected:
  tEcrPrg& prg = Prg("tEcrPrgCrs3000TimeRange");

  static QString Start(int period) { return QStringLiteral("Start Time %1").arg(period, 2, 10, QLatin1Char('0')); }
  static QString End(int period) { return QStringLiteral("End Time %1").arg(period, 2, 10, QLatin1Char('0')); }
  // Periods of an hour from 01:00: period p from p:00 to p:59 (hours past 23 wrap).
  static QByteArray Hours(int periods) {
    QByteArray record;
    for (int p = 1; p <= periods; ++p) record += Bcd((p % 24) * 100, 2) + Bcd((p % 24) * 100 + 59, 2);
    return record;
  }
  static bool AllMidnight(const QVariantMap& row, int fromPeriod) {
    for (int p = fromPeriod; p <= 48; ++p)
      if (row[Start(p)].toDouble() != 0.0 || row[End(p)].toDouble() != 0.0) return false;
    return true;
  }
};
} // namespace

// Also before any logon, when the register's count is still 0: the reports that label
// their lines from this table always find its row.
TEST_F(TimeRange, ANewTableHoldsOneRowOfNinetySixMidnights) {
  TTable& table = prg.OpenTable();
  ASSERT_EQ(table.FieldCount(), 96);
  EXPECT_EQ(table.Fields(0).FieldName(), QStringLiteral("Start Time 01"));
  EXPECT_EQ(table.Fields(1).FieldName(), QStringLiteral("End Time 01"));
  EXPECT_EQ(table.Fields(95).FieldName(), QStringLiteral("End Time 48"));
  prg.CloseTable();
  const QList<QVariantMap> rows = RowsOf(prg);
  ASSERT_EQ(rows.size(), 1);
  EXPECT_TRUE(AllMidnight(rows[0], 1));
  for (int p = 1; p <= 48; ++p) EXPECT_TRUE(rows[0][Start(p)].isValid()) << p; // midnight, not empty
}

TEST_F(TimeRange, TwentyFourPeriodsGoAsOneBlockOf98BytesWithTheCountInByteOne) {
  SetSize("Time Period", 24);
  Set(prg, 0, {{"Start Time 01", At(6, 0)}, {"End Time 01", At(10, 30, 45)}, {"End Time 24", At(23, 59)},
               {"Start Time 25", At(12, 0)}});
  const QList<QByteArray> blocks = Send(prg);
  ASSERT_EQ(blocks.size(), 1);
  ASSERT_EQ(blocks[0].size(), 98);
  EXPECT_EQ(HexOf(blocks[0].left(6)), "01 18 06 00 10 30");
  EXPECT_EQ(HexOf(blocks[0].right(4)), "00 00 23 59"); // period 25 is not the register's
  EXPECT_EQ(prg.GetPrgRecSize(), 96);
}

TEST_F(TimeRange, TheCountIsReadWhenUsedNotWhenTheProgramWasMade) {
  SetSize("Time Period", 12);
  EXPECT_EQ(Send(prg).value(0).size(), 2 + 48);
  SetSize("Time Period", 48);
  const QList<QByteArray> blocks = Send(prg);
  EXPECT_EQ(blocks.value(0).size(), 2 + 192);
  EXPECT_EQ(HexOf(blocks.value(0).left(2)), "01 30");
}

TEST_F(TimeRange, AReceiveFillsTheRegistersPeriodsAndTheRestAtMidnight) {
  SetSize("Time Period", 48);
  Receive(prg, {Hours(48)}); // every field set first, so midnights below are the receive's
  SetSize("Time Period", 12);
  Receive(prg, {Hours(12)});
  const QList<QVariantMap> rows = RowsOf(prg);
  ASSERT_EQ(rows.size(), 1);
  EXPECT_DOUBLE_EQ(rows[0][Start(1)].toDouble(), At(1, 0).toDouble());
  EXPECT_DOUBLE_EQ(rows[0][End(12)].toDouble(), At(12, 59).toDouble());
  EXPECT_TRUE(AllMidnight(rows[0], 13));
}

TEST_F(TimeRange, DataThatIsNotFourBytesAPeriodIsRefusedAndTheRowStays) {
  SetSize("Time Period", 12);
  Receive(prg, {Hours(12)});
  for (const int bytes : {96, 47, 4}) {
    SCOPED_TRACE(bytes);
    EXPECT_THROW(Receive(prg, {QByteArray(bytes, '\0')}), ERecMismatch);
    const QList<QVariantMap> rows = RowsOf(prg);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_DOUBLE_EQ(rows[0][Start(2)].toDouble(), At(2, 0).toDouble());
  }
  // A received time that is no time of day fails the receive too.
  EXPECT_ANY_THROW(Receive(prg, {Hex("25 00 00 00") + QByteArray(44, '\0')}));
  EXPECT_DOUBLE_EQ(RowsOf(prg).value(0)[Start(2)].toDouble(), At(2, 0).toDouble());
}

TEST_F(TimeRange, EveryRowIsABlockOfItsOwnBothWays) {
  SetSize("Time Period", 12);
  Store(prg, {{{"Start Time 01", At(7, 0)}}});
  const QList<QByteArray> blocks = Send(prg);
  ASSERT_EQ(blocks.size(), 2);
  EXPECT_EQ(HexOf(blocks[0].left(2)), "01 0c");
  EXPECT_EQ(HexOf(blocks[1].left(4)), "02 0c 07 00");
  Receive(prg, {blocks[0].mid(2), blocks[1].mid(2)});
  EXPECT_EQ(RowsOf(prg).size(), 2);
}

TEST_F(TimeRange, FiftyPeriodsAreReceivedAsTheFirstFortyEightAndRefuseTheSend) {
  SetSize("Time Period", 50);
  Receive(prg, {Hours(50)});
  const QVariantMap row = RowsOf(prg).value(0);
  EXPECT_DOUBLE_EQ(row[Start(48)].toDouble(), At(0, 0).toDouble()); // 48 % 24
  EXPECT_DOUBLE_EQ(row[End(47)].toDouble(), At(23, 59).toDouble());
  try {
    Send(prg);
    ADD_FAILURE() << "the send went";
  } catch (const EEncodeAborted& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Got Exception "))) << e.Message().toStdString();
    EXPECT_TRUE(e.Message().endsWith(QStringLiteral(" Converting Data for record: 1, Aborting")))
        << e.Message().toStdString();
  }
  EXPECT_TRUE(SendRefused(prg));
}

// A register without periods: its block is the number and the count 0; an empty block read
// back gives the row of midnights again.
TEST_F(TimeRange, WithoutPeriodsTheBlockIsTwoBytesAndAnEmptyBlockGivesTheMidnightRow) {
  SetSize("Time Period", 12);
  Receive(prg, {Hours(12)});
  SetSize("Time Period", 0);
  EXPECT_EQ(HexOf(Send(prg).value(0)), "01 00");
  Receive(prg, {QByteArray()});
  const QList<QVariantMap> rows = RowsOf(prg);
  ASSERT_EQ(rows.size(), 1);
  EXPECT_TRUE(AllMidnight(rows[0], 1));
  EXPECT_THROW(Receive(prg, {Hours(1)}), ERecMismatch);
}

// A block without data is no block of the wrong length: whatever the register's count, it
// is stored as the row of midnights, the times received before it gone.
TEST_F(TimeRange, AnEmptyBlockGivesTheMidnightRowWhateverTheCount) {
  for (const int count : {12, 48, 50}) {
    SCOPED_TRACE(count);
    SetSize("Time Period", count);
    Receive(prg, {Hours(count)});
    ASSERT_DOUBLE_EQ(RowsOf(prg).value(0)[Start(1)].toDouble(), At(1, 0).toDouble());
    ASSERT_NO_THROW(Receive(prg, {QByteArray()}));
    const QList<QVariantMap> rows = RowsOf(prg);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(AllMidnight(rows[0], 1));
  }
}
