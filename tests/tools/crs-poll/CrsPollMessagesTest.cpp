// Register program 8, the messages, through crs-poll against the simulated register of a
// 3.02 and a 2.21 ROM: the received transfer fills every table of the chain from its own
// blocks, the send writes the register's blocks back byte for byte, and a transfer with a
// mis-sized block changes no table.
#include "CrsPollFixture.h"

#include "MessagesBlocks.h"
#include "ProgramTables.h"

namespace {
struct RomCase {
  const char* name;
  const char* rom;
  bool rom221;
  QStringList stored; // the lines crs-poll ends a receive with
};

void PrintTo(const RomCase& c, std::ostream* os) { *os << c.name; }
std::string HexOf(const QByteArray& bytes) { return bytes.toHex(' ').toStdString(); }

QList<RomCase> Cases() {
  const auto line = [](const char* table, int rows) {
    return QStringLiteral("Stored: Default.%1, %2 row%3").arg(QLatin1String(table)).arg(rows).arg(rows == 1 ? "" : "s");
  };
  const QStringList block1 = {line("tEcrPrgCrs3000Messages", 0), line("tEcrPrgCrs3000LogoMsgs", 1),
                              line("tEcrPrgCrs3000TaxDesc", 1), line("tEcrPrgCrs3000MnthDesc", 1),
                              line("tEcrPrgCrs3000SysDesc", 1), line("tEcrPrgCrs3000RptDesc", 99)};
  return {
      {"Rom302", "3.02", false,
       block1 + QStringList{line("tEcrPrgCrs3000ErrMsg", 135), line("tEcrPrgCrs3000AprvlMsg", 12),
                            line("EcrPrgCrs3000AgrmntMsg", 1)}},
      {"Rom221", "2.21", true,
       block1 + QStringList{line("EcrPrgCrs3000ErrMsg221", 99), line("tEcrPrgCrs3000AprvlMsg", 12)}},
  };
}

class CrsPollMessages : public CrsPollCli {
protected:
  QString DataDir() const { return dir.filePath(QStringLiteral("data")); }
  PollResult Receive(const char* rom) { return Run({"--rom", rom, "--receive", "8", "--data", DataDir()}); }
  PollResult Send(const char* rom) { return Run({"--rom", rom, "--send-program", "8", "--data", DataDir()}); }
  QVariant Stored(const char* table, const char* field, int row = 1) {
    return ProgramTables(DataDir()).Get(QStringLiteral("Default.") + QLatin1String(table), QLatin1String(field), row);
  }
};

class CrsPollMessagesRom : public CrsPollMessages, public ::testing::WithParamInterface<RomCase> {};
} // namespace

TEST_P(CrsPollMessagesRom, ReceiveFillsTheChainAndSendWritesTheRegistersBlocksBack) {
  const RomCase& c = GetParam();
  const char* errors = c.rom221 ? "EcrPrgCrs3000ErrMsg221" : "tEcrPrgCrs3000ErrMsg";
  sim.SetProgram(8, MessagesBlocks::Held(c.rom221));
  PollResult r = Receive(c.rom);
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(r.out.mid(r.out.size() - c.stored.size()), c.stored);
  EXPECT_EQ(Stored("tEcrPrgCrs3000LogoMsgs", "Postamble Logo 1").toString(), QStringLiteral("<COME AGAIN>").leftJustified(24));
  EXPECT_EQ(Stored("tEcrPrgCrs3000SysDesc", "Descriptor10").toString(), QStringLiteral("TOTAL   "));
  EXPECT_EQ(Stored("tEcrPrgCrs3000RptDesc", "Descriptor", 2).toString(), QStringLiteral("NET SALES   "));
  EXPECT_EQ(Stored(errors, "Descriptor", 51).toString(), QStringLiteral("ERROR 7"));
  EXPECT_EQ(Stored(errors, "Number", 99).toInt(), 99);
  EXPECT_EQ(Stored("tEcrPrgCrs3000AprvlMsg", "Descriptor", 1).toString(), QStringLiteral("APPROVED").leftJustified(35));
  if (!c.rom221) {
    EXPECT_EQ(Stored("EcrPrgCrs3000AgrmntMsg", "Bottom Line").toString(), QStringLiteral("X______").leftJustified(40));
  }

  sim.ClearTranscript();
  r = Send(c.rom);
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QList<QByteArray> held = sim.Program(8);
  // As the register keeps them: the line numbers the blocks down to 0.
  const QList<QByteArray> expected = MessagesBlocks::Held(c.rom221);
  ASSERT_EQ(held.size(), expected.size());
  for (int i = 0; i < held.size(); ++i) EXPECT_EQ(HexOf(held[i]), HexOf(expected[i])) << "block " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(Family, CrsPollMessagesRom, ::testing::ValuesIn(Cases()),
                         [](const auto& param) { return std::string(param.param.name); });

// Block 1 a byte short: the receive fails at the logo messages with the register's size
// message, and every table keeps what it held, edits included.
TEST_F(CrsPollMessages, AShortBlockOneFailsTheReceiveAndChangesNoTable) {
  sim.SetProgram(8, MessagesBlocks::Held());
  ASSERT_EQ(Receive("3.02").exitCode, 0);
  {
    ProgramTables tables(DataDir());
    tables.Set(QStringLiteral("Default.tEcrPrgCrs3000TaxDesc"), QStringLiteral("Tax 1"), 1, QStringLiteral("EDITED"));
    tables.Set(QStringLiteral("Default.tEcrPrgCrs3000ErrMsg"), QStringLiteral("Descriptor"), 2, QStringLiteral("EDITED"));
  }
  QList<QByteArray> held = MessagesBlocks::Held();
  held[0].chop(1);
  sim.SetProgram(8, held);
  const PollResult r = Receive("3.02");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.err.contains(QLatin1String("Block Size Mismatch, got: 191  expecting: 192"))) << r.err.toStdString();
  EXPECT_EQ(Stored("tEcrPrgCrs3000TaxDesc", "Tax 1").toString(), QStringLiteral("EDITED"));
  EXPECT_EQ(Stored("tEcrPrgCrs3000ErrMsg", "Descriptor", 2).toString(), QStringLiteral("EDITED"));
  EXPECT_EQ(Stored("tEcrPrgCrs3000LogoMsgs", "Preamble Logo 1").toString(), QStringLiteral("THANK YOU").leftJustified(24));
  EXPECT_EQ(ProgramTables(DataDir()).Count(QStringLiteral("Default.tEcrPrgCrs3000ErrMsg")), 135);
}
