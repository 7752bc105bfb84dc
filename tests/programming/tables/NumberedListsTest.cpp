// The numbered lists: discount categories, drawer assignments and KPG descriptors. The
// register sees records by their place, so a list's numbers are positions.
#include "TablesFixture.h"

#include "programming/tables/tEcrPrgCrs3000DiscCat.h"
#include "programming/tables/tEcrPrgCrs3000DrwrAssign.h"
#include "programming/tables/tEcrPrgCrs3000KpgDesc.h"

namespace {
// Google Test builds a new fixture for every test, so each test starts with its own three empty
// tables.
class NumberedLists : public TablesFixture {
protected:
  std::unique_ptr<tEcrPrgCrs3000DiscCat> discCat = tEcrFnct::New<tEcrPrgCrs3000DiscCat>(nullptr);
  std::unique_ptr<tEcrPrgCrs3000DrwrAssign> drawers = tEcrFnct::New<tEcrPrgCrs3000DrwrAssign>(nullptr);
  std::unique_ptr<tEcrPrgCrs3000KpgDesc> kpg = tEcrFnct::New<tEcrPrgCrs3000KpgDesc>(nullptr);
};

// Reads each row's "Number" in row order; a row without one gives 0, because the const map returns
// an empty QVariant.
QList<int> Numbers(const QList<QVariantMap>& rows) {
  QList<int> numbers;
  for (const QVariantMap& row : rows) numbers.append(row["Number"].toInt());
  return numbers;
}

// Both ends are included, so Span(1, 300) holds 300 numbers; from > to gives an empty list.
QList<int> Span(int from, int to) {
  QList<int> numbers;
  for (int n = from; n <= to; ++n) numbers.append(n);
  return numbers;
}
} // namespace

TEST_F(NumberedLists, ADiscountCategoryOfZeroBytesReadsAsZerosAndANamesBlanksAreKept) {
  // 24 bytes make two 12-byte records: the all-zero one reads as twelve '0' characters, and the
  // name keeps its two trailing blanks.
  Receive(*discCat, {QByteArray(12, '\0') + QByteArray("STAFF DINE  ")});
  const QList<QVariantMap> rows = RowsOf(*discCat);
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0]["Description"].toString(), QStringLiteral("000000000000"));
  EXPECT_EQ(rows[1]["Description"].toString(), QStringLiteral("STAFF DINE  "));
  EXPECT_EQ(Numbers(rows), (QList<int>{1, 2}));
}

TEST_F(NumberedLists, ADiscountCategoryIsSentBlankPaddedWithItsAngleBracketsCoded) {
  Store(*discCat, {{{"Number", 1}, {"Description", "<10% OFF>"}}});
  // '<' and '>' go as 0E and 0F, so "<10% OFF>" fills 9 bytes and three blanks pad it to 12 after
  // the two header bytes.
  EXPECT_EQ(Send(*discCat).value(0).toHex(' '), Hex("01 01 0E 31 30 25 20 4F 46 46 0F 20 20 20").toHex(' '));
}

TEST_F(NumberedLists, ADrawerIsOneBcdByte) {
  Store(*drawers, {{{"Number", 1}, {"Drawer", 7}}, {{"Number", 2}, {"Drawer", 12}}});
  // Each drawer is one BCD byte (7 as 07, 12 as 12), and the header's second byte is the record
  // count, 02.
  EXPECT_EQ(Send(*drawers).value(0).toHex(' '), Hex("01 02 07 12").toHex(' '));
  // A receive replaces the two stored rows: one byte gives exactly one row.
  Receive(*drawers, {Hex("12")});
  const QList<QVariantMap> rows = RowsOf(*drawers);
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0]["Drawer"].toInt(), 12);
}

TEST_F(NumberedLists, ThreeHundredDrawersTravelInBlocksOf255And45AndComeBackNumbered1To300) {
  QList<QVariantMap> rows;
  // n % 100 keeps every drawer within two BCD digits; 300 gives 0 and 299 gives 99.
  for (int n = 1; n <= 300; ++n) rows.append({{"Number", n}, {"Drawer", n % 100}});
  Store(*drawers, rows);
  const QList<QByteArray> blocks = Send(*drawers);
  ASSERT_EQ(blocks.size(), 2);
  EXPECT_EQ(blocks[0].size(), 2 + 255);
  // The count byte of a full block is FF, 255 records, so the remaining 45 go in a second block.
  EXPECT_EQ(quint8(blocks[0][1]), 0xFF);
  EXPECT_EQ(blocks[1].size(), 2 + 45);
  EXPECT_EQ(quint8(blocks[1][1]), 45);
  // mid(2) strips each block's two header bytes, because a receive takes only record bytes.
  Receive(*drawers, {blocks[0].mid(2), blocks[1].mid(2)});
  const QList<QVariantMap> back = RowsOf(*drawers);
  EXPECT_EQ(Numbers(back), Span(1, 300));
  EXPECT_EQ(back[299]["Drawer"].toInt(), 0);
  EXPECT_EQ(back[298]["Drawer"].toInt(), 99);
}

TEST_F(NumberedLists, KpgBlocksOf99And10AreNumbered1To109) {
  // 99 and 10 twelve-byte records; numbering runs on across blocks, so rows[99] is the first 'B'
  // record, number 100.
  Receive(*kpg, {QByteArray(99 * 12, 'A'), QByteArray(10 * 12, 'B')});
  const QList<QVariantMap> rows = RowsOf(*kpg);
  EXPECT_EQ(Numbers(rows), Span(1, 109));
  EXPECT_EQ(rows[99]["Description"].toString(), QStringLiteral("BBBBBBBBBBBB"));
}

// A descriptor keeps its place: the gap at 3 and 4 goes as two zero records (what a new
// table holds), so FIVE is the register's fifth and comes back as number 5.
TEST_F(NumberedLists, KpgNumbersWithAGapKeepTheirPlacesTheGapGoesAsZeroRecords) {
  Store(*kpg, {{{"Number", 1}, {"Description", "ONE"}}, {{"Number", 2}, {"Description", "TWO"}},
               {{"Number", 5}, {"Description", "FIVE"}}});
  const QList<QByteArray> blocks = Send(*kpg);
  ASSERT_EQ(blocks.size(), 1);
  // Five records; a short name goes with nine blanks and comes back with them.
  EXPECT_EQ(blocks[0].toHex(' '), Hex("01 05 4F 4E 45 20 20 20 20 20 20 20 20 20 54 57 4F 20 20 20 20 20 20 20 20 20"
                                      "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
                                      "46 49 56 45 20 20 20 20 20 20 20 20")
                                      .toHex(' '));
  // The received records carry no numbers, so the two zero records are what put FIVE back at place
  // 5.
  Receive(*kpg, {blocks[0].mid(2)});
  const QList<QVariantMap> rows = RowsOf(*kpg);
  EXPECT_EQ(Numbers(rows), (QList<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(rows[0]["Description"].toString(), QStringLiteral("ONE         "));
  EXPECT_EQ(rows[2]["Description"].toString(), QStringLiteral("000000000000"));
  EXPECT_EQ(rows[4]["Description"].toString(), QStringLiteral("FIVE        "));
}

// A number below 1 has no place: the send stops, naming it, and writes no block.
TEST_F(NumberedLists, ANumberBelowOneStopsTheSendNamingIt) {
  Store(*kpg, {{{"Number", 0}, {"Description", "ZERO"}}, {{"Number", 1}, {"Description", "ONE"}}});
  try {
    Send(*kpg);
    FAIL() << "sent";
  } catch (const EEncodeAborted& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("\"Number\" 0 has no place of its own"))) << e.what();
  }
  // The one valid record (number 1) is not written either: the send file holds no block at all.
  EXPECT_TRUE(Blocks(dir.filePath(QStringLiteral("send.ecr"))).isEmpty());
}

// An empty table gives an empty list of blocks, not a header with a count of 0.
TEST_F(NumberedLists, EmptyListsWriteNoBlock) {
  EXPECT_TRUE(Send(*discCat).isEmpty());
  EXPECT_TRUE(Send(*drawers).isEmpty());
  EXPECT_TRUE(Send(*kpg).isEmpty());
}

TEST_F(NumberedLists, ABlockThatIsNoWholeNumberOfRecordsEndsTheReceiveAndKeepsTheRows) {
  Store(*discCat, {{{"Number", 1}, {"Description", "KEEP"}}});
  // 13 bytes is not a multiple of the 12-byte record, so the receive throws.
  EXPECT_THROW(Receive(*discCat, {QByteArray(13, 'X')}), Exception);
  const QList<QVariantMap> rows = RowsOf(*discCat);
  ASSERT_EQ(rows.size(), 1);
  // The stored name comes back unpadded, because the rows stay as they were stored and nothing was
  // sent or received.
  EXPECT_EQ(rows[0]["Description"].toString(), QStringLiteral("KEEP"));
}
