// Every table of the messages chain held to its place in register program 8: its constants,
// its table (two of them named without the leading "t", and the 2.21 variants sharing the
// later ROMs' tables but for the error messages), its link to the next table and the ROM
// lists that hold it.
#include "MessagesFixture.h"

#include "crs3000/Crs3000RomLists.h"
#include "programming/framework/tEcrPrgCrs3000Table.h"
#include "store/streaming/StreamRegistry.h"

namespace {
// The chain's tables other than the head carry only maintenance; the head alone gets send and
// receive, as checked below by whether the class name starts with the head's name.
constexpr tEcrPrgCapSet kMaint{tEcrPrgCaps::EcrPrgMaint};
constexpr tEcrPrgCapSet kSendReceive{tEcrPrgCaps::EcrPrgSend, tEcrPrgCaps::EcrPrgReceive};

// One row per class, in the order of the getters checked below: record size, records per block,
// first and last block, offset in the block, the bytes of the block left over, the rows a new
// table holds, and the class the chain goes on to, null at its end.
struct Part {
  const char* cls;
  const char* name;
  const char* table;
  int recordSize;
  int perBlock;
  int first, last, offset, rest;
  int rows;
  const char* next;
};

// The rest column is block 1's 740 bytes less the table's own slot: 740 - 192 = 548 for the logos,
// 740 - 480 = 260 for the system descriptors, while the head, of record size 0, keeps all 740. The
// error messages take blocks 3 to 5 at 50 a block for 135 rows, the 2.21 ones blocks 3 and 4 for
// 99, and the 2.21 chain ends at its approval messages in block 5.
const Part kParts[] = {
    {"tEcrPrgCrs3000Messages", "Messages", "tEcrPrgCrs3000Messages", 0, 1, 0, 0, 0, 740, 0, "tEcrPrgCrs3000LogoMsgs"},
    {"tEcrPrgCrs3000Messages221", "Messages", "tEcrPrgCrs3000Messages", 0, 1, 0, 0, 0, 740, 0,
     "tEcrPrgCrs3000LogoMsgs221"},
    {"tEcrPrgCrs3000LogoMsgs", "Logo Messages", "tEcrPrgCrs3000LogoMsgs", 192, 1, 1, 1, 0, 548, 1,
     "tEcrPrgCrs3000TaxDesc"},
    {"tEcrPrgCrs3000LogoMsgs221", "Logo Messages", "tEcrPrgCrs3000LogoMsgs", 192, 1, 1, 1, 0, 548, 1,
     "tEcrPrgCrs3000TaxDesc221"},
    {"tEcrPrgCrs3000TaxDesc", "Tax Descriptors", "tEcrPrgCrs3000TaxDesc", 32, 1, 1, 1, 192, 708, 1,
     "tEcrPrgCrs3000MnthDesc"},
    {"tEcrPrgCrs3000TaxDesc221", "Tax Descriptors", "tEcrPrgCrs3000TaxDesc", 32, 1, 1, 1, 192, 708, 1,
     "tEcrPrgCrs3000MnthDesc221"},
    {"tEcrPrgCrs3000MnthDesc", "Month Names", "tEcrPrgCrs3000MnthDesc", 36, 1, 1, 1, 224, 704, 1,
     "tEcrPrgCrs3000SysDesc"},
    {"tEcrPrgCrs3000MnthDesc221", "Month Names", "tEcrPrgCrs3000MnthDesc", 36, 1, 1, 1, 224, 704, 1,
     "tEcrPrgCrs3000SysDesc221"},
    {"tEcrPrgCrs3000SysDesc", "System Descriptors", "tEcrPrgCrs3000SysDesc", 480, 1, 1, 1, 260, 260, 1,
     "tEcrPrgCrs3000RptDesc"},
    {"tEcrPrgCrs3000SysDesc221", "System Descriptors", "tEcrPrgCrs3000SysDesc", 480, 1, 1, 1, 260, 260, 1,
     "tEcrPrgCrs3000RptDesc221"},
    {"tEcrPrgCrs3000RptDesc", "Report Descriptors", "tEcrPrgCrs3000RptDesc", 12, 99, 2, 2, 0, 0, 99,
     "tEcrPrgCrs3000ErrMsg"},
    {"tEcrPrgCrs3000RptDesc221", "Report Descriptors", "tEcrPrgCrs3000RptDesc", 12, 99, 2, 2, 0, 0, 99,
     "tEcrPrgCrs3000ErrMsg221"},
    {"tEcrPrgCrs3000ErrMsg", "Error Messages", "tEcrPrgCrs3000ErrMsg", 26, 50, 3, 5, 0, 0, 135,
     "tEcrPrgCrs3000AprvlMsg"},
    {"tEcrPrgCrs3000ErrMsg221", "Error Messages", "EcrPrgCrs3000ErrMsg221", 26, 50, 3, 4, 0, 0, 99,
     "tEcrPrgCrs3000AprvlMsg221"},
    {"tEcrPrgCrs3000AprvlMsg", "Approval Messages", "tEcrPrgCrs3000AprvlMsg", 35, 12, 6, 6, 0, 0, 12,
     "tEcrPrgCrs3000AgrmntMsg"},
    {"tEcrPrgCrs3000AprvlMsg221", "Approval Messages", "tEcrPrgCrs3000AprvlMsg", 35, 12, 5, 5, 0, 0, 12, nullptr},
    {"tEcrPrgCrs3000AgrmntMsg", "Agreement Message", "EcrPrgCrs3000AgrmntMsg", 640, 1, 7, 7, 0, 0, 1, nullptr},
};

// The ROM lists' columns that hold the class: 2.21 its own variants, 2.22 on the base chain,
// the ROMs before 2.21 the base head alone.
QList<int> Columns(const QString& cls) {
  // Columns 3 up to the last are the later ROMs; column 2, the 2.21 ROM, is left out, so no base
  // class is expected there.
  QList<int> later;
  for (int c = 3; c < Crs3000RomLists::ColumnCount; ++c) later << c;
  if (cls.endsWith(QLatin1String("221"))) return {2};
  if (cls == QLatin1String("tEcrPrgCrs3000Messages")) return QList<int>{0, 1} + later;
  return later;
}

// An empty subclass, so these tests run under their own suite name with the fixture's setup.
class MessagesTables : public MessagesFixture {};
} // namespace

TEST_F(MessagesTables, EachTableHasItsPlaceInTheTransfer) {
  for (const Part& p : kParts) {
    SCOPED_TRACE(p.cls);
    const QString name = QString::fromLatin1(p.cls);
    // The class is created with no owner; the reference dynamic_cast throws std::bad_cast if it is
    // not a tEcrPrgCrs3000Table, which fails the case.
    auto prg = tEcrFnct::CreateByClass(ClassByName(name), nullptr);
    auto& table = dynamic_cast<tEcrPrgCrs3000Table&>(*prg);
    // The prefix matches both the head and its 2.21 variant, the only classes expected to have
    // program code 8 and send and receive.
    const bool head = name.startsWith(QLatin1String("tEcrPrgCrs3000Messages"));
    EXPECT_EQ(table.GetPrgCode(), head ? 8 : 0);
    EXPECT_TRUE(table.GetPrgCapSet() == (head ? kSendReceive : kMaint));
    EXPECT_EQ(table.GetPrgName(), QLatin1String(p.name));
    EXPECT_EQ(table.GetTableName(), QLatin1String(p.table));
    EXPECT_EQ(table.GetPrgRecSize(), p.recordSize);
    EXPECT_EQ(table.GetMaxRecsInBlk(), p.perBlock);
    EXPECT_EQ(table.GetFirstBlk(), p.first);
    EXPECT_EQ(table.GetLastBlk(), p.last);
    EXPECT_EQ(table.GetBlkOffset(), p.offset);
    EXPECT_EQ(table.GetBlkRestSize(), p.rest);
    // A newly created table holds its default rows, for example 135 for the error messages and
    // none for the head.
    EXPECT_EQ(RowsOf(table).size(), p.rows);
    // Links are compared as class records, so the chain must point at the very class registered
    // under the next name.
    EXPECT_EQ(table.NextPrgClass(), p.next ? &ClassByName(QLatin1String(p.next)) : nullptr);
    EXPECT_EQ(FindClass(name), &ClassByName(name));
    // Each column is checked both ways: the class must be listed in exactly the columns that
    // Columns gives, and in no other.
    for (int column = 0; column < Crs3000RomLists::ColumnCount; ++column)
      EXPECT_EQ(Crs3000RomLists::PrgClassNames(column).contains(name), Columns(name).contains(column)) << column;
  }
}

// The agreement message's table: the sixteen lines of 40, then its four byte fields.
TEST_F(MessagesTables, TheAgreementTableHoldsTheLinesThenTheRecordsBytes) {
  Use("tEcrCrs3000V0302");
  tEcrPrg& prg = Prg("tEcrPrgCrs3000AgrmntMsg");
  // The structure is copied out before the table is closed.
  const TTableDef made = prg.OpenTable().Structure();
  prg.CloseTable();
  ASSERT_EQ(made.fields.size(), 20);
  EXPECT_EQ(made.fields[0].name, QStringLiteral("Accept Line 1"));
  EXPECT_EQ(made.fields[15].name, QStringLiteral("Bottom Line"));
  EXPECT_EQ(made.fields[15].size, 40);
  EXPECT_EQ(made.fields[16].name, QStringLiteral("Message 1"));
  EXPECT_EQ(made.fields[16].type, TFieldType::Bytes);
  EXPECT_EQ(made.fields[19].size, 40);
  // The described layout must match the one the open table reports, field for field.
  EXPECT_EQ(*prg.DescribeTable(), made);
}
