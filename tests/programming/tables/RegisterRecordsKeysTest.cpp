// Register records of the keys, card reader, employee, keyboard, date and PLU side
// programs written out by hand from their layouts, every field at a value of its own (the
// register's top, FF FF where two bytes allow it, bits in patterns no neighbour shares),
// received, exported, imported back and sent: the rows and the bytes must come back as
// the register sent them, so that an offset or a width that the encoder and the decoder
// get wrong alike shows.
#include "ReceivedRecords.h"

#include "programming/tables/keyboard/tEcrPrgCrs3000KbdLayout.h"
#include "programming/tables/plu/PluReplaceState.h"

// A namespace of its own, so that the shared helpers named here meet no sibling source's.
namespace {
namespace RecordsOfKeys {
using namespace ReceivedRecords;

// A text of the width made of the letter and the number, blank-filled.
QByteArray Named(const char* letters, int number, int width) {
  return (QLatin1String(letters) + QString::number(number)).leftJustified(width).toLatin1();
}

class RegisterRecordsKeys : public ReceivedRecordsFixture {
protected:
  // Receives the blocks into the program, exports and imports its tables and sends it:
  // the rows stay and the blocks sent are the blocks received, their heads included.
  void RoundTrip(tEcrPrg& program, const QList<QByteArray>& blocks) {
    QList<QByteArray> data;
    for (const QByteArray& block : blocks) data << block.mid(2);
    Receive(program, data);
    const std::vector<QList<QVariantMap>> received = Rows(program);
    EXPECT_EQ(ExportImport(program).toStdString(), "");
    EXPECT_EQ(Rows(program), received);
    const QList<QByteArray> sent = Send(program);
    ASSERT_EQ(sent.size(), blocks.size());
    for (qsizetype b = 0; b < blocks.size(); ++b)
      EXPECT_EQ(sent[b].toHex(' ').toStdString(), blocks[b].toHex(' ').toStdString()) << "block " << b + 1;
  }
};

const char* const kCardReader = "tEcrPrgCrs3000CrdRdr";
const char* const kCardReaderV224 = "tEcrPrgCrs3000CrdRdrV224";

// The 100 bytes common to both card reader records: reader on, universal swipe and card 2
// format; the employee card on track 1 with its date checked, columns 99 12 34 56 78 and
// the ID "EMPLOYEEA1"; universal card 1 with its ID checked, columns 21 43 65 87 09, ID
// "UNIVERSAL1" and macros 1, 3, 5 ... 99; universal card 2 on track 1, ID checked and pass
// number, columns 98 76 54 32 10, ID "SECOND£Ä€1" and function column 99.
QByteArray CardReader100() {
  QByteArray record = Bytes("15  05  99 12 34 56 78") + QByteArray("EMPLOYEEA1") // flags, employee card
                      + Bytes("02  21 43 65 87 09") + QByteArray("UNIVERSAL1");    // universal card 1
  for (int n = 1; n <= 50; ++n) record += BcdOf(2 * n - 1, 2);                       // its macros
  return record + Bytes("0B  98 76 54 32 10  53 45 43 4F 4E 44 A3 C4 80 31  99"); // universal card 2
}

QList<Expect> CardReaderCommon(const char* table) {
  return Row(table, 0,
             {{"Enabled", true}, {"CCSwipe", false}, {"UCSwipe", true}, {"SignOn", false}, {"UC2Frmt", true},
              {"EcTrack", true}, {"EcIdChecked", false}, {"EcDateChecked", true}, {"EcIdCol", 99},
              {"EcIdDigits", 12}, {"EcNumCol", 34}, {"EcNumDigits", 56}, {"EcDateCol", 78}, {"EcId", "EMPLOYEEA1"},
              {"Uc1Track", false}, {"Uc1IdChecked", true}, {"Uc1DateChecked", false}, {"Uc1IdCol", 21},
              {"Uc1IdDigits", 43}, {"Uc1NumCol", 65}, {"Uc1NumDigits", 87}, {"Uc1DateCol", 9},
              {"Uc1Id", "UNIVERSAL1"}, {"Uc1Macro01", 1}, {"Uc1Macro02", 3}, {"Uc1Macro25", 49},
              {"Uc1Macro50", 99}, {"Uc2Track", true}, {"Uc2IdChecked", true}, {"Uc2DateChecked", false},
              {"Uc2PassNumber", true}, {"Uc2IdCol", 98}, {"Uc2IdDigits", 76}, {"Uc2NumCol", 54},
              {"Uc2NumDigits", 32}, {"Uc2DateCol", 10}, {"Uc2Id", QStringLiteral("SECOND£Ä€1")}, {"Uc2FuncCol", 99}});
}

// The 100-byte card reader record of the register's ROM.
Received CardReader(const char* rom) {
  Received r{rom, kCardReader, CardReader100(), Bytes("01 01"), CardReaderCommon(kCardReader)};
  r.expects << Row(kCardReader, 0, {{"MediaType01", QVariant()}});
  return r;
}

// The 350 bytes of the register's ROM: the common 100, then media type n of type 100 - n,
// from "F0nn" to "T0nn", length 3n; entry 25 type 99 from "ZZZZ" to "9999", length 99.
Received CardReaderV224(const char* rom) {
  QByteArray record = CardReader100();
  for (int n = 1; n <= 24; ++n) {
    const QByteArray digits = QByteArray::number(n).rightJustified(3, '0');
    record += BcdOf(100 - n, 2) + "F" + digits + "T" + digits + BcdOf(3 * n, 2);
  }
  record += Bytes("99") + QByteArray("ZZZZ9999") + Bytes("99");
  Received r{rom, kCardReaderV224, record, Bytes("01 01"), CardReaderCommon(kCardReaderV224)};
  r.expects << Row(kCardReaderV224, 0,
                   {{"MediaType01", 99}, {"MediaFrom01", "F001"}, {"MediaTo01", "T001"}, {"MediaLen01", 3},
                    {"MediaType12", 88}, {"MediaFrom12", "F012"}, {"MediaTo12", "T012"}, {"MediaLen12", 36},
                    {"MediaType25", 99}, {"MediaFrom25", "ZZZZ"}, {"MediaTo25", "9999"}, {"MediaLen25", 99}});
  return r;
}

const char* const kEmployee = "tEcrPrgCrs3000Employee";

// Employee n (3 to 52) of the filler: "EMPLOYEE n", key n, job codes and pay rates n mod 99
// and 99 - n mod 99 in turn, flags n mod 4, social security number 1001 n, cashier n,
// authority n mod 100.
QByteArray Employee(int n) {
  QByteArray jobs;
  for (int j = 0; j < 4; ++j) jobs += BcdOf(n % 99, 2) + BcdOf(99 - n % 99, 2);
  return Named("EMPLOYEE ", n, 12) + BcdOf(n, 10) + jobs + QByteArray(1, char(n % 4)) + BcdOf(1001 * n, 10) +
         BcdOf(n, 4) + BcdOf(n % 100, 2);
}

// 52 employees in two blocks: the first at the register's top (keys and numbers all nines,
// cashier FF FF, job codes and pay rates above what a window offers), the second of
// digits of their own.
Received Employees() {
  QByteArray first = Bytes("4A 4F 53 C9 20 0E 4D 47 52 0F 81 9D  99 99 99 99 99" // "JOSÉ <MGR>" and two bytes no character set names, key
                           "  99 98 21 51 01 50 20 77  02"                        // job codes and pay rates, job entry
                           "  99 99 99 99 99  FF FF  99"                          // social security, cashier, authority
                           "  4A 4F 45 20 53 4D 49 54 48 20 20 20  00 00 00 00 01" // "JOE SMITH", key 1
                           "  12 34 56 78 90 11 23 45  01"                        // tips entry
                           "  12 34 56 78 90  99 99  01");
  for (int n = 3; n <= 50; ++n) first += Employee(n);
  const QByteArray second = Bytes("02 02") + Employee(51) + Employee(52);
  Received r{"tEcrCrs3000V0302", kEmployee, first, Bytes("01 32"), {}, {second}};
  r.expects << Row(kEmployee, 0,
                   {{"Number", 1}, {"Name", QStringLiteral("JOSÉ <MGR>\u0081\u009D")}, {"Key", qint64(9999999999)}, {"Job Code1", 99},
                    {"Pay Rate1", 98}, {"Job Code2", 21}, {"Pay Rate2", 51}, {"Job Code3", 1}, {"Pay Rate3", 50},
                    {"Job Code4", 20}, {"Pay Rate4", 77}, {"Job Entry", true}, {"Tips Entry", false},
                    {"SS Num", 9999999999.0}, {"Cashier Code", 65535}, {"Authority Level", 99}})
            << Row(kEmployee, 1,
                   {{"Number", 2}, {"Name", "JOE SMITH   "}, {"Key", 1}, {"Job Code1", 12}, {"Pay Rate1", 34},
                    {"Job Code2", 56}, {"Pay Rate2", 78}, {"Job Code3", 90}, {"Pay Rate3", 11}, {"Job Code4", 23},
                    {"Pay Rate4", 45}, {"Job Entry", false}, {"Tips Entry", true}, {"SS Num", 1234567890.0},
                    {"Cashier Code", 9999}, {"Authority Level", 1}})
            << Row(kEmployee, 50,
                   {{"Number", 51}, {"Name", "EMPLOYEE 51 "}, {"Key", 51}, {"Job Code4", 51}, {"Pay Rate4", 48},
                    {"Job Entry", true}, {"Tips Entry", true}, {"SS Num", 51051.0}, {"Cashier Code", 51},
                    {"Authority Level", 51}});
  return r;
}

const char* const kKeys = "tEcrPrgCrs3000FnctKys";

// Key n of the filler: every third a key without a descriptor (type 0, flag n, 24 bytes
// of n), the others of type 2 with the text "FKEY n" and 12 bytes of 255 - n; manager on
// the odd keys.
QByteArray FunctionKey(int n) {
  const QByteArray head = QByteArray(1, char(n % 3 ? 2 : 0)) + QByteArray(1, char(n % 2)) + QByteArray(1, char(n % 256));
  if (n % 3 == 0) return head + QByteArray(24, char(n % 256));
  return head + Named("FKEY ", n, 12) + QByteArray(12, char(255 - n % 256));
}

// The 300 keys in blocks of 70, 70, 70, 70 and 20; keys 0 to 6 one of each kind of record.
Received FunctionKeys() {
  QByteArray first = Bytes("01 01 FF  43 41 53 48 20 44 52 41 57 45 52 31" // 0: type 1, manager, "CASH DRAWER1"
                           "  A1 B2 C3 D4 E5 F6 07 18 29 3A 4B 5C"
                           "  00 00 80  FF FE FD FC FB FA F9 F8 F7 F6 F5 F4 F3 F2 F1 F0 EF EE ED EC EB EA E9 E8" // 1: type 0
                           "  0B 01 5A  99 99 99 99 00 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19" // 2: type 11
                           "  04 00 01  01 02 04 08 10 20 40 80 FF 7F 3F 1F 0F 07 03 01 00 11 22 33 44 55 66 77" // 3: type 4
                           "  0E 01 C3  53 52 56 52 0E 43 4C 4F 53 45 0F 32  10 20 30 40 50 60 70 80 90 A0 B0 C0" // 4: type 14, "SRVR<CLOSE>2"
                           "  FF 00 3C  5A 59 58 57 56 55 54 53 52 51 50 4F  FF 00 FF 00 FF 00 FF 00 FF 00 FF 00" // 5: type 255
                           "  0A 01 7E  88 77 66 55 44 33 22 11 00 EE DD CC BB AA 99 88 77 66 55 44 33 22 11 00"); // 6: type 10
  for (int n = 7; n < 70; ++n) first += FunctionKey(n);
  QList<QByteArray> further;
  for (int b = 2; b <= 5; ++b) {
    QByteArray block = BcdOf(b, 2) + (b < 5 ? Bytes("46") : Bytes("14"));
    for (int n = 70 * (b - 1); n < std::min(70 * b, 300); ++n) block += FunctionKey(n);
    further << block;
  }
  Received r{"tEcrCrs3000V0302", kKeys, first, Bytes("01 46"), {}, further};
  r.expects << Row(kKeys, 0,
                   {{"KeyNumber", 0}, {"KeyType", 1}, {"Mgr", true}, {"Flag1", 255}, {"Descriptor", "CASH DRAWER1"},
                    {"Params", Bytes("A1 B2 C3 D4 E5 F6 07 18 29 3A 4B 5C") + QByteArray(12, '\0')}})
            << Row(kKeys, 1,
                   {{"KeyNumber", 1}, {"KeyType", 0}, {"Mgr", false}, {"Flag1", 128}, {"Descriptor", "1"},
                    {"Params", Bytes("FF FE FD FC FB FA F9 F8 F7 F6 F5 F4 F3 F2 F1 F0 EF EE ED EC EB EA E9 E8")}})
            << Row(kKeys, 2, {{"KeyNumber", 2}, {"KeyType", 11}, {"Mgr", true}, {"Flag1", 90}, {"Descriptor", "Table LU -15"}})
            << Row(kKeys, 3, {{"KeyNumber", 3}, {"KeyType", 4}, {"Descriptor", "3"}})
            << Row(kKeys, 4, {{"KeyNumber", 4}, {"KeyType", 14}, {"Mgr", true}, {"Flag1", 195}, {"Descriptor", "SRVR<CLOSE>2"}})
            << Row(kKeys, 5, {{"KeyNumber", 5}, {"KeyType", 255}, {"Flag1", 60}, {"Descriptor", "ZYXWVUTSRQPO"}})
            << Row(kKeys, 6, {{"KeyNumber", 6}, {"KeyType", 10}, {"Flag1", 126}, {"Descriptor", "6"}})
            << Row(kKeys, 299, {{"KeyNumber", 299}, {"KeyType", 2}, {"Mgr", true}, {"Flag1", 43}, {"Descriptor", "FKEY 299    "}});
  return r;
}

const char* const kKeyboard = "tEcrPrgCrs3000Kbrd";

// Level 1 keys 1 to 10 written out: function 299, function 22 (no catalogue key), PLU
// 998999, look-up 999, PLU 1, the digit 0, function FF FF, table look-up 1, PLU 123456 and
// keyboard level 1; every other key a function (key + level a multiple of 3: the number
// key times level, mod 300) or a PLU (1000 level + key).
QByteArray Keyboard() {
  QByteArray keys = Bytes("FF 02 99  FF 00 22  99 89 99  99 99 99  00 00 01  FF 00 00  FF FF FF  FF 01 57  12 34 56  FF 00 24");
  for (int r = 10; r < 600; ++r) {
    const int level = r / 120 + 1, key = r % 120 + 1;
    keys += (key + level) % 3 == 0 ? Bytes("FF") + BcdOf(key * level % 300, 4) : BcdOf(1000 * level + key, 6);
  }
  return keys;
}

QList<Expect> KeyboardExpects(const char* table) {
  constexpr qint64 kOlive = 0x02007F7F, kNavy = 0x027F0000, kBlue = 0x02FF0000, kLime = 0x0200FF00, kFuchsia = 0x02FF00FF;
  return Row(table, 0, {{"Level", 1}, {"Key Number", 1}, {"Function", true}, {"Value", 299}, {"Color", kOlive}}) +
         Row(table, 1, {{"Key Number", 2}, {"Function", true}, {"Value", 22}, {"Color", kOlive}}) +
         Row(table, 2, {{"Key Number", 3}, {"Function", false}, {"Value", 998999}, {"Color", kNavy}}) +
         Row(table, 3, {{"Function", false}, {"Value", 999999}}) + Row(table, 4, {{"Function", false}, {"Value", 1}}) +
         Row(table, 5, {{"Function", true}, {"Value", 0}, {"Color", kBlue}}) +
         Row(table, 6, {{"Function", true}, {"Value", 65535}, {"Color", kOlive}}) +
         Row(table, 7, {{"Function", true}, {"Value", 157}, {"Color", kLime}}) +
         Row(table, 8, {{"Function", false}, {"Value", 123456}}) +
         Row(table, 9, {{"Function", true}, {"Value", 24}, {"Color", kFuchsia}}) +
         Row(table, 599, {{"Level", 5}, {"Key Number", 120}, {"Function", false}, {"Value", 5120}}) +
         Row(table, 597, {{"Level", 5}, {"Key Number", 118}, {"Function", true}, {"Value", 290}});
}

// The 600 keys as one block whose count byte is the 5 levels.
Received KeyboardProgram() {
  return {"tEcrCrs3000V0302", kKeyboard, Keyboard(), Bytes("01 05"), KeyboardExpects(kKeyboard)};
}

// PLUs 998999 at -99999.99 and 1 at 12345.67, their flags and numbers each of their own,
// and look-up 99 of PLUs.
QByteArray PluBlock() {
  return Bytes("99 89 99  12  53 41 4C 45 20 49 54 45 4D 20 20 41  99 99 99 9D" // code, shift, "SALE ITEM  A", price
               "  5A 3C 81  99 01 42  07 33 15  12 34  99 9D  FF FF  20 30  40 50" // flags, coupons, groups, condiment ...
               "  00 00 01  08  98 76  02  01  99 99  00"                          // link, tare, menu, deposit, gift, cat.
               "  00 00 01  05  4F 4E 45 20 43 45 4E 54 20 49 54 4D  01 23 45 6C"   // PLU 1 "ONE CENT ITM" 12345.67
               "  A5 C3 18  01 02 03  04 05 06  00 07  00 1C  00 08  09 10  11 12"
               "  99 89 99  03  01 23  01  02  00 45  00"
               "  99 90 99 00  4C 4F 4F 4B 20 55 50 20 4E 49 4E 45  00 01" // look-up 99 "LOOK UP NINE", PLUs
               "  99 89 99  00 00 01  00 00 00  00 00 00  00 00 00  00 00 00  00 00 00") +
         QByteArray(11, '\0');
}

// The sale list's items: PLU 998999 at 99999.99 and PLU 1 at -0.01, as the sale form writes them.
const char kSaleItems[] = "2\r\n998999\r\nSALE ITEM  A\r\n$-99999.99\r\n$99999.99\r\n"
                          "1\r\nONE CENT ITM\r\n$12345.67\r\n$-0.01\r\n";

TEST_F(RegisterRecordsKeys, CardReaderOfTheShortRecord) {
  for (const char* rom : {"tEcrCrs3000V0222", "tEcrCrs3000V0223", "tEcrCrs3000V0402", "tEcrCrs3000V0403"}) Check(CardReader(rom));
}
TEST_F(RegisterRecordsKeys, CardReaderWithTheMediaTypes) {
  for (const char* rom : {"tEcrCrs3000V0224", "tEcrCrs3000V0225", "tEcrCrs3000V0226", "tEcrCrs3000V0302", "tEcrCrs3000V0303",
                          "tEcrCrs3000V0304", "tEcrCrs3000V0305"})
    Check(CardReaderV224(rom));
}
TEST_F(RegisterRecordsKeys, Employees) { Check(Employees()); }
TEST_F(RegisterRecordsKeys, FunctionKeys) { Check(FunctionKeys()); }
TEST_F(RegisterRecordsKeys, Keyboard) { Check(KeyboardProgram()); }

// No register lists the layout class: a stored driver holding one works with it alone.
TEST_F(RegisterRecordsKeys, KeyboardLayout) {
  const auto layout = tEcrFnct::New<tEcrPrgCrs3000KbdLayout>(nullptr);
  RoundTrip(*layout, {Bytes("01 05") + Keyboard()});
  const QList<QVariantMap> rows = RowsOf(*layout);
  for (const Expect& e : KeyboardExpects("tEcrPrgCrs3000KbdLayout"))
    EXPECT_EQ(rows.value(e.row).value(QLatin1String(e.field)).toString().toStdString(), e.value.toString().toStdString())
        << e.row << " " << e.field;
  EXPECT_EQ(rows.value(0).value("FontSize").toInt(), 10);
}

// The sub groups are edited through a program of their own over the groups' table: what
// its export and import leave is what the groups send.
TEST_F(RegisterRecordsKeys, SubGroupsEditedThroughTheirOwnProgram) {
  QByteArray subGroups = Bytes("43 48 49 4C 4C 45 44 20 49 54 45 4D  99 12 45"); // "CHILLED ITEM" 99 12 45
  for (int n = 2; n <= 99; ++n) subGroups += Named("SUB ", n, 12) + BcdOf(n % 20 + 1, 2) + BcdOf(n, 2) + BcdOf(99 - n, 2);
  QByteArray majorGroups = Bytes("02 14");
  for (int n = 1; n <= 20; ++n) majorGroups += Named("MAJOR ", n, 12) + Bytes(n % 3 ? "01" : "00");
  Receive(Prg("tEcrPrgCrs3000Groups"), {subGroups, majorGroups.mid(2)});
  tEcrPrg& subGroup = Prg("tEcrPrgCrs3000SubGrp");
  const QList<QVariantMap> rows = RowsOf(subGroup);
  ASSERT_EQ(rows.size(), 99);
  EXPECT_EQ(rows[0].value("Descriptor").toString(), "CHILLED ITEM");
  EXPECT_EQ(rows[0].value("Major Group 1").toInt(), 99);
  EXPECT_EQ(rows[0].value("Major Group 2").toInt(), 12);
  EXPECT_EQ(rows[0].value("Major Group 3").toInt(), 45);
  EXPECT_EQ(rows[98].value("Descriptor").toString(), "SUB 99      ");
  EXPECT_EQ(rows[98].value("Major Group 3").toInt(), 0);
  EXPECT_EQ(ExportImport(subGroup).toStdString(), "");
  EXPECT_EQ(RowsOf(subGroup), rows);
  const QList<QByteArray> sent = Send(Prg("tEcrPrgCrs3000Groups"));
  ASSERT_EQ(sent.size(), 2);
  EXPECT_EQ(sent[0].toHex(' ').toStdString(), (Bytes("01 63") + subGroups).toHex(' ').toStdString());
  EXPECT_EQ(sent[1].toHex(' ').toStdString(), majorGroups.toHex(' ').toStdString());
}

// The clock of the send, never the table: Friday 26 November 2027 at 18:47:39.
TEST_F(RegisterRecordsKeys, DateAndTimeSendsTheClock) {
  clock.SetNow(QDateTime(QDate(2027, 11, 26), QTime(18, 47, 39)));
  const QList<QByteArray> sent = Send(Prg("tEcrPrgCrs3000DateTime"));
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent[0].toHex(' ').toStdString(), "01 01 18 47 39 06 11 26 27");
}

// A received PLU file sent by the replace that a renumbering made due: the same blocks,
// and once the register took them the PLU send gives them too.
TEST_F(RegisterRecordsKeys, PluReplaceSendsTheReceivedRecords) {
  const QByteArray block = Bytes("01 03") + PluBlock();
  Receive(Plu(), {block.mid(2)});
  const std::vector<QList<QVariantMap>> received = Rows(Plu());
  EXPECT_EQ(ExportImport(Plu()).toStdString(), "");
  EXPECT_EQ(Rows(Plu()), received);
  PluReplaceState::MarkDue(Plu());
  const QList<QByteArray> sent = Send(Replace());
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent[0].toHex(' ').toStdString(), block.toHex(' ').toStdString());
  Replace().SendSucceeded();
  EXPECT_EQ(Send(Plu()).value(0).toHex(' ').toStdString(), block.toHex(' ').toStdString());
}

// A sale list written as the sale form writes it comes back from its own export and import
// unchanged, and while it runs the PLU send and the replace carry its prices, the lowest
// and the highest the price field holds, in place of the PLUs' own.
TEST_F(RegisterRecordsKeys, PluSaleListPricesReachTheRecords) {
  Receive(Plu(), {PluBlock()});
  const QDateTime begin(QDate(2027, 11, 26), QTime(6, 45)), end(QDate(2027, 12, 31), QTime(23, 59, 59));
  Store(Sale(), {{{"List Num", 99999},
                  {"List Name", "YEAR END SALE PRICES"},
                  {"List Begin Date", begin},
                  {"List End Date", end},
                  {"List Items", QByteArray(kSaleItems)}}});
  const QList<QVariantMap> lists = RowsOf(Sale());
  ASSERT_EQ(lists.size(), 1);
  EXPECT_EQ(ExportImport(Sale()).toStdString(), "");
  EXPECT_EQ(RowsOf(Sale()), lists);
  EXPECT_EQ(RowsOf(Sale()).value(0).value("List Items").toByteArray(), QByteArray(kSaleItems));
  QByteArray onSale = Bytes("01 03") + PluBlock();
  onSale.replace(2 + 16, 4, Bytes("99 99 99 9C"));
  onSale.replace(2 + 50 + 16, 4, Bytes("00 00 00 1D"));
  clock.SetNow(end);
  EXPECT_EQ(Send(Plu()).value(0).toHex(' ').toStdString(), onSale.toHex(' ').toStdString());
  EXPECT_EQ(Send(Replace()).value(0).toHex(' ').toStdString(), onSale.toHex(' ').toStdString());
  clock.SetNow(end.addSecs(60));
  EXPECT_EQ(Send(Plu()).value(0).toHex(' ').toStdString(), (Bytes("01 03") + PluBlock()).toHex(' ').toStdString());
}
} // namespace RecordsOfKeys
} // namespace
