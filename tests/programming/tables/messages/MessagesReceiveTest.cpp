// The receive of register program 8: every table of the chain reads its own blocks and bytes
// of the one transfer, and the chain is stored as one: a block that does not fit leaves every
// table as it was.
#include "MessagesBlocks.h"
#include "MessagesFixture.h"

#include "model/ERecMismatch.h"

namespace {
QString Text(const char* text, int width) { return QString::fromLatin1(text).leftJustified(width, u' '); }
} // namespace

// Each table takes its slots: the four tables of block 1 one row each, the numbered lists
// numbered by their places, texts with their trailing spaces, "<" and ">" from their codes,
// an error message's digit from its byte, the agreement lines as they came.
TEST_F(MessagesFixture, AReceiveFillsEachTableFromItsOwnSlots) {
  Use("tEcrCrs3000V0302");
  ReceiveAll(MessagesBlocks::Data());
  struct Expect {
    const char* cls;
    const char* field;
    int row;
    QVariant value;
  };
  const Expect expects[] = {
      {"tEcrPrgCrs3000LogoMsgs", "Preamble Logo 1", 1, Text("THANK YOU", 24)},
      {"tEcrPrgCrs3000LogoMsgs", "Postamble Logo 1", 1, Text("<COME AGAIN>", 24)},
      {"tEcrPrgCrs3000TaxDesc", "Tax 4", 1, Text("GST", 8)},
      {"tEcrPrgCrs3000MnthDesc", "Month 05", 1, Text("MY", 3)},
      {"tEcrPrgCrs3000MnthDesc", "Month 12", 1, Text("DEC", 3)},
      {"tEcrPrgCrs3000SysDesc", "Number", 1, 1},
      {"tEcrPrgCrs3000SysDesc", "Descriptor10", 1, Text("TOTAL", 8)},
      {"tEcrPrgCrs3000SysDesc", "Descriptor60", 1, Text("LAST", 8)},
      {"tEcrPrgCrs3000RptDesc", "Number", 99, 99},
      {"tEcrPrgCrs3000RptDesc", "Descriptor", 99, Text("GRAND TOTAL", 12)},
      {"tEcrPrgCrs3000ErrMsg", "Descriptor", 1, "DRAWER OPEN"},
      {"tEcrPrgCrs3000ErrMsg", "Number", 51, 51},
      {"tEcrPrgCrs3000ErrMsg", "Descriptor", 51, "ERROR 7"},
      {"tEcrPrgCrs3000ErrMsg", "Descriptor", 52, ""},
      {"tEcrPrgCrs3000ErrMsg", "Number", 135, 135},
      {"tEcrPrgCrs3000ErrMsg", "Descriptor", 135, "LAST ONE"},
      {"tEcrPrgCrs3000AprvlMsg", "Number", 12, 12},
      {"tEcrPrgCrs3000AprvlMsg", "Descriptor", 12, Text("CALL FOR AUTH", 35)},
      {"tEcrPrgCrs3000AgrmntMsg", "Accept Line 1", 1, Text("I AGREE TO PAY <ABOVE> 100", 40)},
      {"tEcrPrgCrs3000AgrmntMsg", "Credit Line 10", 1, Text("CARDHOLDER", 40)},
      {"tEcrPrgCrs3000AgrmntMsg", "Bottom Line", 1, Text("X______", 40)},
  };
  for (const Expect& e : expects)
    EXPECT_EQ(Field(e.cls, e.field, e.row).toString(), e.value.toString()) << e.cls << " " << e.field << " " << e.row;
  const int rows[] = {1, 1, 1, 1, 99, 135, 12, 1};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(RowsOf(Prg(Chain()[i + 1])).size(), rows[i]) << Chain()[i + 1];
  EXPECT_TRUE(RowsOf(Head()).isEmpty());
}

// The register's bytes 0-9 read as digits and 0x0F as ">"; an error record without 0xFF
// holds no message, one with it the text before it.
TEST_F(MessagesFixture, RegisterCodesReadAsTheirCharacters) {
  Use("tEcrCrs3000V0302");
  QList<QByteArray> data = MessagesBlocks::Data();
  data[0].replace(0, 4, QByteArray("\x01\x02\x0F ", 4));
  data[2].replace(0, 26, QByteArray(26, 'A'));
  data[2].replace(26, 26, QByteArray("OK\xFF", 3) + QByteArray(23, '\0'));
  ReceiveAll(data);
  EXPECT_EQ(Field("tEcrPrgCrs3000LogoMsgs", "Preamble Logo 1").toString(), Text("12> K YOU", 24));
  EXPECT_EQ(Field("tEcrPrgCrs3000ErrMsg", "Descriptor", 1).toString(), QString());
  EXPECT_EQ(Field("tEcrPrgCrs3000ErrMsg", "Descriptor", 2).toString(), QStringLiteral("OK"));
}

// The agreement message's record is kept whole in its four byte fields, and a line of zero
// bytes reaches its field as forty zero characters.
TEST_F(MessagesFixture, TheAgreementRowKeepsTheRecordsBytes) {
  Use("tEcrCrs3000V0302");
  QList<QByteArray> data = MessagesBlocks::Data();
  QByteArray& record = data[6];
  record.replace(0, 40, QByteArray(40, '\0'));
  ReceiveAll(data);
  EXPECT_EQ(Field("tEcrPrgCrs3000AgrmntMsg", "Accept Line 1").toString(), QString(40, QChar(0)));
  EXPECT_EQ(HexOf(Field("tEcrPrgCrs3000AgrmntMsg", "Message 1").toByteArray()), HexOf(record.mid(0, 200)));
  EXPECT_EQ(HexOf(Field("tEcrPrgCrs3000AgrmntMsg", "Message 2A").toByteArray()), HexOf(record.mid(200, 200)));
  EXPECT_EQ(HexOf(Field("tEcrPrgCrs3000AgrmntMsg", "Message 2B").toByteArray()), HexOf(record.mid(400, 200)));
  EXPECT_EQ(HexOf(Field("tEcrPrgCrs3000AgrmntMsg", "Message 3").toByteArray()), HexOf(record.mid(600, 40)));
  // And goes back as it came.
  EXPECT_EQ(HexOf(SendAll().value(6).mid(2)), HexOf(record));
}

// A block that is not a whole number of its records fails the receive with the register's
// size message, and every table of the chain keeps its rows, edits included.
TEST_F(MessagesFixture, AMisSizedBlockChangesNoTable) {
  struct Case {
    int block; // from 0
    QByteArray data;
    const char* message;
  };
  const Case cases[] = {
      {0, MessagesBlocks::Block1().chopped(1), "Block Size Mismatch, got: 191  expecting: 192"},
      {1, MessagesBlocks::Block2() + QByteArray(12, ' '), "Block Size Mismatch, got: 1200  expecting: 1188"},
      {4, MessagesBlocks::ErrBlock(101, 135) + QByteArray(3, ' '), "Block Size Mismatch, got: 913  expecting: 1300"},
      {6, MessagesBlocks::AgrmntBlock().chopped(40), "Block Size Mismatch, got: 600  expecting: 640"},
  };
  Use("tEcrCrs3000V0302");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    ReceiveAll(MessagesBlocks::Data());
    SetField("tEcrPrgCrs3000LogoMsgs", "Preamble Logo 2", "EDITED");
    SetField("tEcrPrgCrs3000SysDesc", "Descriptor02", "EDITED");
    SetField("tEcrPrgCrs3000ErrMsg", "Descriptor", "EDITED", 3);
    SetField("tEcrPrgCrs3000AgrmntMsg", "Bottom Line", "EDITED");
    QList<QList<QVariantMap>> before;
    for (const char* cls : Chain()) before << RowsOf(Prg(cls));
    QList<QByteArray> data = MessagesBlocks::Data();
    data[c.block] = c.data;
    try {
      ReceiveAll(data);
      ADD_FAILURE() << "the receive went on";
    } catch (const ERecMismatch& e) {
      EXPECT_EQ(e.Message(), QLatin1String(c.message));
    }
    for (int i = 0; i < Chain().size(); ++i) EXPECT_EQ(RowsOf(Prg(Chain()[i])), before[i]) << Chain()[i];
  }
}

// A transfer of blocks 1 and 2 only refills the five tables they hold; the error, approval
// and agreement messages keep their rows.
TEST_F(MessagesFixture, AShortTransferLeavesTheTablesItDoesNotReach) {
  Use("tEcrCrs3000V0302");
  ReceiveAll(MessagesBlocks::Data());
  SetField("tEcrPrgCrs3000ErrMsg", "Descriptor", "KEPT", 3);
  SetField("tEcrPrgCrs3000AprvlMsg", "Descriptor", "KEPT", 3);
  SetField("tEcrPrgCrs3000AgrmntMsg", "Credit Line 3", "KEPT");
  QList<QByteArray> data = MessagesBlocks::Data().mid(0, 2);
  data[1].replace(0, 12, "CHANGED     ");
  ReceiveAll(data);
  EXPECT_EQ(Field("tEcrPrgCrs3000RptDesc", "Descriptor", 1).toString(), Text("CHANGED", 12));
  EXPECT_EQ(Field("tEcrPrgCrs3000ErrMsg", "Descriptor", 3).toString(), QStringLiteral("KEPT"));
  EXPECT_EQ(RowsOf(Prg("tEcrPrgCrs3000ErrMsg")).size(), 135);
  EXPECT_EQ(Field("tEcrPrgCrs3000AprvlMsg", "Descriptor", 3).toString(), QStringLiteral("KEPT"));
  EXPECT_EQ(Field("tEcrPrgCrs3000AgrmntMsg", "Credit Line 3").toString(), QStringLiteral("KEPT"));
}

// A register that sends fewer records than a table keeps: the records it sends replace
// the rows of their places, numbered by those places (a block 2 of 600 bytes is report
// descriptors 1 to 50, a block 4 of ten error messages is numbers 51 to 60, whatever block
// 3 held), and every row of a place it does not send stays as it was.
TEST_F(MessagesFixture, ATransferThatCarriesPartOfATableReplacesTheRowsItCarries) {
  Use("tEcrCrs3000V0302");
  ReceiveAll(MessagesBlocks::Data());
  SetField("tEcrPrgCrs3000RptDesc", "Descriptor", "KEPT", 60);
  SetField("tEcrPrgCrs3000ErrMsg", "Descriptor", "KEPT", 3);
  SetField("tEcrPrgCrs3000ErrMsg", "Descriptor", "KEPT", 120);
  SetField("tEcrPrgCrs3000AprvlMsg", "Descriptor", "KEPT", 3);
  const QList<QVariantMap> reports = RowsOf(Prg("tEcrPrgCrs3000RptDesc"));
  const QList<QVariantMap> errors = RowsOf(Prg("tEcrPrgCrs3000ErrMsg"));
  QByteArray block2 = MessagesBlocks::Block2().left(600);
  block2.replace(49 * 12, 12, "FIFTIETH    ");
  QByteArray block3 = MessagesBlocks::ErrBlock(1, 50);
  block3.replace(2 * 26, 26, QByteArray("THIRD\xFF", 6) + QByteArray(20, ' '));
  QByteArray block4 = MessagesBlocks::ErrBlock(51, 60);
  block4.replace(9 * 26, 26, QByteArray("SIXTIETH\xFF", 9) + QByteArray(17, ' '));
  ReceiveAll({MessagesBlocks::Block1(), block2, block3, block4});

  const QList<QVariantMap> reportsNow = RowsOf(Prg("tEcrPrgCrs3000RptDesc"));
  ASSERT_EQ(reportsNow.size(), 99);
  EXPECT_EQ(reportsNow[49].value("Number").toInt(), 50);
  EXPECT_EQ(reportsNow[49].value("Descriptor").toString(), Text("FIFTIETH", 12));
  EXPECT_EQ(reportsNow.mid(50), reports.mid(50)); // 51 to 99, the "KEPT" of 60 among them
  EXPECT_EQ(reportsNow[59].value("Descriptor").toString(), QStringLiteral("KEPT"));

  const QList<QVariantMap> errorsNow = RowsOf(Prg("tEcrPrgCrs3000ErrMsg"));
  ASSERT_EQ(errorsNow.size(), 135);
  EXPECT_EQ(errorsNow[2].value("Descriptor").toString(), QStringLiteral("THIRD"));
  EXPECT_EQ(errorsNow[59].value("Number").toInt(), 60);
  EXPECT_EQ(errorsNow[59].value("Descriptor").toString(), QStringLiteral("SIXTIETH"));
  EXPECT_EQ(errorsNow.mid(60), errors.mid(60)); // 61 to 135, the "KEPT" of 120 among them
  EXPECT_EQ(Field("tEcrPrgCrs3000AprvlMsg", "Descriptor", 3).toString(), QStringLiteral("KEPT"));
}

// A block of the table's that is not a whole number of its records still refuses the
// receive, whether or not the transfer carries the rest of the table.
TEST_F(MessagesFixture, AMisSizedBlockOfAPartlyCarriedTableIsRefused) {
  Use("tEcrCrs3000V0302");
  QByteArray errors = MessagesBlocks::ErrBlock(1, 50);
  errors.chop(1);
  EXPECT_THROW(ReceiveAll({MessagesBlocks::Block1(), MessagesBlocks::Block2(), errors}), ERecMismatch);
}

// A 2.21 register's five blocks: 99 error messages into their own table (the later ROMs'
// table untouched), the approval messages from block 5.
TEST_F(MessagesFixture, A221TransferFillsThe221Tables) {
  Use("tEcrCrs3000V0302");
  const QList<QVariantMap> base = RowsOf(Prg("tEcrPrgCrs3000ErrMsg"));
  Use("tEcrCrs3000V0221");
  ReceiveAll(MessagesBlocks::Data(true));
  const QList<QVariantMap> errors = RowsOf(Prg("tEcrPrgCrs3000ErrMsg221"));
  ASSERT_EQ(errors.size(), 99);
  EXPECT_EQ(errors.last().value("Descriptor").toString(), QStringLiteral("LAST ONE"));
  EXPECT_EQ(Field("tEcrPrgCrs3000AprvlMsg221", "Descriptor", 1).toString(), Text("APPROVED", 35));
  Use("tEcrCrs3000V0302");
  EXPECT_EQ(RowsOf(Prg("tEcrPrgCrs3000ErrMsg")), base);
}

// A driver that holds the head alone has no table for the blocks: the receive is refused
// rather than drop them without a word, and stores nothing. A transfer without data blocks
// is taken.
TEST_F(MessagesFixture, AHeadWithoutItsChainRefusesTheBlocksItCannotKeep) {
  Use("tEcrCrs3000V0101");
  try {
    ReceiveAll(MessagesBlocks::Data());
    ADD_FAILURE() << "received";
  } catch (const ERecMismatch& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Block Count Mismatch, got: 1  expecting: 0"));
  }
  EXPECT_TRUE(RowsOf(Head()).isEmpty());
  EXPECT_NO_THROW(ReceiveAll({}));
}

// New tables: the decoding of zero records, "0" texts in the texts of the register's codec,
// no text in an error message, zero bytes in the agreement lines.
TEST_F(MessagesFixture, NewTablesHoldTheirZeroRecords) {
  Use("tEcrCrs3000V0302");
  EXPECT_EQ(Field("tEcrPrgCrs3000LogoMsgs", "Postamble Logo 4").toString(), QString(24, u'0'));
  EXPECT_EQ(Field("tEcrPrgCrs3000TaxDesc", "Tax 1").toString(), QString(8, u'0'));
  EXPECT_EQ(Field("tEcrPrgCrs3000MnthDesc", "Month 12").toString(), QString(3, u'0'));
  EXPECT_EQ(Field("tEcrPrgCrs3000SysDesc", "Number").toInt(), 1);
  EXPECT_EQ(Field("tEcrPrgCrs3000SysDesc", "Descriptor33").toString(), QString(8, u'0'));
  const QList<QVariantMap> reports = RowsOf(Prg("tEcrPrgCrs3000RptDesc"));
  ASSERT_EQ(reports.size(), 99);
  EXPECT_EQ(reports.last().value("Number").toInt(), 99);
  EXPECT_EQ(reports.last().value("Descriptor").toString(), QString(12, u'0'));
  const QList<QVariantMap> errors = RowsOf(Prg("tEcrPrgCrs3000ErrMsg"));
  ASSERT_EQ(errors.size(), 135);
  EXPECT_EQ(errors.last().value("Number").toInt(), 135);
  EXPECT_EQ(errors.last().value("Descriptor").toString(), QString());
  EXPECT_EQ(RowsOf(Prg("tEcrPrgCrs3000AprvlMsg")).last().value("Descriptor").toString(), QString(35, u'0'));
  EXPECT_EQ(Field("tEcrPrgCrs3000AgrmntMsg", "Bottom Line").toString(), QString(40, QChar(0)));
  Use("tEcrCrs3000V0221");
  EXPECT_EQ(RowsOf(Prg("tEcrPrgCrs3000ErrMsg221")).size(), 99);
}
