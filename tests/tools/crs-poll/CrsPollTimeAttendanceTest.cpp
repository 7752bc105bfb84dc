// Register programs 21 (time and attendance) and 22 (recipes) through crs-poll against the
// simulated register: the one time-and-attendance block fills the four tables of its chain
// on a 3.02 and a 3.04 register, an edit in any of them goes back in that one block at its
// place, and the recipes travel 30 to a block.
#include "CrsPollFixture.h"

#include "ProgramTables.h"

namespace {
QByteArray Hex(const char* text) { return QByteArray::fromHex(text); }
QString HexOf(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex(' ')); }

// The register's image: "COOK" and "SERVER" as jobs 1 and 2, the rest blank; rates 7.25 and
// -1.50, the rest 0; level 1 "MANAGER" with "Mgr", "Training", keyboard level 3 and (on a
// 3.04) "MessageEdit"; overtime after 40 at 1.5, tips 8.75 %, four key-clock digits.
QByteArray Image(bool messageEdit) {
  QByteArray image = QByteArray("COOK      SERVER    ") + QByteArray(18 * 10, ' ');
  image += Hex("00 72 5C 00 15 0D") + Hex("00 00 0C").repeated(48);
  image += QByteArray("MANAGER     ") + Hex("00 03 00 00 00 01 00 00 00 00 10") + (messageEdit ? Hex("10") : Hex("00")) +
           Hex("00");
  image += (QByteArray("            ") + QByteArray(13, '\0')).repeated(19);
  image += Hex("09 15 0C 04 00 0C 04 00 87 50 0C");
  return image;
}

struct RomCase {
  const char* name;
  const char* rom;
  const char* suffix; // of the classes; the tables are the same
  bool messageEdit;
};
void PrintTo(const RomCase& c, std::ostream* os) { *os << c.name; }

const RomCase kRoms[] = {{"Rom302", "3.02", "", false}, {"Rom304", "3.04", "304", true}};

const QStringList kStored{"Stored: Front.tEcrPrgCrs3000TaFls, 1 row", "Stored: Front.EcrPrgCrs3000JobCodes, 20 rows",
                          "Stored: Front.EcrPrgCrs3000PayRates, 50 rows",
                          "Stored: Front.EcrPrgCrs3000AuthLvls, 20 rows"};

class CrsPollTimeAttendance : public CrsPollCli {
protected:
  QString DataDir() const { return dir.filePath(QStringLiteral("data")); }
  PollResult Transfer(const char* rom, const char* how, const char* code) {
    return Run({"--rom", rom, how, code, "--data", DataDir(), "--program-id", "Front"});
  }
};

class CrsPollTimeAttendanceRom : public CrsPollTimeAttendance, public ::testing::WithParamInterface<RomCase> {};
} // namespace

TEST_P(CrsPollTimeAttendanceRom, TheImageFillsFourTablesAndAnEditGoesBackAtItsPlace) {
  const RomCase& c = GetParam();
  // On the line the register's block is block 0; its count byte is the image's 91 records.
  sim.SetProgram(21, {Hex("00 5B") + Image(c.messageEdit)});
  PollResult r = Transfer(c.rom, "--receive", "21");
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(r.out.mid(r.out.size() - kStored.size()), kStored);
  {
    ProgramTables tables(DataDir());
    EXPECT_EQ(tables.Get("Front.EcrPrgCrs3000JobCodes", "Descriptor", 2), QVariant("SERVER    "));
    EXPECT_EQ(tables.Get("Front.EcrPrgCrs3000JobCodes", "Number", 20), QVariant(20));
    EXPECT_EQ(tables.Get("Front.EcrPrgCrs3000PayRates", "Rate", 2).toDouble(), -1.5);
    EXPECT_EQ(tables.Get("Front.EcrPrgCrs3000AuthLvls", "DfltKbLvl", 1), QVariant(3));
    EXPECT_TRUE(tables.Get("Front.EcrPrgCrs3000AuthLvls", "Training", 1).toBool());
    EXPECT_EQ(tables.Get("Front.EcrPrgCrs3000AuthLvls", "MessageEdit", 1).toBool(), c.messageEdit);
    EXPECT_EQ(tables.Get("Front.tEcrPrgCrs3000TaFls", "Over Time Factor", 1).toDouble(), 1.5);
    EXPECT_EQ(tables.Get("Front.tEcrPrgCrs3000TaFls", "Tip Rptng Prcnt Sales", 1).toDouble(), 8.75);
    tables.Set("Front.EcrPrgCrs3000PayRates", "Rate", 3, 12.5);
  }
  sim.ClearTranscript();
  r = Transfer(c.rom, "--send-program", "21");
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  QByteArray expected = Hex("00 5B") + Image(c.messageEdit);
  expected.replace(2 + 200 + 6, 3, Hex("01 25 0C"));
  ASSERT_EQ(sim.Program(21).size(), 1);
  EXPECT_EQ(HexOf(sim.Program(21).first()), HexOf(expected));
}

INSTANTIATE_TEST_SUITE_P(Family, CrsPollTimeAttendanceRom, ::testing::ValuesIn(kRoms),
                         [](const auto& param) { return std::string(param.param.name); });

// A 3.04 image read by a 3.02 register's tables: "MessageEdit" is not theirs, and the bit
// goes back clear.
TEST_F(CrsPollTimeAttendance, A302RegisterSendsTheMessageEditBitClear) {
  sim.SetProgram(21, {Hex("00 5B") + Image(true)});
  ASSERT_EQ(Transfer("3.02", "--receive", "21").exitCode, 0);
  ASSERT_EQ(Transfer("3.02", "--send-program", "21").exitCode, 0);
  EXPECT_EQ(HexOf(sim.Program(21).value(0)), HexOf(Hex("00 5B") + Image(false)));
}

// A job code added past the register's twenty: the send is refused before any block goes,
// and the register keeps its image.
TEST_F(CrsPollTimeAttendance, ARowPastTheFixedSlotsSendsNothing) {
  sim.SetProgram(21, {Hex("00 5B") + Image(false)});
  ASSERT_EQ(Transfer("3.02", "--receive", "21").exitCode, 0);
  {
    ProgramTables tables(DataDir());
    tables.Set("Front.EcrPrgCrs3000JobCodes", "Number", 20, 21);
  }
  const QList<QByteArray> before = sim.Program(21);
  const PollResult r = Transfer("3.02", "--send-program", "21");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(sim.Program(21), before);
  EXPECT_TRUE(r.err.contains("has no place")) << r.err.toStdString();
}

// Recipes: 31 go in two blocks (30 and 1) and come back numbered 1 to 31; an edited
// quantity goes back in its place.
TEST_F(CrsPollTimeAttendance, RecipesTravelThirtyToABlockAndComeBackExact) {
  const auto recipe = [](int n) {
    return QStringLiteral("RECIPE %1").arg(n, 5, 10, QLatin1Char(' ')).toLatin1() + Hex("00 01 25 00 2C 01 00 07 00 1C") +
           Hex("00 00 00 00 0C").repeated(8);
  };
  // On the line a block's number byte counts the blocks that follow it.
  QByteArray first = Hex("01 1E"), second = Hex("00 01");
  for (int n = 1; n <= 30; ++n) first += recipe(n);
  second += recipe(31);
  sim.SetProgram(22, {first, second});
  PollResult r = Transfer("3.02", "--receive", "22");
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(r.out.last(), "Stored: Front.EcrPrgCrs3000Recipes, 31 rows");
  {
    ProgramTables tables(DataDir());
    EXPECT_EQ(tables.Get("Front.EcrPrgCrs3000Recipes", "Number", 31), QVariant(31));
    EXPECT_EQ(tables.Get("Front.EcrPrgCrs3000Recipes", "InvtNum 01", 31), QVariant(125));
    EXPECT_TRUE(tables.Get("Front.EcrPrgCrs3000Recipes", "Linked 02", 31).toBool());
    tables.Set("Front.EcrPrgCrs3000Recipes", "Count 02", 31, -3);
  }
  r = Transfer("3.02", "--send-program", "22");
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  second.replace(2 + 20, 2, Hex("00 3D"));
  ASSERT_EQ(sim.Program(22).size(), 2);
  EXPECT_EQ(HexOf(sim.Program(22)[0]), HexOf(first));
  EXPECT_EQ(HexOf(sim.Program(22)[1]), HexOf(second));
}
