// The time-and-attendance image on the register drivers that hold it: the head's send is
// one 863-byte block whose four tables stand at their fixed places, whatever rows they
// hold; a receive fills all four or, when the block does not fit, none.
#include "TablesFixture.h"

#include "model/ERecMismatch.h"
#include "model/EcrErrors.h"
#include "model/tEcr.h"
#include "programming/tables/timeattendance/AuthLvlFlags.h"
#include "store/streaming/StreamRegistry.h"

#include <QFile>

#include <cmath>

namespace {
QByteArray Times(const char* hex, int count) { return QByteArray::fromHex(hex).repeated(count); }

// The image of new tables: every row decoded from zero bytes, so the texts hold "0"
// characters, which go out as the character '0'.
QByteArray NewJobCodes() { return Times("30", 10 * 20); }
QByteArray NewPayRates() { return Times("00 00 0C", 50); }
QByteArray NewAuthLvl() { return Times("30", 12) + QByteArray(13, '\0'); }
QByteArray NewOptions() { return QByteArray::fromHex("00 00 0C 00 00 0C 00 00 00 00 0C"); }
QByteArray NewImage() { return NewJobCodes() + NewPayRates() + NewAuthLvl().repeated(20) + NewOptions(); }

class TimeAttendance : public TablesFixture {
protected:
  void Use(const char* driverClass) { driver_ = tEcr::New(ClassByName(QString::fromLatin1(driverClass))); }
  tEcrPrg& Prg(const char* cls) const {
    tEcrPrg* prg = driver_->FindPrgByClass(QString::fromLatin1(cls));
    if (!prg) throw EAssertionFailed(QString::fromLatin1(cls) + QStringLiteral(" is not in the driver"));
    return *prg;
  }
  // The rows of the image's four tables (of the base family).
  struct ImageRows {
    QList<QVariantMap> jobs, rates, levels, options;
    bool Whole() const { return jobs.size() == 20 && rates.size() == 50 && levels.size() == 20 && options.size() == 1; }
  };
  ImageRows ReadImageRows() const {
    return {RowsOf(Prg("tEcrPrgCrs3000JobCodes")), RowsOf(Prg("tEcrPrgCrs3000PayRates")),
            RowsOf(Prg("tEcrPrgCrs3000AuthLvls")), RowsOf(Prg("tEcrPrgCrs3000TaFls"))};
  }
  bool Has(const QString& cls) const { return driver_->FindPrgByClass(cls) != nullptr; }
  // The one block the head's send writes.
  QByteArray SendsOneBlock(const char* head = "tEcrPrgCrs3000TaFls") {
    const QList<QByteArray> blocks = Send(Prg(head));
    EXPECT_EQ(blocks.size(), 1);
    return blocks.value(0);
  }
  // Sets fields of the row of that number (the first row of a table without numbers).
  static void Set(tEcrPrg& prg, int number, const QVariantMap& values) {
    TTable& table = prg.OpenTable();
    if (number > 0 ? !table.FindKey({number}) : table.IsEmpty())
      throw EAssertionFailed(QStringLiteral("no row %1").arg(number));
    table.Edit();
    for (auto it = values.cbegin(); it != values.cend(); ++it) table.FieldByName(it.key()).SetValue(it.value());
    table.Post();
    prg.CloseTable();
  }
  static void Delete(tEcrPrg& prg, int number) {
    TTable& table = prg.OpenTable();
    ASSERT_TRUE(table.FindKey({number}));
    table.Delete();
    prg.CloseTable();
  }
  // Deletes the last row in the table's order.
  static void DeleteLast(tEcrPrg& prg) {
    TTable& table = prg.OpenTable();
    table.Last();
    table.Delete();
    prg.CloseTable();
  }
  static QString HexOf(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex(' ')); }

private:
  std::unique_ptr<tEcr> driver_;
};

constexpr int kJob = 2, kRate = 2 + 200, kLevel = 2 + 350, kOptions = 2 + 850; // block offsets
} // namespace

TEST_F(TimeAttendance, NewTablesSendOneBlockOfTheWholeImageCounted91) {
  for (const char* driver : {"tEcrCrs3000V0302", "tEcrCrs3000V0304"}) {
    SCOPED_TRACE(driver);
    Use(driver);
    const QByteArray block = SendsOneBlock(driver == std::string("tEcrCrs3000V0304") ? "tEcrPrgCrs3000TaFls304"
                                                                                     : "tEcrPrgCrs3000TaFls");
    EXPECT_EQ(block.size(), 863);
    EXPECT_EQ(HexOf(block), HexOf(QByteArray::fromHex("01 5B") + NewImage()));
  }
}

TEST_F(TimeAttendance, NewTablesHoldTheirFixedRowsNumberedFromOne) {
  Use("tEcrCrs3000V0302");
  const ImageRows rows = ReadImageRows();
  ASSERT_TRUE(rows.Whole());
  const auto& [jobs, rates, levels, options] = rows;
  EXPECT_EQ(jobs[19]["Number"].toInt(), 20);
  EXPECT_EQ(jobs[0]["Descriptor"].toString(), "0000000000");
  EXPECT_EQ(rates[49]["Number"].toInt(), 50);
  EXPECT_EQ(rates[0]["Rate"].toDouble(), 0.0);
  EXPECT_EQ(levels[0]["Descriptor"].toString(), "000000000000");
  EXPECT_FALSE(levels[0]["Mgr"].toBool());
  EXPECT_EQ(levels[0]["DfltKbLvl"].toInt(), 0);
  EXPECT_FALSE(options[0]["OutForBrk"].toBool());
  EXPECT_EQ(options[0]["Over Time Factor"].toDouble(), 0.0);
}

// The options record, value by value, against the bytes of the register.
TEST_F(TimeAttendance, TheOptionsRecordCarriesItsScaledNumbersAsSignedBcd) {
  struct Case {
    const char* field;
    QVariant value;
    int at; // of the record
    const char* bytes;
    double back = std::nan(""); // the value read back, when not the value sent
  };
  const Case cases[] = {
      {"Over Time Factor", 1.5, 1, "15 0C"},
      {"Over Time Factor", 9.99, 1, "99 9C"},
      {"Over Time Factor", -1.5, 1, "15 0D"},
      {"Over Time Start", 40.0, 3, "04 00 0C"},
      {"Over Time Start", 99.99, 3, "09 99 9C"},
      {"Tip Rptng Prcnt Sales", 8.75, 7, "00 87 50 0C"},
      {"Tip Rptng Prcnt Sales", 99.999, 7, "09 99 99 0C"},
      {"Tip Rptng Prcnt Sales", 0.00125, 7, "00 00 01 2C", 0.0012}, // 12.5 ten-thousandths: half to even
      {"Num Last Digs Key Clk", 4, 6, "04"},
  };
  Use("tEcrCrs3000V0302");
  tEcrPrg& head = Prg("tEcrPrgCrs3000TaFls");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.value.toString().toStdString());
    Set(head, 0, {{c.field, c.value}});
    const QByteArray bytes = QByteArray::fromHex(c.bytes);
    const QByteArray block = SendsOneBlock();
    EXPECT_EQ(HexOf(block.mid(kOptions + c.at, bytes.size())), HexOf(bytes));
    Receive(head, {block.mid(2)});
    EXPECT_NEAR(RowsOf(head).value(0).value(c.field).toDouble(), std::isnan(c.back) ? c.value.toDouble() : c.back, 1e-9);
  }
}

TEST_F(TimeAttendance, TheOptionFlagsAreTheBitsOfTheFirstByte) {
  const char* const flags[] = {"OutForBrk", "MgrClkIn", "PaidBrks", "OvrTimeDay", "MrgJobCdChng", "MgfTrng"};
  Use("tEcrCrs3000V0302");
  tEcrPrg& head = Prg("tEcrPrgCrs3000TaFls");
  for (int bit = 0; bit < 6; ++bit) {
    SCOPED_TRACE(flags[bit]);
    for (const char* flag : flags) Set(head, 0, {{flag, QString::fromLatin1(flag) == QLatin1String(flags[bit])}});
    const QByteArray block = SendsOneBlock();
    EXPECT_EQ(quint8(block[kOptions]), 1 << bit);
    Receive(head, {block.mid(2)});
    for (const char* flag : flags) EXPECT_EQ(RowsOf(head)[0][flag].toBool(), flag == flags[bit]) << flag;
  }
}

TEST_F(TimeAttendance, AnOptionBeyondItsDigitsRefusesTheSend) {
  Use("tEcrCrs3000V0302");
  tEcrPrg& head = Prg("tEcrPrgCrs3000TaFls");
  Set(head, 0, {{"Over Time Factor", 10.0}});
  EXPECT_THROW(Send(head), EEncodeAborted);
  EXPECT_TRUE(Blocks(dir.filePath(QStringLiteral("send.ecr"))).isEmpty());
}

TEST_F(TimeAttendance, JobNamesAndPayRatesStandAtTheirNumbersPlaces) {
  Use("tEcrCrs3000V0302");
  Set(Prg("tEcrPrgCrs3000JobCodes"), 1, {{"Descriptor", "COOK"}});
  Set(Prg("tEcrPrgCrs3000JobCodes"), 20, {{"Descriptor", "DISHWASHERS"}}); // cut to 10
  Set(Prg("tEcrPrgCrs3000PayRates"), 1, {{"Rate", 7.25}});
  Set(Prg("tEcrPrgCrs3000PayRates"), 50, {{"Rate", -1.5}});
  const QByteArray block = SendsOneBlock();
  EXPECT_EQ(HexOf(block.mid(kJob, 10)), HexOf("COOK      "));
  EXPECT_EQ(HexOf(block.mid(kJob + 190, 10)), HexOf("DISHWASHER"));
  EXPECT_EQ(HexOf(block.mid(kRate, 3)), HexOf(QByteArray::fromHex("00 72 5C")));
  EXPECT_EQ(HexOf(block.mid(kRate + 147, 3)), HexOf(QByteArray::fromHex("00 15 0D")));

  Receive(Prg("tEcrPrgCrs3000TaFls"), {block.mid(2)});
  EXPECT_EQ(RowsOf(Prg("tEcrPrgCrs3000JobCodes"))[0]["Descriptor"].toString(), "COOK      ");
  EXPECT_EQ(RowsOf(Prg("tEcrPrgCrs3000PayRates"))[49]["Rate"].toDouble(), -1.5);
}

// A level with only "Mgr" and "Training" and keyboard level 3; the flags of every other
// bit, and byte 24, stay zero.
TEST_F(TimeAttendance, AnAuthorityLevelIsItsNameTheKeyboardLevelAndItsFlagBits) {
  Use("tEcrCrs3000V0302");
  Set(Prg("tEcrPrgCrs3000AuthLvls"), 2, {{"Descriptor", "MANAGER"}, {"Mgr", true}, {"Training", true}, {"DfltKbLvl", 3}});
  const QByteArray block = SendsOneBlock();
  EXPECT_EQ(HexOf(block.mid(kLevel + 25, 25)),
            HexOf(QByteArray("MANAGER     ") + QByteArray::fromHex("00 03 00 00 00 01 00 00 00 00 10 00 00")));
  EXPECT_EQ(HexOf(block.mid(kLevel, 25)), HexOf(NewAuthLvl()));
}

// Each flag of the table alone: set, it is the one bit of the record the table names, and
// it comes back alone.
TEST_F(TimeAttendance, EveryAuthorityFlagHasItsOwnBit) {
  struct Case {
    const char* field;
    int byte;
    int bit;
  };
  const Case cases[] = {{"ClockInOutOnly", 12, 0}, {"SftChkOnly", 12, 3},  {"GuestNoEntry", 14, 0},
                        {"ClockViaEmpCrd", 14, 4}, {"AdjClsdChkTndr", 15, 4}, {"PluPrcOvrd", 16, 4},
                        {"SetDate", 17, 4},        {"DrawrAsgn", 18, 4},      {"PluEdt", 19, 4},
                        {"EmpOptn", 20, 4},        {"PModeAll", 21, 3},       {"ForceAuth", 21, 4},
                        {"Training", 22, 4},       {"ClearCC", 23, 0},        {"PrcEdtOnly", 23, 3}};
  Use("tEcrCrs3000V0302");
  tEcrPrg& levels = Prg("tEcrPrgCrs3000AuthLvls");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    Set(levels, 1, {{c.field, true}});
    const QByteArray block = SendsOneBlock();
    QByteArray expected = NewAuthLvl();
    expected[c.byte] = char(1 << c.bit);
    EXPECT_EQ(HexOf(block.mid(kLevel, 25)), HexOf(expected));
    Receive(Prg("tEcrPrgCrs3000TaFls"), {block.mid(2)});
    const QVariantMap row = RowsOf(levels)[0];
    int set = 0;
    for (const AuthLvlFlags::Flag& flag : AuthLvlFlags::All()) set += row[flag.field].toBool() ? 1 : 0;
    EXPECT_EQ(set, 1);
    EXPECT_TRUE(RowsOf(levels)[0][c.field].toBool());
    Set(levels, 1, {{c.field, false}});
  }
}

TEST_F(TimeAttendance, MessageEditIsByte23Bit4OnlyOnThe304Family) {
  Use("tEcrCrs3000V0304");
  tEcrPrg& levels = Prg("tEcrPrgCrs3000AuthLvls304");
  Set(levels, 1, {{"MessageEdit", true}});
  const QByteArray block = SendsOneBlock("tEcrPrgCrs3000TaFls304");
  EXPECT_EQ(quint8(block[kLevel + 23]), 0x10);
  Receive(Prg("tEcrPrgCrs3000TaFls304"), {block.mid(2)});
  EXPECT_TRUE(RowsOf(levels)[0]["MessageEdit"].toBool());

  // A 3.02 register's levels have no such flag: the same table opens, the bit is read
  // past, and sent as 0 whatever the field holds.
  Use("tEcrCrs3000V0302");
  Receive(Prg("tEcrPrgCrs3000TaFls"), {block.mid(2)});
  EXPECT_FALSE(RowsOf(Prg("tEcrPrgCrs3000AuthLvls"))[0]["MessageEdit"].toBool());
  Set(Prg("tEcrPrgCrs3000AuthLvls"), 1, {{"MessageEdit", true}});
  EXPECT_EQ(quint8(SendsOneBlock()[kLevel + 23]), 0x00);
}

// A block as a register sends it: every table filled, the three numbered ones from 1.
TEST_F(TimeAttendance, AReceivedImageFills1And20And50And20Rows) {
  QByteArray image;
  for (int n = 1; n <= 20; ++n) image += QStringLiteral("JOB%1").arg(n, 7, 10, QLatin1Char(' ')).toLatin1();
  for (int n = 1; n <= 50; ++n) image += Bcd(n * 10, 2) + QByteArray::fromHex("0C"); // n.00: the digits n00, then the sign
  for (int n = 1; n <= 20; ++n)
    image += QStringLiteral("LEVEL%1").arg(n, 7, 10, QLatin1Char(' ')).toLatin1() + QByteArray::fromHex("00") +
             Bcd(n % 6, 1) + QByteArray(11, '\0');
  image += QByteArray::fromHex("3F 15 0C 04 00 0C 04 00 87 50 0C");
  ASSERT_EQ(image.size(), 861);
  Use("tEcrCrs3000V0302");
  Receive(Prg("tEcrPrgCrs3000TaFls"), {image});

  const ImageRows rows = ReadImageRows();
  ASSERT_TRUE(rows.Whole());
  const auto& [jobs, rates, levels, options] = rows;
  for (int n = 1; n <= 20; ++n) {
    EXPECT_EQ(jobs[n - 1]["Number"].toInt(), n);
    EXPECT_EQ(jobs[n - 1]["Descriptor"].toString(), QStringLiteral("JOB%1").arg(n, 7, 10, QLatin1Char(' ')));
    EXPECT_EQ(levels[n - 1]["Number"].toInt(), n);
    EXPECT_EQ(levels[n - 1]["DfltKbLvl"].toInt(), n % 6);
  }
  for (int n = 1; n <= 50; ++n) {
    EXPECT_EQ(rates[n - 1]["Number"].toInt(), n);
    EXPECT_EQ(rates[n - 1]["Rate"].toDouble(), double(n));
  }
  EXPECT_TRUE(options[0]["MgfTrng"].toBool());
  EXPECT_DOUBLE_EQ(options[0]["Over Time Factor"].toDouble(), 1.5);
  EXPECT_DOUBLE_EQ(options[0]["Over Time Start"].toDouble(), 40.0);
  EXPECT_EQ(options[0]["Num Last Digs Key Clk"].toInt(), 4);
  EXPECT_DOUBLE_EQ(options[0]["Tip Rptng Prcnt Sales"].toDouble(), 8.75);

  // And the same bytes go back.
  EXPECT_EQ(HexOf(SendsOneBlock()), HexOf(QByteArray::fromHex("01 5B") + image));
}

// A block of another length fits none of the tables: the receive fails and every table
// keeps what it held.
TEST_F(TimeAttendance, AReceivedBlockOfTheWrongLengthChangesNoTable) {
  Use("tEcrCrs3000V0302");
  Set(Prg("tEcrPrgCrs3000JobCodes"), 3, {{"Descriptor", "KEPT"}});
  Set(Prg("tEcrPrgCrs3000TaFls"), 0, {{"Over Time Factor", 2.0}});
  for (int length : {860, 862, 850}) {
    SCOPED_TRACE(length);
    EXPECT_THROW(Receive(Prg("tEcrPrgCrs3000TaFls"), {QByteArray(length, '\x01')}), ERecMismatch);
    EXPECT_EQ(RowsOf(Prg("tEcrPrgCrs3000JobCodes")).size(), 20);
    EXPECT_EQ(RowsOf(Prg("tEcrPrgCrs3000JobCodes"))[2]["Descriptor"].toString(), "KEPT");
    EXPECT_EQ(RowsOf(Prg("tEcrPrgCrs3000TaFls")).size(), 1);
    EXPECT_DOUBLE_EQ(RowsOf(Prg("tEcrPrgCrs3000TaFls"))[0]["Over Time Factor"].toDouble(), 2.0);
  }
}

// Rows deleted in the grid leave their slots zero; the tables after them keep their
// places and the block its length.
TEST_F(TimeAttendance, AMissingRowIsAZeroRecordAndNothingShifts) {
  Use("tEcrCrs3000V0302");
  Set(Prg("tEcrPrgCrs3000JobCodes"), 6, {{"Descriptor", "SIXTH"}});
  Delete(Prg("tEcrPrgCrs3000JobCodes"), 5);
  Set(Prg("tEcrPrgCrs3000PayRates"), 2, {{"Rate", 7.25}});
  Delete(Prg("tEcrPrgCrs3000PayRates"), 1);
  Empty(Prg("tEcrPrgCrs3000AuthLvls"));
  Empty(Prg("tEcrPrgCrs3000TaFls"));
  const QByteArray block = SendsOneBlock();
  ASSERT_EQ(block.size(), 863);
  EXPECT_EQ(quint8(block[1]), 91);
  EXPECT_EQ(HexOf(block.mid(kJob + 40, 10)), HexOf(QByteArray(10, '\0')));
  EXPECT_EQ(HexOf(block.mid(kJob + 50, 10)), HexOf("SIXTH     "));
  EXPECT_EQ(HexOf(block.mid(kRate, 6)), HexOf(QByteArray::fromHex("00 00 00 00 72 5C")));
  EXPECT_EQ(HexOf(block.mid(kLevel)), HexOf(QByteArray(511, '\0')));
}

// More rows than slots, or a number past them, would need a place the register has not.
TEST_F(TimeAttendance, ARowBeyondTheFixedSlotsRefusesTheWholeSend) {
  struct Case {
    const char* cls;
    QVariantMap row;
  };
  const Case cases[] = {{"tEcrPrgCrs3000JobCodes", {{"Number", 21}, {"Descriptor", "EXTRA"}}},
                        {"tEcrPrgCrs3000PayRates", {{"Number", 51}, {"Rate", 1.0}}},
                        {"tEcrPrgCrs3000AuthLvls", {{"Number", 21}, {"Descriptor", "EXTRA"}}},
                        {"tEcrPrgCrs3000TaFls", {{"Over Time Factor", 1.0}}}};
  Use("tEcrCrs3000V0302");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    Store(Prg(c.cls), {c.row});
    EXPECT_THROW(Send(Prg("tEcrPrgCrs3000TaFls")), EEncodeAborted);
    EXPECT_TRUE(Blocks(dir.filePath(QStringLiteral("send.ecr"))).isEmpty());
    DeleteLast(Prg(c.cls));
    EXPECT_EQ(Send(Prg("tEcrPrgCrs3000TaFls")).size(), 1);
  }
}

// A job-code table with a row moved past the slots but no more rows than slots: the
// number, not the count, is what has no place.
TEST_F(TimeAttendance, ARenumberedRowPastTheSlotsRefusesTheSend) {
  Use("tEcrCrs3000V0302");
  Delete(Prg("tEcrPrgCrs3000JobCodes"), 1);
  Store(Prg("tEcrPrgCrs3000JobCodes"), {{{"Number", 25}, {"Descriptor", "LATE"}}});
  EXPECT_THROW(Send(Prg("tEcrPrgCrs3000TaFls")), EEncodeAborted);
}

// Each table's place in the image and its link in the chain; only the heads are sent and
// received, and both families keep the same table files.
TEST_F(TimeAttendance, EachTableHasItsPlaceInTheImageAndItsNextLink) {
  struct Case {
    const char* cls;
    int code;
    const char* name;
    const char* table;
    int size, records, offset, rest;
    const char* next;
  };
  const Case cases[] = {
      {"tEcrPrgCrs3000TaFls", 21, "Time and Attendance Files", "tEcrPrgCrs3000TaFls", 11, 1, 850, 850,
       "tEcrPrgCrs3000JobCodes"},
      {"tEcrPrgCrs3000JobCodes", 0, "Job Codes", "EcrPrgCrs3000JobCodes", 10, 20, 0, 661, "tEcrPrgCrs3000PayRates"},
      {"tEcrPrgCrs3000PayRates", 0, "Pay Rates", "EcrPrgCrs3000PayRates", 3, 50, 200, 711, "tEcrPrgCrs3000AuthLvls"},
      {"tEcrPrgCrs3000AuthLvls", 0, "Authority Levels", "EcrPrgCrs3000AuthLvls", 25, 20, 350, 361, nullptr},
      {"tEcrPrgCrs3000TaFls304", 21, "Time and Attendance Files", "tEcrPrgCrs3000TaFls", 11, 1, 850, 850,
       "tEcrPrgCrs3000JobCodes304"},
      {"tEcrPrgCrs3000JobCodes304", 0, "Job Codes", "EcrPrgCrs3000JobCodes", 10, 20, 0, 661,
       "tEcrPrgCrs3000PayRates304"},
      {"tEcrPrgCrs3000PayRates304", 0, "Pay Rates", "EcrPrgCrs3000PayRates", 3, 50, 200, 711,
       "tEcrPrgCrs3000AuthLvls304"},
      {"tEcrPrgCrs3000AuthLvls304", 0, "Authority Levels", "EcrPrgCrs3000AuthLvls", 25, 20, 350, 361, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    auto prg = tEcrFnct::CreateByClass(ClassByName(QLatin1String(c.cls)), nullptr);
    auto& table = dynamic_cast<tEcrPrg&>(*prg);
    EXPECT_EQ(table.GetPrgCode(), c.code);
    EXPECT_EQ(table.GetPrgName(), c.name);
    EXPECT_EQ(table.GetTableName(), c.table);
    EXPECT_EQ(table.GetPrgRecSize(), c.size);
    EXPECT_EQ(table.GetMaxRecsInBlk(), c.records);
    EXPECT_EQ(table.GetInitRecs(), c.records);
    EXPECT_EQ(table.GetBlkOffset(), c.offset);
    EXPECT_EQ(table.GetBlkRestSize(), c.rest);
    EXPECT_EQ(table.GetPrgCapSet().Has(tEcrPrgCaps::EcrPrgSend), c.code == 21);
    EXPECT_EQ(table.GetPrgCapSet().Has(tEcrPrgCaps::EcrPrgReceive), c.code == 21);
    EXPECT_TRUE(table.GetPrgCapSet().Has(tEcrPrgCaps::EcrPrgMaint));
    const TClass* next = table.NextPrgClass();
    EXPECT_EQ(next ? next->ClassName() : QString(), c.next ? QLatin1String(c.next) : QString());
  }
}

// The ROMs that list the chain hold it whole, of one family.
TEST_F(TimeAttendance, EachDriverHoldsTheFourTablesOfItsFamily) {
  struct Case {
    const char* driver;
    const char* suffix; // nullptr: no time and attendance
  };
  const Case cases[] = {{"tEcrCrs3000V0221", ""}, {"tEcrCrs3000V0303", ""}, {"tEcrCrs3000V0304", "304"},
                        {"tEcrCrs3000V0305", "304"}, {"tEcrCrs3000V0402", ""}, {"tEcrCrs3000V0220", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.driver);
    Use(c.driver);
    for (const char* part : {"tEcrPrgCrs3000TaFls", "tEcrPrgCrs3000JobCodes", "tEcrPrgCrs3000PayRates",
                             "tEcrPrgCrs3000AuthLvls"}) {
      const QString base = QLatin1String(part);
      EXPECT_EQ(Has(base + QStringLiteral("304")), c.suffix && *c.suffix) << part;
      EXPECT_EQ(Has(base), c.suffix && !*c.suffix) << part;
    }
  }
}
