// The send of register program 8: the head hands the one transfer file down the chain, and
// every table writes its own slots at their fixed places, whatever the others hold.
#include "MessagesBlocks.h"
#include "MessagesFixture.h"

#include "model/tEcrPrg.h"

namespace {
QList<int> Sizes(const QList<QByteArray>& blocks) {
  QList<int> sizes;
  for (const QByteArray& block : blocks) sizes << int(block.size());
  return sizes;
}
QList<int> Byte(const QList<QByteArray>& blocks, int at) {
  QList<int> bytes;
  for (const QByteArray& block : blocks) bytes << quint8(block.at(at));
  return bytes;
}
} // namespace

// New tables only: seven blocks with the register's data lengths (740, 1188, 1300, 1300, 910,
// 420, 640 and the two header bytes), numbered 1 to 7, with the count bytes 1, 99, 50, 50,
// 35, 12 and 3; the 2.21 chain writes five (its last error block 49 records, 1274 bytes).
TEST_F(MessagesFixture, APrefilledSendWritesEveryBlockOfTheTransfer) {
  struct Case {
    const char* driver;
    QList<int> sizes;
    QList<int> counts;
  };
  const Case cases[] = {
      {"tEcrCrs3000V0302", {742, 1190, 1302, 1302, 912, 422, 642}, {1, 99, 50, 50, 35, 12, 3}},
      {"tEcrCrs3000V0221", {742, 1190, 1302, 1276, 422}, {1, 99, 50, 49, 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.driver);
    Use(c.driver);
    qint32 count = 0;
    const QList<QByteArray> blocks = SendAll(&count);
    EXPECT_EQ(Sizes(blocks), c.sizes);
    EXPECT_EQ(Byte(blocks, 1), c.counts);
    QList<int> numbers;
    for (int n = 1; n <= c.sizes.size(); ++n) numbers << n;
    EXPECT_EQ(Byte(blocks, 0), numbers);
    EXPECT_EQ(count, c.sizes.size());
    // Block 1 holds the four tables' texts of "0"s; an error message holds the empty text.
    EXPECT_EQ(HexOf(blocks.value(0).mid(2)), HexOf(QByteArray(740, '0')));
    EXPECT_EQ(HexOf(blocks.value(2).left(28)), HexOf(QByteArray("\x03\x32\xFF", 3) + QByteArray(25, ' ')));
  }
}

// A send of the texts the register gave back writes the register's bytes again, in every
// block: each table at its own offsets of the shared block 1, the codes of "<" and ">",
// the digits of an error message as their bytes, the agreement lines as they stand.
TEST_F(MessagesFixture, ASendAfterAReceiveWritesTheRegistersBytes) {
  for (const bool rom221 : {false, true}) {
    SCOPED_TRACE(rom221 ? "2.21" : "3.02");
    Use(rom221 ? "tEcrCrs3000V0221" : "tEcrCrs3000V0302");
    ReceiveAll(MessagesBlocks::Data(rom221));
    const QList<QByteArray> sent = SendAll();
    const QList<QByteArray> expected = MessagesBlocks::Sent(rom221);
    ASSERT_EQ(sent.size(), expected.size());
    for (int i = 0; i < sent.size(); ++i) EXPECT_EQ(HexOf(sent[i]), HexOf(expected[i])) << "block " << i + 1;
  }
}

// The texts as typed: a short text is padded with spaces, a two-character month name with one;
// "<" goes as 0x0E; the nine characters of an error message are followed by 0xFF and 16
// spaces, its digits sent as the bytes 0-9; an agreement line goes as its plain bytes, digits
// and "<" included, and 28 spaces.
TEST_F(MessagesFixture, EachTextGoesOutInItsTablesCoding) {
  Use("tEcrCrs3000V0302");
  SetField("tEcrPrgCrs3000LogoMsgs", "Postamble Logo 4", "A<B");
  SetField("tEcrPrgCrs3000TaxDesc", "Tax 3", "VAT");
  SetField("tEcrPrgCrs3000MnthDesc", "Month 05", "MY");
  SetField("tEcrPrgCrs3000SysDesc", "Descriptor60", "LAST");
  SetField("tEcrPrgCrs3000ErrMsg", "Descriptor", "NO CHANGE", 1);
  SetField("tEcrPrgCrs3000ErrMsg", "Descriptor", "CODE 42", 135);
  SetField("tEcrPrgCrs3000AgrmntMsg", "Accept Line 2", "SIGN <1> HERE");
  const QList<QByteArray> blocks = SendAll();
  ASSERT_EQ(blocks.size(), 7);
  const QByteArray block1 = blocks[0].mid(2);
  EXPECT_EQ(HexOf(block1.mid(168, 24)), HexOf(QByteArray("A\x0E" "B", 3) + QByteArray(21, ' ')));
  EXPECT_EQ(HexOf(block1.mid(192 + 16, 8)), HexOf("VAT     "));
  EXPECT_EQ(HexOf(block1.mid(224 + 12, 3)), HexOf("MY "));
  EXPECT_EQ(HexOf(block1.mid(260 + 59 * 8, 8)), HexOf("LAST    "));
  EXPECT_EQ(HexOf(blocks[2].mid(2, 26)), HexOf(QByteArray("NO CHANGE\xFF", 10) + QByteArray(16, ' ')));
  EXPECT_EQ(HexOf(blocks[4].mid(2 + 34 * 26, 26)), HexOf(QByteArray("CODE \x04\x02\xFF", 8) + QByteArray(18, ' ')));
  EXPECT_EQ(HexOf(blocks[6].mid(2 + 40, 40)), HexOf(QByteArray("SIGN <1> HERE") + QByteArray(27, ' ')));
}

// Whichever table has no rows, its slots go as zero bytes and every block keeps its number,
// its length and the other tables' bytes: the tables after it never move, and no filler
// block appears.
TEST_F(MessagesFixture, ATableWithoutRowsLeavesZeroSlotsAndMovesNothing) {
  struct Case {
    const char* cls;
    int block; // from 0
    int offset;
    int size;
  };
  const Case cases[] = {{"tEcrPrgCrs3000LogoMsgs", 0, 0, 192},   {"tEcrPrgCrs3000TaxDesc", 0, 192, 32},
                        {"tEcrPrgCrs3000MnthDesc", 0, 224, 36},  {"tEcrPrgCrs3000SysDesc", 0, 260, 480},
                        {"tEcrPrgCrs3000RptDesc", 1, 0, 1188},   {"tEcrPrgCrs3000ErrMsg", 2, 0, 1300},
                        {"tEcrPrgCrs3000AprvlMsg", 5, 0, 420},   {"tEcrPrgCrs3000AgrmntMsg", 6, 0, 640}};
  Use("tEcrCrs3000V0302");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    ReceiveAll(MessagesBlocks::Data());
    Empty(Prg(c.cls));
    QList<QByteArray> expected = MessagesBlocks::Sent();
    const int blocks = QByteArray(c.cls).contains("ErrMsg") ? 3 : 1;
    for (int b = c.block; b < c.block + blocks; ++b) {
      const int size = b == c.block ? c.size : int(expected[b].size()) - 2;
      expected[b].replace(2 + c.offset, size, QByteArray(size, '\0'));
    }
    const QList<QByteArray> sent = SendAll();
    ASSERT_EQ(sent.size(), 7);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(HexOf(sent[i]), HexOf(expected[i])) << "block " << i + 1;
  }
}

// A place without a row goes as zeros and the rows after it keep their places: message 60
// deleted leaves record 10 of block 4 zero, message 61 in record 11.
TEST_F(MessagesFixture, AMissingErrorMessageLeavesItsPlaceZero) {
  Use("tEcrCrs3000V0302");
  ReceiveAll(MessagesBlocks::Data());
  SetField("tEcrPrgCrs3000ErrMsg", "Descriptor", "SIXTY ONE", 61);
  tEcrPrg& errors = Prg("tEcrPrgCrs3000ErrMsg");
  TTable& table = errors.OpenTable();
  ASSERT_TRUE(table.Locate({QStringLiteral("Number")}, {60}));
  table.Delete();
  errors.CloseTable();
  const QList<QByteArray> sent = SendAll();
  ASSERT_EQ(sent.size(), 7);
  EXPECT_EQ(HexOf(sent[3].mid(2 + 9 * 26, 26)), HexOf(QByteArray(26, '\0')));
  EXPECT_EQ(HexOf(sent[3].mid(2 + 10 * 26, 26)), HexOf(MessagesBlocks::ErrRecord("SIXTY ONE")));
}

// A table of more rows than the register keeps refuses the whole send: the file holds no
// block, and the message says which table and how many rows fit.
TEST_F(MessagesFixture, ATableOfMoreRowsThanItsSlotsSendsNothing) {
  struct Case {
    const char* driver;
    const char* cls;
    int rows;
    const char* message;
  };
  const Case cases[] = {
      {"tEcrCrs3000V0302", "tEcrPrgCrs3000LogoMsgs", 2, "Logo Messages holds 2 rows; the register has room for 1"},
      {"tEcrCrs3000V0302", "tEcrPrgCrs3000SysDesc", 2, "System Descriptors holds 2 rows; the register has room for 1"},
      {"tEcrCrs3000V0302", "tEcrPrgCrs3000RptDesc", 100, "Report Descriptors holds 100 rows; the register has room for 99"},
      {"tEcrCrs3000V0302", "tEcrPrgCrs3000ErrMsg", 136, "Error Messages holds 136 rows; the register has room for 135"},
      {"tEcrCrs3000V0221", "tEcrPrgCrs3000ErrMsg221", 100, "Error Messages holds 100 rows; the register has room for 99"},
      {"tEcrCrs3000V0302", "tEcrPrgCrs3000AprvlMsg", 13, "Approval Messages holds 13 rows; the register has room for 12"},
      {"tEcrCrs3000V0302", "tEcrPrgCrs3000AgrmntMsg", 2, "Agreement Message holds 2 rows; the register has room for 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    Use(c.driver);
    tEcrPrg& prg = Prg(c.cls);
    TTable& table = prg.OpenTable();
    const bool numbered = table.FindField(QStringLiteral("Number")) != nullptr;
    for (int n = table.RecordCount() + 1; n <= c.rows; ++n) {
      table.Append();
      if (numbered) table.FieldByName(QStringLiteral("Number")).SetAsInteger(n);
      table.Post();
    }
    prg.CloseTable();
    qint32 count = -1;
    try {
      SendAll(&count);
      ADD_FAILURE() << "the send went on";
    } catch (const EEncodeAborted& e) {
      EXPECT_TRUE(e.Message().contains(QLatin1String(c.message))) << e.Message().toStdString();
    }
    const QList<QByteArray> left = Blocks(dir.filePath(QStringLiteral("send.ecr")), &count);
    EXPECT_TRUE(left.isEmpty());
    EXPECT_EQ(count, 0);
    Empty(prg); // a table without rows sends zero slots
  }
}

// The ROMs before 2.21 hold the head alone: its send is a file of no block.
TEST_F(MessagesFixture, AHeadWithoutItsChainSendsAnEmptyFile) {
  Use("tEcrCrs3000V0101");
  qint32 count = -1;
  EXPECT_TRUE(SendAll(&count).isEmpty());
  EXPECT_EQ(count, 0);
}
