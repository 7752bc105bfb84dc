// The coupons: the 62-byte record of the later ROMs and the 27-byte record of 2.21 to
// 2.24, against bytes written out by hand; their blocks of 30 and 70, the numbering of
// received records and the places of rows with gaps between their numbers.
#include "TablesFixture.h"

#include "crs3000/Crs3000RomVersions.h"
#include "model/tEcr.h"
#include "model/tEcrPrg.h"
#include "platform/sys/Exception.h"
#include "store/streaming/StreamRegistry.h"
#include "programming/tables/coupons/tEcrPrgCrs3000Coupon.h"
#include "programming/tables/coupons/tEcrPrgCrs3000Coupon224.h"
#include "programming/framework/PrgFieldLimits.h"
#include "programming/framework/PrgTextTransfer.h"
#include "TestSupport.h"

namespace {
class Coupon : public TablesFixture {
protected:
  // The first record of the first block a send writes.
  QByteArray SentRecord(tEcrPrg& prg, int size) { return Send(prg).value(0).mid(2, size); }
  // The message of the receive's refusal, or "" when it took the blocks.
  QString Refusal(tEcrPrg& prg, const QList<QByteArray>& data) {
    try {
      Receive(prg, data);
    } catch (const std::exception& e) {
      return ExceptionMessage(e);
    }
    return {};
  }

  std::unique_ptr<tEcrPrgCrs3000Coupon> prg = tEcrFnct::New<tEcrPrgCrs3000Coupon>(nullptr);
  std::unique_ptr<tEcrPrgCrs3000Coupon224> prg224 = tEcrFnct::New<tEcrPrgCrs3000Coupon224>(nullptr);
};

// "FREE COFFEE" at 12.34, CLU 123456, taxed 1 and net, inactive and showing its quantity,
// from 15 June 2001 to 31 December 1995, any link, three times, 12.5 % off; link 1 is PLU
// 100 once, link 3 DC 5 twice, link 5 a PLU link that wants 7.
const QVariantMap kFreeCoffee{
    {"Number", 1},      {"Descriptor", "FREE COFFEE"}, {"Price/Halo", 12.34}, {"CLU", 123456}, {"Tax1", true},
    {"Net", true},      {"Inactive", true},            {"Display Qty", true}, {"StartMonth", 6}, {"StartDay", 15},
    {"StartYear", 1},   {"EndMonth", 12},              {"EndDay", 31},        {"EndYear", 95},   {"AllAny", 2},
    {"Repeat", 3},      {"Discount", 12.5},            {"DC1", 100},          {"ReqQty1", 1},    {"PluDc1", 1},
    {"DC3", 5},         {"ReqQty3", 2},                {"PluDc3", 2},         {"ReqQty5", 7},    {"PluDc5", 1}};
// Bytes 0-11 text, 12-15 price, 16-18 CLU, 19-20 flags, 21-26 dates, 27 all/any, 28
// repeat, 29-31 discount, then the five links of six bytes (number, quantity, type); an
// empty quantity is a signed zero, 00 0C.
const char* const kFreeCoffeeRecord =
    "46 52 45 45 20 43 4F 46 46 45 45 20  00 01 23 4C  12 34 56  88 12  06 15 01 12 31 95  02 03  01 25 0C"
    "  00 01 00 00 1C 01  00 00 00 00 0C 00  00 00 05 00 2C 02  00 00 00 00 0C 00  00 00 00 00 7C 01";
} // namespace

TEST_F(Coupon, ACouponIsSentAsThe62BytesOfItsRecord) {
  Store(*prg, {kFreeCoffee});
  const QList<QByteArray> blocks = Send(*prg);
  ASSERT_EQ(blocks.size(), 1);
  EXPECT_EQ(blocks[0].left(2).toHex(' '), Hex("01 01").toHex(' '));
  EXPECT_EQ(blocks[0].mid(2).toHex(' '), Hex(kFreeCoffeeRecord).toHex(' '));
}

// The "Disable" notes are the user's: a receive sets neither, also for a coupon without a
// start date (its second record, bytes 21-23 zero).
TEST_F(Coupon, AReceivedRecordFillsEveryFieldAndLeavesTheDisableNotesAlone) {
  Receive(*prg, {Hex(kFreeCoffeeRecord) + Hex(kFreeCoffeeRecord).replace(21, 3, Hex("00 00 00"))});
  const QList<QVariantMap> rows = RowsOf(*prg);
  ASSERT_EQ(rows.size(), 2);
  QVariantMap row = rows[0];
  EXPECT_EQ(row["Descriptor"].toString(), QStringLiteral("FREE COFFEE "));
  EXPECT_DOUBLE_EQ(row["Price/Halo"].toDouble(), 12.34);
  EXPECT_DOUBLE_EQ(row["Discount"].toDouble(), 12.5);
  for (const QVariantMap& received : rows)
    for (const char* note : {"StartDisable", "EndDisable"}) EXPECT_TRUE(received[note].isNull()) << note;
  EXPECT_EQ(rows[1]["StartMonth"].toInt(), 0);
  for (const char* name : {"Number", "CLU", "StartMonth", "StartDay", "StartYear", "EndMonth", "EndDay", "EndYear",
                           "AllAny", "Repeat", "DC1", "ReqQty1", "PluDc1", "DC3", "ReqQty3", "PluDc3", "ReqQty5",
                           "PluDc5"})
    EXPECT_EQ(row[name].toInt(), kFreeCoffee[name].toInt()) << name;
  for (const char* name : {"DC2", "ReqQty2", "PluDc2", "DC4", "ReqQty4", "PluDc4", "DC5"})
    EXPECT_EQ(row[name].toInt(), 0) << name;
  for (const char* flag : {"Tax1", "Net", "Inactive", "Display Qty"}) EXPECT_TRUE(row[flag].toBool()) << flag;
  for (const char* flag : {"Tax2", "Tax3", "Tax4", "Compulsory CLU", "Preset", "Manager", "Exclusive", "Replace Price"})
    EXPECT_FALSE(row[flag].toBool()) << flag;
}

TEST_F(Coupon, SignedAmountsCarryTheirSignInTheLastNibbleAndComeBackAsSent) {
  const struct {
    double price;
    double discount;
    int quantity;
    const char* priceBytes;
    const char* discountBytes;
    const char* quantityBytes;
  } cases[] = {{-12.34, -12.5, -7, "00 01 23 4D", "01 25 0D", "00 7D"},
               {99999.99, 999.99, 999, "99 99 99 9C", "99 99 9C", "99 9C"},
               {0.01, 0.05, 0, "00 00 00 1C", "00 00 5C", "00 0C"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.priceBytes);
    Empty(*prg);
    Store(*prg, {{{"Number", 1}, {"Price/Halo", c.price}, {"Discount", c.discount}, {"ReqQty2", c.quantity}}});
    const QByteArray record = SentRecord(*prg, 62);
    EXPECT_EQ(record.mid(12, 4).toHex(' '), Hex(c.priceBytes).toHex(' '));
    EXPECT_EQ(record.mid(29, 3).toHex(' '), Hex(c.discountBytes).toHex(' '));
    EXPECT_EQ(record.mid(41, 2).toHex(' '), Hex(c.quantityBytes).toHex(' '));
    Receive(*prg, {record});
    const QVariantMap row = RowsOf(*prg).value(0);
    EXPECT_DOUBLE_EQ(row["Price/Halo"].toDouble(), c.price);
    EXPECT_DOUBLE_EQ(row["Discount"].toDouble(), c.discount);
    EXPECT_EQ(row["ReqQty2"].toInt(), c.quantity);
  }
}

TEST_F(Coupon, EachFlagIsItsOwnBitOfByte19Or20) {
  const struct {
    const char* flag;
    int byte;
    int bits;
  } cases[] = {{"Tax4", 19, 0x01},      {"Tax3", 19, 0x02},          {"Tax2", 19, 0x04},          {"Tax1", 19, 0x08},
               {"Compulsory CLU", 19, 0x10}, {"Preset", 19, 0x20},  {"Manager", 19, 0x40},       {"Net", 19, 0x80},
               {"Inactive", 20, 0x02},  {"Exclusive", 20, 0x04},     {"Replace Price", 20, 0x08}, {"Display Qty", 20, 0x10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flag);
    Empty(*prg);
    Store(*prg, {{{"Number", 1}, {c.flag, true}}});
    const QByteArray record = SentRecord(*prg, 62);
    EXPECT_EQ(quint8(record[c.byte]), c.bits);
    EXPECT_EQ(quint8(record[c.byte == 19 ? 20 : 19]), 0);
    Receive(*prg, {record});
    const QVariantMap row = RowsOf(*prg).value(0);
    EXPECT_TRUE(row[c.flag].toBool());
    int set = 0;
    for (const auto& other : cases) set += row[other.flag].toBool() ? 1 : 0;
    EXPECT_EQ(set, 1);
  }
}

TEST_F(Coupon, TheUnusedBitsOfByte20AreIgnoredWhenReceived) {
  QByteArray record = Hex(kFreeCoffeeRecord);
  record[20] = char(0xE1 | 0x12); // bits 0, 5, 6, 7 besides "Inactive" and "Display Qty"
  Receive(*prg, {record}); // the send gives the record back without those bits
  EXPECT_EQ(SentRecord(*prg, 62).toHex(' '), Hex(kFreeCoffeeRecord).toHex(' '));
}

TEST_F(Coupon, TwoBlocksOf30And4RecordsBecomeCoupons1To34) {
  QByteArray first;
  for (int i = 0; i < 30; ++i) first += Hex(kFreeCoffeeRecord);
  QByteArray second;
  for (int i = 0; i < 4; ++i) second += Hex(kFreeCoffeeRecord).replace(28, 1, QByteArray(1, char(i + 1)));
  Receive(*prg, {first, second});
  const QList<QVariantMap> rows = RowsOf(*prg);
  ASSERT_EQ(rows.size(), 34);
  for (int n = 1; n <= 34; ++n) EXPECT_EQ(rows[n - 1]["Number"].toInt(), n);
  EXPECT_EQ(rows[33]["Repeat"].toInt(), 4);

  const QList<QByteArray> blocks = Send(*prg);
  ASSERT_EQ(blocks.size(), 2);
  EXPECT_EQ(blocks[0].size(), 2 + 30 * 62);
  EXPECT_EQ(blocks[1].left(2).toHex(' '), Hex("02 04").toHex(' '));
  EXPECT_EQ(blocks[1].mid(2), second);
}

TEST_F(Coupon, ABlockThatIsNotWholeRecordsOrHoldsTooManyIsRefusedAndTheTableKeepsItsRows) {
  Store(*prg, {kFreeCoffee});
  QByteArray thirtyOne;
  for (int i = 0; i < 31; ++i) thirtyOne += Hex(kFreeCoffeeRecord);
  EXPECT_EQ(Refusal(*prg, {thirtyOne}), QStringLiteral("Block Size Mismatch, got: 1922  expecting: 1860"));
  EXPECT_EQ(Refusal(*prg, {Hex(kFreeCoffeeRecord) + Hex("00")}),
            QStringLiteral("Block Size Mismatch, got: 63  expecting: 1860"));
  EXPECT_EQ(Refusal(*prg224, {QByteArray(71 * 27, '\0')}), QStringLiteral("Block Size Mismatch, got: 1917  expecting: 1890"));
  const QList<QVariantMap> rows = RowsOf(*prg);
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0]["CLU"].toInt(), 123456);
}

// The register's coupon is the row's number: a gap between numbers goes as empty records,
// so that coupon 9 stays coupon 9 and never moves down into the gap.
TEST_F(Coupon, RowsNumbered159AreSentAsCoupons159WithEmptyRecordsBetween) {
  Store(*prg, {{{"Number", 1}, {"Repeat", 1}}, {{"Number", 5}, {"Repeat", 5}}, {{"Number", 9}, {"Repeat", 9}}});
  const QByteArray block = Send(*prg).value(0);
  ASSERT_EQ(block.size(), 2 + 9 * 62);
  EXPECT_EQ(quint8(block[1]), 9);
  for (int coupon = 1; coupon <= 9; ++coupon) {
    const QByteArray record = block.mid(2 + (coupon - 1) * 62, 62);
    const bool held = coupon == 1 || coupon == 5 || coupon == 9;
    EXPECT_EQ(int(record[28]), held ? coupon : 0) << coupon;
    if (!held) {
      EXPECT_EQ(record, QByteArray(62, '\0')) << coupon;
    }
  }
}

TEST_F(Coupon, ANewTableIsEmptyAndTheLocalTableHoldsTheFieldsInTheirOrder) {
  EXPECT_TRUE(RowsOf(*prg).isEmpty());
  EXPECT_TRUE(RowsOf(*prg224).isEmpty());
  EXPECT_TRUE(Send(*prg).isEmpty());
  QStringList fields{"Number",    "CLU",       "Descriptor", "Price/Halo", "StartMonth", "StartDay",
                     "StartYear", "StartDisable", "EndMonth", "EndDay",     "EndYear",    "EndDisable",
                     "Tax1",      "Tax2",      "Tax3",       "Tax4",       "Compulsory CLU", "Preset",
                     "Manager",   "Net",       "Inactive",   "Exclusive",  "Replace Price",  "Display Qty",
                     "AllAny",    "Repeat",    "Discount"};
  for (int i = 1; i <= 5; ++i) fields << QStringLiteral("DC%1").arg(i) << QStringLiteral("ReqQty%1").arg(i) << QStringLiteral("PluDc%1").arg(i);
  const std::optional<TTableDef> def = prg->DescribeTable();
  ASSERT_TRUE(def.has_value());
  QStringList names;
  for (const TFieldDef& field : def->fields) names << field.name;
  EXPECT_EQ(names, fields);
  const TIndexDef* byName = def->FindIndex(QStringLiteral("Descriptor"));
  ASSERT_NE(byName, nullptr);
  EXPECT_TRUE(byName->caseInsensitive);
  EXPECT_FALSE(byName->IsUnique());
  EXPECT_EQ(prg->LocalTableName(), QStringLiteral("Default.EcrPrgCrs3000Coupon"));

  const std::optional<TTableDef> def224 = prg224->DescribeTable();
  ASSERT_TRUE(def224.has_value());
  names.clear();
  for (const TFieldDef& field : def224->fields) names << field.name;
  EXPECT_EQ(names, QStringList({"Number", "Descriptor", "Price/Halo", "Tax1", "Tax2", "Tax3", "Tax4", "Preset",
                                "Manager", "Net"}));
  ASSERT_NE(def224->FindIndex(QStringLiteral("Descriptor")), nullptr);
  EXPECT_EQ(prg224->LocalTableName(), QStringLiteral("Default.EcrPrgCrs3000Coupon224"));
}

// "HALF OFF" at 12.34, taxed 1, preset and net: only the text, the price and byte 19.
TEST_F(Coupon, A27ByteCouponIsItsTextPriceAndFlagsWithZerosAround) {
  Store(*prg224, {{{"Number", 1}, {"Descriptor", "HALF OFF"}, {"Price/Halo", 12.34}, {"Tax1", true}, {"Preset", true},
                   {"Net", true}}});
  const QList<QByteArray> blocks = Send(*prg224);
  ASSERT_EQ(blocks.size(), 1);
  EXPECT_EQ(blocks[0].toHex(' '),
            Hex("01 01  48 41 4C 46 20 4F 46 46 20 20 20 20  00 01 23 4C  00 00 00  A8  00 00 00 00 00 00 00").toHex(' '));

  Empty(*prg224);
  Store(*prg224, {{{"Number", 1}, {"Tax1", true}, {"Tax2", true}, {"Tax3", true}, {"Tax4", true}, {"Preset", true},
                   {"Manager", true}, {"Net", true}}});
  EXPECT_EQ(quint8(SentRecord(*prg224, 27)[19]), 0xEF); // bit 4 is never set
}

TEST_F(Coupon, A27ByteRecordIgnoresItsOtherBytesAndIsNumberedInBlocksOf70) {
  QByteArray record = Hex("48 41 4C 46 20 4F 46 46 20 20 20 20  00 01 23 4D  12 34 56  FF  01 02 03 04 05 06 07");
  QByteArray first;
  for (int i = 0; i < 70; ++i) first += record;
  Receive(*prg224, {first, record});
  const QList<QVariantMap> rows = RowsOf(*prg224);
  ASSERT_EQ(rows.size(), 71);
  EXPECT_EQ(rows[70]["Number"].toInt(), 71);
  EXPECT_DOUBLE_EQ(rows[70]["Price/Halo"].toDouble(), -12.34);
  for (const char* flag : {"Tax1", "Tax2", "Tax3", "Tax4", "Preset", "Manager", "Net"})
    EXPECT_TRUE(rows[70][flag].toBool()) << flag;
  const QList<QByteArray> blocks = Send(*prg224);
  ASSERT_EQ(blocks.size(), 2);
  EXPECT_EQ(blocks[1].toHex(' '),
            Hex("02 01  48 41 4C 46 20 4F 46 46 20 20 20 20  00 01 23 4D  00 00 00  EF  00 00 00 00 00 00 00").toHex(' '));
}

// Which layout a register gets is its ROM's: 2.21, 2.23 and 2.24 the 27-byte one.
TEST_F(Coupon, EachRomHoldsTheCouponLayoutOfItsVersionOrNone) {
  const struct {
    const char* rom;
    const char* coupon;
  } cases[] = {{"2.21", "tEcrPrgCrs3000Coupon224"}, {"2.23", "tEcrPrgCrs3000Coupon224"},
               {"2.24", "tEcrPrgCrs3000Coupon224"}, {"2.26", "tEcrPrgCrs3000Coupon"},
               {"3.02", "tEcrPrgCrs3000Coupon"},    {"3.05", "tEcrPrgCrs3000Coupon"},
               {"2.25", nullptr},                   {"4.02", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rom);
    const Crs3000RomVersion* version = nullptr;
    for (const Crs3000RomVersion& v : Crs3000RomVersions::All())
      if (v.RomName.startsWith(QLatin1String(c.rom))) version = &v;
    ASSERT_NE(version, nullptr);
    const std::unique_ptr<tEcr> driver = tEcr::New(ClassByName(version->ClassName));
    QStringList coupons;
    for (int i = 1; i <= driver->PrgCount(); ++i)
      if (driver->Prg(i)->GetPrgCode() == 19) coupons << driver->Prg(i)->ClassName();
    EXPECT_EQ(coupons, c.coupon ? QStringList{QLatin1String(c.coupon)} : QStringList{});
  }
}

// A month or a day no calendar has is refused where it is typed, with the field's reason; a
// date of none (all three 0) and the last month and day are taken. The register's record
// carries such a date, so the send's and an import's limits take it.
TEST_F(Coupon, DatesNoCalendarHasAreRefusedWhereTheyAreTyped) {
  const PrgFieldLimits typed(*prg, PrgFieldLimits::Scope::Typed);
  const PrgFieldLimits record(*prg, PrgFieldLimits::Scope::Register);
  const struct {
    int month, day, year;
    const char* refusal;
  } cases[] = {{13, 1, 1, "Max Value is 12"}, {1, 32, 1, "Max Value is 31"}, {0, 0, 0, ""}, {12, 31, 99, ""}};
  TTable& table = prg->OpenTable();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refusal);
    table.Append();
    table.FieldByName(QStringLiteral("StartMonth")).SetAsInteger(c.month);
    table.FieldByName(QStringLiteral("StartDay")).SetAsInteger(c.day);
    table.FieldByName(QStringLiteral("StartYear")).SetAsInteger(c.year);
    QString refusal;
    for (const char* field : {"StartMonth", "StartDay", "StartYear"}) {
      if (refusal.isEmpty()) refusal = typed.Refusal(table.FieldByName(QLatin1String(field)));
      EXPECT_EQ(record.Refusal(table.FieldByName(QLatin1String(field))), QString()) << field;
    }
    EXPECT_EQ(refusal, QLatin1String(c.refusal));
    table.Cancel();
  }
  prg->CloseTable();
}

// A receive keeps what the record holds, a date no calendar has included (start 13/32/00,
// end 99/99/99): exported, imported back and sent, the register gets the bytes it sent.
TEST_F(Coupon, AReceivedDateNoCalendarHasGoesBackAsItCame) {
  QByteArray record = Hex(kFreeCoffeeRecord);
  record.replace(21, 6, Hex("13 32 00 99 99 99"));
  Receive(*prg, {record});
  EXPECT_EQ(RowsOf(*prg).value(0).value("StartMonth"), 13);
  EXPECT_EQ(RowsOf(*prg).value(0).value("EndYear"), 99);
  PrgExportTable(*prg);
  prompter.shown.clear();
  EXPECT_TRUE(PrgImportTable(*prg)) << prompter.Texts().join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(RowsOf(*prg).value(0).value("StartDay"), 32);
  EXPECT_EQ(SentRecord(*prg, 62).toHex(' '), record.toHex(' '));
}

// A "Disable" note is the user's and stays on the PC: an import of a row whose note says the
// end date is off while it holds one takes it as it is, and the register gets the date the
// row holds; a row whose switched-off dates are none goes out with 00 00 00 in their places.
TEST_F(Coupon, ADisableNoteIsImportedAsItIsAndTheRegisterGetsTheDatesTheRowHolds) {
  Store(*prg, {kFreeCoffee});
  PrgExportTable(*prg);
  const QString file = PrgTextTransfer::ExportFile(*prg);
  const QByteArray text = TestSupport::ReadFile(file);
  ASSERT_TRUE(text.contains(",12,31,95,,")) << text.toStdString();
  TestSupport::WriteFile(file, QByteArray(text).replace(",12,31,95,,", ",12,31,95,True,"));
  prompter.shown.clear();
  EXPECT_TRUE(PrgImportTable(*prg)) << prompter.Texts().join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(RowsOf(*prg).value(0).value("EndDisable").toBool());
  EXPECT_EQ(SentRecord(*prg, 62).mid(21, 6).toHex(' '), QByteArray("06 15 01 12 31 95"));

  TestSupport::WriteFile(file, QByteArray(text).replace(",12,31,95,,", ",0,0,0,True,"));
  prompter.shown.clear();
  EXPECT_TRUE(PrgImportTable(*prg)) << prompter.Texts().join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(SentRecord(*prg, 62).mid(21, 6).toHex(' '), QByteArray("06 15 01 00 00 00"));
}
