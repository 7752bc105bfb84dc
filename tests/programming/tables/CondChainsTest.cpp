// The condiment chains: sixteen two-byte slots a chain, a chain's number its place.
#include "TablesFixture.h"

#include "programming/tables/tEcrPrgCrs3000CondChains.h"

namespace {
// Checks the condiment chain program through the fixture's Store, Send, Receive and RowsOf
// helpers, comparing table rows with the register bytes both ways: a row holds the chain number
// and sixteen slots named Table 01 to Table 16.
class CondChains : public TablesFixture {
protected:
  std::unique_ptr<tEcrPrgCrs3000CondChains> prg = tEcrFnct::New<tEcrPrgCrs3000CondChains>(nullptr);
};

// Builds the whole row the program should hold, every slot zero unless given, so a test can
// compare rows as complete maps.
QVariantMap Chain(int number, int first = 0, int second = 0) {
  QVariantMap row{{"Chain", number}};
  for (int k = 1; k <= 16; ++k) row.insert(QStringLiteral("Table %1").arg(k, 2, 10, QLatin1Char('0')), 0);
  row["Table 01"] = first;
  row["Table 02"] = second;
  return row;
}
} // namespace

TEST_F(CondChains, AChainIsSentAsItsSixteenSlotsInFourDigitsEach) {
  Store(*prg, {Chain(1, 12, 305)});
  const QList<QByteArray> blocks = Send(*prg);
  ASSERT_EQ(blocks.size(), 1);
  // Two header bytes, then 12 as 00 12 and 305 as 03 05, then the 14 empty slots as 28 zero bytes:
  // 2 + 32 bytes.
  EXPECT_EQ(blocks[0].toHex(' '), (Hex("01 01 00 12 03 05") + QByteArray(28, '\0')).toHex(' '));
}

TEST_F(CondChains, TwoBlocksOf60And5RecordsGiveChains1To65) {
  QByteArray first, second;
  // Each record is 32 bytes whose first slot is 1 in the first block and 2 in the second, so a row
  // shows which block its chain came from.
  for (int i = 0; i < 60; ++i) first += Hex("00 01") + QByteArray(30, '\0');
  for (int i = 0; i < 5; ++i) second += Hex("00 02") + QByteArray(30, '\0');
  Receive(*prg, {first, second});
  const QList<QVariantMap> rows = RowsOf(*prg);
  ASSERT_EQ(rows.size(), 65);
  for (int n = 1; n <= 65; ++n) {
    EXPECT_EQ(rows[n - 1], Chain(n, n <= 60 ? 1 : 2)) << n;
  }
}

TEST_F(CondChains, ASlotOfFFFFIsKeptAndGoesBackAsFFFF) {
  Receive(*prg, {Hex("FF FF 99 99") + QByteArray(28, '\0')});
  const QList<QVariantMap> rows = RowsOf(*prg);
  ASSERT_EQ(rows.size(), 1);
  // FF FF is kept as 65535 rather than read as BCD digits, while 99 99 reads as 9999.
  EXPECT_EQ(rows[0]["Table 01"].toInt(), 65535);
  EXPECT_EQ(rows[0]["Table 02"].toInt(), 9999);
  EXPECT_EQ(Send(*prg).value(0).mid(2, 4).toHex(' '), Hex("FF FF 99 99").toHex(' '));
}

TEST_F(CondChains, AnEmptyTableWritesNoBlock) { EXPECT_TRUE(Send(*prg).isEmpty()); }
