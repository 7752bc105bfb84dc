// What a register sent comes back through the program's own export and import as it came,
// and goes back to the register byte for byte, though a window would not let a user type
// it (a function key the catalogue does not list, a tax amount above 99.99, a job code
// above 20, a coupon's month 13, a PLU's "Gift" 45 or a coupon past the register's
// allocation). What the record cannot carry is refused by the send and by the import
// alike, with the field's own reason. The register records are written out by hand from their layouts.
#include "ReceivedRecords.h"

#include "platform/sys/Exception.h"
#include "programming/framework/PrgTextTransfer.h"

#include <functional>

namespace {
using ReceivedRecords::Received;

QByteArray Times(const QByteArray& bytes, int n) { return bytes.repeated(n); }
QByteArray Zeros(int n) { return QByteArray(n, '\0'); }

class OwnExport : public ReceivedRecordsFixture {
protected:
  // The send's refusal, "" when its blocks were written.
  QString SendRefusal(tEcrPrg& head) {
    try {
      Send(head);
      return QString();
    } catch (const Exception& e) {
      return e.Message();
    }
  }
};
} // namespace

TEST_F(OwnExport, WhatTheRegisterSentImportsBackAndGoesBackByteForByte) {
  // Function 22, function 29, PLU 123456, function 300 (no key of the catalogue).
  const QByteArray kbdKeys = QByteArray::fromHex("FF0022" "FF0029" "123456" "FF0300") + Zeros(596 * 3);
  // PLU 5 "COFFEE": coupons 77, 88 and 99 past the 50 the register allocates, "Gift" 45;
  // every signed number with the sign nibble C.
  const QByteArray plu = QByteArray::fromHex("000005" "00") + QByteArray("COFFEE      ") +
                         QByteArray::fromHex("0001234C" "000000" "778899" "000000" "0000" "000C" "0000" "00000000"
                                             "000000" "00" "0000" "00" "45" "0000" "00");
  // Coupon 1 "FREE": start 13/32/99, end 12/31/99, as a register may hold them.
  const QByteArray coupon = QByteArray("FREE        ") + QByteArray::fromHex("0000000C" "000000" "0000" "133299" "123199"
                                                                               "0000" "00000C") +
                            Times(QByteArray::fromHex("000000" "000C" "00"), 5);
  const QByteArray image = Times(QByteArray::fromHex("4A4F42") + QByteArray(7, ' '), 20) // job codes "JOB"
                           + Times(QByteArray::fromHex("00000C"), 50)                   // pay rates 0.00
                           + Times(QByteArray::fromHex("4C4556454C") + QByteArray(7, ' ') + Zeros(13), 20) // "LEVEL"
                           + QByteArray::fromHex("00" "000C" "00000C" "12" "0000000C"); // options, 12 digits
  const QByteArray noBreaks = QByteArray::fromHex("FFFFFFFF") + Zeros(144);
  const QByteArray zeroTax = QByteArray::fromHex("00" "00000C" "00000C" "00000C" "000C" "00000C" "00000C") + noBreaks;
  const QByteArray taxes =
      // Tax By %: 150.00 not taxed, 8.250 %.
      QByteArray::fromHex("01" "15000C" "08250C" "00000C" "000C" "00000C" "00000C") + noBreaks +
      // Tax By Table: numbers 3 and 5, 150.00 not taxed, 123.45 first tax; breaks 150 and 200,
      // the separator, the repeat break 250, the terminator.
      QByteArray::fromHex("02" "00000C" "00000C" "00003C" "005C" "15000C" "12345C" "150C" "200C" "FFFF" "250C" "FFFF") +
      Zeros(138) + zeroTax + zeroTax;
  const QByteArray employee = QByteArray::fromHex("534D495448") + QByteArray(7, ' ') // "SMITH"
                              + QByteArray::fromHex("0000012345"                     // key
                                                    "2151" "9999" "0000" "0000"      // job codes and pay rates
                                                    "03" "0987654321" "0007" "02");
  const QByteArray systemOptions = Zeros(7) + QByteArray("ABC") + QByteArray::fromHex("00" "0000" "00" "00" "07" "00") // head
                                   + QByteArray::fromHex("00" "0000000C") + Zeros(11)        // transaction control
                                   + Zeros(15) + Zeros(15)                                   // print and tax control
                                   + Zeros(4) + QByteArray::fromHex("0000000C") + Zeros(142); // misc. control
  ASSERT_EQ(image.size(), 861);
  ASSERT_EQ(taxes.size(), 4 * 166);
  ASSERT_EQ(employee.size(), 34);
  ASSERT_EQ(systemOptions.size(), 213);
  ASSERT_EQ(plu.size(), 50);
  ASSERT_EQ(coupon.size(), 62);
  const Received cases[] = {
      {"tEcrCrs3000V0302", "tEcrPrgCrs3000PLU", plu, QByteArray::fromHex("0101"),
       {{"tEcrPrgCrs3000PLU", 0, "Gift", 45}, {"tEcrPrgCrs3000PLU", 0, "Coupon3", 99}},
       {},
       true},
      {"tEcrCrs3000V0302", "tEcrPrgCrs3000Coupon", coupon, QByteArray::fromHex("0101"),
       {{"tEcrPrgCrs3000Coupon", 0, "StartMonth", 13}, {"tEcrPrgCrs3000Coupon", 0, "StartDay", 32}}},
      {"tEcrCrs3000V0302", "tEcrPrgCrs3000Kbrd", kbdKeys, QByteArray::fromHex("0105"),
       {{"tEcrPrgCrs3000Kbrd", 0, "Value", 22}, {"tEcrPrgCrs3000Kbrd", 1, "Value", 29},
        {"tEcrPrgCrs3000Kbrd", 2, "Function", false}, {"tEcrPrgCrs3000Kbrd", 2, "Value", 123456},
        {"tEcrPrgCrs3000Kbrd", 3, "Value", 300}}},
      {"tEcrCrs3000V0302", "tEcrPrgCrs3000TaFls", image, QByteArray::fromHex("015B"),
       {{"tEcrPrgCrs3000TaFls", 0, "Num Last Digs Key Clk", 12}, {"tEcrPrgCrs3000JobCodes", 19, "Number", 20}}},
      {"tEcrCrs3000V0302", "tEcrPrgCrs3000TaxTable", taxes, QByteArray::fromHex("0104"),
       {{"tEcrPrgCrs3000TaxTable", 0, "Max Non-Tax Amt", 150.0},
        {"tEcrPrgCrs3000TaxTable", 0, "Tax Percent", 8.25},
        {"tEcrPrgCrs3000TaxTable", 1, "Tax Calc First Num", 3},
        {"tEcrPrgCrs3000TaxTable", 1, "Tax Calc Second Num", 5},
        {"tEcrPrgCrs3000TaxTable", 1, "Max Non Tax", 150.0},
        {"tEcrPrgCrs3000TaxTable", 1, "First Tax", 123.45},
        {"tEcrPrgCrs3000TaxTable", 1, "Flag", 2},
        {"tEcrPrgCrs3000TaxTable", 1, "Break 03", 250}}},
      {"tEcrCrs3000V0302", "tEcrPrgCrs3000Employee", employee, QByteArray::fromHex("0101"),
       {{"tEcrPrgCrs3000Employee", 0, "Job Code1", 21}, {"tEcrPrgCrs3000Employee", 0, "Pay Rate1", 51},
        {"tEcrPrgCrs3000Employee", 0, "Job Code2", 99}, {"tEcrPrgCrs3000Employee", 0, "Authority Level", 2}}},
      {"tEcrCrs3000V0302", "tEcrPrgCrs3000SystemOptions", systemOptions, QByteArray::fromHex("0105"),
       {{"tEcrPrgCrs3000SystemOptions", 0, "Tracking Method Lane 1", 7},
        {"tEcrPrgCrs3000SystemOptions", 0, "Currency Mark", "ABC"}}},
  };
  for (const Received& c : cases) Check(c);
}

// A one-byte BCD field the register left with a nibble above 9 (an unprogrammed FF; 9A and
// A0, which digits' arithmetic reads alike as 100; 0A, which is not 10) holds a value the
// register sent: each such byte reads as a number of its own, 1000 + the byte, comes back
// through the program's own export and import, and goes back as the very byte.
TEST_F(OwnExport, AOneByteBcdFieldWithANibbleAboveNineGoesBackAsTheByteItCameAs) {
  // PLU 5 "COFFEE": coupons FF, 9A and A0, kitchen printer group 0A, video group 99.
  const QByteArray plu = QByteArray::fromHex("000005" "00") + QByteArray("COFFEE      ") +
                         QByteArray::fromHex("0001234C" "000000" "FF9AA0" "0A9900" "0000" "000C" "0000" "00000000"
                                             "000000" "00" "0000" "00" "00" "0000" "00");
  ASSERT_EQ(plu.size(), 50);
  const Received cases[] = {
      {"tEcrCrs3000V0302", "tEcrPrgCrs3000PLU", plu, QByteArray::fromHex("0101"),
       {{"tEcrPrgCrs3000PLU", 0, "Coupon1", 1255},
        {"tEcrPrgCrs3000PLU", 0, "Coupon2", 1154},
        {"tEcrPrgCrs3000PLU", 0, "Coupon3", 1160},
        {"tEcrPrgCrs3000PLU", 0, "KpGroup", 1010},
        {"tEcrPrgCrs3000PLU", 0, "KvGroup", 99}},
       {},
       true},
      // Drawers of four places: FF, 9A, A0 and 7.
      {"tEcrCrs3000V0302", "tEcrPrgCrs3000DrwrAssign", QByteArray::fromHex("FF9AA007"), QByteArray::fromHex("0104"),
       {{"tEcrPrgCrs3000DrwrAssign", 0, "Drawer", 1255},
        {"tEcrPrgCrs3000DrwrAssign", 1, "Drawer", 1154},
        {"tEcrPrgCrs3000DrwrAssign", 2, "Drawer", 1160},
        {"tEcrPrgCrs3000DrwrAssign", 3, "Drawer", 7}}},
  };
  for (const Received& c : cases) Check(c);
}

// What the register's record cannot carry (a function key past its two BCD bytes, a key past
// the keyboard, a tax break of four digits, a "Gift" of three) is refused by the send before
// a block goes out, and by the import of the same table's export, with the same reason; a
// value the record carries, though the windows do not offer it (a function no key of the
// catalogue has, a coupon's month 13, a "Gift" above 3), goes both ways.
TEST_F(OwnExport, TheImportRefusesExactlyWhatTheSendRefuses) {
  const struct {
    const char* head;
    QVariantMap row;
    const char* refusal; // "" where both take it
    const char* encoding = nullptr; // the send's words where its encoder refuses the value
  } cases[] = {
      {"tEcrPrgCrs3000Kbrd", {{"Level", 1}, {"Key Number", 1}, {"Function", true}, {"Value", 10000}},
       "Field \"Value\": Max Value is 9999"},
      {"tEcrPrgCrs3000Kbrd", {{"Level", 1}, {"Key Number", 1}, {"Function", true}, {"Value", 9999}}, ""},
      {"tEcrPrgCrs3000Kbrd", {{"Level", 1}, {"Key Number", 1}, {"Function", true}, {"Value", 300}}, ""},
      {"tEcrPrgCrs3000Kbrd", {{"Level", 1}, {"Key Number", 1}, {"Function", true}, {"Value", 65535}}, ""},
      {"tEcrPrgCrs3000Kbrd", {{"Level", 1}, {"Key Number", 1}, {"Function", true}, {"Value", 23}}, ""},
      {"tEcrPrgCrs3000Kbrd", {{"Level", 1}, {"Key Number", 121}, {"Function", false}, {"Value", 5}},
       "\"Key Number\": Max Value is 120"},
      {"tEcrPrgCrs3000Coupon", {{"Number", 1}, {"StartMonth", 13}}, ""},
      {"tEcrPrgCrs3000Coupon", {{"Number", 1}, {"EndDay", 32}}, ""},
      {"tEcrPrgCrs3000Coupon", {{"Number", 1}, {"StartMonth", 100}}, "\"StartMonth\": Max Value is 99",
       "100 does not fit the 2 digits of field \"StartMonth\""},
      {"tEcrPrgCrs3000PLU", {{"Memory Number", 1}, {"PluCode", 5}, {"Gift", 45}, {"Coupon1", 99}}, ""},
      {"tEcrPrgCrs3000PLU", {{"Memory Number", 1}, {"PluCode", 5}, {"Gift", 1255}, {"Coupon1", 1010}}, ""},
      {"tEcrPrgCrs3000PLU", {{"Memory Number", 1}, {"PluCode", 5}, {"Gift", 1099}}, "\"Gift\": Max Value is 99",
       "1099 does not fit the 2 digits of field \"Gift\""},
      {"tEcrPrgCrs3000PLU", {{"Memory Number", 1}, {"PluCode", 5}, {"Gift", 1256}}, "\"Gift\": Max Value is 99",
       "1256 does not fit the 2 digits of field \"Gift\""},
      {"tEcrPrgCrs3000PLU", {{"Memory Number", 1}, {"PluCode", 5}, {"Gift", 100}}, "\"Gift\": Max Value is 99",
       "100 does not fit the 2 digits of field \"Gift\""},
      // The number of bytes with a digit nibble above 9 goes both ways; a number of digits
      // past the field's does not. (A PLU's code of such bytes is no PLU's: see below.)
      {"tEcrPrgCrs3000PLU", {{"Memory Number", 1}, {"PluCode", 5}, {"RecipeNum", 100255}, {"LinkPlu", 26777215}}, ""},
      {"tEcrPrgCrs3000PLU", {{"Memory Number", 1}, {"PluCode", 5}, {"RecipeNum", 104660}},
       "\"RecipeNum\": Max Value is 9999", "104660 does not fit the 4 digits of field \"RecipeNum\""},
      {"tEcrPrgCrs3000PLU", {{"Memory Number", 1}, {"PluCode", 11179648}}, "\"PluCode\": Max Value is 998999"},
      {"tEcrPrgCrs3000Kbrd", {{"Level", 1}, {"Key Number", 1}, {"Function", true}, {"Value", 164250}}, ""},
      {"tEcrPrgCrs3000Kbrd", {{"Level", 1}, {"Key Number", 1}, {"Function", true}, {"Value", 104660}},
       "Field \"Value\": Max Value is 9999"},
      {"tEcrPrgCrs3000Coupon", {{"Number", 1}, {"CLU", 26777215}, {"ReqQty1", 165280}}, ""},
      {"tEcrPrgCrs3000TaxTable", {{"Number", 1}, {"Type", 2}, {"Flag", 1}, {"Break 01", 106749}}, ""},
      {"tEcrPrgCrs3000TaxTable", {{"Number", 1}, {"Type", 2}, {"Flag", 1}, {"Break 01", 1004}},
       "\"Break 01\": Max Value is 999"},
      {"tEcrPrgCrs3000TaxTable", {{"Number", 1}, {"Type", 2}, {"Flag", 1}, {"Break 01", 999}, {"Max Non-Tax Amt", 999.99}},
       ""},
      {"tEcrPrgCrs3000Employee", {{"Number", 1}, {"Job Code4", 99}, {"Pay Rate4", 99}}, ""},
      {"tEcrPrgCrs3000TaFls", {{"Num Last Digs Key Clk", 99}}, ""},
      {"tEcrPrgCrs3000SystemOptions", {{"Tracking Method Lane 2", 99}}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.head) + " " + c.refusal);
    const std::unique_ptr<tMachine> m = NewMachine(NextMachineId());
    tEcrPrg& head = *m->Ecr()->FindPrgByClass(QLatin1String(c.head));
    // The row of the case: the table's first, or a new one for a table that starts empty.
    TTable& table = head.OpenTable();
    const QString key = table.Fields(0).FieldName();
    if (table.IsEmpty() || (c.row.contains(key) && !table.FindKey({c.row.value(key)}))) table.Append();
    else table.Edit();
    for (auto it = c.row.cbegin(); it != c.row.cend(); ++it) table.FieldByName(it.key()).SetValue(it.value());
    table.Post();
    head.CloseTable();
    const QString sent = SendRefusal(head);
    const QString imported = ExportImport(head);
    if (*c.refusal) {
      EXPECT_TRUE(sent.contains(QLatin1String(c.encoding ? c.encoding : c.refusal))) << sent.toStdString();
      EXPECT_TRUE(imported.contains(QLatin1String(c.refusal))) << imported.toStdString();
    } else {
      EXPECT_EQ(sent.toStdString(), "");
      EXPECT_EQ(imported.toStdString(), "");
    }
  }
}

// An import takes into the PLU table only a row a receive could have given it: a code that
// is no PLU's (none, 0, a look-up's 999000, the bytes 0A 00 00 a table may hold from before
// the receive skipped them) refuses the import, naming the line, and the table keeps its
// rows. The send takes such a row as ever (a look-up's code excepted, which the PLU
// record's place cannot tell from a look-up): what a table holds goes back as it is.
TEST_F(OwnExport, AnImportRefusesAPluCodeAReceiveWouldSkip) {
  const struct {
    QVariant code;
    const char* imported; // what the import says of the line, "" where it takes it
    const char* sent;     // the send's refusal, "" where it takes the row
  } cases[] = {
      {1, "", ""},
      {998999, "", ""},
      {0, "Field \"PluCode\" holds 0, which is no PLU code (the PLUs are 1 to 998999); a receive skips such a record.",
       ""},
      {QVariant(),
       "Field \"PluCode\" holds no value, which is no PLU code (the PLUs are 1 to 998999); a receive skips such a "
       "record.",
       ""},
      {10655360,
       "Field \"PluCode\" holds 10655360, which is no PLU code (the PLUs are 1 to 998999); a receive skips such a "
       "record.",
       ""},
      {999000, "Field \"PluCode\": Max Value is 998999", "Max Value is 998999"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code.toString().toStdString());
    const std::unique_ptr<tMachine> m = NewMachine(NextMachineId());
    tEcrPrg& plu = *m->Ecr()->FindPrgByClass(QStringLiteral("tEcrPrgCrs3000PLU"));
    QVariantMap row = PluRow(2, 0, "CASE");
    row["PluCode"] = c.code;
    Store(plu, {PluRow(1, 7, "KEEP"), row});
    const QString sent = SendRefusal(plu);
    EXPECT_EQ(sent.isEmpty(), !*c.sent) << sent.toStdString();
    EXPECT_TRUE(sent.contains(QLatin1String(c.sent))) << sent.toStdString();
    // The table the import would replace: one row, so that a refused import shows it kept.
    PrgExportTable(plu);
    Empty(plu);
    Store(plu, {PluRow(1, 9, "BEFORE")});
    prompter.shown.clear();
    const bool taken = PrgImportTable(plu);
    EXPECT_EQ(taken, !*c.imported);
    if (*c.imported) {
      EXPECT_EQ(prompter.Texts().value(0).toStdString(),
                std::string("The import was refused; the table was not changed.\n\nLine 2 could not be imported:\n") +
                    c.imported);
      ASSERT_EQ(RowsOf(plu).size(), 1);
      EXPECT_EQ(RowsOf(plu)[0].value("PluCode"), 9);
    } else {
      ASSERT_EQ(RowsOf(plu).size(), 2);
      EXPECT_EQ(RowsOf(plu)[1].value("PluCode"), c.code);
    }
  }
}
