// Program 29 on the register drivers: the serial-port configuration heads the chain and the
// three printer tables fill the same block in front of it. The block is a fixed image: each
// table writes its own places, whatever rows it holds, and a received block of another
// length changes nothing.
#include "TablesFixture.h"

#include "model/ERecMismatch.h"
#include "model/EcrErrors.h"
#include "model/tEcr.h"
#include "platform/engine/TTable.h"
#include "store/streaming/StreamRegistry.h"

namespace {
constexpr int kRecordAt = 2 + 237; // the configuration's record in a sent block

struct RomCase {
  const char* driver;
  const char* rs232;
  const char* printers; // nullptr: the ROM has none
  int blockSize;
  int countByte;
};
void PrintTo(const RomCase& c, std::ostream* os) { *os << c.driver; }

class Rs232Config : public TablesFixture {
protected:
  void Use(const char* driverClass) { driver_ = tEcr::New(ClassByName(QLatin1String(driverClass))); }
  tEcrPrg& Prg(const char* cls) const {
    tEcrPrg* prg = driver_->FindPrgByClass(QLatin1String(cls));
    if (!prg) throw EAssertionFailed(QLatin1String(cls) + QStringLiteral(" is not in the driver"));
    return *prg;
  }
  // Sets fields of the row whose key field holds the key (the first row without one).
  static void Set(tEcrPrg& prg, const QVariantMap& values, const char* key = nullptr, int number = 0) {
    TTable& table = prg.OpenTable();
    table.First();
    while (key && !table.Eof() && table.FieldByName(QLatin1String(key)).AsInteger() != number) table.Next();
    ASSERT_FALSE(table.Eof());
    table.Edit();
    for (auto it = values.cbegin(); it != values.cend(); ++it) table.FieldByName(it.key()).SetValue(it.value());
    table.Post();
    prg.CloseTable();
  }
  QByteArray SendsOneBlock(const char* head) {
    const QList<QByteArray> blocks = Send(Prg(head));
    EXPECT_EQ(blocks.size(), 1);
    return blocks.value(0);
  }
  static std::string HexOf(const QByteArray& bytes) { return bytes.toHex(' ').toStdString(); }
  static QVariantMap Row(tEcrPrg& prg, int index = 0) { return RowsOf(prg).value(index); }

private:
  std::unique_ptr<tEcr> driver_;
};

class Rs232ConfigRom : public Rs232Config, public ::testing::WithParamInterface<RomCase> {};
} // namespace

// New tables: the printer area is 237 zero bytes; the configuration's record carries the
// zero record as decoded (its messages twenty "0" characters).
TEST_P(Rs232ConfigRom, TheBlockIsTheWholeImageWithTheRomsCountByte) {
  const RomCase& c = GetParam();
  Use(c.driver);
  const QByteArray block = SendsOneBlock(c.rs232);
  ASSERT_EQ(block.size(), c.blockSize);
  EXPECT_EQ(block[0], 1);
  EXPECT_EQ(block[1], c.countByte);
  EXPECT_EQ(HexOf(block.mid(2, 237)), HexOf(QByteArray(237, '\0')));
  EXPECT_EQ(block.mid(kRecordAt + 15, 20), QByteArray(20, '0'));
  EXPECT_EQ(HexOf(block.mid(kRecordAt, 15)), HexOf(QByteArray(15, '\0')));
}

INSTANTIATE_TEST_SUITE_P(
    Roms, Rs232ConfigRom,
    ::testing::Values(RomCase{"tEcrCrs3000V0077", "tEcrPrgCrs3000RS232Config", nullptr, 361, 1},
                      RomCase{"tEcrCrs3000V0221", "tEcrPrgCrs3000RS232Config221", "tEcrPrgCrs3000PrntrTbl221", 355, 9},
                      RomCase{"tEcrCrs3000V0223", "tEcrPrgCrs3000RS232Config221", "tEcrPrgCrs3000PrntrTbl221", 355, 9},
                      RomCase{"tEcrCrs3000V0224", "tEcrPrgCrs3000RS232Config", "tEcrPrgCrs3000PrntrTbl", 361, 9},
                      RomCase{"tEcrCrs3000V0302", "tEcrPrgCrs3000RS232Config", "tEcrPrgCrs3000PrntrTbl", 361, 9},
                      RomCase{"tEcrCrs3000V0303", "tEcrPrgCrs3000RS232Config303", "tEcrPrgCrs3000PrntrTbl303", 363, 11},
                      RomCase{"tEcrCrs3000V0305", "tEcrPrgCrs3000RS232Config305", "tEcrPrgCrs3000PrntrTbl303", 363, 11},
                      RomCase{"tEcrCrs3000V0402", "tEcrPrgCrs3000RS232Config221", "tEcrPrgCrs3000PrntrTbl221", 355, 9}),
    [](const auto& param) { return std::string(param.param.driver).substr(12); });

TEST_F(Rs232Config, EachFieldGoesToItsPlaceOfTheBlock) {
  Use("tEcrCrs3000V0224");
  tEcrPrg& rs232 = Prg("tEcrPrgCrs3000RS232Config");
  tEcrPrg& printers = Prg("tEcrPrgCrs3000PrntrTbl");
  Set(rs232, {{"Printer Type1", 3},
              {"KVS Data Port", 1234},
              {"ScaleEnable", true},
              {"ScaleAuto", false},
              {"ManualEntry", true},
              {"Message1-1", "ABCD"},
              {"Rounding", 2},
              {"CrdtCrdPort", 4321},
              {"StlmntCps", 7},
              {"Restaurant", true}});
  Set(printers, {{"Dflt", 101}, {"Reg 01", 5}, {"Prnt 01", 1203}, {"Bkup 15", 1204}}, "Table", 1);
  Set(printers, {{"Dflt", 202}}, "Table", 2);
  Set(printers, {{"DfltBkup", 303}}, "Table", 3);
  const QByteArray block = SendsOneBlock("tEcrPrgCrs3000RS232Config");
  ASSERT_EQ(block.size(), 361);
  EXPECT_EQ(HexOf(block.mid(2, 7)), std::string("01 01 00 00 05 12 03"));
  EXPECT_EQ(HexOf(block.mid(2 + 77, 2)), std::string("12 04"));  // line 15's backup
  EXPECT_EQ(HexOf(block.mid(2 + 79, 2)), std::string("02 02"));  // the receipt table
  EXPECT_EQ(HexOf(block.mid(2 + 160, 2)), std::string("03 03")); // the journal's default backup
  EXPECT_EQ(block[kRecordAt + 0], 0x03);
  EXPECT_EQ(HexOf(block.mid(kRecordAt + 6, 2)), std::string("12 34"));
  EXPECT_EQ(block.mid(kRecordAt + 15, 20), QByteArray("ABCD") + QByteArray(16, ' '));
  EXPECT_EQ(block[kRecordAt + 101], 0x05);
  EXPECT_EQ(block[kRecordAt + 103], 0x02);
  EXPECT_EQ(block[kRecordAt + 116], 0x08);
  EXPECT_EQ(HexOf(block.mid(kRecordAt + 117, 5)), std::string("43 21 00 00 07"));
}

// The 2.21 record ends after the scale: nothing of the credit card control is sent, and a
// receive reads it as false and 0.
TEST_F(Rs232Config, The221RecordCarriesNoCreditCardControl) {
  Use("tEcrCrs3000V0223");
  tEcrPrg& rs232 = Prg("tEcrPrgCrs3000RS232Config221");
  Set(rs232, {{"EnableCredit", true}, {"Restaurant", true}, {"CrdtCrdPort", 12}, {"StlmntCps", 3}, {"Dec Pos on Reports", 2}});
  const QByteArray block = SendsOneBlock("tEcrPrgCrs3000RS232Config221");
  ASSERT_EQ(block.size(), 355);
  EXPECT_EQ(block[kRecordAt + 105], 0x02);
  EXPECT_EQ(HexOf(block.mid(kRecordAt + 106)), HexOf(QByteArray(10, '\0')));
  Receive(rs232, {block.mid(2)});
  const QVariantMap row = Row(rs232);
  EXPECT_EQ(row["EnableCredit"], false);
  EXPECT_EQ(row["Restaurant"], false);
  EXPECT_EQ(row["CrdtCrdPort"].toInt(), 0);
  EXPECT_EQ(row["StlmntCps"].toInt(), 0);
  EXPECT_FALSE(row["StlmntCps"].isNull());
  EXPECT_EQ(row["Dec Pos on Reports"].toInt(), 2);
}

// The 3.03 record carries the credit card flags but not its numbers: zeros are sent and
// whatever the register holds there reads as 0.
TEST_F(Rs232Config, The303RecordCarriesTheCreditFlagsOnly) {
  Use("tEcrCrs3000V0303");
  tEcrPrg& rs232 = Prg("tEcrPrgCrs3000RS232Config303");
  Set(rs232, {{"EnableCredit", true}, {"PrntDtlAtBatch", true}, {"CrdtCrdPort", 12}, {"LogPort", 3}});
  QByteArray block = SendsOneBlock("tEcrPrgCrs3000RS232Config303");
  ASSERT_EQ(block.size(), 363);
  EXPECT_EQ(block[kRecordAt + 116], 0x11);
  EXPECT_EQ(HexOf(block.mid(kRecordAt + 117)), HexOf(QByteArray(7, '\0')));
  block.replace(kRecordAt + 117, 3, Hex("45 67 08"));
  Receive(rs232, {block.mid(2)});
  const QVariantMap row = Row(rs232);
  EXPECT_EQ(row["CrdtCrdPort"].toInt(), 0);
  EXPECT_EQ(row["LogPort"].toInt(), 0);
  EXPECT_EQ(row["EnableCredit"], true);
  EXPECT_EQ(row["PrntDtlAtBatch"], true);
}

TEST_F(Rs232Config, The305RecordEndsWithTheDebitCardPorts) {
  Use("tEcrCrs3000V0305");
  tEcrPrg& rs232 = Prg("tEcrPrgCrs3000RS232Config305");
  Set(rs232, {{"DbtCrdPort", 2}, {"DbtLogPort", 3}, {"CrdtCrdPort", 1234}});
  const QByteArray block = SendsOneBlock("tEcrPrgCrs3000RS232Config305");
  ASSERT_EQ(block.size(), 363);
  EXPECT_EQ(HexOf(block.mid(kRecordAt + 117, 2)), std::string("12 34"));
  EXPECT_EQ(HexOf(block.mid(kRecordAt + 122, 2)), std::string("02 03"));
  Receive(rs232, {block.mid(2)});
  EXPECT_EQ(Row(rs232)["DbtLogPort"].toInt(), 3);
  EXPECT_EQ(RowsOf(rs232).value(0).size(), 34);
}

// A receive fills both tables from the one block, and a send gives the same block back.
TEST_F(Rs232Config, AReceivedBlockComesBackAsItWas) {
  Use("tEcrCrs3000V0224");
  QByteArray data(237 + 122, '\0');
  data.replace(0, 4, Hex("01 01 01 02"));         // kitchen defaults 101 and 102
  data.replace(79 + 4, 5, Hex("07 07 03 07 04")); // receipt line 1: register 7, printers 703, 704
  data.replace(158 + 74, 5, Hex("15 03 00 00 00")); // journal line 15: group 15 on 300
  data.replace(237, 3, Hex("01 02 03"));
  data.replace(237 + 15, 20, QByteArray("WELCOME TO OUR SHOP "));
  data.replace(237 + 35, 60, QByteArray(60, ' '));
  data.replace(237 + 101, 3, Hex("06 01 01"));
  data.replace(237 + 116, 6, Hex("1F 00 09 02 30 04"));
  Receive(Prg("tEcrPrgCrs3000RS232Config"), {data});
  const QList<QVariantMap> tables = RowsOf(Prg("tEcrPrgCrs3000PrntrTbl"));
  ASSERT_EQ(tables.size(), 3);
  EXPECT_EQ(tables[0]["Table"].toInt(), 1);
  EXPECT_EQ(tables[0]["DfltBkup"].toInt(), 102);
  EXPECT_EQ(tables[1]["Reg 01"].toInt(), 7);
  EXPECT_EQ(tables[1]["Bkup 01"].toInt(), 704);
  EXPECT_EQ(tables[2]["Reg 15"].toInt(), 15);
  EXPECT_EQ(tables[2]["Prnt 15"].toInt(), 300);
  const QVariantMap row = Row(Prg("tEcrPrgCrs3000RS232Config"));
  EXPECT_EQ(row["printer Type3"].toInt(), 3);
  EXPECT_EQ(row["Message1-1"].toString(), QStringLiteral("WELCOME TO OUR SHOP "));
  EXPECT_EQ(row["ScaleAuto"], true);
  EXPECT_EQ(row["ScaleEnable"], false);
  EXPECT_EQ(row["CrdtCrdPort"].toInt(), 9);
  EXPECT_EQ(row["StlmntCps"].toInt(), 4);
  EXPECT_EQ(HexOf(SendsOneBlock("tEcrPrgCrs3000RS232Config")), HexOf(Hex("01 09") + data));
}

// One Program ID used by a 3.05 register, then a 3.03 one, then the 3.05 again: each family
// opens the one table, receives its own record and sends it back byte for byte; the debit
// ports that only the 3.05 record carries read 0 after the 3.03 receive.
TEST_F(Rs232Config, OneProgramIdServesTheFamiliesInTurn) {
  struct Step {
    const char* driver;
    const char* rs232;
    int recordSize;
    const char* debit; // bytes 122-123 of the record
  };
  const Step steps[] = {{"tEcrCrs3000V0305", "tEcrPrgCrs3000RS232Config305", 124, "02 03"},
                        {"tEcrCrs3000V0303", "tEcrPrgCrs3000RS232Config303", 124, "00 00"},
                        {"tEcrCrs3000V0305", "tEcrPrgCrs3000RS232Config305", 124, "04 05"},
                        {"tEcrCrs3000V0302", "tEcrPrgCrs3000RS232Config", 122, ""}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.driver);
    Use(step.driver);
    tEcrPrg& rs232 = Prg(step.rs232);
    QByteArray data = SendsOneBlock(step.rs232).mid(2);
    ASSERT_EQ(data.size(), 237 + step.recordSize);
    data.replace(237, 3, Hex("01 02 03"));
    data.replace(237 + 116, 1, Hex("01"));
    if (step.recordSize == 124) data.replace(237 + 122, 2, Hex(step.debit));
    Receive(rs232, {data});
    EXPECT_EQ(Row(rs232)["DbtCrdPort"].toInt(), step.recordSize == 124 ? Hex(step.debit).at(0) : 0);
    EXPECT_EQ(HexOf(SendsOneBlock(step.rs232).mid(2)), HexOf(data));
  }
}

// A block without the whole image (here: the printer tables alone) is refused and both
// tables keep their rows.
TEST_F(Rs232Config, ABlockOfAnotherLengthChangesNeitherTable) {
  Use("tEcrCrs3000V0224");
  Set(Prg("tEcrPrgCrs3000RS232Config"), {{"Port", 4}});
  Set(Prg("tEcrPrgCrs3000PrntrTbl"), {{"Dflt", 11}}, "Table", 2);
  for (const int length : {237, 237 + 121, 237 + 123, 237 + 122 + 79}) {
    SCOPED_TRACE(length);
    EXPECT_THROW(Receive(Prg("tEcrPrgCrs3000RS232Config"), {QByteArray(length, '\0')}), ERecMismatch);
    EXPECT_EQ(Row(Prg("tEcrPrgCrs3000RS232Config"))["Port"].toInt(), 4);
    EXPECT_EQ(Row(Prg("tEcrPrgCrs3000PrntrTbl"), 1)["Dflt"].toInt(), 11);
  }
}

// A printer table without its row keeps its place as zeros; a fourth table is refused.
TEST_F(Rs232Config, ThePrinterTablesKeepTheirPlacesWhateverRowsTheyHold) {
  Use("tEcrCrs3000V0224");
  tEcrPrg& printers = Prg("tEcrPrgCrs3000PrntrTbl");
  Set(printers, {{"Dflt", 101}}, "Table", 1);
  Set(printers, {{"Dflt", 303}}, "Table", 3);
  TTable& table = printers.OpenTable();
  ASSERT_TRUE(table.FindKey({2}));
  table.Delete();
  printers.CloseTable();
  const QByteArray block = SendsOneBlock("tEcrPrgCrs3000RS232Config");
  ASSERT_EQ(block.size(), 361);
  EXPECT_EQ(block[1], 9);
  EXPECT_EQ(HexOf(block.mid(2, 2)), std::string("01 01"));
  EXPECT_EQ(HexOf(block.mid(2 + 79, 79)), HexOf(QByteArray(79, '\0')));
  EXPECT_EQ(HexOf(block.mid(2 + 158, 2)), std::string("03 03"));
  EXPECT_EQ(block.mid(kRecordAt + 15, 20), QByteArray(20, '0'));

  Store(printers, {{{"Table", 2}}, {{"Table", 4}}});
  EXPECT_THROW(Send(Prg("tEcrPrgCrs3000RS232Config")), EEncodeAborted);
}

TEST_F(Rs232Config, NewPrinterTablesAreThreeZeroRows) {
  Use("tEcrCrs3000V0303");
  const QList<QVariantMap> rows = RowsOf(Prg("tEcrPrgCrs3000PrntrTbl303"));
  ASSERT_EQ(rows.size(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(rows[i]["Table"].toInt(), i + 1);
    EXPECT_EQ(rows[i]["Prnt 07"].toInt(), 0);
  }
  EXPECT_EQ(rows[0].size(), 48);
}

// The constants of the seven classes of program 29: the configuration sends and receives,
// the printer tables only travel with it; each pair splits the 237 + record bytes.
TEST_F(Rs232Config, TheClassesConstantsMakeTheBlocksImage) {
  const struct {
    const char* cls;
    const char* name;
    const char* table;
    int recordSize, perBlock, offset, rest;
    bool sends;
    const char* next;
    const char* form;
  } cases[] = {
      {"tEcrPrgCrs3000RS232Config", "RS232 Config", "tEcrPrgCrs3000RS232Config", 122, 1, 237, 237, true,
       "tEcrPrgCrs3000PrntrTbl", "TFrmEcrPrgCrs3000Rs232Config"},
      {"tEcrPrgCrs3000RS232Config221", "RS232 Config", "tEcrPrgCrs3000RS232Config", 116, 1, 237, 237, true,
       "tEcrPrgCrs3000PrntrTbl221", "TFrmEcrPrgCrs3000Rs232Config"},
      {"tEcrPrgCrs3000RS232Config303", "RS232 Config", "tEcrPrgCrs3000RS232Config", 124, 1, 237, 237, true,
       "tEcrPrgCrs3000PrntrTbl303", "TFrmEcrPrgCrs3000Rs232Config"},
      {"tEcrPrgCrs3000RS232Config305", "RS232 Config", "tEcrPrgCrs3000RS232Config", 124, 1, 237, 237, true,
       "tEcrPrgCrs3000PrntrTbl303", "TFrmEcrPrgCrs3000Rs232Config305"},
      {"tEcrPrgCrs3000PrntrTbl", "Printer Tables", "tEcrPrgCrs3000PrntrTbl", 79, 3, 0, 122, false, nullptr,
       "TFmEcrPrgCrs3000PrntrTbl"},
      {"tEcrPrgCrs3000PrntrTbl221", "Printer Tables", "tEcrPrgCrs3000PrntrTbl", 79, 3, 0, 116, false, nullptr,
       "TFmEcrPrgCrs3000PrntrTbl"},
      {"tEcrPrgCrs3000PrntrTbl303", "Printer Tables", "tEcrPrgCrs3000PrntrTbl", 79, 3, 0, 124, false, nullptr,
       "TFmEcrPrgCrs3000PrntrTbl"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cls);
    auto prg = tEcrFnct::CreateByClass(ClassByName(QLatin1String(c.cls)), nullptr);
    auto& table = dynamic_cast<tEcrPrg&>(*prg);
    EXPECT_EQ(table.GetPrgCode(), 29);
    EXPECT_EQ(table.GetPrgName(), QLatin1String(c.name));
    EXPECT_EQ(table.GetTableName(), QLatin1String(c.table));
    EXPECT_EQ(table.GetPrgRecSize(), c.recordSize);
    EXPECT_EQ(table.GetMaxRecsInBlk(), c.perBlock);
    EXPECT_EQ(table.GetInitRecs(), c.perBlock);
    EXPECT_EQ(table.GetBlkOffset(), c.offset);
    EXPECT_EQ(table.GetBlkRestSize(), c.rest);
    EXPECT_EQ(c.perBlock * c.recordSize + c.rest, 237 + (c.sends ? c.recordSize : c.rest)) << "the whole image";
    EXPECT_EQ(table.GetPrgCapSet().Has(tEcrPrgCaps::EcrPrgSend), c.sends);
    EXPECT_EQ(table.GetPrgCapSet().Has(tEcrPrgCaps::EcrPrgReceive), c.sends);
    EXPECT_TRUE(table.GetPrgCapSet().Has(tEcrPrgCaps::EcrPrgMaint));
    EXPECT_EQ(table.NextPrgClass(), c.next ? &ClassByName(QLatin1String(c.next)) : nullptr);
    EXPECT_EQ(table.GetMaintFormClass(), QLatin1String(c.form));
  }
}
