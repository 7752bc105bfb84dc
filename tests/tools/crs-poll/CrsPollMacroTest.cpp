// The macro program (3) and X mode (48) through crs-poll against the simulated 3.02
// register: the received block fills the table, an edit goes back in the block the send
// builds, every other byte as the register served it (a macro's two spare bytes as zero).
#include "CrsPollFixture.h"

#include "ProgramBlocks.h"
#include "ProgramTables.h"

namespace {
using ProgramBlocks::Bytes;

// Macro 1 plays keys 12, 5 and 120; macro 2 key 1; the register's spare bytes of macro 1
// hold FF FF. The other 48 macros are empty.
QByteArray MacroBlock(const QByteArray& second, const QByteArray& firstSpare) {
  QByteArray block = Bytes({0x00, 50});
  block += Bytes({0x0C, 0x05, 0x78}) + QByteArray(24, '\0') + firstSpare;
  block += second + QByteArray(29 - second.size(), '\0');
  return block + QByteArray(29 * 48, '\0');
}

class CrsPollMacro : public CrsPollCli {
protected:
  QString DataDir() const { return dir.filePath(QStringLiteral("data")); }
  PollResult Transfer(const char* what, int code) {
    return Run({"--rom", "3.02", what, QString::number(code), "--data", DataDir(), "--program-id", "Front"});
  }
  // Receives the program, sets one field of one row, and sends the program back.
  void ReceiveEditSend(int code, const char* table, const char* field, int row, const QVariant& value,
                       const QString& storedLine) {
    PollResult r = Transfer("--receive", code);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    ASSERT_FALSE(r.out.isEmpty());
    EXPECT_EQ(r.out.last(), storedLine);
    {
      ProgramTables tables(DataDir());
      tables.Set(QString::fromLatin1(table), QString::fromLatin1(field), row, value);
    }
    sim.ClearTranscript();
    r = Transfer("--send-program", code);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  }
};
} // namespace

TEST_F(CrsPollMacro, AMacroEditedGoesBackInTheOneBlockWithTheOthersAsTheyCame) {
  sim.SetProgram(3, {MacroBlock(Bytes({0x01}), Bytes({0xFF, 0xFF}))});
  ReceiveEditSend(3, "Front.EcrPrgCrs3000Macro", "Macro02", 2, 33, "Stored: Front.EcrPrgCrs3000Macro, 50 rows");
  {
    ProgramTables tables(DataDir());
    EXPECT_EQ(tables.Get("Front.EcrPrgCrs3000Macro", "Macro03", 1), QVariant(120));
    EXPECT_EQ(tables.Get("Front.EcrPrgCrs3000Macro", "Macro", 50), QVariant(50));
  }
  const QList<QByteArray> sent = sim.Program(3);
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent.first().size(), 1452);
  EXPECT_EQ(sent.first().toHex(' '), MacroBlock(Bytes({0x01, 0x21}), Bytes({0x00, 0x00})).toHex(' '));
}

TEST_F(CrsPollMacro, XModeGoesBackAsEightBytesWithCountByte5) {
  sim.SetProgram(48, {Bytes({0x00, 0x05, 0x03, 0x02, 0x12, 0x34, 0x08, 0x12})});
  ReceiveEditSend(48, "Front.EcrPrgCrs3000XMode", "Price Level", 1, 4, "Stored: Front.EcrPrgCrs3000XMode, 1 row");
  {
    ProgramTables tables(DataDir());
    EXPECT_EQ(tables.Get("Front.EcrPrgCrs3000XMode", "System Password", 1), QVariant(1234));
  }
  EXPECT_EQ(sim.Program(48), QList<QByteArray>{Bytes({0x00, 0x05, 0x03, 0x02, 0x12, 0x34, 0x04, 0x12})});
}
