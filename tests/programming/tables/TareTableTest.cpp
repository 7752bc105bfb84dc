// The tare table: fifty weights of eight-character names, a weight sent whole and rounded
// half to even.
#include "TablesFixture.h"

#include "platform/engine/TTable.h"
#include "programming/tables/tEcrPrgCrs3000TareTable.h"

namespace {
class TareTable : public TablesFixture {
protected:
  // Sets the weight of tare n.
  void SetWeight(int number, const QVariant& weight, const QString& name = QStringLiteral("TARE")) {
    TTable& table = prg->OpenTable();
    // Numbers 1 to 50 are the keys of a new table. A missing key ends only this helper, so the
    // test goes on and fails later on the sent bytes.
    ASSERT_TRUE(table.FindKey({number}));
    table.Edit();
    table.FieldByName(QStringLiteral("Weight")).SetValue(weight);
    table.FieldByName(QStringLiteral("Descriptor")).SetValue(name);
    table.Post();
    prg->CloseTable();
  }
  // The record of tare n in the one block sent.
  QByteArray SentRecord(int number) {
    const QList<QByteArray> blocks = Send(*prg);
    // A send writes two head bytes and then 11-byte records in tare order, so tare 7 starts at 2 +
    // 11 * 6 = 68. With no block, value(0) is empty and so is the record.
    return blocks.value(0).mid(2 + 11 * (number - 1), 11);
  }

  std::unique_ptr<tEcrPrgCrs3000TareTable> prg = tEcrFnct::New<tEcrPrgCrs3000TareTable>(nullptr);
};
} // namespace

TEST_F(TareTable, ANewTableHoldsFiftyTaresOfZeroCharactersAndNoWeight) {
  const QList<QVariantMap> rows = RowsOf(*prg);
  ASSERT_EQ(rows.size(), 50);
  for (int n = 1; n <= 50; ++n) {
    EXPECT_EQ(rows[n - 1]["Number"].toInt(), n);
    EXPECT_EQ(rows[n - 1]["Descriptor"].toString(), QStringLiteral("00000000"));
    EXPECT_EQ(rows[n - 1]["Weight"].toDouble(), 0.0);
  }
}

TEST_F(TareTable, TheFiftyTaresGoInOneBlockOf552Bytes) {
  SetWeight(1, 250, QStringLiteral("BOX"));
  const QList<QByteArray> blocks = Send(*prg);
  ASSERT_EQ(blocks.size(), 1);
  EXPECT_EQ(blocks[0].size(), 552);
  // The head 01 32 is block 1 of 50 records (0x32), and 2 + 50 * 11 = 552. The name is padded with
  // spaces to eight characters; the weight 250 goes as the digits 00 25 0 with the sign nibble C.
  EXPECT_EQ(blocks[0].left(2 + 11).toHex(' '), Hex("01 32 42 4F 58 20 20 20 20 20 00 25 0C").toHex(' '));
  // An untouched tare: its eight "0" characters go as the text they are.
  EXPECT_EQ(blocks[0].mid(2 + 11, 11).toHex(' '), Hex("30 30 30 30 30 30 30 30 00 00 0C").toHex(' '));
}

TEST_F(TareTable, AWeightIsSentWholeRoundedHalfToEven) {
  // A half goes to the even whole number (2.5 to 2, 3.5 to 4, -2.5 to -2), and anything past the
  // half goes up (2.5000001 to 3). A negative weight ends in D: -7.6 goes as 8D.
  const struct {
    double weight;
    const char* bytes;
  } cases[] = {{2.6, "00 00 3C"},    {2.5, "00 00 2C"},     {3.5, "00 00 4C"},  {-2.5, "00 00 2D"},
               {0.5, "00 00 0C"},    {1.4999, "00 00 1C"},  {-7.6, "00 00 8D"}, {99999.4, "99 99 9C"},
               {2.5000001, "00 00 3C"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.weight);
    SetWeight(7, c.weight);
    // mid(8) skips the eight name characters.
    EXPECT_EQ(SentRecord(7).mid(8).toHex(' '), Hex(c.bytes).toHex(' '));
  }
}

TEST_F(TareTable, AWeightOf2Point6ComesBackAs3) {
  SetWeight(2, 2.6);
  const QList<QByteArray> blocks = Send(*prg);
  Receive(*prg, {blocks.value(0).mid(2)});
  const QList<QVariantMap> rows = RowsOf(*prg);
  ASSERT_EQ(rows.size(), 50);
  // Tare 2 comes back as the whole 3 it was sent as, and its default name padded to eight.
  EXPECT_EQ(rows[1]["Weight"].toDouble(), 3.0);
  EXPECT_EQ(rows[1]["Descriptor"].toString(), QStringLiteral("TARE    "));
}

TEST_F(TareTable, AReceivedBlockOfFiftyRecordsFillsRows1To50) {
  QByteArray data;
  // The 0C after the BCD of n adds a last digit 0 and the sign, so tare 12 reads 00 12 0C, a
  // weight of 120.
  for (int n = 1; n <= 50; ++n) data += QByteArray("CRATE   ") + Bcd(n, 2) + char(0x0C);
  Receive(*prg, {data});
  const QList<QVariantMap> rows = RowsOf(*prg);
  ASSERT_EQ(rows.size(), 50);
  for (int n = 1; n <= 50; ++n) {
    EXPECT_EQ(rows[n - 1]["Number"].toInt(), n);
    EXPECT_EQ(rows[n - 1]["Weight"].toInt(), n * 10);
  }
}
