// Register program 17, the groups, through crs-poll against the simulated register of a ROM
// that holds the whole chain (3.02: sub groups in block 1, major groups in block 2) and of one
// that holds the head alone: the receive stores every table of the chain, the send builds the
// blocks back from them, slot for slot, and the register stores exactly those bytes.
#include "CrsPollFixture.h"

#include "ProgramTables.h"

#include "crs-sim/SimFault.h"

namespace {
QByteArray Bytes(std::initializer_list<int> values) {
  QByteArray bytes;
  for (int v : values) bytes += char(v);
  return bytes;
}
QByteArray Name(const char* text) { return QByteArray(text).leftJustified(12, ' '); }

// 99 sub groups: "DRINKS" into major groups 12 and 3, "SALADS" into 5, the others as a new
// table holds them ("0" names, no groups).
QByteArray SubGroups(int secondGroup) {
  QByteArray records = Name("DRINKS") + Bytes({0x12, 0x03, 0x00}) + Name("SALADS") + Bytes({secondGroup, 0, 0});
  for (int n = 3; n <= 99; ++n) records += QByteArray(12, '0') + QByteArray(3, '\0');
  return records;
}
// 20 major groups: "FOOD" with the flag byte given, "BAR" without, the others as a new table
// holds them.
QByteArray MajorGroups(int foodFlags) {
  QByteArray records = Name("FOOD") + char(foodFlags) + Name("BAR") + char(0);
  for (int n = 3; n <= 20; ++n) records += QByteArray(12, '0') + '\0';
  return records;
}

struct RomCase {
  const char* name;
  const char* rom;
  bool majorGroups; // the driver holds the major groups
};
void PrintTo(const RomCase& c, std::ostream* os) { *os << c.name; }

const RomCase kRoms[] = {{"Rom302", "3.02", true}, {"HeadOnly", "tEcrCrs3000V0061", false}};

class CrsPollGroups : public CrsPollCli, public ::testing::WithParamInterface<RomCase> {
protected:
  QString DataDir() const { return dir.filePath(QStringLiteral("data")); }
  PollResult Receive(const char* rom) { return Run({"--rom", rom, "--receive", "17", "--data", DataDir()}); }
  PollResult Send(const char* rom) { return Run({"--rom", rom, "--send-program", "17", "--data", DataDir()}); }
  static QString HexOf(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex(' ')); }
  static QStringList HexOf(const QList<QByteArray>& blocks) {
    QStringList hex;
    for (const QByteArray& block : blocks) hex << HexOf(block);
    return hex;
  }
};
} // namespace

TEST_P(CrsPollGroups, ReceiveStoresTheChainAndSendGivesTheRegisterItsBytesBack) {
  const RomCase& c = GetParam();
  // On the line a block's first byte counts the blocks still to come.
  QList<QByteArray> held{Bytes({c.majorGroups ? 1 : 0, 99}) + SubGroups(0x05)};
  if (c.majorGroups) held << Bytes({0x00, 20}) + MajorGroups(0x81);
  sim.SetProgram(17, held);
  PollResult r = Receive(c.rom);
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  QStringList stored{"Stored: Default.tEcrPrgCrs3000SubGrp, 99 rows"};
  if (c.majorGroups) stored << "Stored: Default.tEcrPrgCrs3000MajGrp, 20 rows";
  EXPECT_EQ(r.out.mid(r.out.size() - stored.size()), stored);
  {
    ProgramTables tables(DataDir());
    EXPECT_EQ(tables.Get("Default.tEcrPrgCrs3000SubGrp", "Descriptor", 1), QVariant("DRINKS      "));
    EXPECT_EQ(tables.Get("Default.tEcrPrgCrs3000SubGrp", "Major Group 1", 1).toInt(), 12);
    EXPECT_EQ(tables.Get("Default.tEcrPrgCrs3000SubGrp", "Major Group 2", 1).toInt(), 3);
    if (c.majorGroups) {
      EXPECT_EQ(tables.Get("Default.tEcrPrgCrs3000MajGrp", "Time Period Print", 1).toBool(), true);
      EXPECT_EQ(tables.Get("Default.tEcrPrgCrs3000MajGrp", "Time Period Print", 2).toBool(), false);
    }
    // Sub group 2 now rolls into major group 12: the byte 0x12.
    tables.Set("Default.tEcrPrgCrs3000SubGrp", "Major Group 1", 2, 12);
  }

  sim.ClearTranscript();
  r = Send(c.rom);
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  // Every slot goes back; the flag byte 0x81 as its one bit, 0x01.
  QList<QByteArray> sent{Bytes({c.majorGroups ? 1 : 0, 99}) + SubGroups(0x12)};
  if (c.majorGroups) sent << Bytes({0x00, 20}) + MajorGroups(0x01);
  EXPECT_EQ(HexOf(sim.Program(17)), HexOf(sent));
}

INSTANTIATE_TEST_SUITE_P(Family, CrsPollGroups, ::testing::ValuesIn(kRoms),
                         [](const auto& param) { return std::string(param.param.name); });

// A major-group block a byte short fails the receive: the sub groups received in block 1 are
// not stored either, and the tables keep what they held.
TEST_F(CrsPollGroups, AMisSizedMajorGroupBlockStoresNeitherTable) {
  sim.SetProgram(17, {Bytes({0x01, 99}) + SubGroups(0x05), Bytes({0x00, 20}) + MajorGroups(0x81)});
  ASSERT_EQ(Receive("3.02").exitCode, 0);
  sim.SetProgram(17, {Bytes({0x01, 99}) + SubGroups(0x07), Bytes({0x00, 20}) + MajorGroups(0x00).chopped(1)});
  const PollResult r = Receive("3.02");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.err.startsWith("crs-poll: receive program 17 failed: ")) << r.err.toStdString();
  EXPECT_FALSE(r.out.join('\n').contains("Stored:"));
  ProgramTables tables(DataDir());
  EXPECT_EQ(tables.Get("Default.tEcrPrgCrs3000SubGrp", "Major Group 1", 2).toInt(), 5);
  EXPECT_EQ(tables.Get("Default.tEcrPrgCrs3000MajGrp", "Time Period Print", 1).toBool(), true);
}

// The sub groups' block lost on the line: the register goes on with the major groups',
// numbered 0, which a line takes as a transfer that starts there. The receive names the
// sub groups and their count, stores neither table, and the tables keep what they held.
TEST_F(CrsPollGroups, GroupsWithoutTheirFirstBlockSayTheSubGroupsCameShort) {
  sim.SetProgram(17, {Bytes({0x01, 99}) + SubGroups(0x05), Bytes({0x00, 20}) + MajorGroups(0x81)});
  ASSERT_EQ(Receive("3.02").exitCode, 0); // the logon's command is the first E0, this receive's the second
  sim.SetProgram(17, {Bytes({0x01, 99}) + SubGroups(0x07), Bytes({0x00, 20}) + MajorGroups(0x00)});
  sim.AddFault(SimFault::Parse(QStringLiteral("skip:cmd=E0,n=4,frame=1")));
  sim.ClearTranscript();
  const PollResult r = Receive("3.02");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "crs-poll: receive program 17 failed: Sub Groups: 0 of the register's 99 records were received: "
                   "nothing is stored\n");
  EXPECT_EQ(Wire().mid(Wire().size() - 3), QStringList({"< BLK 0", "> ACK", "< EOT"}));
  EXPECT_FALSE(r.out.join('\n').contains("Stored:"));
  ProgramTables tables(DataDir());
  EXPECT_EQ(tables.Get("Default.tEcrPrgCrs3000SubGrp", "Major Group 1", 2).toInt(), 5);
  EXPECT_EQ(tables.Get("Default.tEcrPrgCrs3000MajGrp", "Time Period Print", 1).toBool(), true);
}

// A major group numbered past the register's twenty refuses the send: nothing goes on the line after
// the logon and the register keeps its groups.
TEST_F(CrsPollGroups, MoreMajorGroupsThanSlotsSendNothing) {
  sim.SetProgram(17, {Bytes({0x01, 99}) + SubGroups(0x05), Bytes({0x00, 20}) + MajorGroups(0x81)});
  ASSERT_EQ(Receive("3.02").exitCode, 0);
  ProgramTables(DataDir()).Set("Default.tEcrPrgCrs3000MajGrp", "Number", 20, 21);
  sim.ClearTranscript();
  const QList<QByteArray> before = sim.Program(17);
  const PollResult r = Send("3.02");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(Wire(), QStringList({Cmd("E0 0E"), "< BLK 0", "> ACK", "< EOT"}));
  EXPECT_EQ(sim.Program(17), before);
  EXPECT_TRUE(r.err.contains("crs-poll: send program 17 failed: ")) << r.err.toStdString();
}
