// Register programs 29 (the serial-port configuration with the three printer tables in its
// block) and 15 (the four tax tables) through crs-poll against the simulated register: a
// receive stores the rows of every table of the program, and a send builds the block back,
// exactly as the register held it where the record carries every byte, with zeros where the
// ROM's record carries nothing.
#include "CrsPollFixture.h"

#include "ProgramTables.h"

namespace {
QByteArray Hex(const char* text) { return QByteArray::fromHex(text); }
QString HexOf(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex(' ')); }

// The printer tables: kitchen defaults 101 and 102, receipt line 1 register 7 on printers
// 703 and 704, journal line 15 group 15 on printer 300.
QByteArray PrinterArea() {
  QByteArray area(237, '\0');
  area.replace(0, 4, Hex("01 01 01 02"));
  area.replace(79 + 4, 5, Hex("07 07 03 07 04"));
  area.replace(158 + 74, 5, Hex("15 03 00 00 00"));
  return area;
}

// The configuration's record of `size` bytes: printer types 1, 2, 3, KVS data port 1234,
// "WELCOME" and three blank messages, the scale flags 06 with kilograms and standard
// rounding, and, as far as the record reaches, credit flags 1F with port 0009, log port 2,
// time-out 30, four settlement copies, and debit ports 02 03.
QByteArray Rs232Record(int size) {
  QByteArray record(124, '\0');
  record.replace(0, 8, Hex("01 02 03 02 01 01 12 34"));
  record.replace(15, 80, QByteArray("WELCOME").leftJustified(80, ' '));
  record.replace(101, 5, Hex("06 01 01 01 02"));
  record.replace(116, 8, Hex("1F 00 09 02 30 04 02 03"));
  return record.left(size);
}

struct RomCase {
  const char* name;
  const char* rom;
  int recordSize;
  int countByte;
  QByteArray sentRecord; // what goes back, where it differs from the held record
};
void PrintTo(const RomCase& c, std::ostream* os) { *os << c.name; }

QList<RomCase> Cases() {
  QByteArray flagsOnly = Rs232Record(124);
  flagsOnly.replace(117, 7, QByteArray(7, '\0')); // the 3.03 record carries no card numbers
  return {{"Rom223", "2.23", 116, 9, Rs232Record(116)},
          {"Rom224", "2.24", 122, 9, Rs232Record(122)},
          {"Rom303", "3.03", 124, 11, flagsOnly},
          {"Rom305", "3.05", 124, 11, Rs232Record(124)}};
}

class CrsPollRs232Tax : public CrsPollCli {
protected:
  QString DataDir() const { return dir.filePath(QStringLiteral("data")); }
  PollResult Receive(const char* rom, const char* code) {
    return Run({"--rom", rom, "--receive", code, "--data", DataDir()});
  }
  PollResult Send(const char* rom, const char* code) {
    return Run({"--rom", rom, "--send-program", code, "--data", DataDir()});
  }
  QVariant Get(const char* table, const char* field, int row) {
    return ProgramTables(DataDir()).Get(QStringLiteral("Default.") + QLatin1String(table), QLatin1String(field), row);
  }
  void Set(const char* table, const char* field, int row, const QVariant& value) {
    ProgramTables(DataDir()).Set(QStringLiteral("Default.") + QLatin1String(table), QLatin1String(field), row, value);
  }
};

class CrsPollRs232Rom : public CrsPollRs232Tax, public ::testing::WithParamInterface<RomCase> {};
} // namespace

TEST_P(CrsPollRs232Rom, TheConfigurationAndThePrinterTablesTravelInOneBlock) {
  const RomCase& c = GetParam();
  sim.SetProgram(29, {Hex("00") + QByteArray(1, char(c.countByte)) + PrinterArea() + Rs232Record(c.recordSize)});
  PollResult r = Receive(c.rom, "29");
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(r.out.mid(r.out.size() - 2), QStringList({"Stored: Default.tEcrPrgCrs3000RS232Config, 1 row",
                                                      "Stored: Default.tEcrPrgCrs3000PrntrTbl, 3 rows"}));
  EXPECT_EQ(Get("tEcrPrgCrs3000PrntrTbl", "Bkup 01", 2).toInt(), 704);
  EXPECT_EQ(Get("tEcrPrgCrs3000PrntrTbl", "Prnt 15", 3).toInt(), 300);
  EXPECT_EQ(Get("tEcrPrgCrs3000RS232Config", "KVS Data Port", 1).toInt(), 1234);
  EXPECT_EQ(Get("tEcrPrgCrs3000RS232Config", "Rounding", 1).toInt(), 1);
  EXPECT_EQ(Get("tEcrPrgCrs3000RS232Config", "CrdtCrdPort", 1).toInt(), c.recordSize == 122 || c.rom == QLatin1String("3.05") ? 9 : 0);

  // Printer 12 03 on the kitchen's line 1, and the register's block comes back with it.
  Set("tEcrPrgCrs3000PrntrTbl", "Prnt 01", 1, 1203);
  sim.ClearTranscript();
  r = Send(c.rom, "29");
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  QByteArray area = PrinterArea();
  area.replace(5, 2, Hex("12 03"));
  ASSERT_EQ(sim.Program(29).size(), 1);
  EXPECT_EQ(HexOf(sim.Program(29).first()),
            HexOf(Hex("00") + QByteArray(1, char(c.countByte)) + area + c.sentRecord));
}

INSTANTIATE_TEST_SUITE_P(Rom, CrsPollRs232Rom, ::testing::ValuesIn(Cases()),
                         [](const auto& param) { return std::string(param.param.name); });

// A block that is not the whole image for the ROM stores nothing: the configuration and
// the printer tables keep what they held.
TEST_F(CrsPollRs232Tax, ABlockOfAnotherRomsSizeChangesNeitherTable) {
  sim.SetProgram(29, {Hex("00 09") + PrinterArea() + Rs232Record(122)});
  ASSERT_EQ(Receive("2.24", "29").exitCode, 0);
  Set("tEcrPrgCrs3000PrntrTbl", "Dflt", 2, 555);
  sim.SetProgram(29, {Hex("00 0B") + PrinterArea() + Rs232Record(124)});
  const PollResult r = Receive("2.24", "29");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.err.contains(QStringLiteral("Block Size Mismatch"))) << r.err.toStdString();
  EXPECT_EQ(Get("tEcrPrgCrs3000PrntrTbl", "Dflt", 2).toInt(), 555);
  EXPECT_EQ(Get("tEcrPrgCrs3000RS232Config", "KVS Data Port", 1).toInt(), 1234);
}

// The four tax tables: a percentage, a break table of one non-repeat and two repeat breaks,
// a VAT and an empty table, back as they came.
TEST_F(CrsPollRs232Tax, TaxTablesComeBackAsTheRegisterHeldThem) {
  const auto record = [](const char* head, const char* breaks) {
    QByteArray r = Hex(head) + Hex(breaks);
    return r + QByteArray(166 - r.size(), '\0');
  };
  const QByteArray held = Hex("00 04") + record("01 00 10 0C 08 25 0C 00 00 0C 00 0C 00 00 0C 00 00 0C", "FF FF FF FF") +
                          record("02 00 00 0C 00 00 0C 00 12 3C 04 5C 00 50 0C 00 10 0C", "01 0C FF FF 02 0C 03 0C FF FF") +
                          record("03 00 00 0C 07 50 0C 00 00 0C 00 0C 00 00 0C 00 00 0C", "FF FF FF FF") +
                          record("00 00 00 0C 00 00 0C 00 00 0C 00 0C 00 00 0C 00 00 0C", "FF FF FF FF");
  sim.SetProgram(15, {held});
  PollResult r = Receive("3.02", "15");
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(r.out.last(), QStringLiteral("Stored: Default.EcrPrgCrs3000TaxTable, 4 rows"));
  EXPECT_DOUBLE_EQ(Get("EcrPrgCrs3000TaxTable", "Tax Percent", 1).toDouble(), 8.25);
  EXPECT_DOUBLE_EQ(Get("EcrPrgCrs3000TaxTable", "Max Non-Tax Amt", 1).toDouble(), 1.0);
  EXPECT_EQ(Get("EcrPrgCrs3000TaxTable", "Flag", 2).toInt(), 1);
  EXPECT_EQ(Get("EcrPrgCrs3000TaxTable", "Break 03", 2).toInt(), 30);
  EXPECT_EQ(Get("EcrPrgCrs3000TaxTable", "Tax Calc First Num", 2).toInt(), 123);
  EXPECT_EQ(Get("EcrPrgCrs3000TaxTable", "Number", 4).toInt(), 4);

  sim.ClearTranscript();
  r = Send("3.02", "15");
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  ASSERT_EQ(sim.Program(15).size(), 1);
  EXPECT_EQ(HexOf(sim.Program(15).first()), HexOf(held));
}
