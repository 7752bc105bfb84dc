// A program receive through crs-poll that loses a block on the line stores nothing: the
// function keys come in five blocks, numbered 4 to 0 on the line and shown as [5] to [1],
// and their records are numbered by their block's place, so a table without one block would
// put every key after the gap on another key's place.
#include "CrsPollFixture.h"

#include "ProgramBlocks.h"
#include "ProgramTables.h"

#include "crs-sim/SimFault.h"

namespace {
// A key of type 1 with its text, and no parameters.
QByteArray TextKey(const char* text) {
  return QByteArray("\x01\x00\x00", 3) + QByteArray(text).leftJustified(12, ' ') + QByteArray(12, '\0');
}

class CrsPollMissingBlock : public CrsPollCli {
protected:
  QString DataDir() const { return dir.filePath(QStringLiteral("data")); }
  // The text of key n (keys from 0: key n is row n + 1).
  QString KeyText(int key) {
    ProgramTables tables(DataDir());
    return tables.Get(QStringLiteral("Default.EcrPrgCrs3000FnctKys"), QStringLiteral("Descriptor"), key + 1).toString().trimmed();
  }
};
} // namespace

TEST_F(CrsPollMissingBlock, AReceiveWithABlockLostOnTheLineFailsAndLeavesTheTableAsItWas) {
  const QStringList receive{"--receive", "4", "--data", DataDir()};
  sim.SetProgram(4, ProgramBlocks::FunctionKeyBlocks({{1, TextKey("ONE")}, {157, TextKey("SEVEN")}}, 4));
  ASSERT_EQ(Run(receive).exitCode, 0);
  const QStringList before{KeyText(1), KeyText(157), KeyText(283)};
  ASSERT_EQ(before.mid(0, 2), QStringList({"ONE", "SEVEN"}));
  sim.SetProgram(4, ProgramBlocks::FunctionKeyBlocks(
                        {{1, TextKey("UNO")}, {157, TextKey("SIETE")}, {283, TextKey("LAST")}}, 4));

  sim.AddFault(SimFault::Parse(QStringLiteral("skip:cmd=E0,frame=2")));
  sim.ClearTranscript();
  const PollResult failed = Run(receive);
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_EQ(failed.err, "crs-poll: receive program 4 failed: Block 4 was not received: nothing is stored\n");
  EXPECT_TRUE(failed.out.contains("P[5] P[3] M")) << failed.out.join('\n').toStdString();
  EXPECT_FALSE(failed.out.join('\n').contains("Stored:"));
  EXPECT_EQ(Wire().mid(Wire().size() - 3), QStringList({"< BLK 4", "> ACK", "< BLK 2"}));
  EXPECT_EQ(QStringList({KeyText(1), KeyText(157), KeyText(283)}), before);

  const PollResult whole = Run(receive);
  ASSERT_EQ(whole.exitCode, 0) << whole.err.toStdString();
  EXPECT_EQ(whole.out.last(), "Stored: Default.EcrPrgCrs3000FnctKys, 300 rows");
  EXPECT_EQ(KeyText(1), "UNO");
  EXPECT_EQ(KeyText(157), "SIETE");
  EXPECT_EQ(KeyText(283), "LAST");
}

// A register that starts its function keys below their highest block (its block 4 never
// comes): keys 70 to 299 come whole in blocks 3 to 0, but the register holds 300 keys, so
// the receive stores nothing and says how many came.
TEST_F(CrsPollMissingBlock, FunctionKeysWithoutTheirFirstBlockFailAndLeaveTheTableAsItWas) {
  const QStringList receive{"--receive", "4", "--data", DataDir()};
  sim.SetProgram(4, ProgramBlocks::FunctionKeyBlocks({{1, TextKey("ONE")}, {157, TextKey("SEVEN")}}, 4));
  ASSERT_EQ(Run(receive).exitCode, 0); // the logon's command is the first E0, this receive's the second
  sim.SetProgram(4, ProgramBlocks::FunctionKeyBlocks({{1, TextKey("UNO")}, {157, TextKey("SIETE")}}, 4));

  sim.AddFault(SimFault::Parse(QStringLiteral("skip:cmd=E0,n=4,frame=1")));
  sim.ClearTranscript();
  const PollResult failed = Run(receive);
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_EQ(failed.err,
            "crs-poll: receive program 4 failed: Function Keys: 230 of the register's 300 records were received: "
            "nothing is stored\n");
  EXPECT_TRUE(failed.out.contains("P[4] P[3] P[2] P[1] E")) << failed.out.join('\n').toStdString();
  EXPECT_FALSE(failed.out.join('\n').contains("Stored:"));
  EXPECT_EQ(Wire().mid(Wire().size() - 9),
            QStringList({"< BLK 3", "> ACK", "< BLK 2", "> ACK", "< BLK 1", "> ACK", "< BLK 0", "> ACK", "< EOT"}));
  EXPECT_EQ(KeyText(1), "ONE");
  EXPECT_EQ(KeyText(157), "SEVEN");
}
