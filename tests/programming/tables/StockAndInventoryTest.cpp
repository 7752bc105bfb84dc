// The special item stock and the inventory items: BCD numbers, flags and a cost in
// thousandths, against bytes written out by hand.
#include "TablesFixture.h"

#include "programming/tables/tEcrPrgCrs3000InvtItm.h"
#include "programming/tables/tEcrPrgCrs3000SpItmStk.h"

namespace {
class StockAndInventory : public TablesFixture {
protected:
  // Both tables are made without an owner; gtest builds a fresh fixture for each test, so no rows
  // carry over between tests.
  std::unique_ptr<tEcrPrgCrs3000SpItmStk> stock = tEcrFnct::New<tEcrPrgCrs3000SpItmStk>(nullptr);
  std::unique_ptr<tEcrPrgCrs3000InvtItm> items = tEcrFnct::New<tEcrPrgCrs3000InvtItm>(nullptr);
};

QVariantMap Stock(int number, int plu, int count, bool out) {
  return {{"Number", number}, {"PLU Code", plu}, {"Stock", count}, {"Out", out}};
}

// A fixed inventory row in which only the number, the cost and the two flags vary; its full bytes
// appear in the tests below.
QVariantMap Item(int number, const QVariant& cost, bool scale = false, bool actual = false) {
  return {{"Number", number}, {"Descriptor", "FLOUR       "}, {"FCTR", 25}, {"Unit Desc", "BAG "},
          {"Cost", cost},     {"Recipe Unit", "LB  "},        {"Scale", scale}, {"Actual Invt", actual}};
}
} // namespace

TEST_F(StockAndInventory, AnOutOfStockItemWithANegativeCount) {
  Store(*stock, {Stock(1, 123456, -12, true)});
  // After the 01 01 header, the seven-byte record holds the PLU 12 34 56, the stock 00 01 2D with
  // D as its minus sign, and 01 for out of stock.
  EXPECT_EQ(Send(*stock).value(0).toHex(' '), Hex("01 01 12 34 56 00 01 2D 01").toHex(' '));
}

TEST_F(StockAndInventory, TwoHundredFiftySixItemsTravelInBlocksOf255And1) {
  QList<QVariantMap> rows;
  for (int n = 1; n <= 256; ++n) rows.append(Stock(n, 120 + n % 3, n, n % 2 == 0));
  Store(*stock, rows);
  const QList<QByteArray> blocks = Send(*stock);
  ASSERT_EQ(blocks.size(), 2);
  // 255 seven-byte records plus the two header bytes give 2 + 255 × 7 = 1787; the second block
  // carries the 256th record alone, 2 + 7 = 9.
  EXPECT_EQ(blocks[0].size(), 1787);
  EXPECT_EQ(blocks[1].size(), 9);
  // With both headers dropped, the rows come back as one list in the order they were sent.
  Receive(*stock, {blocks[0].mid(2), blocks[1].mid(2)});
  // The same PLU code stands in many rows.
  EXPECT_EQ(RowsOf(*stock), rows);
}

TEST_F(StockAndInventory, ACostIsSentInThousandthsWithItsSign) {
  Store(*items, {Item(1, 1.234)});
  // "FLOUR", 25 as 00 02 5C, "BAG ", 1.234 as 000001234 and C, "LB", no flags.
  EXPECT_EQ(Send(*items).value(0).toHex(' '),
            Hex("01 01 46 4C 4F 55 52 20 20 20 20 20 20 20 00 02 5C 42 41 47 20 00 00 01 23 4C 4C 42 20 20 00")
                .toHex(' '));
}

TEST_F(StockAndInventory, AReceivedNegativeCostAndTheFlagByte02) {
  // The 29-byte record carries no row number, so the receive numbers it 1. The cost 00 00 00 50 0D
  // reads as 500 thousandths with the minus sign, which is -0.5, and the flag byte 02 sets Actual
  // Invt alone.
  Receive(*items, {Hex("46 4C 4F 55 52 20 20 20 20 20 20 20 00 02 5C 42 41 47 20 00 00 00 50 0D 4C 42 20 20 02")});
  const QList<QVariantMap> rows = RowsOf(*items);
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0], Item(1, -0.5, false, true));
  // The grid shows the flags by their names.
  const auto shown = [&](const char* field) { return items->FieldTexts(QLatin1String(field)).TextOf(rows[0][field]); };
  EXPECT_EQ(shown("Scale"), QStringLiteral("Manual Entry"));
  EXPECT_EQ(shown("Actual Invt"), QStringLiteral("Entered"));
  // The field is found here by a name in another case; true shows as "Scale" and false, as above,
  // as "Manual Entry".
  EXPECT_EQ(items->FieldTexts(QStringLiteral("scale")).TextOf(true), QStringLiteral("Scale"));
  EXPECT_EQ(items->FieldTexts(QStringLiteral("Actual Invt")).TextOf(false), QStringLiteral("Calculated"));
}

TEST_F(StockAndInventory, ItemsOfThreeBlocksAreNumbered1To140) {
  const QByteArray record = Hex("46 4C 4F 55 52 20 20 20 20 20 20 20 00 02 5C 42 41 47 20 00 00 01 23 4C 4C 42 20 20 01");
  // The records carry no number, so the receive numbers the rows by their order across all three
  // blocks: 65 + 65 + 10 = 140.
  Receive(*items, {record.repeated(65), record.repeated(65), record.repeated(10)});
  const QList<QVariantMap> rows = RowsOf(*items);
  ASSERT_EQ(rows.size(), 140);
  // The flag byte 01 sets Scale alone, the other half of the 02 case above.
  for (int n = 1; n <= 140; ++n) EXPECT_EQ(rows[n - 1], Item(n, 1.234, true, false));
}

TEST_F(StockAndInventory, ACostIsRoundedToThousandthsHalfToEvenOnItsDecimalDigits) {
  // 0.0005 and 0.0015 are halves; 1.0004999 is below one; binary fractions play no part.
  const struct {
    QVariant cost;
    const char* bytes;
  } cases[] = {{0.0005, "00 00 00 00 0C"}, {0.0015, "00 00 00 00 2C"}, {1.0004999, "00 00 01 00 0C"},
               {-2.0025, "00 00 02 00 2D"}, {999999.999, "99 99 99 99 9C"}, {QStringLiteral("0.1"), "00 00 00 10 0C"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cost.toString().toStdString());
    Store(*items, {Item(1, c.cost)});
    // The cost starts at record byte 19, after the 12-byte descriptor, the three FCTR bytes and
    // the four unit bytes, so it sits at 2 + 19 in the block. For example, 0.0015 rounds to the
    // even 0.002 and -2.0025 rounds to -2.002.
    EXPECT_EQ(Send(*items).value(0).mid(2 + 19, 5).toHex(' '), Hex(c.bytes).toHex(' '));
    // The table is cleared so that each case sends a single row.
    Empty(*items);
  }
}
