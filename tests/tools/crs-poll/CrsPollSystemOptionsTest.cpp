// Register program 1, the system options, through crs-poll against the simulated register of
// each ROM family: the one received block fills the five tables of the chain (four on 2.21),
// each with its own bytes of the record, the send builds the block back from all of them,
// and the register serves that block as it stored it. A block of the wrong size changes no table, a value too wide for its field sends
// nothing, and a second receive of the same block leaves one row in each table.
#include "CrsPollFixture.h"

#include "ProgramTables.h"
#include "SystemOptionsBlocks.h"

namespace {
using SystemOptionsBlocks::Family;

struct Value {
  QString table; // without the table set
  const char* field;
  QVariant value;
};

struct RomCase {
  const char* name;
  const char* rom;
  Family family;
  QStringList tables; // in chain order
  int miscFlags;      // byte 8 of miscellaneous control as the send writes it
  QList<Value> stored;
};

void PrintTo(const RomCase& c, std::ostream* os) { *os << c.name; }
QString HexOf(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex(' ')); }

const QStringList kBaseTables = {"tEcrPrgCrs3000SystemOptions", "tEcrPrgCrs3000TrnsCtrl", "tEcrPrgCrs3000PrntCtrl",
                                 "tEcrPrgCrs3000TaxCtrl", "tEcrPrgCrs3000MiscCtrl"};

// What every family reads the same way out of its block.
QList<Value> Common(const char* suffix) {
  const auto t = [&](const char* part) { return QStringLiteral("tEcrPrgCrs3000%1%2").arg(part, suffix); };
  return {{t("SystemOptions"), "Currency Mark", "USD"},
          {t("SystemOptions"), "Screen Saver Num of Sec", 120},
          {t("SystemOptions"), "Z1 if Opn Ords", true},
          {t("SystemOptions"), "Open Drwr After Z", true},
          {t("TrnsCtrl"), "Csh in Drwr Lmt", 1234.56},
          {t("TrnsCtrl"), "Dflt Dest", 2},
          {t("PrntCtrl"), "Prnt MGrp 09", true},
          {t("PrntCtrl"), "Prnt MGrp 10", false},
          {t("PrntCtrl"), "Prnt MGrp 20", true},
          {t("PrntCtrl"), "Prnt Splt Rcpt", true},
          {t("PrntCtrl"), "Num of KP Line Feed", 12},
          {t("TaxCtrl"), "Sum All Taxes", true},
          {t("TaxCtrl"), "Tax Rounding Factor", 25}};
}

QList<RomCase> Cases() {
  const QList<Value> misc = {{"tEcrPrgCrs3000MiscCtrl", "Tax Sales Halo", 250.0},
                             {"tEcrPrgCrs3000MiscCtrl", "Auto Interrupt Open", 120}};
  const auto withMiscFlags = [&](bool held) {
    return misc + QList<Value>{{"tEcrPrgCrs3000MiscCtrl", "Auto Re-Clock", held},
                               {"tEcrPrgCrs3000MiscCtrl", "Accept Debit Pymt", held}};
  };
  const QStringList tables402 = {"tEcrPrgCrs3000SystemOptions402", "tEcrPrgCrs3000TrnsCtrl402",
                                 "tEcrPrgCrs3000PrntCtrl402", "tEcrPrgCrs3000TaxCtrl402", "tEcrPrgCrs3000MiscCtrl"};
  return {
      {"Rom302", "3.02", Family::Base, kBaseTables, 0x07,
       Common("") + withMiscFlags(true) +
           QList<Value>{{"tEcrPrgCrs3000TrnsCtrl", "Rst Ord Num", 1234},
                        {"tEcrPrgCrs3000TrnsCtrl", "Alow Edt aftr Auth", true}}},
      {"Rom221", "2.21", Family::F221, kBaseTables.mid(0, 4), 0,
       Common("") + QList<Value>{{"tEcrPrgCrs3000TrnsCtrl", "Alow Edt aftr Auth", true}}},
      {"Rom304", "3.04", Family::F304, kBaseTables, 0x0F,
       Common("") + withMiscFlags(true) +
           QList<Value>{{"tEcrPrgCrs3000TrnsCtrl", "NRGT Calc Station", true},
                        {"tEcrPrgCrs3000MiscCtrl", "Coded Output in EJ", true}}},
      // The base miscellaneous part under a 4.02 driver reads the flags false and sends them
      // clear; the 4.02 transaction record has no bit for editing after authorization.
      {"Rom402", "4.02", Family::F402, tables402, 0x00,
       Common("402") + withMiscFlags(false) +
           QList<Value>{{"tEcrPrgCrs3000SystemOptions402", "Open Drwr After Z2", true},
                        {"tEcrPrgCrs3000TrnsCtrl402", "Rst Ord Num", 1237},
                        {"tEcrPrgCrs3000TrnsCtrl402", "Alow Edt aftr Auth", false},
                        {"tEcrPrgCrs3000TrnsCtrl402", "Deci Prnt", true},
                        {"tEcrPrgCrs3000PrntCtrl402", "Bold only on own KP", true},
                        {"tEcrPrgCrs3000TaxCtrl402", "GST Taxed By Rate 1and2", true}}},
  };
}

class CrsPollSystemOptions : public CrsPollCli {
protected:
  QString DataDir() const { return dir.filePath(QStringLiteral("data")); }
  PollResult Receive(const char* rom) { return Run({"--rom", rom, "--receive", "1", "--data", DataDir()}); }
  PollResult Send(const char* rom) { return Run({"--rom", rom, "--send-program", "1", "--data", DataDir()}); }
  static QStringList StoredLines(const QStringList& tables) {
    QStringList lines;
    for (const QString& table : tables) lines << QStringLiteral("Stored: Default.%1, 1 row").arg(table);
    return lines;
  }
  static QStringList Logon() { return {Cmd("E0 0E"), "< BLK 0", "> ACK", "< EOT"}; }
  // The status check that ends a send.
  static QStringList Status() { return {Cmd("A0 00"), "< STAT 00"}; }
  // The field as stored, in the type the test gives it.
  QVariant Stored(const Value& v) {
    ProgramTables tables(DataDir());
    QVariant got = tables.Get(QStringLiteral("Default.") + v.table, QLatin1String(v.field), 1);
    if (got.isValid() && !got.isNull()) got.convert(v.value.metaType());
    return got;
  }
};

class CrsPollSystemOptionsRom : public CrsPollSystemOptions, public ::testing::WithParamInterface<RomCase> {};
} // namespace

TEST_P(CrsPollSystemOptionsRom, ReceiveFillsEveryTableOfTheChainAndSendBuildsTheBlockBack) {
  const RomCase& c = GetParam();
  sim.SetProgram(1, {SystemOptionsBlocks::Held(c.family)});
  PollResult r = Receive(c.rom);
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(r.out.mid(r.out.size() - c.tables.size()), StoredLines(c.tables));
  ASSERT_EQ(WorkFileBlocks().size(), 1);
  EXPECT_EQ(WorkFileBlocks().first().size(), c.family == Family::F221 ? 71 : 221);
  for (const Value& v : c.stored) EXPECT_EQ(Stored(v), v.value) << v.table.toStdString() << " \"" << v.field << '"';

  sim.ClearTranscript();
  r = Send(c.rom);
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  // One block: the whole record.
  EXPECT_EQ(Wire().mid(Logon().size()), QStringList({Cmd("F0 01"), "< ACK", "> BLK 0", "< ACK", "> EOT"}) + Status());
  ASSERT_EQ(sim.Program(1).size(), 1);
  EXPECT_EQ(HexOf(sim.Program(1).first()), HexOf(SystemOptionsBlocks::Sent(c.family, c.miscFlags)));

  // The register serves the block it stored, and the tables read it as they sent it.
  r = Receive(c.rom);
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(r.out.mid(r.out.size() - c.tables.size()), StoredLines(c.tables));
  for (const Value& v : c.stored) EXPECT_EQ(Stored(v), v.value) << v.table.toStdString() << " \"" << v.field << '"';
}

INSTANTIATE_TEST_SUITE_P(Family, CrsPollSystemOptionsRom, ::testing::ValuesIn(Cases()),
                         [](const auto& param) { return std::string(param.param.name); });

// The register's block is a byte short of the 3.02 record, or a 3.02 record reaches a 2.21
// driver: the receive fails at the head, and every table of the chain keeps the row it had,
// edits included.
TEST_F(CrsPollSystemOptions, AMisSizedBlockFailsTheReceiveAndChangesNoTable) {
  struct Case {
    const char* rom;
    Family family;
    QByteArray wrong;
    const char* why;
  };
  const Case cases[] = {
      {"3.02", Family::Base, SystemOptionsBlocks::Held(Family::Base).chopped(1), "got: 16  expecting: 17"},
      {"2.21", Family::F221, SystemOptionsBlocks::Held(Family::Base), "got: 167  expecting: 17"},
  };
  const QList<Value> edits = {{"tEcrPrgCrs3000SystemOptions", "Reg Num", 42},
                              {"tEcrPrgCrs3000TrnsCtrl", "Dflt Dest", 4},
                              {"tEcrPrgCrs3000PrntCtrl", "Num of KP Line Feed", 3},
                              {"tEcrPrgCrs3000TaxCtrl", "Tax Rounding Factor", 5},
                              {"tEcrPrgCrs3000MiscCtrl", "Training Cashier", 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rom);
    const int parts = c.family == Family::F221 ? 4 : 5;
    sim.SetProgram(1, {SystemOptionsBlocks::Held(c.family)});
    ASSERT_EQ(Receive(c.rom).exitCode, 0);
    {
      ProgramTables tables(DataDir());
      for (const Value& v : edits.mid(0, parts)) tables.Set(QStringLiteral("Default.") + v.table, v.field, 1, v.value);
    }
    sim.SetProgram(1, {c.wrong});
    const PollResult r = Receive(c.rom);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, QStringLiteral("crs-poll: receive program 1 failed: Block Size Mismatch, %1\n").arg(c.why));
    EXPECT_FALSE(r.out.join('\n').contains("Stored:"));
    ProgramTables tables(DataDir());
    for (const Value& v : edits.mid(0, parts)) {
      EXPECT_EQ(tables.Count(QStringLiteral("Default.") + v.table), 1) << v.table.toStdString();
      EXPECT_EQ(Stored(v), v.value) << v.table.toStdString();
    }
  }
}

// A value too wide for its field, in any part of the chain, stops the send before the
// command: the register keeps its record, and the reason names the table, the row and the
// field.
TEST_F(CrsPollSystemOptions, AValueTooWideForItsFieldSendsNothing) {
  const Value cases[] = {{"tEcrPrgCrs3000PrntCtrl", "Num of KP Line Feed", 100},
                         {"tEcrPrgCrs3000MiscCtrl", "Tax Sales Halo", 100000000.0},
                         {"tEcrPrgCrs3000SystemOptions", "Screen Saver Num of Sec", 10000}};
  sim.SetProgram(1, {SystemOptionsBlocks::Held(Family::Base)});
  ASSERT_EQ(Receive("3.02").exitCode, 0);
  const QList<QByteArray> held = sim.Program(1);
  for (const Value& c : cases) {
    SCOPED_TRACE(c.field);
    ASSERT_EQ(Receive("3.02").exitCode, 0);
    ProgramTables(DataDir()).Set(QStringLiteral("Default.") + c.table, c.field, 1, c.value);
    sim.ClearTranscript();
    const PollResult r = Send("3.02");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(Wire(), Logon());
    EXPECT_EQ(sim.Program(1), held);
    EXPECT_TRUE(r.err.startsWith("crs-poll: send program 1 failed: System Options: Got Exception ")) << r.err.toStdString();
    for (const QString& part : {QStringLiteral("\"%1\"").arg(c.table), QStringLiteral("\"%1\"").arg(c.field),
                                QStringLiteral("Converting Data for record: 1, Aborting")})
      EXPECT_TRUE(r.err.contains(part)) << r.err.toStdString() << " lacks " << part.toStdString();
  }
}

TEST_F(CrsPollSystemOptions, TheSameBlockReceivedTwiceLeavesOneRowInEachTable) {
  sim.SetProgram(1, {SystemOptionsBlocks::Held(Family::Base)});
  for (int run = 1; run <= 2; ++run) {
    const PollResult r = Receive("3.02");
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.mid(r.out.size() - 5), StoredLines(kBaseTables)) << run;
  }
  ProgramTables tables(DataDir());
  for (const QString& table : kBaseTables) EXPECT_EQ(tables.Count(QStringLiteral("Default.") + table), 1) << table.toStdString();
}
