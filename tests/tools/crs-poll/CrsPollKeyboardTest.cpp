// The keyboard program (2) through crs-poll against the simulated 3.02 register over a
// pseudo-terminal: the one block of 600 keys with its count byte 5 is received into the
// keyboard table and sent back byte for byte; a key edited in the table goes back in its
// own place.
#include "CrsPollFixture.h"

#include "ProgramBlocks.h"
#include "ProgramTables.h"

namespace {
using ProgramBlocks::Bytes;

// Level 1: key 1 PLU 123456, key 10 "Keyboard Level 1" (FF 00 24), key 120 "Cash 1"
// (FF 01 13); level 5 key 120 look-up 5 (99 90 05); every other key free (00 00 00).
QByteArray Keys(const QByteArray& key2 = Bytes({0x00, 0x00, 0x00})) {
  QByteArray keys(3 * 600, '\0');
  keys.replace(0, 3, Bytes({0x12, 0x34, 0x56}));
  keys.replace(3, 3, key2);
  keys.replace(3 * 9, 3, Bytes({0xFF, 0x00, 0x24}));
  keys.replace(3 * 119, 3, Bytes({0xFF, 0x01, 0x13}));
  keys.replace(3 * 599, 3, Bytes({0x99, 0x90, 0x05}));
  return keys;
}

class CrsPollKeyboard : public CrsPollCli {
protected:
  QString DataDir() const { return dir.filePath(QStringLiteral("data")); }
  PollResult Transfer(const char* what) {
    return Run({"--rom", "3.02", what, "2", "--data", DataDir(), "--program-id", "Front"});
  }
  static constexpr const char* kTable = "Front.tEcrPrgCrs3000Kbrd";
};
} // namespace

TEST_F(CrsPollKeyboard, TheKeyboardComesInAndGoesBackByteForByteWithAnEditInItsPlace) {
  sim.SetProgram(2, {Bytes({0x00, 0x05}) + Keys()});
  PollResult r = Transfer("--receive");
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  ASSERT_FALSE(r.out.isEmpty());
  EXPECT_EQ(r.out.last(), "Stored: Front.tEcrPrgCrs3000Kbrd, 600 rows");
  {
    ProgramTables tables(DataDir());
    EXPECT_EQ(tables.Count(kTable), 600);
    EXPECT_EQ(tables.Get(kTable, "Value", 1), QVariant(123456));
    EXPECT_EQ(tables.Get(kTable, "Function", 1).toBool(), false);
    EXPECT_EQ(tables.Get(kTable, "Color", 1), QVariant(0x027F0000));
    EXPECT_EQ(tables.Get(kTable, "Value", 10), QVariant(24));
    EXPECT_EQ(tables.Get(kTable, "Color", 10), QVariant(0x02FF00FF));
    EXPECT_EQ(tables.Get(kTable, "Value", 120), QVariant(113));
    EXPECT_EQ(tables.Get(kTable, "Color", 120), QVariant(0x02007F7F));
    EXPECT_EQ(tables.Get(kTable, "Level", 600).toInt(), 5);
    EXPECT_EQ(tables.Get(kTable, "Key Number", 600).toInt(), 120);
    EXPECT_EQ(tables.Get(kTable, "Value", 600), QVariant(999005));
    EXPECT_EQ(tables.Get(kTable, "FontSize", 600), QVariant(8));
  }

  sim.ClearTranscript();
  r = Transfer("--send-program");
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(sim.Program(2), QList<QByteArray>{Bytes({0x00, 0x05}) + Keys()});

  {
    ProgramTables tables(DataDir());
    tables.Set(kTable, "Value", 2, 42);
  }
  sim.ClearTranscript();
  r = Transfer("--send-program");
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QList<QByteArray> sent = sim.Program(2);
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent.first().size(), 1802);
  EXPECT_EQ(sent.first().toHex(' '), (Bytes({0x00, 0x05}) + Keys(Bytes({0x00, 0x00, 0x42}))).toHex(' '));
}
