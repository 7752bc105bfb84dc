// The system options record: five tables chained head first into one block, in the four
// families of classes the ROM versions hold. The bytes expected are written here by hand
// from the register's record layout.
#include "TablesFixture.h"

#include "model/tEcr.h"
#include "programming/tables/tEcrPrgCrs3000SystemOptions.h"
#include "store/streaming/StreamRegistry.h"

namespace {

// The length of the full record of the five chained parts, not counting the two-byte block header;
// 63 is the other length this file sends to a driver.
constexpr int kRecord = 213;

QString S(const char* text) { return QString::fromLatin1(text); }

// The fixture holds one driver at a time, and Driver replaces it, destroying the old one. A
// reference got from Part, Head or Set before the next Driver call must therefore not be used
// after it.
class SystemOptions : public TablesFixture {
protected:
  // A new machine of that ROM version, with new tables under a Program ID of its own, as
  // machines of different families must have (the 304 and base parts share table names).
  tEcr& Driver(const char* romClass) {
    driver = tEcr::New(ClassByName(S(romClass)));
    // machines counts Driver calls to give M1, M2 and so on, so each new driver's tables start
    // apart from those of earlier drivers in the same test.
    const QString id = QStringLiteral("M%1").arg(++machines);
    for (int i = 1; i <= driver->PrgCount(); ++i) driver->Prg(i)->SetProgramID(id);
    return *driver;
  }
  tEcrPrg& Part(const char* cls) {
    tEcrPrg* prg = driver->FindPrgByClass(S(cls));
    // It throws rather than returning null, so a class the driver lacks fails the test with its
    // name.
    if (!prg) throw std::runtime_error(std::string("the driver holds no ") + cls);
    return *prg;
  }
  // The program 1 head the driver sends and receives.
  tEcrPrg& Head() {
    // The head is the first program with code 1 that also has the send capability; this search
    // does not follow NextPrgClass.
    for (int i = 1; i <= driver->PrgCount(); ++i) {
      tEcrPrg* prg = driver->Prg(i);
      if (prg->GetPrgCode() == 1 && prg->GetPrgCapSet().Has(tEcrPrgCaps::EcrPrgSend)) return *prg;
    }
    throw std::runtime_error("no system options head");
  }
  // Sets fields of the table's one row.
  static void Set(tEcrPrg& prg, const QVariantMap& values) {
    TTable& table = prg.OpenTable();
    table.First();
    // An empty table gets a row appended and otherwise the first row is edited; fields not named
    // in values keep what they held.
    if (table.IsEmpty())
      table.Append();
    else
      table.Edit();
    for (auto it = values.cbegin(); it != values.cend(); ++it) table.FieldByName(it.key()).SetValue(it.value());
    table.Post();
    prg.CloseTable();
  }
  static QVariant Get(tEcrPrg& prg, const char* field) {
    const QList<QVariantMap> rows = RowsOf(prg);
    // With zero rows or several, the result is the text "rows: N", so a comparison fails and shows
    // the count instead of reading a wrong row.
    return rows.size() == 1 ? rows[0].value(S(field)) : QVariant(QStringLiteral("rows: %1").arg(rows.size()));
  }
  // The one block the head's send writes.
  QByteArray SendBlock() {
    const QList<QByteArray> blocks = Send(Head());
    // In the same way, a send that writes other than one block yields "blocks: N", and any
    // comparison of its bytes fails.
    return blocks.size() == 1 ? blocks[0] : QByteArray("blocks: ") + QByteArray::number(blocks.size());
  }

  std::unique_ptr<tEcr> driver;
  int machines = 0;
};

// The record of a send from new tables: "000" for the currency mark as the text encoder
// writes it, the two signed amounts zero with their positive sign, every other byte zero.
QByteArray InitialRecord(int size = kRecord) {
  // For example, size 213 gives "000" at bytes 7 to 9, 0x0C at bytes 21 and 70, and zeros
  // elsewhere; size 63 skips byte 70, which lies past its end.
  QByteArray record(size, '\0');
  record.replace(7, 3, "000");
  record[21] = 0x0C; // cash in drawer limit, bytes 18..21
  if (size > 63) record[70] = 0x0C; // sales halo, bytes 67..70
  return record;
}

// The block number 1, then the record count, then the record: Block(5, r) is 01 05 followed by r.
QByteArray Block(int count, const QByteArray& record) { return QByteArray("\x01", 1) + char(count) + record; }

std::string HexText(const QByteArray& bytes) { return bytes.toHex(' ').toStdString(); }

// Whether the record carries the field under the program's class and owner.
bool Carried(tEcrPrg& prg, const QString& field) {
  // Columns without a name are skipped, and names match in any case. The column's place for the
  // program's layout variant says whether the record has bytes for the field, and a field with no
  // column counts as not carried.
  for (const EcrColumn& c : prg.RecordLayout()->Columns())
    if (c.name && field.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
      return c.places[size_t(prg.LayoutVariant())].Present();
  return false;
}
} // namespace

// ---- the classes ----

namespace {
// What TableClassesTest does not hold them to: their forms and their declared fields.
struct ClassCase {
  const char* cls;
  int fields;
  const char* form;
};

// The expected maintenance form and declared field count for each class; each 402 class declares
// more fields than its part's other classes.
const ClassCase kClasses[] = {
    {"tEcrPrgCrs3000SystemOptions", 21, "TfrmEcrPrgCrs3000SysOptns"},
    {"tEcrPrgCrs3000SystemOptions221", 21, "TfrmEcrPrgCrs3000SysOptns"},
    {"tEcrPrgCrs3000SystemOptions304", 21, "TfrmEcrPrgCrs3000SysOptns"},
    {"tEcrPrgCrs3000SystemOptions402", 23, "TfrmEcrPrgCrs3000SysOptns402"},
    // The families that share the table declare every field of it, the 3.04 family's flag too.
    {"tEcrPrgCrs3000TrnsCtrl", 37, "TfrmEcrPrgCrs3000TrnsCtrl"},
    {"tEcrPrgCrs3000TrnsCtrl221", 37, "TfrmEcrPrgCrs3000TrnsCtrl"},
    {"tEcrPrgCrs3000TrnsCtrl304", 37, "TfrmEcrPrgCrs3000TrnsCtrl304"},
    {"tEcrPrgCrs3000TrnsCtrl402", 41, "TfrmEcrPrgCrs3000TrnsCtrl402"},
    {"tEcrPrgCrs3000PrntCtrl", 60, "TfrmEcrPrgCrs3000PrntCtrl"},
    {"tEcrPrgCrs3000PrntCtrl221", 60, "TfrmEcrPrgCrs3000PrntCtrl"},
    {"tEcrPrgCrs3000PrntCtrl304", 60, "TfrmEcrPrgCrs3000PrntCtrl"},
    {"tEcrPrgCrs3000PrntCtrl402", 68, "TfrmEcrPrgCrs3000PrntCtrl402"},
    {"tEcrPrgCrs3000TaxCtrl", 5, "TfrmEcrPrgCrs3000TaxCtrl"},
    {"tEcrPrgCrs3000TaxCtrl221", 5, "TfrmEcrPrgCrs3000TaxCtrl"},
    {"tEcrPrgCrs3000TaxCtrl304", 5, "TfrmEcrPrgCrs3000TaxCtrl"},
    {"tEcrPrgCrs3000TaxCtrl402", 6, "TfrmEcrPrgCrs3000TaxCtrl402"},
    {"tEcrPrgCrs3000MiscCtrl", 7, "TfrmEcrPrgCrs3000MiscCtrl"},
    {"tEcrPrgCrs3000MiscCtrl304", 7, "TfrmEcrPrgCrs3000MiscCtrl304"},
};
} // namespace

// Every class has a maintenance form only, with no detail or print form, and a table description
// without indexes.
TEST_F(SystemOptions, EachClassNamesItsOneRecordFormAndDeclaresTheFieldsOfItsPart) {
  for (const ClassCase& c : kClasses) {
    SCOPED_TRACE(c.cls);
    auto prg = tEcrFnct::CreateByClass(ClassByName(S(c.cls)), nullptr);
    auto& p = dynamic_cast<tEcrPrg&>(*prg);
    EXPECT_EQ(p.GetMaintFormClass(), S(c.form));
    EXPECT_EQ(p.GetDetailFormClass(), QString());
    EXPECT_EQ(p.GetPrintFormClass(), QString());
    ASSERT_TRUE(p.DescribeTable());
    EXPECT_EQ(p.DescribeTable()->fields.size(), c.fields);
    EXPECT_TRUE(p.DescribeTable()->indexes.isEmpty());
  }
}

TEST_F(SystemOptions, TheBaseTaxControlChainsToThe304MiscControlUnderA304Driver) {
  Driver("tEcrCrs3000V0304");
  // Made with the driver as its owner, the base tax part picks its next class from that owner,
  // which gives the 3.04 misc part under a 3.04 driver.
  auto tax = tEcrFnct::CreateByClass(ClassByName(S("tEcrPrgCrs3000TaxCtrl")), driver.get());
  EXPECT_EQ(dynamic_cast<tEcrPrg&>(*tax).NextPrgClass()->ClassName(), S("tEcrPrgCrs3000MiscCtrl304"));
  Driver("tEcrCrs3000V0305"); // only the 3.04 driver class is named
  tax = tEcrFnct::CreateByClass(ClassByName(S("tEcrPrgCrs3000TaxCtrl")), driver.get());
  EXPECT_EQ(dynamic_cast<tEcrPrg&>(*tax).NextPrgClass()->ClassName(), S("tEcrPrgCrs3000MiscCtrl"));
}

TEST_F(SystemOptions, EachRomVersionsDriverChainsTheClassesOfItsFamily) {
  const struct {
    const char* rom;
    QStringList chain;
  } cases[] = {
      {"tEcrCrs3000V0220", {"SystemOptions"}},
      {"tEcrCrs3000V0221", {"SystemOptions221", "TrnsCtrl221", "PrntCtrl221", "TaxCtrl221"}},
      {"tEcrCrs3000V0222", {"SystemOptions221"}},
      {"tEcrCrs3000V0223", {"SystemOptions", "TrnsCtrl", "PrntCtrl", "TaxCtrl", "MiscCtrl"}},
      {"tEcrCrs3000V0303", {"SystemOptions", "TrnsCtrl", "PrntCtrl", "TaxCtrl", "MiscCtrl"}},
      {"tEcrCrs3000V0304", {"SystemOptions304", "TrnsCtrl304", "PrntCtrl304", "TaxCtrl304", "MiscCtrl304"}},
      {"tEcrCrs3000V0305", {"SystemOptions304", "TrnsCtrl304", "PrntCtrl304", "TaxCtrl304", "MiscCtrl304"}},
      {"tEcrCrs3000V0403", {"SystemOptions402", "TrnsCtrl402", "PrntCtrl402", "TaxCtrl402", "MiscCtrl"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rom);
    Driver(c.rom);
    QStringList chain;
    // The walk starts at the head, follows NextPrgClass and strips the 14-character
    // "tEcrPrgCrs3000" prefix. It ends when a part names no next class or when the driver holds
    // none of that class, as with the 2.22 driver's head alone.
    for (tEcrPrg* prg = &Head(); prg;) {
      chain << prg->ClassName().mid(int(strlen("tEcrPrgCrs3000")));
      const TClass* next = prg->NextPrgClass();
      prg = next ? driver->FindPrgByClass(next->ClassName()) : nullptr;
    }
    EXPECT_EQ(chain, c.chain);
  }
}

TEST_F(SystemOptions, NewTablesHoldOneRowDecodedFromZeros) {
  Driver("tEcrCrs3000V0402");
  // A new 4.02 driver's tables each hold one row read from a zero record: the currency mark shows
  // "000", the flags are false and the amounts are zero.
  EXPECT_EQ(Get(Part("tEcrPrgCrs3000SystemOptions402"), "Currency Mark"), QVariant(S("000")));
  EXPECT_EQ(Get(Part("tEcrPrgCrs3000SystemOptions402"), "Open Drwr After Z2"), QVariant(false));
  EXPECT_EQ(Get(Part("tEcrPrgCrs3000TrnsCtrl402"), "Alow Edt aftr Auth"), QVariant(false));
  EXPECT_EQ(Get(Part("tEcrPrgCrs3000TrnsCtrl402"), "Csh in Drwr Lmt").toDouble(), 0.0);
  EXPECT_EQ(Get(Part("tEcrPrgCrs3000PrntCtrl402"), "Prnt MGrp 20"), QVariant(false));
  EXPECT_EQ(Get(Part("tEcrPrgCrs3000MiscCtrl"), "Accept Debit Pymt"), QVariant(false));
  EXPECT_EQ(Get(Part("tEcrPrgCrs3000MiscCtrl"), "Tax Sales Halo").toDouble(), 0.0);
}

// ---- the block ----

namespace {
// Values whose bytes the register's layout gives, sent from a 3.02 machine.
struct ValueCase {
  const char* part;
  const char* field;
  QVariant value;
  int byte; // in the record
  const char* bytes;
};

// byte is the field's offset in the record, so the block holds it at 2 + byte. For example, Csh in
// Drwr Lmt 1234.56 is the digits 0123456 with the sign nibble C in bytes 18 to 21, and -5.00 ends
// in D.
const ValueCase kValues[] = {
    {"tEcrPrgCrs3000SystemOptions", "Reg Num", 24, 0, "24"},
    {"tEcrPrgCrs3000SystemOptions", "Currency Mark", "EU<", 7, "45 55 0e"},
    {"tEcrPrgCrs3000SystemOptions", "Reset Drwr Assign", true, 10, "80"},
    {"tEcrPrgCrs3000SystemOptions", "Screen Saver Num of Sec", 9999, 11, "99 99"},
    {"tEcrPrgCrs3000SystemOptions", "Open Drwr After Z", true, 13, "02"},
    {"tEcrPrgCrs3000SystemOptions", "Tracking Method Lane 2", 2, 16, "02"},
    {"tEcrPrgCrs3000TrnsCtrl", "Kb Lvl Stay Down", true, 17, "20"},
    {"tEcrPrgCrs3000TrnsCtrl", "Csh in Drwr Lmt", 1234.56, 18, "01 23 45 6c"},
    {"tEcrPrgCrs3000TrnsCtrl", "Csh in Drwr Lmt", -5.00, 18, "00 00 50 0d"},
    {"tEcrPrgCrs3000TrnsCtrl", "Dflt Dest", 4, 25, "04"},
    {"tEcrPrgCrs3000TrnsCtrl", "Rst Ord Num", 9999, 28, "99 99"},
    {"tEcrPrgCrs3000TrnsCtrl", "Enfrc Invtry", true, 30, "01"},
    {"tEcrPrgCrs3000TrnsCtrl", "Alow Edt aftr Auth", true, 31, "02"},
    {"tEcrPrgCrs3000PrntCtrl", "Prnt MGrp 09", true, 36, "00 01 00"},
    {"tEcrPrgCrs3000PrntCtrl", "Prnt MGrp 20", true, 36, "00 00 08"},
    {"tEcrPrgCrs3000PrntCtrl", "Prnt Splt Rcpt", true, 42, "01"},
    {"tEcrPrgCrs3000PrntCtrl", "Num of KP Line Feed", 12, 47, "12"},
    {"tEcrPrgCrs3000TaxCtrl", "Sum All Taxes", true, 48, "08"},
    {"tEcrPrgCrs3000TaxCtrl", "Tax Rounding Factor", 99, 62, "99"},
    {"tEcrPrgCrs3000MiscCtrl", "Auto Interrupt Open", 120, 63, "01 20"},
    {"tEcrPrgCrs3000MiscCtrl", "Training Cashier", 42, 65, "00 42"},
    {"tEcrPrgCrs3000MiscCtrl", "Tax Sales Halo", 250.00, 67, "00 25 00 0c"},
    {"tEcrPrgCrs3000MiscCtrl", "Accept Debit Pymt", true, 71, "04"},
};
} // namespace

TEST_F(SystemOptions, EachValueGoesToItsBytesAndComesBack) {
  for (const ValueCase& v : kValues) {
    SCOPED_TRACE(std::string(v.field) + " " + v.value.toString().toStdString());
    // A fresh 3.02 driver for each value keeps every other field at its new-table value.
    Driver("tEcrCrs3000V0302");
    Set(Part(v.part), {{S(v.field), v.value}});
    const QByteArray block = SendBlock();
    const QByteArray expected = QByteArray::fromHex(v.bytes);
    EXPECT_EQ(HexText(block.mid(2 + v.byte, expected.size())), HexText(expected));
    // Every other byte is the new tables' own.
    QByteArray rest = block.mid(2);
    // The field's bytes are put back to their initial values; the whole record must then equal
    // InitialRecord, which shows the value touched no other byte.
    rest.replace(v.byte, expected.size(), InitialRecord().mid(v.byte, expected.size()));
    EXPECT_EQ(HexText(rest), HexText(InitialRecord()));

    // The field is nulled first, so a match after the receive can only come from the block. Values
    // compare as text, so a double and its string form agree.
    Set(Part(v.part), {{S(v.field), QVariant()}}); // the receive must bring it back
    Receive(Head(), {block.mid(2)});
    EXPECT_EQ(Get(Part(v.part), v.field).toString(), v.value.toString());
  }
}

TEST_F(SystemOptions, ReceivingTheSameBlockTwiceLeavesOneRowInEachTable) {
  Driver("tEcrCrs3000V0302");
  QByteArray record = InitialRecord();
  // Byte 0 is Reg Num in BCD, so 0x05 reads as 5.
  record[0] = 0x05;
  Receive(Head(), {record});
  // A second receive replaces each part's row rather than adding another.
  Receive(Head(), {record});
  for (const char* part : {"tEcrPrgCrs3000SystemOptions", "tEcrPrgCrs3000TrnsCtrl", "tEcrPrgCrs3000PrntCtrl",
                           "tEcrPrgCrs3000TaxCtrl", "tEcrPrgCrs3000MiscCtrl"}) {
    SCOPED_TRACE(part);
    EXPECT_EQ(RowsOf(Part(part)).size(), 1);
  }
  EXPECT_EQ(Get(Part("tEcrPrgCrs3000SystemOptions"), "Reg Num").toInt(), 5);
}

TEST_F(SystemOptions, ABlockOfTheOtherRecordSizeChangesNoTableOfTheChain) {
  Driver("tEcrCrs3000V0302");
  Set(Part("tEcrPrgCrs3000SystemOptions"), {{"Reg Num", 3}});
  Set(Part("tEcrPrgCrs3000MiscCtrl"), {{"Training Cashier", 8}});
  // A 63-byte record at a 3.02 driver is refused, as is a 213-byte one at a 2.21 driver below, and
  // neither refusal writes to any part.
  EXPECT_ANY_THROW(Receive(Head(), {InitialRecord(63)}));
  EXPECT_EQ(Get(Part("tEcrPrgCrs3000SystemOptions"), "Reg Num").toInt(), 3);
  EXPECT_EQ(Get(Part("tEcrPrgCrs3000MiscCtrl"), "Training Cashier").toInt(), 8);

  Driver("tEcrCrs3000V0221");
  Set(Part("tEcrPrgCrs3000TaxCtrl221"), {{"Tax Rounding Factor", 4}});
  EXPECT_ANY_THROW(Receive(Head(), {InitialRecord()}));
  EXPECT_EQ(Get(Part("tEcrPrgCrs3000TaxCtrl221"), "Tax Rounding Factor").toInt(), 4);
}

TEST_F(SystemOptions, AValueTooWideForItsFieldStopsTheWholeSend) {
  Driver("tEcrCrs3000V0302");
  // Num of KP Line Feed has one BCD byte, as 12 giving "12" in kValues shows, so 100 cannot be
  // coded.
  Set(Part("tEcrPrgCrs3000PrntCtrl"), {{"Num of KP Line Feed", 100}});
  try {
    Send(Head());
    FAIL() << "sent";
  } catch (const Exception& e) {
    // The exception has to name the field, and send.ecr must hold no block afterwards.
    EXPECT_TRUE(e.Message().contains(S("Num of KP Line Feed"))) << e.Message().toStdString();
  }
  EXPECT_TRUE(Blocks(dir.filePath(QStringLiteral("send.ecr"))).isEmpty());
}

TEST_F(SystemOptions, APartWithASecondRowIsNotSent) {
  Driver("tEcrCrs3000V0302");
  // The new table already holds its one row, so Store leaves two, and the send refuses the whole
  // record.
  Store(Part("tEcrPrgCrs3000TrnsCtrl"), {{{"Dflt Dest", 2}}});
  try {
    Send(Head());
    FAIL() << "sent";
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().contains(S("Transaction Control holds 2 rows"))) << e.Message().toStdString();
  }
  EXPECT_TRUE(Blocks(dir.filePath(QStringLiteral("send.ecr"))).isEmpty());
}

// ---- what the families do otherwise ----

TEST_F(SystemOptions, TheThreeMiscFlagsTravelOnlyUnderA302Or303Driver) {
  const QVariantMap flags{{"Auto Re-Clock", true}, {"KDS Line By Line", true}, {"Accept Debit Pymt", true}};
  const struct {
    const char* rom;
    const char* misc;
    char sent;
  } cases[] = {{"tEcrCrs3000V0302", "tEcrPrgCrs3000MiscCtrl", 0x07}, {"tEcrCrs3000V0303", "tEcrPrgCrs3000MiscCtrl", 0x07},
               {"tEcrCrs3000V0226", "tEcrPrgCrs3000MiscCtrl", 0x00}, {"tEcrCrs3000V0402", "tEcrPrgCrs3000MiscCtrl", 0x00},
               {"tEcrCrs3000V0304", "tEcrPrgCrs3000MiscCtrl304", 0x07}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rom);
    Driver(c.rom);
    Set(Part(c.misc), flags);
    // Byte 71 of the record is 0x07 where the misc part carries the three flags and 0x00 where the
    // driver's layout gives them no bits.
    EXPECT_EQ(int(SendBlock().at(2 + 71)), int(c.sent));
    QByteArray record = InitialRecord();
    // 0x0F also sets bit 3; only Accept Debit Pymt and Auto Re-Clock are checked on the way back.
    record[71] = 0x0F;
    Receive(Head(), {record});
    EXPECT_EQ(Get(Part(c.misc), "Accept Debit Pymt"), QVariant(c.sent != 0));
    EXPECT_EQ(Get(Part(c.misc), "Auto Re-Clock"), QVariant(c.sent != 0));
  }
}

TEST_F(SystemOptions, The304MiscPartSendsCodedOutputAsBit3) {
  Driver("tEcrCrs3000V0304");
  Set(Part("tEcrPrgCrs3000MiscCtrl304"), {{"Coded Output in EJ", true}});
  // Bit 3 of byte 71 belongs to the 3.04 misc part; the base part under 3.02 reads it as nothing
  // and sends 0x00.
  EXPECT_EQ(int(SendBlock().at(2 + 71)), 0x08);
  Driver("tEcrCrs3000V0302");
  QByteArray record = InitialRecord();
  record[71] = 0x08;
  Receive(Head(), {record});
  EXPECT_EQ(int(SendBlock().at(2 + 71)), 0x00) << "the base part has no such flag";
}

TEST_F(SystemOptions, The304TransactionPartAddsNrgtCalcStationAsBit2OfByte14) {
  Driver("tEcrCrs3000V0304");
  QByteArray record = InitialRecord();
  // Byte 31 is byte 14 of the transaction part (31 - 17). Its bits 1 and 2 give Alow Edt aftr Auth
  // and NRGT Calc Station, and the send must return the same 0x07.
  record[31] = 0x07;
  Receive(Head(), {record});
  EXPECT_EQ(Get(Part("tEcrPrgCrs3000TrnsCtrl304"), "NRGT Calc Station"), QVariant(true));
  EXPECT_EQ(Get(Part("tEcrPrgCrs3000TrnsCtrl304"), "Alow Edt aftr Auth"), QVariant(true));
  EXPECT_EQ(HexText(SendBlock()), HexText(Block(5, record)));
}

TEST_F(SystemOptions, The402TransactionRecordMovesBytes11To14AndHasNoEditAfterAuthorisation) {
  Driver("tEcrCrs3000V0402");
  QByteArray record = InitialRecord();
  record[28] = 0x01;           // byte 11: "Enfrc Invtry"
  record[29] = char(0x3F);     // byte 12: "Rear Dsply in Tm" and the five 402 flags
  record[30] = 0x12;           // bytes 13-14: "Rst Ord Num" 1234
  record[31] = 0x34;
  Receive(Head(), {record});
  tEcrPrg& trns = Part("tEcrPrgCrs3000TrnsCtrl402");
  EXPECT_EQ(Get(trns, "Enfrc Invtry"), QVariant(true));
  EXPECT_EQ(Get(trns, "Rear Dsply in Tm"), QVariant(true));
  EXPECT_EQ(Get(trns, "Deci Prnt"), QVariant(true));
  EXPECT_EQ(Get(trns, "Trans WO Drwr Asgn"), QVariant(true));
  EXPECT_EQ(Get(trns, "Rst Ord Num").toInt(), 1234);
  EXPECT_EQ(Get(trns, "Alow Edt aftr Auth"), QVariant(false)) << "bit 1 of byte 14 belongs to the order number";
  EXPECT_EQ(HexText(SendBlock()), HexText(Block(5, record)));

  // Setting the flag true afterwards still sends the same record.
  Set(trns, {{"Alow Edt aftr Auth", true}});
  EXPECT_EQ(HexText(SendBlock()), HexText(Block(5, record))) << "the 402 record has no bit for it";
}

TEST_F(SystemOptions, The402HeadKeepsTheZ1AndZ2DrawerFlagsAndOtherHeadsDropThem) {
  QByteArray record = InitialRecord();
  // This sets bits 0 to 3 of byte 13. The 402 head sends all four back, while the 3.02 head keeps
  // only the low two, 0x03.
  record[13] = 0x0F;
  Driver("tEcrCrs3000V0402");
  Receive(Head(), {record});
  EXPECT_EQ(Get(Part("tEcrPrgCrs3000SystemOptions402"), "Open Drwr After Z1"), QVariant(true));
  EXPECT_EQ(int(SendBlock().at(2 + 13)), 0x0F);
  Driver("tEcrCrs3000V0302");
  Receive(Head(), {record});
  EXPECT_EQ(int(SendBlock().at(2 + 13)), 0x03);
}

TEST_F(SystemOptions, The402PrintRecordMovesSplitReceiptToBit2AndAddsEightFlags) {
  Driver("tEcrCrs3000V0402");
  Set(Part("tEcrPrgCrs3000PrntCtrl402"), {{"Prnt Splt Rcpt", true}});
  // The 402 part puts Prnt Splt Rcpt at 0x04 of byte 42, where kValues shows the base part using
  // 0x01.
  EXPECT_EQ(int(SendBlock().at(2 + 42)), 0x04);
  QByteArray record = InitialRecord();
  // Six bits of byte 42 and three of byte 43 give the nine print flags checked below.
  record[42] = char(0x3F);
  record[43] = 0x07;
  Receive(Head(), {record});
  tEcrPrg& prnt = Part("tEcrPrgCrs3000PrntCtrl402");
  for (const char* flag : {"Prnt Opn Prc PLU", "Prnt Chk No", "Prnt Splt Rcpt", "Prnt Jrnl Aftr Intrupt",
                           "Prnt Rcpt Aftr Paid", "Prnt Plu No to Jrnl", "KP Prnts Qty", "KP Sngl Tckt",
                           "Bold only on own KP"})
    EXPECT_EQ(Get(prnt, flag), QVariant(true)) << flag;
  EXPECT_EQ(HexText(SendBlock()), HexText(Block(5, record)));
}

// Where the 402 record keeps "GST Taxed By Rate 1and2" is taken to be bit 4 of byte 0 of the
// tax part, beside the other four tax flags; the other reading, bit 1 of byte 4, is then no
// field: it is read as nothing and sent as zero.
TEST_F(SystemOptions, The402GstRate1And2FlagIsBit4OfTheTaxFlagsAndByte4IsNoField) {
  Driver("tEcrCrs3000V0402");
  QByteArray record = InitialRecord();
  // 0x10 is bit 4 of byte 48, the tax part's first byte.
  record[48] = 0x10;
  Receive(Head(), {record});
  EXPECT_EQ(Get(Part("tEcrPrgCrs3000TaxCtrl402"), "GST Taxed By Rate 1and2"), QVariant(true));
  EXPECT_EQ(HexText(SendBlock()), HexText(Block(5, record)));

  record[48] = 0x00;
  // Byte 52 is byte 4 of the tax part (52 - 48).
  record[52] = 0x02;
  Receive(Head(), {record});
  EXPECT_EQ(Get(Part("tEcrPrgCrs3000TaxCtrl402"), "GST Taxed By Rate 1and2"), QVariant(false));
  EXPECT_EQ(int(SendBlock().at(2 + 52)), 0x00);

  Driver("tEcrCrs3000V0302");
  // 0x1F sets bit 4 too, which the base tax part does not send back.
  record[48] = 0x1F;
  Receive(Head(), {record});
  EXPECT_EQ(int(SendBlock().at(2 + 48)), 0x0F) << "the base tax part has four flags";
}

TEST_F(SystemOptions, EveryFieldAtItsLimitsComesBackFromASendAndAReceive) {
  // Four drivers, each with a high pass and a low pass; each pass starts a new driver, so both
  // start from the same new tables.
  for (const char* rom : {"tEcrCrs3000V0302", "tEcrCrs3000V0221", "tEcrCrs3000V0304", "tEcrCrs3000V0402"}) {
    for (const bool high : {true, false}) {
      SCOPED_TRACE(std::string(rom) + (high ? " high" : " low"));
      Driver(rom);
      QMap<QString, QList<QVariantMap>> before;
      for (tEcrPrg* prg = &Head(); prg;) {
        TTable& table = prg->OpenTable();
        table.First();
        table.Edit();
        for (int i = 0; i < table.FieldCount(); ++i) {
          TField& f = table.Fields(i);
          if (!Carried(*prg, f.FieldName())) continue; // the tests above hold what such a field does
          switch (f.DataType()) {
          case TFieldType::Logical: f.SetAsBoolean(high); break;
          // Money takes ±99999.99, and Alpha takes a three-character text with a space or angle
          // brackets.
          case TFieldType::Money: f.SetValue(high ? 99999.99 : -99999.99); break;
          case TFieldType::Alpha: f.SetAsString(high ? S("<9>") : S("A b")); break;
          // Integers get 99 or 9999 by name; the four-digit names are those kValues codes in two
          // bytes, such as Rst Ord Num 9999 giving 99 99.
          default: f.SetAsInteger(high ? (f.FieldName().contains(S("Num of Sec")) || f.FieldName().contains(S("Rst Ord")) ||
                                                  f.FieldName().contains(S("Auto Interrupt")) ||
                                                  f.FieldName().contains(S("Training Cashier"))
                                              ? 9999
                                              : 99)
                                       : 0);
          }
        }
        table.Post();
        prg->CloseTable();
        // Each part's row is recorded after Post under its class name, while the walk follows the
        // chain from the head.
        before.insert(prg->ClassName(), RowsOf(*prg));
        const TClass* next = prg->NextPrgClass();
        prg = next ? driver->FindPrgByClass(next->ClassName()) : nullptr;
      }
      const QByteArray block = SendBlock();
      // Only the head is received, and the parts get their rows through the chain.
      Receive(Head(), {block.mid(2)});
      for (auto it = before.cbegin(); it != before.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        const QList<QVariantMap> after = RowsOf(Part(it.key().toLatin1().constData()));
        ASSERT_EQ(after.size(), 1);
        // Fields compare one by one as text, so a field that goes missing after the receive shows
        // as empty text beside its value.
        for (auto f = it.value()[0].cbegin(); f != it.value()[0].cend(); ++f)
          EXPECT_EQ(after[0].value(f.key()).toString(), f.value().toString()) << f.key().toStdString();
      }
    }
  }
}

