// crs-poll's program receive into the program tables of a data folder, and its program send
// built from them, against the simulated register: each logs on first, a receive stores the
// whole program or nothing, and a send whose rows cannot be encoded sends nothing.
#include "CrsPollFixture.h"

#include "ProgramBlocks.h"
#include "ProgramTables.h"

#include "crs-sim/SimFault.h"

namespace {
using ProgramBlocks::Coffee;
using ProgramBlocks::Tea;
using ProgramBlocks::TareBlock;
using ProgramBlocks::FunctionKeyBlocks;
using ProgramBlocks::TimeActivateBlock;

// Function keys: "ONE" (type 1), the manager key "Table Look Up 1" (type 11, PLU mode,
// PLU 1234 first: no text, 24 parameter bytes) and "Round Total" (type 12: digit 2, point 5,
// range 10 to 40).
QByteArray KeyOne(const char* text) {
  return QByteArray("\x01\x00\x00", 3) + QByteArray(text).leftJustified(12, ' ') + QByteArray(12, '\0');
}
const QByteArray kLookUp1 = QByteArray("\x0B\x01\x80\x00\x12\x34", 6) + QByteArray(21, '\0');
const QByteArray kRoundTotal = QByteArray("\x0C\x00\x00" "ROUND TOTAL " "\x02\x05\x10\x40", 19) + QByteArray(8, '\0');
using ProgramBlocks::Bytes;
using ProgramBlocks::LookupRecord;
using ProgramBlocks::PluRecord;

// PLU 1 "COFFEE" at 12.34, PLU 2 "TEA" at 1.50 and 2.50, look-ups 5 "DRINKS" and 7 "SNACKS".
const QByteArray kPlu1 = PluRecord(Bytes({0x00, 0x00, 0x01}), "COFFEE      ", Bytes({0x00, 0x01, 0x23, 0x4C}));
const QByteArray kPlu2 = PluRecord(Bytes({0x00, 0x00, 0x02}), "TEA         ", Bytes({0x00, 0x00, 0x15, 0x0C}));
const QByteArray kPlu2At250 = PluRecord(Bytes({0x00, 0x00, 0x02}), "TEA         ", Bytes({0x00, 0x00, 0x25, 0x0C}));
const QByteArray kDrinks = LookupRecord(Bytes({0x99, 0x90, 0x05}), "DRINKS      ");
const QByteArray kSoda = LookupRecord(Bytes({0x99, 0x90, 0x05}), "SODA        ");
const QByteArray kSnacks = LookupRecord(Bytes({0x99, 0x90, 0x07}), "SNACKS      ");
const QByteArray kTwenty = LookupRecord(Bytes({0x99, 0x90, 0x20}), "TWENTY      ");
const QByteArray kEmpty(50, '\0');
const QStringList kPluStored{"Stored: Front.EcrPrgCrs3000Plu, 2 rows", "Stored: Front.EcrPrgCrs3000Lkup, 1 row"};

// The register's PLU memory of 41 records: PLUs at 1.00 whose code is their place, but
// look-up 20 at place 20 and look-up 7 at place 41.
QList<QByteArray> FortyOneRecords() {
  QByteArray first = Bytes({0x01, 40});
  for (int place = 1; place <= 40; ++place)
    first += place == 20 ? kTwenty
                         : PluRecord(Bytes({0x00, 0x00, (place / 10) * 16 + place % 10}), "ITEM        ",
                                     Bytes({0x00, 0x00, 0x10, 0x0C}));
  return {first, Bytes({0x00, 1}) + kSnacks};
}
// What goes back: the PLUs at their places, the gap at 20 as a zero record, then the
// look-ups in their order, 7 and 20, in the next block. The first PLU's price edited to 0.99.
QList<QByteArray> FortyOneSent() {
  QList<QByteArray> blocks = FortyOneRecords();
  blocks[0].replace(2 + 19 * 50, 50, kEmpty);
  blocks[0].replace(2 + 16, 4, Bytes({0x00, 0x00, 0x09, 0x9C}));
  blocks[1] = Bytes({0x00, 2}) + kSnacks + kTwenty;
  return blocks;
}

struct DataCase {
  const char* name;
  int code;
  QList<QByteArray> registerBlocks; // what the register holds; empty: the simulator's own
  QStringList stored;               // the lines a receive prints for its tables
  const char* table;                // the table the edit goes to
  const char* field;
  int row;
  QVariant value;
  QList<QByteArray> sent; // what the register stores after the send, numbered as on the line
  const char* rom = "3.02";
};

void PrintTo(const DataCase& c, std::ostream* os) { *os << c.name; }

// The simulator's own record, 2000 PLUs (20 00), as it goes back.
QByteArray MemAllocAsReceived() {
  QByteArray block = ProgramBlocks::MemAlloc302With2500Plus();
  block[7] = char(0x20);
  return block;
}

const DataCase kCases[] = {
    // The simulator's 3.02 memory allocation goes back as it came (a changed one goes to no
    // register, see below); the ROM text goes back as plain characters, the record-count
    // byte is the memory allocation's 2.
    {"MemoryAllocation",
     14,
     {},
     {"Stored: Front.tEcrPrgCrs3000MemAlloc, 1 row"},
     "Front.tEcrPrgCrs3000MemAlloc",
     "PLU",
     1,
     2000,
     {MemAllocAsReceived()}},
    // A weight is kept whole, a half to the even neighbour: 2.5 goes as 2.
    {"TareTable",
     32,
     {TareBlock(QByteArray("BOX     \x00\x10\x0C", 11))},
     {"Stored: Front.EcrPrgCrs3000TareTable, 50 rows"},
     "Front.EcrPrgCrs3000TareTable",
     "Weight",
     2,
     2.5,
     {TareBlock(QByteArray("BOX     \x00\x00\x2C", 11))}},
    {"ProductMix",
     18,
     {QByteArray("\x00\x02", 2) + Coffee() + Tea(QByteArray("\x00\x01\x2C", 3))},
     {"Stored: Front.EcrPrgCrs3000ProductMix, 2 rows"},
     "Front.EcrPrgCrs3000ProductMix",
     "Piece Count/Unit",
     2,
     250,
     {QByteArray("\x00\x02", 2) + Coffee() + Tea(QByteArray("\x00\x25\x0C", 3))}},
    // An item costing -0.5 gets the cost 1.234: nine BCD digits of thousandths and the sign
    // nibble; the flag byte 02 (entered, not weighed) goes back as it came.
    {"InventoryItem",
     23,
     {QByteArray("\x00\x01" "FLOUR       " "\x00\x05\x0C" "KG  " "\x00\x00\x00\x50\x0D" "G   \x02", 31)},
     {"Stored: Front.tEcrPrgCrs3000InvtItm, 1 row"},
     "Front.tEcrPrgCrs3000InvtItm",
     "Cost",
     1,
     1.234,
     {QByteArray("\x00\x01" "FLOUR       " "\x00\x05\x0C" "KG  " "\x00\x00\x01\x23\x4C" "G   \x02", 31)}},
    // Only the 4.02 ROM has the KPG descriptors; three characters go with nine blanks.
    {"KpgDescriptors",
     65,
     {QByteArray("\x00\x02" "KITCHEN     " "GRILL       ", 26)},
     {"Stored: Front.tEcrPrgCrs3000KpgDesc, 2 rows"},
     "Front.tEcrPrgCrs3000KpgDesc",
     "Description",
     2,
     QStringLiteral("BAR"),
     {QByteArray("\x00\x02" "KITCHEN     " "BAR         ", 26)},
     "4.02"},
    // Every key goes back as it came, the look-up key without a text, only key 1 renamed.
    {"FunctionKeys",
     4,
     FunctionKeyBlocks({{1, KeyOne("ONE")}, {157, kLookUp1}, {283, kRoundTotal}}, 4),
     {"Stored: Front.EcrPrgCrs3000FnctKys, 300 rows"},
     "Front.EcrPrgCrs3000FnctKys",
     "Descriptor",
     2,
     QStringLiteral("UNO"),
     FunctionKeyBlocks({{1, KeyOne("UNO")}, {157, kLookUp1}, {283, kRoundTotal}}, 4)},
    // Function 120 on weekdays from 11:30 to 14:00; function 45 every day from 17:00 with
    // the start disabled (99 99) and "Every" 30, which becomes 5.
    {"TimeActivate",
     30,
     {TimeActivateBlock({ProgramBlocks::Bytes({0x01, 0x20, 0x3E, 0x11, 0x30, 0x14, 0x00, 0x00, 0x00}),
                         ProgramBlocks::Bytes({0x00, 0x45, 0x7F, 0x99, 0x99, 0x17, 0x00, 0x00, 0x30})})},
     {"Stored: Front.EcrPrgCrs3000TimeActivate, 15 rows"},
     "Front.EcrPrgCrs3000TimeActivate",
     "Every",
     2,
     5,
     {TimeActivateBlock({ProgramBlocks::Bytes({0x01, 0x20, 0x3E, 0x11, 0x30, 0x14, 0x00, 0x00, 0x00}),
                         ProgramBlocks::Bytes({0x00, 0x45, 0x7F, 0x99, 0x99, 0x17, 0x00, 0x00, 0x05})})}},
    // A look-up among the PLUs: the PLUs keep their places (the look-up's place goes as a
    // zero record) and the look-ups follow them in the same block.
    {"PluWithALookupAmongThem302",
     11,
     {Bytes({0x00, 3}) + kPlu1 + kDrinks + kPlu2},
     kPluStored,
     "Front.EcrPrgCrs3000Plu",
     "PriceHalo",
     2,
     2.5,
     {Bytes({0x00, 4}) + kPlu1 + kEmpty + kPlu2At250 + kDrinks}},
    {"PluWithALookupAmongThem221",
     11,
     {Bytes({0x00, 3}) + kPlu1 + kDrinks + kPlu2},
     kPluStored,
     "Front.EcrPrgCrs3000Lkup",
     "Descriptor",
     1,
     QStringLiteral("SODA"),
     {Bytes({0x00, 4}) + kPlu1 + kEmpty + kPlu2 + kSoda},
     "2.21"},
    {"PluInTwoBlocks402",
     11,
     FortyOneRecords(),
     {"Stored: Front.EcrPrgCrs3000Plu, 39 rows", "Stored: Front.EcrPrgCrs3000Lkup, 2 rows"},
     "Front.EcrPrgCrs3000Plu",
     "PriceHalo",
     1,
     0.99,
     FortyOneSent(),
     "4.02"},
};

// Each case's tables are the table set of a machine, "Front"; the logon before every
// receive and send writes no table.
class CrsPollProgramData : public CrsPollCli, public ::testing::WithParamInterface<DataCase> {
protected:
  QString DataDir() const { return dir.filePath(QStringLiteral("data")); }
  // The logon's frames: the memory allocation's command, its one block, the end.
  static QStringList Logon() { return {Cmd("E0 0E"), "< BLK 0", "> ACK", "< EOT"}; }
};
} // namespace

TEST_P(CrsPollProgramData, ReceiveEditSendStoresTheExpectedBlocks) {
  const DataCase& c = GetParam();
  if (!c.registerBlocks.isEmpty()) sim.SetProgram(c.code, c.registerBlocks);
  const QString code = QString::number(c.code);
  const QString rom = QString::fromLatin1(c.rom);
  PollResult r = Run({"--rom", rom, "--receive", code, "--data", DataDir(), "--program-id", "Front"});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(Sent().first(), Cmd("E0 0E")) << "the logon comes first";
  ASSERT_GE(r.out.size(), c.stored.size());
  EXPECT_EQ(r.out.mid(r.out.size() - c.stored.size()), c.stored);
  {
    ProgramTables tables(DataDir());
    tables.Set(QString::fromLatin1(c.table), QString::fromLatin1(c.field), c.row, c.value);
  }
  sim.ClearTranscript();
  r = Run({"--rom", rom, "--send-program", code, "--data", DataDir(), "--program-id", "Front"});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(Sent().mid(0, 2), QStringList({Cmd("E0 0E"), "> ACK"}));
  EXPECT_EQ(sim.Program(c.code), c.sent);
}

INSTANTIATE_TEST_SUITE_P(Table, CrsPollProgramData, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(CrsPollProgramData, WithoutAProgramIdTheTablesAreThoseOfTheDefaultSet) {
  const PollResult r = Run({"--receive", "14", "--data", DataDir()});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(Wire(), Logon() + Logon());
  EXPECT_EQ(r.out.last(), "Stored: Default.tEcrPrgCrs3000MemAlloc, 1 row");
  ProgramTables tables(DataDir());
  EXPECT_EQ(tables.Get("Default.tEcrPrgCrs3000MemAlloc", "PLU", 1), QVariant(2000));
}

// A register that holds nothing of the program answers at once: nothing is stored, no
// table is made, and the logon's block is not taken for the program's.
TEST_F(CrsPollProgramData, AProgramTheRegisterHoldsNothingOfStoresNothing) {
  const PollResult r = Run({"--receive", "32", "--data", DataDir()});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(Wire(), Logon() + QStringList({Cmd("E0 20"), "< EOT"}));
  EXPECT_EQ(r.out.mid(r.out.size() - 2),
            QStringList({"Work file: none (no block received)", "Stored: nothing (no block received)"}));
  ProgramTables tables(DataDir());
  EXPECT_FALSE(tables.Get("Default.EcrPrgCrs3000TareTable", "Number", 1).isValid());
}

// The send is refused while its blocks are built: after the logon nothing goes on the line,
// the register keeps its table, and the reason names the table. A memory allocation changed
// outside its window is known to be no register's, and goes to none.
TEST_F(CrsPollProgramData, ASendWhoseRowCannotBeEncodedSendsNoBlockAndFails) {
  ASSERT_EQ(Run({"--receive", "14", "--data", DataDir(), "--program-id", "Front"}).exitCode, 0);
  {
    ProgramTables tables(DataDir());
    tables.Set("Front.tEcrPrgCrs3000MemAlloc", "PLU", 1, 12345); // four BCD digits hold 9999
  }
  sim.ClearTranscript();
  const QList<QByteArray> before = sim.Program(14);
  const PollResult r = Run({"--send-program", "14", "--data", DataDir(), "--program-id", "Front"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(Wire(), Logon());
  EXPECT_EQ(sim.Program(14), before);
  EXPECT_EQ(r.err, "crs-poll: send program 14 failed: Memory Allocation: Not sent: the memory allocation of Program "
                   "ID \"Front\" was not received from crs-poll or changed in its Memory Allocation window. A "
                   "memory allocation re-divides the register's memory, so a register is sent only its own: receive "
                   "it from the register (Save a Program), or change it for crs-poll, first.\n");
}

TEST_F(CrsPollProgramData, AFailedLogonEndsTheRunBeforeTheProgramAndStoresNothing) {
  sim.AddFault(SimFault::Parse(QStringLiteral("silence:forever")));
  const PollResult r = Run({"--receive", "14", "--data", DataDir(), "--program-id", "Front"}, 0.05);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(Sent(), QStringList(5, Cmd("E0 0E")));
  EXPECT_EQ(r.err, "crs-poll: receive program 14 failed: Saving Program Memory Allocation TTTTTF\n");
  ProgramTables tables(DataDir());
  EXPECT_FALSE(tables.Get("Front.tEcrPrgCrs3000MemAlloc", "PLU", 1).isValid());
}

// Only a program the driver may receive, or send, by that code is taken; any other is
// refused before the line is touched: the logo is only maintained, the date and time only
// sent.
namespace {
struct RefusedCase {
  const char* name;
  QStringList arguments;
  const char* err;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

const RefusedCase kRefused[] = {
    {"NoSuchCode", {"--receive", "99"}, "has no program 99 that can be received"},
    {"LogoReceive", {"--receive", "64"}, "has no program 64 that can be received"},
    {"LogoSend", {"--send-program", "64"}, "has no program 64 that can be sent"},
    {"DateAndTimeReceive", {"--receive", "13"}, "has no program 13 that can be received"},
};

class CrsPollProgramRefused : public CrsPollCli, public ::testing::WithParamInterface<RefusedCase> {};
} // namespace

TEST_P(CrsPollProgramRefused, BeforeTheLine) {
  const RefusedCase& c = GetParam();
  const PollResult r = Run(c.arguments + QStringList({"--data", dir.filePath(QStringLiteral("data"))}));
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_EQ(r.err, QStringLiteral("crs-poll: The tEcrCrs3000V0302 driver %1\n").arg(QLatin1String(c.err)));
  EXPECT_TRUE(Wire().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Code, CrsPollProgramRefused, ::testing::ValuesIn(kRefused),
                         [](const auto& param) { return std::string(param.param.name); });

// The date and time sent from a shell are the PC's clock at the send (the table is not
// read): one block (block 0 on the line) of one record, each part two BCD digits, the day
// of the week 1 = Sunday.
TEST_F(CrsPollProgramData, ADateAndTimeSendSetsTheRegisterToThePcsClock) {
  const auto bcd = [](int value) { return char((value / 10) << 4 | value % 10); };
  const auto block = [&](const QDateTime& t) {
    return QByteArray() + char(0) + char(1) + bcd(t.time().hour()) + bcd(t.time().minute()) + bcd(t.time().second()) +
           char(t.date().dayOfWeek() % 7 + 1) + bcd(t.date().month()) + bcd(t.date().day()) + bcd(t.date().year() - 2000);
  };
  const QDateTime before = QDateTime::currentDateTime();
  const PollResult r = Run({"--send-program", "13", "--data", DataDir()});
  const QDateTime after = QDateTime::currentDateTime();
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QList<QByteArray> stored = sim.Program(13);
  ASSERT_EQ(stored.size(), 1);
  QList<QByteArray> possible;
  for (QDateTime t = before.addMSecs(-before.time().msec()); t <= after; t = t.addSecs(1)) possible << block(t);
  EXPECT_TRUE(possible.contains(stored.first())) << stored.first().toHex(' ').toStdString();
}

// A block one byte too long fails the receive: the tables keep every row they had, and the
// reason is the decoder's.
TEST_F(CrsPollProgramData, AFailedReceiveLeavesTheTableAsItWasAndExits1) {
  sim.SetProgram(32, {TareBlock(QByteArray("BOX     \x00\x10\x0C", 11))});
  ASSERT_EQ(Run({"--receive", "32", "--data", DataDir()}).exitCode, 0);
  sim.SetProgram(32, {TareBlock(QByteArray("JAR     \x00\x20\x0C", 11)) + '\0'});
  const PollResult r = Run({"--receive", "32", "--data", DataDir()});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "crs-poll: receive program 32 failed: Block Size Mismatch, got: 551  expecting: 550\n");
  EXPECT_FALSE(r.out.join('\n').contains("Stored:"));
  ProgramTables tables(DataDir());
  EXPECT_EQ(tables.Get("Default.EcrPrgCrs3000TareTable", "Weight", 2), QVariant(100.0));
  EXPECT_EQ(tables.Get("Default.EcrPrgCrs3000TareTable", "Descriptor", 2).toString().trimmed(), "BOX");
}

// A time activation whose stop is 24:00 is no time of day: the receive fails with the time
// conversion's reason and the table keeps the entries it had.
TEST_F(CrsPollProgramData, AReceivedTimeThatIsNoTimeOfDayFailsAndKeepsTheTimeActivations) {
  const QByteArray lunch = ProgramBlocks::Bytes({0x01, 0x20, 0x3E, 0x11, 0x30, 0x14, 0x00, 0x00, 0x00});
  sim.SetProgram(30, {TimeActivateBlock({lunch})});
  ASSERT_EQ(Run({"--receive", "30", "--data", DataDir()}).exitCode, 0);
  sim.SetProgram(30, {TimeActivateBlock({ProgramBlocks::Bytes({0x00, 0x45, 0x7F, 0x11, 0x00, 0x24, 0x00, 0x00, 0x00})})});
  const PollResult r = Run({"--receive", "30", "--data", DataDir()});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "crs-poll: receive program 30 failed: Invalid argument to time encode\n");
  ProgramTables tables(DataDir());
  EXPECT_EQ(tables.Get("Default.EcrPrgCrs3000TimeActivate", "Function Code", 1), QVariant(120));
  EXPECT_EQ(tables.Count("Default.EcrPrgCrs3000TimeActivate"), 15);
}

// A stop of 12 3A is no BCD time: the receive stores it as its digits read, 12:40, and says so
// in its progress, naming the table, the row, the field and the bytes.
TEST_F(CrsPollProgramData, AReceivedTimeWhoseBytesAreNoTimeIsStoredAsItReadsAndSaidSo) {
  sim.SetProgram(30, {TimeActivateBlock({ProgramBlocks::Bytes({0x01, 0x20, 0x3E, 0x11, 0x30, 0x12, 0x3A, 0x00, 0x00})})});
  const PollResult r = Run({"--receive", "30", "--data", DataDir()});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains("T Table \"EcrPrgCrs3000TimeActivate\", Number 1: field \"Stop Time\" came as 12 3A, which is "
                             "no time of day; it is read as 12:40 and goes back as 12 40"))
      << r.out.join('\n').toStdString();
  ProgramTables tables(DataDir());
  EXPECT_EQ(tables.Get("Default.EcrPrgCrs3000TimeActivate", "Function Code", 1), QVariant(120));
}

// Two places of the PLU memory that the register left unprogrammed (FF throughout) hold no
// PLU or look-up number: the receive stores the PLUs and the look-up, and says once how many
// records it skipped.
TEST_F(CrsPollProgramData, PluRecordsThatHoldNoNumberAreSkippedAndSaidOnce) {
  const QByteArray unprogrammed(50, char(0xFF));
  sim.SetProgram(11, {Bytes({0x00, 5}) + kPlu1 + unprogrammed + unprogrammed + kDrinks + kPlu2});
  const PollResult r = Run({"--receive", "11", "--data", DataDir(), "--program-id", "Front"});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QString said = "T Table \"EcrPrgCrs3000Plu\": 2 records hold no PLU or look-up number (the first at Memory "
                       "Number 2, code FF FF FF); they were skipped";
  EXPECT_EQ(r.out.count(said), 1) << r.out.join('\n').toStdString();
  for (const QString& stored : kPluStored) EXPECT_TRUE(r.out.contains(stored)) << stored.toStdString();
}

// The PLU Replace sends the same transfer under program 10, and the register then answers
// program 11 with it.
TEST_F(CrsPollProgramData, APluReplaceSendsThePlusAndLookupsAsProgram10) {
  sim.SetProgram(11, {Bytes({0x00, 3}) + kPlu1 + kDrinks + kPlu2});
  ASSERT_EQ(Run({"--receive", "11", "--data", DataDir(), "--program-id", "Front"}).exitCode, 0);
  const PollResult r = Run({"--send-program", "10", "--data", DataDir(), "--program-id", "Front"});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QList<QByteArray> replaced{Bytes({0x00, 4}) + kPlu1 + kEmpty + kPlu2 + kDrinks};
  EXPECT_EQ(sim.Program(10), replaced);
  EXPECT_EQ(sim.Program(11), replaced);
}
