// The CRS 3000 program-table base: send blocks, chained transfers, received blocks,
// blank rows and the register's text codes.
#include "model/ModelFixture.h"
#include "TestCrsPrograms.h"

#include "TestSupport.h"
#include "model/EConvertError.h"
#include "model/ERecMismatch.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TTable.h"

#include <QFile>

namespace {
using TestSupport::Hex;
// Program tables are stored in this database; Texts reads their rows back from it.
const QString kProg = QString::fromLatin1(EngineConfig::kProgDatabase);

class PrgCrs3000 : public CrsFixture {
protected:
  // A program of the fixture's driver, or of the driver given (a chain of its own).
  template <class T = tTestCrsPrg> T& Program(const QString& id, tTestDriver* owner = nullptr) {
    // Without an owner the program joins the fixture's driver. Tests that need a chain apart from
    // it pass a driver of their own.
    tTestDriver& to = owner ? *owner : driver;
    auto program = tEcrFnct::New<T>(&to);
    program->SetProgramID(id);
    // The reference is taken before ownership moves into the driver, so callers get the program
    // that the driver holds.
    T& ref = *program;
    to.Add(std::move(program));
    return ref;
  }
  // Two tables of one chain: the first names the second's class as its next.
  struct Pair {
    tTestCrsPrg& first;
    tTestCrsPrgB& second;
  };
  // Both programs join the same driver, and first.nextClass names the second program's class. A
  // send or receive started on the first then goes on into the second, which the driver finds by
  // that class.
  Pair Chain(const QString& firstId = QStringLiteral("A"), const QString& secondId = QStringLiteral("B"),
             tTestDriver* owner = nullptr) {
    auto& first = Program(firstId, owner);
    auto& second = Program<tTestCrsPrgB>(secondId, owner);
    first.nextClass = &tTestCrsPrgB::StaticClass();
    return {first, second};
  }
  // Rows are numbered 1 to `rows` with texts "R1", "R2" and so on. The row numbered failAt gets
  // "FAIL", which the tests expect to abort encoding with a range check error. Because rows start
  // at 1, a failAt of 0 marks no row.
  static void Fill(tEcrPrg& program, int rows, int failAt = 0) {
    TTable& table = program.OpenTable();
    for (int n = 1; n <= rows; ++n) {
      table.Append();
      table.FieldByName(QStringLiteral("Number")).SetAsInteger(n);
      table.FieldByName(QStringLiteral("Text")).SetAsString(n == failAt ? QStringLiteral("FAIL") : QStringLiteral("R%1").arg(n));
      table.Post();
    }
    program.CloseTable();
  }
  QString Send(tEcrPrg& program) {
    const QString path = dir.filePath(QStringLiteral("send.blk"));
    QFile file(path);
    // Each call writes to the same send.blk in the fixture folder, so a failed send is checked by
    // finding that file empty.
    program.WriteBlockFile(file, true);
    return path;
  }
  void Receive(tEcrPrg& program, const QString& path) {
    QFile file(path);
    program.ReadBlockFile(file);
  }
  static QStringList Texts(const tEcrPrg& program) {
    TQuery query(kProg);
    // Each row is returned as "Number:Text" in number order, read from the program's own local
    // table.
    query.Exec(QStringLiteral("SELECT \"Number\", \"Text\" FROM \"%1\" ORDER BY \"Number\"").arg(program.LocalTableName()), {});
    QStringList rows;
    while (query.Next()) rows << query.Value(0).toString() + QLatin1Char(':') + query.Value(1).toString();
    return rows;
  }
  // The first two bytes of a block, the block number and the count byte, as spaced hex such as "01
  // 28".
  static QByteArray Head(const QByteArray& block) { return block.left(2).toHex(' '); }

  tTestDriver driver;
};

// Records are 50 bytes, a 2-byte BCD number plus 48 text bytes, and each block starts with 2 head
// bytes. Forty rows make 2 + 40×50 = 2002 bytes with count 28 hex (40), and row 41 goes alone into
// a 52-byte block 2.
TEST_F(PrgCrs3000, FortyOneRowsOfFortyABlockSendTwoBlocks) {
  auto& program = Program(QStringLiteral("A"));
  Fill(program, 41);
  qint32 count = 0;
  const QList<QByteArray> blocks = Blocks(Send(program), &count);
  EXPECT_EQ(count, 2);
  ASSERT_EQ(blocks.size(), 2);
  EXPECT_EQ(blocks[0].size(), 2002);
  EXPECT_EQ(Head(blocks[0]), QByteArray("01 28"));
  EXPECT_EQ(blocks[1].size(), 52);
  EXPECT_EQ(Head(blocks[1]), QByteArray("02 01"));
  EXPECT_EQ(blocks[1].mid(2, 5), Bcd(41, 2) + QByteArray("R41"));
  EXPECT_EQ(program.PartBlkLen, 52);
  EXPECT_TRUE(program.LastSnt().IsZero()) << "stamped only once the register took it";
}

TEST_F(PrgCrs3000, AnEmptyTableSendsNoBlock) {
  auto& program = Program(QStringLiteral("A"));
  // The count starts at -1 so the check shows Blocks really set it to 0.
  qint32 count = -1;
  EXPECT_TRUE(Blocks(Send(program), &count).isEmpty());
  EXPECT_EQ(count, 0);
}

// The second table starts at block 3 with one record per block. Block 2 is sent as 52 zero bytes
// so that block numbers still match positions in the file, and its two rows then fill blocks 3 and
// 4.
TEST_F(PrgCrs3000, ALaterFirstBlockPadsTheFileUpToIt) {
  auto [first, later] = Chain();
  later.firstBlk = 3;
  later.maxRecs = 1;
  Fill(first, 1);
  Fill(later, 2);
  qint32 count = 0;
  const QList<QByteArray> blocks = Blocks(Send(first), &count);
  EXPECT_EQ(count, 4);
  ASSERT_EQ(blocks.size(), 4);
  EXPECT_EQ(Head(blocks[0]), QByteArray("01 01")); // the first table's block, written again as it was
  EXPECT_EQ(blocks[1], QByteArray(52, '\0'));
  EXPECT_EQ(Head(blocks[2]), QByteArray("03 01"));
  EXPECT_EQ(Head(blocks[3]), QByteArray("04 01"));
  EXPECT_EQ(blocks[3].mid(2, 4), Bcd(2, 2) + QByteArray("R2"));
}

TEST_F(PrgCrs3000, AChainedTableFillsThePartlyFilledLastBlock) {
  auto [first, next] = Chain();
  // An offset of 50 puts the next table's record right after the first's one record. The block
  // grows to 2 + 100 = 102 bytes while its count byte stays 01.
  next.offset = 50;
  Fill(first, 1);
  Fill(next, 1);
  qint32 count = 0;
  const QList<QByteArray> blocks = Blocks(Send(first), &count);
  EXPECT_EQ(count, 1);
  ASSERT_EQ(blocks.size(), 1);
  EXPECT_EQ(blocks[0].size(), 102);
  EXPECT_EQ(Head(blocks[0]), QByteArray("01 01"));
  EXPECT_EQ(blocks[0].mid(2, 4), Bcd(1, 2) + QByteArray("R1"));
  EXPECT_EQ(blocks[0].mid(52, 4), Bcd(1, 2) + QByteArray("R1"));
}

TEST_F(PrgCrs3000, AChainedTableAfterAnEmptyOneStartsTheFile) {
  auto [first, next] = Chain();
  Fill(next, 2);
  qint32 count = 0;
  const QList<QByteArray> blocks = Blocks(Send(first), &count);
  EXPECT_EQ(count, 1);
  ASSERT_EQ(blocks.size(), 1);
  // With the first table empty, the second one's two rows become block 1.
  EXPECT_EQ(Head(blocks[0]), QByteArray("01 02"));
}

// The look-ups go on in the PLU table's file: they fill its last block when it has room.
TEST_F(PrgCrs3000, AContinuingTableFillsTheLastBlockThenGoesOnInNewOnes) {
  const struct {
    // Rows given to the PLU table and to the look-up table that follows it.
    int plus, lookups;
    QList<int> sizes;   // of the blocks, in bytes
    QList<QByteArray> heads;
    // lookupAt is -1 when there are no look-ups to find.
    int lookupAt;       // block and offset of the first look-up record
    int lookupOffset;
  } cases[] = {
      {35, 10, {2002, 252}, {"01 28", "02 05"}, 0, 1752},
      {40, 1, {2002, 52}, {"01 28", "02 01"}, 1, 2},
      {0, 3, {152}, {"01 03"}, 0, 2},
      {39, 1, {2002}, {"01 28"}, 0, 1952},
      {35, 0, {1752}, {"01 23"}, -1, 0},
  };
  int run = 0;
  for (const auto& c : cases) {
    ++run;
    // A driver per case keeps each PLU/look-up pair a chain of its own; ids differ per run so the
    // tables differ too.
    tTestDriver chain;
    auto& plu = Program(QStringLiteral("P%1").arg(run), &chain);
    auto& lookups = Program<tTestCrsLookups>(QStringLiteral("L%1").arg(run), &chain);
    plu.nextClass = &tTestCrsLookups::StaticClass();
    Fill(plu, c.plus);
    Fill(lookups, c.lookups);
    qint32 count = 0;
    const QList<QByteArray> blocks = Blocks(Send(plu), &count);
    SCOPED_TRACE(QStringLiteral("%1 + %2").arg(c.plus).arg(c.lookups).toStdString());
    EXPECT_EQ(count, c.sizes.size());
    ASSERT_EQ(blocks.size(), c.sizes.size());
    for (int i = 0; i < blocks.size(); ++i) {
      EXPECT_EQ(blocks[i].size(), c.sizes[i]) << i;
      EXPECT_EQ(Head(blocks[i]), c.heads[i]) << i;
    }
    if (c.lookupAt >= 0) {
      EXPECT_EQ(blocks[c.lookupAt].mid(c.lookupOffset, 4), Bcd(1, 2) + QByteArray("R1"));
    }
    if (c.plus > 0) {
      // The last PLU record begins at 2 + 50 × (plus − 1); with 35 PLUs that is byte 1702.
      EXPECT_EQ(blocks[0].mid(2 + 50 * (c.plus - 1), 2), Bcd(c.plus, 2));
    }
  }
}

TEST_F(PrgCrs3000, AnEmptyTableLaterInTheChainKeepsTheFileAsItWas) {
  auto& first = Chain().first; // the second table has no rows
  Fill(first, 3);
  qint32 count = 0;
  const QList<QByteArray> blocks = Blocks(Send(first), &count);
  // The first table's three rows make one 152-byte block, 2 + 3×50.
  EXPECT_EQ(count, 1);
  ASSERT_EQ(blocks.size(), 1);
  EXPECT_EQ(blocks[0].size(), 152);
  EXPECT_EQ(Head(blocks[0]), QByteArray("01 03"));
}

TEST_F(PrgCrs3000, ATableMaySetItsOwnCountByte) {
  auto& program = Program(QStringLiteral("A"));
  // The count byte is taken from countByte rather than from the rows: block 2 still says 05 though
  // it holds one record (52 bytes).
  program.countByte = 5;
  program.maxRecs = 2;
  Fill(program, 3);
  const QList<QByteArray> blocks = Blocks(Send(program));
  ASSERT_EQ(blocks.size(), 2);
  EXPECT_EQ(Head(blocks[0]), QByteArray("01 05"));
  EXPECT_EQ(Head(blocks[1]), QByteArray("02 05"));
  EXPECT_EQ(blocks[1].size(), 52);
}

// Blocks 1 and 2 of two records each: the rows fill the slots in order, a slot without a
// row is sent as zero bytes, and the next table of the chain begins at its own block.
TEST_F(PrgCrs3000, AFixedLayoutWritesExactlyItsSlots) {
  auto [fixed, next] = Chain();
  // Two slots a block over blocks 1 and 2 gives four slots. Row 3 takes slot 1 of block 2, and
  // slot 2 goes out as 50 zero bytes.
  fixed.fixedSlots = true;
  fixed.maxRecs = 2;
  fixed.lastBlk = 2;
  next.firstBlk = 3;
  Fill(fixed, 3);
  Fill(next, 1);
  qint32 count = 0;
  const QList<QByteArray> blocks = Blocks(Send(fixed), &count);
  EXPECT_EQ(count, 3);
  ASSERT_EQ(blocks.size(), 3);
  EXPECT_EQ(blocks[0].size(), 102);
  EXPECT_EQ(Head(blocks[0]), QByteArray("01 02"));
  // The fixed layout pads the text with spaces, so "R2" is followed by a space rather than a zero
  // byte.
  EXPECT_EQ(blocks[0].mid(52, 5), Bcd(2, 2) + QByteArray("R2 "));
  EXPECT_EQ(blocks[1].size(), 102);
  EXPECT_EQ(Head(blocks[1]), QByteArray("02 02"));
  EXPECT_EQ(blocks[1].mid(2, 5), Bcd(3, 2) + QByteArray("R3 "));
  EXPECT_EQ(blocks[1].mid(52), QByteArray(50, '\0'));
  EXPECT_EQ(Head(blocks[2]), QByteArray("03 01"));
  EXPECT_EQ(blocks[2].mid(2, 4), Bcd(1, 2) + QByteArray("R1"));
}

TEST_F(PrgCrs3000, AnEmptyFixedTableInAChainStillHoldsItsBlock) {
  auto [fixed, next] = Chain();
  fixed.fixedSlots = true;
  fixed.maxRecs = 1;
  fixed.lastBlk = 1;
  next.firstBlk = 2;
  Fill(next, 1);
  const QList<QByteArray> blocks = Blocks(Send(fixed));
  ASSERT_EQ(blocks.size(), 2);
  // Even with no rows, block 1 is sent with count 01 and a zero slot, so the next table still
  // begins at block 2.
  EXPECT_EQ(blocks[0], QByteArray("\x01\x01", 2) + QByteArray(50, '\0'));
  EXPECT_EQ(Head(blocks[1]), QByteArray("02 01"));
}

TEST_F(PrgCrs3000, MoreRowsThanTheBlocksHoldAreRefusedBeforeAnythingIsSent) {
  for (const bool fixedSlots : {true, false}) {
    // Both layouts join the fixture's driver under different ids, with no chain between them.
    auto& head = Program(fixedSlots ? QStringLiteral("F") : QStringLiteral("N"));
    head.fixedSlots = fixedSlots;
    head.maxRecs = 2;
    head.lastBlk = 2;
    // Two records in each of blocks 1 and 2 leave room for 4, so 5 rows must be refused.
    Fill(head, 5);
    // Starts at -1 so that the check below proves Blocks found the file empty and set the count to
    // 0.
    qint32 count = -1;
    try {
      Send(head);
      ADD_FAILURE() << fixedSlots;
    } catch (const EEncodeAborted& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Undefined holds 5 rows; the register has room for 4, nothing was sent"));
    }
    EXPECT_TRUE(Blocks(dir.filePath(QStringLiteral("send.blk")), &count).isEmpty());
    EXPECT_EQ(count, 0);
  }
}

// The failing table is the second of the chain, starting at block 2: the message names
// its own row, and the file holds nothing of the first table either.
TEST_F(PrgCrs3000, AFailureLaterInTheChainLeavesNoBlockToSend) {
  auto [first, second] = Chain();
  second.firstBlk = 2;
  second.maxRecs = 1;
  Fill(first, 2);
  // The failing row is the second table's row 1, which is why the message says record 1 and not 3.
  Fill(second, 2, 1);
  const QString path = dir.filePath(QStringLiteral("send.blk"));
  try {
    Send(first);
    ADD_FAILURE();
  } catch (const EEncodeAborted& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Got Exception Range check error Converting Data for record: 1, Aborting"));
  }
  qint32 count = -1;
  EXPECT_TRUE(Blocks(path, &count).isEmpty());
  EXPECT_EQ(count, 0);
  // Neither table is stamped as sent, as nothing left.
  EXPECT_TRUE(first.LastSnt().IsZero());
  EXPECT_TRUE(second.LastSnt().IsZero());
}

TEST_F(PrgCrs3000, ASendStopsBeforeAnythingLeavesWhenARecordCannotBeEncoded) {
  const struct {
    int rows, maxRecs, failAt;
    const char* message;
  } cases[] = {
      {300, 1, 0, "Got Exception Range check error Converting Data for record: 256, Aborting"},
      {6, 2, 5, "Got Exception Range check error Converting Data for record: 5, Aborting"},
  };
  int run = 0;
  for (const auto& c : cases) {
    auto& program = Program(QStringLiteral("P%1").arg(++run));
    program.maxRecs = c.maxRecs;
    Fill(program, c.rows, c.failAt);
    try {
      Send(program);
      ADD_FAILURE() << c.message;
    } catch (const EEncodeAborted& e) {
      EXPECT_EQ(e.Message(), QString::fromLatin1(c.message));
    }
    // A refused send leaves the last-sent stamp zero.
    EXPECT_TRUE(program.LastSnt().IsZero());
  }
}

TEST_F(PrgCrs3000, ReceivedBlocksGoToTheTableWhoseRangeHoldsThem) {
  auto [first, second] = Chain();
  first.lastBlk = 1;
  second.firstBlk = 2;
  // Builds a 50-byte record: the BCD number, then the text padded with spaces to 48 bytes.
  auto record = [](int n, const char* text) { return Bcd(n, 2) + QByteArray(text).leftJustified(48, ' '); };
  // The block-number bytes say otherwise: the place in the file decides.
  const QString path = WorkFile(QStringLiteral("rx.blk"), {Framed(record(1, "ONE") + record(2, "TWO"), 2),
                                                           Framed(record(1, "<X>"), 1)});
  // The file's first block belongs to the first table (lastBlk 1) and its second to the second
  // table (firstBlk 2), whatever numbers the blocks carry.
  Receive(first, path);
  EXPECT_EQ(Texts(first), (QStringList{"1:" + QStringLiteral("ONE").leftJustified(48), "2:" + QStringLiteral("TWO").leftJustified(48)}));
  EXPECT_EQ(Texts(second), QStringList{"1:" + QStringLiteral("<X>").leftJustified(48)});
  // Only a table that took rows gets its last-saved stamp.
  EXPECT_FALSE(second.LastSvd().IsZero());
}

// The whole chain decodes before any table changes: a block one byte too long or a value
// that cannot be read, in either table, leaves both as they were.
TEST_F(PrgCrs3000, AChainThatFailsAnywhereChangesNoTable) {
  auto record = [](int n, const char* text) { return Bcd(n, 2) + QByteArray(text).leftJustified(48, ' '); };
  const struct {
    const char* what;
    QList<QByteArray> blocks;
    bool mismatch;
  } cases[] = {
      {"second table, one byte too many", {Framed(record(1, "ONE"), 1), Framed(record(1, "X") + ' ', 2)}, true},
      {"second table, a bad value", {Framed(record(1, "ONE"), 1), Framed(record(1, "BAD"), 2)}, false},
      {"first table, a bad value in its second record", {Framed(record(1, "ONE") + record(2, "BAD"), 1),
                                                         Framed(record(1, "X"), 2)}, false},
  };
  int run = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ++run;
    // A new driver and new ids per case keep each run's tables apart.
    tTestDriver chain;
    auto [first, second] = Chain(QStringLiteral("A%1").arg(run), QStringLiteral("B%1").arg(run), &chain);
    first.lastBlk = 1;
    second.firstBlk = 2;
    // Both tables get rows first, so any change made by the failed receive would show up in the
    // comparison.
    Fill(first, 3);
    Fill(second, 2);
    const QStringList before = Texts(first) + Texts(second);
    const QString path = WorkFile(QStringLiteral("rx%1.blk").arg(run), c.blocks);
    // A 51-byte block is not a whole number of 50-byte records and raises ERecMismatch. "BAD" is a
    // value the test tables cannot read and raises EConvertError.
    if (c.mismatch)
      EXPECT_THROW(Receive(first, path), ERecMismatch);
    else
      EXPECT_THROW(Receive(first, path), EConvertError);
    EXPECT_EQ(Texts(first) + Texts(second), before);
    EXPECT_TRUE(first.LastSvd().IsZero());
    EXPECT_TRUE(second.LastSvd().IsZero());
  }
}

// Two tables in one block: the first's two records, then the second's one at offset 100.
// Each sends its records at its offset (the later one writing the count byte), and each
// reads back its own records, the rest of the block being the other's.
TEST_F(PrgCrs3000, TablesSharingABlockSendAndReadTheirOwnBytes) {
  auto [first, second] = Chain();
  first.maxRecs = 2;
  first.lastBlk = 1;
  first.rest = 50;
  second.maxRecs = 1;
  second.offset = 100;
  second.rest = 100;
  Fill(first, 2);
  Fill(second, 1);
  const QList<QByteArray> blocks = Blocks(Send(first));
  ASSERT_EQ(blocks.size(), 1);
  const QByteArray record1 = Bcd(1, 2) + QByteArray("R1").leftJustified(48, ' ');
  const QByteArray record2 = Bcd(2, 2) + QByteArray("R2").leftJustified(48, ' ');
  // The first table's two records take bytes 2 to 101 and the second's record follows at 102,
  // making 152 bytes under a single count byte of 01.
  EXPECT_EQ(blocks[0], QByteArray("\x01\x01", 2) + record1 + record2 + record1);

  tTestDriver again; // a chain of its own: the driver finds the next table by class
  auto [firstAgain, secondAgain] = Chain(QStringLiteral("A2"), QStringLiteral("B2"), &again);
  // The settings mirror those used for sending, so the received block splits the same way.
  for (tTestCrsPrg* p : std::initializer_list<tTestCrsPrg*>{&firstAgain, &secondAgain}) {
    p->maxRecs = p == &firstAgain ? 2 : 1;
    p->lastBlk = 1;
    p->rest = p == &firstAgain ? 50 : 100;
    p->offset = p == &firstAgain ? 0 : 100;
  }
  // mid(2) drops the sent head bytes, because Framed adds its own.
  Receive(firstAgain, WorkFile(QStringLiteral("shared.blk"), {Framed(blocks[0].mid(2), 1)}));
  EXPECT_EQ(Texts(firstAgain), (QStringList{"1:" + QStringLiteral("R1").leftJustified(48), "2:" + QStringLiteral("R2").leftJustified(48)}));
  EXPECT_EQ(Texts(secondAgain), QStringList{"1:" + QStringLiteral("R1").leftJustified(48)});
}

TEST_F(PrgCrs3000, ANewTableStartsWithItsBlankRowsInsideItsBlockRange) {
  auto& whole = Program(QStringLiteral("A"));
  whole.initRecs = 5;
  whole.maxRecs = 2;
  // With no last block set, all five blank rows are made.
  EXPECT_EQ(whole.OpenTable().RecordCount(), 5);
  whole.CloseTable();
  EXPECT_EQ(Texts(whole).first(), QStringLiteral("1:") + QString(48, u'0')); // zero bytes read as '0'
  auto& limited = Program<tTestCrsPrgB>(QStringLiteral("B"));
  limited.initRecs = 5;
  limited.maxRecs = 2;
  limited.lastBlk = 2;
  // lastBlk 2 with two records a block gives room for 4, so only 4 of the 5 blank rows are made.
  // Nothing has been received yet, so BlkCount stays 0.
  EXPECT_EQ(limited.OpenTable().RecordCount(), 4);
  EXPECT_EQ(limited.BlkCount, 0);
}

TEST_F(PrgCrs3000, RegisterTextCodes) {
  auto& program = Program(QStringLiteral("A"));
  TEcrBlock block{};
  // The 0xAA fill shows which bytes each encode leaves untouched.
  block.fill(0xAA);
  // '<' is written as code 0E, and the 5-byte field is padded with spaces, so byte 5 keeps AA.
  program.EncodeText(block, 0, 5, QStringLiteral("A<B"));
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(block.data()), 6), Hex("41 0E 42 20 20 AA"));
  // The digits go out as 01 02 and an FF terminator follows, before the space padding.
  program.EncodeTermText(block, 0, 5, QStringLiteral("12"));
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(block.data()), 6), Hex("01 02 FF 20 20 AA"));
  // A text that fills its field writes nothing past it.
  block.fill(0xAA);
  program.EncodeTermText(block, 0, 2, QStringLiteral("12345"));
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(block.data()), 3), Hex("01 02 AA"));
  // At offset 10 a three-letter text fills its field, so byte 13 still holds AA.
  program.EncodeTermText(block, 10, 3, QStringLiteral("ABC"));
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(block.data()) + 9, 5), Hex("AA 41 42 43 AA"));
  // The field runs from 4091 to 4096, the block's end, so the text is read back whole without a
  // terminator.
  program.EncodeTermText(block, 4091, 5, QStringLiteral("ABCDE")); // no terminator past the block
  EXPECT_EQ(program.DecodeTermText(block, 4091, 5), QStringLiteral("ABCDE"));

  TEcrBlock text{};
  const QByteArray bytes = Hex("00 01 0F 41");
  std::copy(bytes.begin(), bytes.end(), text.begin());
  // Bytes 00 and 01 are read as '0' and '1', and code 0F as '>'.
  EXPECT_EQ(program.DecodeText(text, 0, 4), QStringLiteral("01>A"));
  std::fill_n(text.begin(), 26, quint8('x'));
  EXPECT_EQ(program.DecodeTermText(text, 0, 26), QString(26, u'x'));
  // DecodeTermText stops at FF, so an FF at index 2 keeps only "xx".
  text[2] = 0xFF;
  EXPECT_EQ(program.DecodeTermText(text, 0, 26), QStringLiteral("xx"));
}

TEST_F(PrgCrs3000, CountRecordsTakesOffTheFrame) {
  auto& program = Program(QStringLiteral("A"));
  // Eight frame bytes come off: 108 − 8 = 100 bytes is two 50-byte records, and 8 leaves none.
  EXPECT_EQ(program.CountRecords(108, 50, 2), 2);
  EXPECT_EQ(program.CountRecords(8, 50, 2), 0);
  try {
    // 109 leaves 101 bytes, one more than the 100 that two records take, so ERecMismatch is
    // thrown.
    program.CountRecords(109, 50, 2);
    ADD_FAILURE();
  } catch (const ERecMismatch& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Block Size Mismatch, got: 101  expecting: 100"));
  }
}
} // namespace
