// The date-and-time program sends the PC's clock at the moment of the send, never its
// table, and refuses a clock the register's two-digit year cannot hold.
#include "TablesFixture.h"

#include "model/tEcrPrg.h"
#include "programming/tables/tEcrPrgCrs3000DateTime.h"

namespace {
// Drives the date-and-time program with the fixture's settable clock. SendAt sets the time, sends,
// expects exactly one block and returns it, so each test reads the bytes built from that moment.
// The tests compare blocks with BCD hex strings, check that the table rows stay as they were
// across sends, and expect EEncodeAborted for years outside 2000 to 2099.
class DateTime : public TablesFixture {
protected:
  QByteArray SendAt(const QDateTime& moment) {
    clock.SetNow(moment);
    const QList<QByteArray> blocks = Send(*prg);
    EXPECT_EQ(blocks.size(), 1);
    return blocks.value(0);
  }
  std::unique_ptr<tEcrPrgCrs3000DateTime> prg = tEcrFnct::New<tEcrPrgCrs3000DateTime>(nullptr);
};

// Builds a moment from date and time parts, used both to set the clock and to check the refusal
// message.
QDateTime At(int y, int mo, int d, int h, int mi, int s) { return {QDate(y, mo, d), QTime(h, mi, s)}; }
} // namespace

TEST_F(DateTime, TheBlockIsTheClockInBcdWithTheDayOfTheWeekCountedFromSunday) {
  // Tuesday 2026-03-17 09:05:07.
  EXPECT_EQ(SendAt(At(2026, 3, 17, 9, 5, 7)).toHex(' '), Hex("01 01 09 05 07 03 03 17 26").toHex(' '));
  // Thursday 2099-12-31 23:59:59.
  EXPECT_EQ(SendAt(At(2099, 12, 31, 23, 59, 59)).toHex(' '), Hex("01 01 23 59 59 05 12 31 99").toHex(' '));
  // Saturday and Sunday, the first day of the century.
  EXPECT_EQ(quint8(SendAt(At(2026, 3, 21, 12, 0, 0))[5]), 0x07);
  // 2000-01-02 is a Sunday, so the day byte is 01, and the year byte 00 keeps only the last two
  // digits.
  EXPECT_EQ(SendAt(At(2000, 1, 2, 0, 0, 0)).toHex(' '), Hex("01 01 00 00 00 01 01 02 00").toHex(' '));
}

TEST_F(DateTime, EachSendReadsTheClockAnewAndLeavesTheTableAsItWas) {
  const QList<QVariantMap> before = RowsOf(*prg);
  ASSERT_EQ(before.size(), 1);
  // A new table holds one row whose values are all null, so the send cannot be taking its time
  // from the row.
  for (const QVariant& value : before[0]) EXPECT_TRUE(value.isNull()) << value.toString().toStdString();
  EXPECT_EQ(SendAt(At(2026, 3, 17, 9, 5, 7)).mid(2, 3).toHex(' '), Hex("09 05 07").toHex(' '));
  EXPECT_EQ(SendAt(At(2026, 3, 17, 9, 5, 8)).mid(2, 3).toHex(' '), Hex("09 05 08").toHex(' '));
  // Two sends a second apart differ only in the seconds byte, and the rows afterwards equal those
  // read before.
  EXPECT_EQ(RowsOf(*prg), before);
}

TEST_F(DateTime, AnEmptyTableSendsTheClockAsWell) {
  Empty(*prg);
  ASSERT_TRUE(RowsOf(*prg).isEmpty());
  EXPECT_EQ(SendAt(At(2030, 6, 1, 8, 0, 0)).toHex(' '), Hex("01 01 08 00 00 07 06 01 30").toHex(' '));
}

TEST_F(DateTime, AClockOutsideTheYears2000To2099RefusesTheSendWithAMessage) {
  for (const QDateTime& moment : {At(1999, 12, 31, 23, 59, 59), At(2100, 1, 1, 0, 0, 0), At(1980, 6, 1, 12, 0, 0)}) {
    SCOPED_TRACE(moment.toString().toStdString());
    clock.SetNow(moment);
    try {
      Send(*prg);
      ADD_FAILURE() << "sent";
    } catch (const EEncodeAborted& e) {
      // The message must name the refused date as yyyy-MM-dd as well as the allowed range.
      EXPECT_TRUE(e.Message().contains(moment.toString(QStringLiteral("yyyy-MM-dd")))) << e.what();
      EXPECT_TRUE(e.Message().contains(QStringLiteral("2000 to 2099"))) << e.what();
    }
  }
}

TEST_F(DateTime, ItIsOfferedForSendingOnly) {
  // Only the send capability is set, so the program is not offered for receive or maintenance.
  EXPECT_TRUE(prg->GetPrgCapSet().Has(tEcrPrgCaps::EcrPrgSend));
  EXPECT_FALSE(prg->GetPrgCapSet().Has(tEcrPrgCaps::EcrPrgReceive));
  EXPECT_FALSE(prg->GetPrgCapSet().Has(tEcrPrgCaps::EcrPrgMaint));
}
