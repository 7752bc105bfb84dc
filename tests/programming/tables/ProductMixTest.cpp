// The product-mix groups: their record, their blocks of 99 and their numbering across
// blocks, against bytes written out by hand.
#include "TablesFixture.h"

#include "programming/tables/tEcrPrgCrs3000ProductMix.h"

namespace {
class ProductMix : public TablesFixture {
protected:
  std::unique_ptr<tEcrPrgCrs3000ProductMix> prg = tEcrFnct::New<tEcrPrgCrs3000ProductMix>(nullptr);
};

QVariantMap Group(int number, const QString& name, int pieces, const QString& unit) {
  return {{"Number", number}, {"Descriptor", name}, {"Piece Count/Unit", pieces}, {"Unit Descriptor", unit}};
}
} // namespace

TEST_F(ProductMix, AGroupIsSentAsItsNameItsSignedPieceCountAndItsUnit) {
  Store(*prg, {Group(1, "FRIES", 12, "EA")});
  const QList<QByteArray> blocks = Send(*prg);
  ASSERT_EQ(blocks.size(), 1);
  // Block 1, one record: "FRIES" and seven blanks, 12 as 00 01 2C, "EA" and two blanks.
  EXPECT_EQ(blocks[0].toHex(' '), Hex("01 01 46 52 49 45 53 20 20 20 20 20 20 20 00 01 2C 45 41 20 20").toHex(' '));
}

TEST_F(ProductMix, ANegativePieceCountCarriesTheMinusSign) {
  Store(*prg, {Group(1, "X", -305, "")});
  EXPECT_EQ(Send(*prg).value(0).mid(14, 3).toHex(' '), Hex("00 30 5D").toHex(' '));
}

TEST_F(ProductMix, OneHundredFiftyGroupsTravelInBlocksOf99And51AndComeBackNumbered1To150) {
  QList<QVariantMap> rows;
  for (int n = 1; n <= 150; ++n) rows.append(Group(n, QStringLiteral("G%1").arg(n), n, "EA"));
  Store(*prg, rows);
  const QList<QByteArray> blocks = Send(*prg);
  ASSERT_EQ(blocks.size(), 2);
  EXPECT_EQ(blocks[0].size(), 1883);
  EXPECT_EQ(blocks[1].size(), 971);
  EXPECT_EQ(quint8(blocks[0][0]), 1);
  EXPECT_EQ(quint8(blocks[0][1]), 99);
  EXPECT_EQ(quint8(blocks[1][0]), 2);
  EXPECT_EQ(quint8(blocks[1][1]), 51);

  Receive(*prg, {blocks[0].mid(2), blocks[1].mid(2)});
  const QList<QVariantMap> back = RowsOf(*prg);
  ASSERT_EQ(back.size(), 150);
  for (int n = 1; n <= 150; ++n) {
    EXPECT_EQ(back[n - 1]["Number"].toInt(), n);
    EXPECT_EQ(back[n - 1]["Piece Count/Unit"].toInt(), n);
  }
  EXPECT_EQ(back[99]["Descriptor"].toString(), QStringLiteral("G100        "));
}

TEST_F(ProductMix, AReceivedGroupIsReadFromTheRegistersBytes) {
  // "SHAKE" with a zero byte (the digit 0) in its name, 99999 pieces, unit "CUP".
  Receive(*prg, {Hex("53 48 41 4B 45 00 20 20 20 20 20 20 99 99 9C 43 55 50 20")});
  const QList<QVariantMap> rows = RowsOf(*prg);
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0], Group(1, "SHAKE0      ", 99999, "CUP "));
}

TEST_F(ProductMix, AnEmptyTableSendsNoBlock) { EXPECT_TRUE(Send(*prg).isEmpty()); }
