// A program table the way a job's action takes it through the protocol module against the
// simulated register: PROGRAM RECEIVE decodes the register's blocks into the machine's
// program tables (the chain's members too), a row is edited, PROGRAM SEND encodes the
// tables and sends them, and the blocks the register stored are compared with blocks
// written out by hand. A receive that fails leaves every table of the chain as it was; a
// send whose row cannot be encoded puts nothing on the line. Neither asks the user anything.
#include "ProtoChainPrgs.h"
#include "ProtoFixture.h"

#include "ProgramBlocks.h"

#include "comm/actions/tActnPrgRec.h"
#include "comm/actions/tActnPrgSnd.h"
#include "crs3000/tEcrCrs3000.h"
#include "model/EcrErrors.h"
#include "model/tEcrPrg.h"
#include "platform/engine/TTable.h"
#include "programming/framework/MemAllocOrigin.h"
#include "programming/framework/tEcrPrgCrs3000MemAlloc.h"
#include "programming/tables/plu/PluReplaceState.h"

#include "crs-sim/SimFault.h"

namespace {
using ProtoChainPrgs::tProtoChainDriver;
using ProtoChainPrgs::tProtoChainHead;
using ProtoChainPrgs::tProtoChainMember;

// The register's program 21: head rows in blocks 1 and 2, member rows in block 3 (the
// register numbers its blocks itself).
const QList<QByteArray> kChainBlocks = {
    QByteArray("\x00\x02" "AAAA\x00\x01" "BBBB\x00\x02", 14),
    QByteArray("\x00\x02" "CCCC\x00\x03" "DDDD\x00\x04", 14),
    QByteArray("\x00\x02" "EEEE\x00\x05" "FFFF\x00\x06", 14),
};

using ProgramBlocks::Coffee;
using ProgramBlocks::Tea;
using ProgramBlocks::TareBlock;
const QByteArray kTareBox = QByteArray("BOX     \x00\x10\x0C", 11);

// An inventory item: "FLOUR", 50 to the unit "KG", the cost as given (nine BCD digits of
// thousandths and the sign nibble), recipe unit "G", flag byte 02 (entered, not weighed).
QByteArray Flour(const QByteArray& cost) {
  return QByteArray("FLOUR       " "\x00\x05\x0C" "KG  ", 19) + cost + QByteArray("G   \x02", 5);
}

struct RoundTripCase {
  const char* name;
  const char* prgClass; // the driver's program the actions name
  int code;
  const char* table; // the table the edit goes to: the program's own, or a chain member's
  const char* field;
  int row; // from 1
  QVariant value;
  QList<QByteArray> sent; // what the register stores, block numbers as on the line
  QDateTime clock = {};   // the PC's clock during the send; invalid: the fixture's
};

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

const RoundTripCase kRoundTrips[] = {
    // The register's own memory allocation (the simulator's 3.02 record), with the PLU count
    // changed: block 1 with the byte 2 in place of the record count, then the 40-byte
    // record; the ROM text goes back as plain characters.
    {"MemoryAllocation",
     "tEcrPrgCrs3000MemAllocV302",
     14,
     "tEcrPrgCrs3000MemAllocV302",
     "PLU",
     1,
     2500,
     {ProgramBlocks::MemAlloc302With2500Plus()}},
    // A weight is kept whole: 2.6 goes as 3.
    {"TareTable",
     "tEcrPrgCrs3000TareTable",
     32,
     "tEcrPrgCrs3000TareTable",
     "Weight",
     2,
     2.6,
     {TareBlock(QByteArray("BOX     \x00\x00\x3C", 11))}},
    {"ProductMix",
     "tEcrPrgCrs3000ProductMix",
     18,
     "tEcrPrgCrs3000ProductMix",
     "Piece Count/Unit",
     2,
     250,
     {QByteArray("\x00\x02", 2) + Coffee() + Tea(QByteArray("\x00\x25\x0C", 3))}},
    // "Table 01" 12 and "Table 02" 305: 00 12 03 05 and 28 zero bytes.
    {"CondimentChains",
     "tEcrPrgCrs3000CondChains",
     28,
     "tEcrPrgCrs3000CondChains",
     "Table 01",
     1,
     12,
     {QByteArray("\x00\x01\x00\x12\x03\x05", 6) + QByteArray(28, '\0')}},
    // A category received as twelve zero bytes reads as twelve "0" characters, and goes back so.
    {"DiscountCategory",
     "tEcrPrgCrs3000DiscCat",
     34,
     "tEcrPrgCrs3000DiscCat",
     "Description",
     1,
     QStringLiteral("VIP"),
     {QByteArray("\x00\x02" "VIP         " "000000000000", 26)}},
    {"DrawerAssignments",
     "tEcrPrgCrs3000DrwrAssign",
     49,
     "tEcrPrgCrs3000DrwrAssign",
     "Drawer",
     1,
     7,
     {QByteArray("\x00\x03\x07\x12\x02", 5)}},
    // PLU 123456 with a stock of -12, out of stock.
    {"SpecialItemStock",
     "tEcrPrgCrs3000SpItmStk",
     35,
     "tEcrPrgCrs3000SpItmStk",
     "Out",
     1,
     true,
     {QByteArray("\x00\x01\x12\x34\x56\x00\x01\x2D\x01", 9)}},
    // The second descriptor becomes three characters, sent with nine blanks after them.
    {"KpgDescriptors",
     "tEcrPrgCrs3000KpgDesc",
     65,
     "tEcrPrgCrs3000KpgDesc",
     "Description",
     2,
     QStringLiteral("BAR"),
     {QByteArray("\x00\x02" "KITCHEN     " "BAR         ", 26)}},
    // A cost of -0.5 received, 1.234 sent: 000001234 and the positive sign nibble.
    {"InventoryItem",
     "tEcrPrgCrs3000InvtItm",
     23,
     "tEcrPrgCrs3000InvtItm",
     "Cost",
     1,
     1.234,
     {QByteArray("\x00\x01", 2) + Flour(QByteArray("\x00\x00\x01\x23\x4C", 5))}},
    // The clock goes, not the table: its row is given a date of the last century first.
    // One record: 09:05:07, Tuesday (3), 17 March 2026. The program numbers its block 1;
    // on the line, as every last block, it is block 0.
    {"DateAndTime",
     "tEcrPrgCrs3000DateTime",
     13,
     "tEcrPrgCrs3000DateTime",
     "Date",
     1,
     QDate(1999, 1, 1),
     {QByteArray("\x00\x01\x09\x05\x07\x03\x03\x17\x26", 9)},
     QDateTime(QDate(2026, 3, 17), QTime(9, 5, 7))},
    {"DateAndTimeLastSecondOfTheCentury",
     "tEcrPrgCrs3000DateTime",
     13,
     "tEcrPrgCrs3000DateTime",
     "Time",
     1,
     QTime(12, 0),
     {QByteArray("\x00\x01\x23\x59\x59\x05\x12\x31\x99", 9)},
     QDateTime(QDate(2099, 12, 31), QTime(23, 59, 59))},
    {"ChainHeadRowEdited",
     "tProtoChainHead",
     21,
     "tProtoChainHead",
     "Price",
     3,
     77,
     {QByteArray("\x02\x02" "AAAA\x00\x01" "BBBB\x00\x02", 14), QByteArray("\x01\x02" "CCCC\x00\x77" "DDDD\x00\x04", 14),
      QByteArray("\x00\x02" "EEEE\x00\x05" "FFFF\x00\x06", 14)}},
    {"ChainMemberRowEdited",
     "tProtoChainHead",
     21,
     "tProtoChainMember",
     "Price",
     2,
     9876,
     {QByteArray("\x02\x02" "AAAA\x00\x01" "BBBB\x00\x02", 14), QByteArray("\x01\x02" "CCCC\x00\x03" "DDDD\x00\x04", 14),
      QByteArray("\x00\x02" "EEEE\x00\x05" "FFFF\x98\x76", 14)}},
};

class ProgramJobPath : public ProtoFixture {
protected:
  ProgramJobPath() {
    machine.SetEcr(tEcr::New(tProtoChainDriver::StaticClass(), &machine));
    sim.SetProgram(21, kChainBlocks);
    sim.SetProgram(32, {TareBlock(kTareBox)});
    sim.SetProgram(28, {QByteArray("\x00\x01\x00\x01\x03\x05", 6) + QByteArray(28, '\0')});
    sim.SetProgram(34, {QByteArray("\x00\x02" "SENIORDISC  ", 14) + QByteArray(12, '\0')});
    sim.SetProgram(49, {QByteArray("\x00\x03\x01\x12\x02", 5)});
    sim.SetProgram(35, {QByteArray("\x00\x01\x12\x34\x56\x00\x01\x2D\x00", 9)});
    sim.SetProgram(18, {QByteArray("\x00\x02", 2) + Coffee() + Tea(QByteArray("\x00\x01\x2C", 3))});
    sim.SetProgram(65, {QByteArray("\x00\x02" "KITCHEN     " "GRILL       ", 26)});
    sim.SetProgram(23, {QByteArray("\x00\x01", 2) + Flour(QByteArray("\x00\x00\x00\x50\x0D", 5))});
  }

  tEcrPrg& Own(const QString& cls) const {
    tEcrPrg* prg = machine.Ecr()->FindPrgByClass(cls);
    if (!prg) throw EAssertionFailed(cls + QStringLiteral(" is not in the driver"));
    return *prg;
  }
  tProtoChainHead& Head() const { return static_cast<tProtoChainHead&>(Own(QStringLiteral("tProtoChainHead"))); }
  tProtoChainHead& Member() const { return static_cast<tProtoChainHead&>(Own(QStringLiteral("tProtoChainMember"))); }

  template <class Actn> tMpMessage Perform(const QString& prgClass) { return PerformPrg<Actn>(Own(prgClass)); }

  // The row set as in the program's window; a memory allocation changed there is the
  // machine's own, as its window notes.
  void Edit(const QString& prgClass, const char* field, int row, const QVariant& value) {
    tEcrPrg& prg = Own(prgClass);
    TTable& table = prg.OpenTable();
    table.MoveBy(row - 1);
    table.Edit();
    table.FieldByName(QString::fromLatin1(field)).SetValue(value);
    table.Post();
    if (auto* alloc = dynamic_cast<tEcrPrgCrs3000MemAlloc*>(&prg)) MemAllocOrigin::NoteReceived(*alloc, alloc->ClassType(), table);
    prg.CloseTable();
  }
};

class ProgramRoundTrip : public ProgramJobPath, public ::testing::WithParamInterface<RoundTripCase> {};
} // namespace

// A send-only program (the date and time) is not received: its row is the prefilled one.
TEST_P(ProgramRoundTrip, ReceiveEditSendStoresTheExpectedBlocks) {
  const RoundTripCase& c = GetParam();
  if (Own(QString::fromLatin1(c.prgClass)).GetPrgCapSet().Has(tEcrPrgCaps::EcrPrgReceive)) {
    ASSERT_EQ(Perform<tActnPrgRec>(QString::fromLatin1(c.prgClass)), MpmSuccessfull) << Lines().join('\n').toStdString();
  }
  if (c.clock.isValid()) clock.now = c.clock;
  Edit(QString::fromLatin1(c.table), c.field, c.row, c.value);
  sim.ClearTranscript();
  progress.Clear();
  ASSERT_EQ(Perform<tActnPrgSnd>(QString::fromLatin1(c.prgClass)), MpmSuccessfull) << Lines().join('\n').toStdString();
  EXPECT_EQ(sim.Program(c.code), c.sent);
  EXPECT_TRUE(prompter.shown.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, ProgramRoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& param) { return std::string(param.param.name); });

// The register knows its descriptors by their place: rows numbered 1, 2 and 5 go to places
// 1, 2 and 5, the gap as zero records, and come back numbered so.
TEST_F(ProgramJobPath, KpgDescriptorsKeepTheirPlaces) {
  tEcrPrg& prg = Own(QStringLiteral("tEcrPrgCrs3000KpgDesc"));
  TTable& table = prg.OpenTable();
  for (const auto& [number, text] : {std::pair{5, "BAR"}, std::pair{1, "KITCHEN"}, std::pair{2, "GRILL"}}) {
    table.Append();
    table.FieldByName(QStringLiteral("Number")).SetAsInteger(number);
    table.FieldByName(QStringLiteral("Description")).SetAsString(QString::fromLatin1(text));
    table.Post();
  }
  prg.CloseTable();
  ASSERT_EQ(Perform<tActnPrgSnd>(prg.ClassName()), MpmSuccessfull) << Lines().join('\n').toStdString();
  EXPECT_EQ(sim.Program(65), QList<QByteArray>({QByteArray("\x00\x05" "KITCHEN     " "GRILL       ", 26) +
                                                QByteArray(24, '\0') + QByteArray("BAR         ")}));
  ASSERT_EQ(Perform<tActnPrgRec>(prg.ClassName()), MpmSuccessfull) << Lines().join('\n').toStdString();
  QStringList rows;
  TTable& back = prg.OpenTable();
  for (back.First(); !back.Eof(); back.Next())
    rows << back.FieldByName(QStringLiteral("Number")).AsString() + QLatin1Char(' ') +
                back.FieldByName(QStringLiteral("Description")).AsString();
  prg.CloseTable();
  EXPECT_EQ(rows, QStringList({"1 KITCHEN     ", "2 GRILL       ", "3 000000000000", "4 000000000000",
                               "5 BAR         "}));
}

TEST_F(ProgramJobPath, AReceiveFillsTheHeadAndItsMemberFromTheirOwnBlocks) {
  ASSERT_EQ(Perform<tActnPrgRec>(QStringLiteral("tProtoChainHead")), MpmSuccessfull);
  EXPECT_EQ(Head().Rows(), QStringList({"AAAA 1", "BBBB 2", "CCCC 3", "DDDD 4"}));
  EXPECT_EQ(Member().Rows(), QStringList({"EEEE 5", "FFFF 6"}));
}

// One block one byte too long, in the head's part of the transfer or in the member's: the
// receive fails with the reason on the job's progress, and neither table loses a row.
TEST_F(ProgramJobPath, AFailedReceiveLeavesEveryTableOfTheChainAsItWas) {
  for (int longBlock : {1, 2}) {
    SCOPED_TRACE(longBlock);
    Head().Fill({"KEEP 1", "HEAD 2"});
    Member().Fill({"MEMB 9"});
    QList<QByteArray> blocks = kChainBlocks;
    blocks[longBlock] += '\0';
    sim.SetProgram(21, blocks);
    progress.Clear();
    EXPECT_EQ(Perform<tActnPrgRec>(QStringLiteral("tProtoChainHead")), MpmFailed);
    EXPECT_EQ(Head().Rows(), QStringList({"KEEP 1", "HEAD 2"}));
    EXPECT_EQ(Member().Rows(), QStringList({"MEMB 9"}));
    EXPECT_TRUE(Lines().contains(T + "Block Size Mismatch, got: 13  expecting: 12")) << Lines().join('\n').toStdString();
    EXPECT_TRUE(prompter.shown.isEmpty());
  }
}

// A register that holds 300 function keys but starts below its highest block: keys 70 to
// 299 come whole, the job fails with the counts on its progress, and the table keeps its
// rows.
TEST_F(ProgramJobPath, AReceiveThatBringsFewerRecordsThanTheRegisterHoldsFailsTheJob) {
  const QByteArray one = QByteArray("\x01\x00\x00" "ONE         ", 15) + QByteArray(12, '\0');
  sim.SetProgram(4, ProgramBlocks::FunctionKeyBlocks({{1, one}}, 4));
  ASSERT_EQ(Perform<tActnPrgRec>(QStringLiteral("tEcrPrgCrs3000FnctKys")), MpmSuccessfull)
      << Lines().join('\n').toStdString();
  const auto keyText = [&](int key) {
    tEcrPrg& keys = Own(QStringLiteral("tEcrPrgCrs3000FnctKys"));
    TTable& table = keys.OpenTable();
    const QString text = table.FindKey({key}) ? table.FieldByName(QStringLiteral("Descriptor")).AsString() : QString();
    keys.CloseTable();
    return text.trimmed();
  };
  ASSERT_EQ(keyText(1), "ONE");
  sim.SetProgram(4, ProgramBlocks::FunctionKeyBlocks({}, 4));
  sim.AddFault(SimFault::Parse(QStringLiteral("skip:cmd=E0,n=2,frame=1")));
  progress.Clear();
  EXPECT_EQ(Perform<tActnPrgRec>(QStringLiteral("tEcrPrgCrs3000FnctKys")), MpmFailed);
  EXPECT_TRUE(Lines().contains(T + "Function Keys: 230 of the register's 300 records were received: nothing is stored"))
      << Lines().join('\n').toStdString();
  EXPECT_EQ(keyText(1), "ONE");
  EXPECT_EQ(keyText(299), "299");
  EXPECT_TRUE(prompter.shown.isEmpty());
}

// The memory allocation's "Employee" count, as the logon left it in the driver, is the room
// the register has for employees, not what it sends: ten employees of a room of sixty are
// stored, and the job succeeds.
TEST_F(ProgramJobPath, EmployeesFewerThanTheMemoryAllocationsCountAreStored) {
  Driver().EcrSizes.Set(int(TEcrSizes::FieldNames().indexOf(QStringLiteral("Employee"))), 60);
  sim.SetProgram(20, {QByteArray("\x00\x0A", 2) + QByteArray(10 * 34, '\0')});
  EXPECT_EQ(Perform<tActnPrgRec>(QStringLiteral("tEcrPrgCrs3000Employee")), MpmSuccessfull)
      << Lines().join('\n').toStdString();
  tEcrPrg& employees = Own(QStringLiteral("tEcrPrgCrs3000Employee"));
  EXPECT_EQ(employees.OpenTable().RecordCount(), 10);
  employees.CloseTable();
  EXPECT_TRUE(prompter.shown.isEmpty());
}

// A value wider than its field stops the send before the command: the register keeps what
// it had, and the job's progress names the table, the record and the field.
TEST_F(ProgramJobPath, ASendWhoseRowCannotBeEncodedSendsNothingAndSaysWhy) {
  struct Case {
    const char* prgClass;
    const char* table;
    const char* field;
    int row;
    QStringList says; // what the line holds, in this order
  };
  const Case cases[] = {
      {"tProtoChainHead", "tProtoChainHead", "Price", 2,
       {"Chain Head: Got Exception ", "field \"Price\"", "Converting Data for record: 2, Aborting"}},
      {"tProtoChainHead", "tProtoChainMember", "Price", 1,
       {"Chain Head: Got Exception ", "field \"Price\"", "Converting Data for record: "}},
      {"tEcrPrgCrs3000MemAllocV302", "tEcrPrgCrs3000MemAllocV302", "PLU", 1,
       {"Memory Allocation: Got Exception Converting Data, Aborting"}},
  };
  ASSERT_EQ(Perform<tActnPrgRec>(QStringLiteral("tEcrPrgCrs3000MemAllocV302")), MpmSuccessfull);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    Head().Fill({"AAAA 1", "BBBB 2"});
    Member().Fill({"CCCC 3"});
    Edit(QString::fromLatin1(c.table), c.field, c.row, 12345);
    sim.ClearTranscript();
    progress.Clear();
    EXPECT_EQ(Perform<tActnPrgSnd>(QString::fromLatin1(c.prgClass)), MpmFailed);
    EXPECT_TRUE(Wire().isEmpty()) << Wire().join('\n').toStdString();
    const QString line = Lines().value(0);
    qsizetype at = 0;
    for (const QString& part : c.says) {
      at = line.indexOf(part, at);
      EXPECT_GE(at, 0) << line.toStdString() << " lacks " << part.toStdString();
      if (at < 0) break;
    }
    EXPECT_TRUE(line.startsWith(T + c.says.first())) << line.toStdString();
    EXPECT_TRUE(prompter.shown.isEmpty());
  }
  EXPECT_EQ(sim.Program(21), kChainBlocks) << "the register keeps its table";
}

// A renumbering made the PLU Replace due: the PLU send fails with the reason on the job's
// progress and nothing on the line; a replace that the register did not take leaves it due;
// the one it took clears it, and the PLU send then goes.
TEST_F(ProgramJobPath, APluSendWaitsForTheReplaceThatARenumberingMadeDue) {
  tEcrPrg& plu = Own(QStringLiteral("tEcrPrgCrs3000PLU"));
  TTable& table = plu.OpenTable();
  for (int n : {1, 2}) {
    table.Append();
    table.FieldByName(QStringLiteral("Memory Number")).SetAsInteger(n);
    table.FieldByName(QStringLiteral("PluCode")).SetAsInteger(n * 11);
    table.FieldByName(QStringLiteral("Descriptor")).SetAsString(QStringLiteral("ITEM"));
    table.Post();
  }
  plu.CloseTable();
  // PLU 11 and PLU 22 "ITEM", price and piece count 0 with the plus nibble, every other
  // byte 0; one block, block 0 on the line.
  QByteArray expected = QByteArray("\x00\x02", 2);
  for (const char* code : {"\x00\x00\x11", "\x00\x00\x22"})
    expected += QByteArray(code, 3) + QByteArray(1, '\0') + "ITEM        " + QByteArray("\x00\x00\x00\x0C", 4) +
                QByteArray(11, '\0') + QByteArray("\x00\x0C", 2) + QByteArray(17, '\0');

  PluReplaceState::MarkDue(plu);
  progress.Clear();
  sim.ClearTranscript();
  EXPECT_EQ(Perform<tActnPrgSnd>(plu.ClassName()), MpmFailed);
  EXPECT_TRUE(Wire().isEmpty()) << Wire().join('\n').toStdString();
  EXPECT_TRUE(Lines().join('\n').contains(QStringLiteral("PLU: PLU Replace send must be done before a PLU send.")))
      << Lines().join('\n').toStdString();
  EXPECT_TRUE(prompter.shown.isEmpty());
  EXPECT_TRUE(sim.Program(11).isEmpty());

  sim.AddFault(SimFault::Parse(QStringLiteral("nak:cmd=F0,forever")));
  EXPECT_EQ(Perform<tActnPrgSnd>(QStringLiteral("tEcrPrgCrs3000PLUReplace")), MpmFailed);
  EXPECT_TRUE(PluReplaceState::Due(plu)) << "the register did not take the replace";
  sim.ClearFaults();

  ASSERT_EQ(Perform<tActnPrgSnd>(QStringLiteral("tEcrPrgCrs3000PLUReplace")), MpmSuccessfull)
      << Lines().join('\n').toStdString();
  EXPECT_EQ(sim.Program(10), QList<QByteArray>{expected});
  EXPECT_FALSE(PluReplaceState::Due(plu));
  ASSERT_EQ(Perform<tActnPrgSnd>(plu.ClassName()), MpmSuccessfull) << Lines().join('\n').toStdString();
  EXPECT_EQ(sim.Program(11), QList<QByteArray>{expected});
}
