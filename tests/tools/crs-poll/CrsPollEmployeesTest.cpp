// The employees, the condiment tables and the card reader through crs-poll against the
// simulated register: a receive stores the register's records as rows, and after an edit
// of one field the send gives the register back its records with only that field changed.
#include "CrsPollFixture.h"

#include "ProgramBlocks.h"
#include "ProgramTables.h"

namespace {
using ProgramBlocks::Bytes;

// Name, key, four job and rate pairs, flags, SSN, cashier code, authority level.
QByteArray EmployeeRecord(const char* name, const QByteArray& key) {
  return QByteArray(name).leftJustified(12, ' ') + key + Bytes({0x01, 0x02, 0x00, 0x00, 0x12, 0x00, 0x00, 0x50}) +
         Bytes({0x03}) + Bytes({0x09, 0x87, 0x65, 0x43, 0x21}) + Bytes({0x00, 0x07}) + Bytes({0x05});
}
const QByteArray kAnnKey = Bytes({0x99, 0x99, 0x99, 0x99, 0x99}); // past what 32 bits hold
const QByteArray kBobKey = Bytes({0x00, 0x00, 0x01, 0x23, 0x45});

// Count 5, "Done" and "Mult", PLU 01 100 and PLU 07 as given.
QByteArray CondTableRecord(const QByteArray& plu7) {
  return Bytes({0x05, 0x03, 0x00, 0x01, 0x00}) + QByteArray(15, '\0') + plu7 + QByteArray(18, '\0');
}

// The reader on with sign-on by code, the cards' IDs, macro 50 = 12, and on the long
// record the media ranges in blanks but entry 25's. Texts are blank or written: zero bytes
// would read as "0" digits and go back as those characters.
QByteArray CardReaderRecord(int size, int mediaType25) {
  QByteArray record(size, '\0');
  record[0] = 0x09;
  record.replace(7, 10, "EMPLOYEE01");
  record.replace(23, 10, "UNIV1     ");
  record.replace(89, 10, "UNIV2     ");
  record[82] = 0x12;
  if (size < 350) return record;
  for (int e = 100; e < 340; e += 10) record.replace(e + 1, 8, "        ");
  record.replace(340, 10, Bytes({mediaType25}) + "1000" + "1999" + Bytes({0x16}));
  return record;
}

struct TableCase {
  const char* name;
  const char* rom;
  int code;
  QList<QByteArray> registerBlocks;
  const char* stored;
  const char* table;
  const char* field;
  int row;
  QVariant value;
  QList<QByteArray> sent;
};

void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }

QList<TableCase> Cases() {
  QByteArray fiftyOne = Bytes({0x01, 50});
  for (int n = 1; n <= 50; ++n) fiftyOne += EmployeeRecord("STAFF", kBobKey);
  return {
      {"Employees",
       "3.02",
       20,
       {Bytes({0x00, 2}) + EmployeeRecord("ANN", kAnnKey) + EmployeeRecord("BOB", kBobKey)},
       "Stored: Front.EcrPrgCrs3000Employee, 2 rows",
       "Front.EcrPrgCrs3000Employee",
       "Key",
       2,
       QVariant(9876543210LL),
       {Bytes({0x00, 2}) + EmployeeRecord("ANN", kAnnKey) +
        EmployeeRecord("BOB", Bytes({0x98, 0x76, 0x54, 0x32, 0x10}))}},
      // The 51st employee comes in the second block and is sent back there.
      {"EmployeesInTwoBlocks",
       "4.02",
       20,
       {fiftyOne, Bytes({0x00, 1}) + EmployeeRecord("LAST", kBobKey)},
       "Stored: Front.EcrPrgCrs3000Employee, 51 rows",
       "Front.EcrPrgCrs3000Employee",
       "Name",
       51,
       QStringLiteral("FINAL"),
       {fiftyOne, Bytes({0x00, 1}) + EmployeeRecord("FINAL", kBobKey)}},
      {"CondimentTables",
       "3.02",
       26,
       {Bytes({0x00, 1}) + CondTableRecord(Bytes({0x00, 0x00, 0x12}))},
       "Stored: Front.tEcrPrgCrs3000CondTables, 1 row",
       "Front.tEcrPrgCrs3000CondTables",
       "PLU 07",
       1,
       QVariant(123456.0),
       {Bytes({0x00, 1}) + CondTableRecord(Bytes({0x12, 0x34, 0x56}))}},
      {"CardReader350",
       "3.02",
       33,
       {Bytes({0x00, 1}) + CardReaderRecord(350, 0x03)},
       "Stored: Front.tEcrPrgCrs3000CrdRdr, 1 row",
       "Front.tEcrPrgCrs3000CrdRdr",
       "MediaType25",
       1,
       QVariant(7),
       {Bytes({0x00, 1}) + CardReaderRecord(350, 0x07)}},
      // The short record has no media: an edit of them changes nothing on the register.
      {"CardReader100",
       "4.02",
       33,
       {Bytes({0x00, 1}) + CardReaderRecord(100, 0)},
       "Stored: Front.tEcrPrgCrs3000CrdRdr, 1 row",
       "Front.tEcrPrgCrs3000CrdRdr",
       "MediaType25",
       1,
       QVariant(7),
       {Bytes({0x00, 1}) + CardReaderRecord(100, 0)}},
  };
}

class CrsPollEmployees : public CrsPollCli, public ::testing::WithParamInterface<TableCase> {
protected:
  QString DataDir() const { return dir.filePath(QStringLiteral("data")); }
};
} // namespace

TEST_P(CrsPollEmployees, ReceiveEditSendGivesTheRegisterItsRecordsBack) {
  const TableCase& c = GetParam();
  sim.SetProgram(c.code, c.registerBlocks);
  const QString code = QString::number(c.code);
  PollResult r = Run({"--rom", c.rom, "--receive", code, "--data", DataDir(), "--program-id", "Front"});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(r.out.last(), c.stored);
  {
    ProgramTables tables(DataDir());
    tables.Set(QLatin1String(c.table), QLatin1String(c.field), c.row, c.value);
  }
  r = Run({"--rom", c.rom, "--send-program", code, "--data", DataDir(), "--program-id", "Front"});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QList<QByteArray> stored = sim.Program(c.code);
  ASSERT_EQ(stored.size(), c.sent.size());
  for (qsizetype i = 0; i < stored.size(); ++i) EXPECT_EQ(stored[i].toHex(' '), c.sent[i].toHex(' ')) << i;
}

INSTANTIATE_TEST_SUITE_P(Table, CrsPollEmployees, ::testing::ValuesIn(Cases()),
                         [](const auto& param) { return std::string(param.param.name); });

// A received key of ten digits is kept whole, and the rows carry the register's values.
TEST_F(CrsPollEmployees, TheReceivedEmployeesAreStoredAsTheRegisterHoldsThem) {
  sim.SetProgram(20, {Bytes({0x00, 2}) + EmployeeRecord("ANN", kAnnKey) + EmployeeRecord("BOB", kBobKey)});
  ASSERT_EQ(Run({"--rom", "3.04", "--receive", "20", "--data", DataDir()}).exitCode, 0);
  ProgramTables tables(DataDir());
  const QString table = QStringLiteral("Default.EcrPrgCrs3000Employee");
  EXPECT_EQ(tables.Get(table, "Key", 1).toLongLong(), 9999999999LL);
  EXPECT_EQ(tables.Get(table, "Number", 2).toInt(), 2);
  EXPECT_EQ(tables.Get(table, "Name", 2).toString().trimmed(), "BOB");
  EXPECT_EQ(tables.Get(table, "Job Code3", 2).toInt(), 12);
  EXPECT_EQ(tables.Get(table, "Pay Rate4", 2).toInt(), 50);
  EXPECT_EQ(tables.Get(table, "SS Num", 1).toDouble(), 987654321.0);
  EXPECT_EQ(tables.Get(table, "Cashier Code", 1).toInt(), 7);
  EXPECT_EQ(tables.Get(table, "Job Entry", 1).toInt(), 1);
  EXPECT_EQ(tables.Get(table, "Tips Entry", 1).toInt(), 1);
}

// A machine set to a ROM whose card reader record is longer than the register's: the
// receive fails with the sizes, and the table keeps its row.
TEST_F(CrsPollEmployees, ACardReaderRecordOfTheOtherRomsSizeFailsAndKeepsTheRow) {
  sim.SetProgram(33, {Bytes({0x00, 1}) + CardReaderRecord(350, 0x03)});
  ASSERT_EQ(Run({"--rom", "3.02", "--receive", "33", "--data", DataDir()}).exitCode, 0);
  sim.SetProgram(33, {Bytes({0x00, 1}) + CardReaderRecord(100, 0)});
  const PollResult r = Run({"--rom", "3.02", "--receive", "33", "--data", DataDir()});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "crs-poll: receive program 33 failed: Block Size Mismatch, got: 100  expecting: 350\n");
  ProgramTables tables(DataDir());
  EXPECT_EQ(tables.Get("Default.tEcrPrgCrs3000CrdRdr", "MediaType25", 1).toInt(), 3);
  EXPECT_EQ(tables.Get("Default.tEcrPrgCrs3000CrdRdr", "Uc1Macro50", 1).toInt(), 12);
}
