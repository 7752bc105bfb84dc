// The register records of the ROM families whose layout differs from the 3.02 one, each
// written out by hand from the family's own layout: the 2.21 message transfer (five blocks,
// 99 error messages, no agreement message), the 3.04 time-and-attendance image (its extra
// authority flag), the 2.21 and 3.03 serial configurations with their printer tables, and
// the 36-byte memory allocations of one-byte and two-byte coupon counts. Every field holds a
// value of its own, so that a field read or written at a neighbour's offset or width shows
// even where the encoder and the decoder agree.
#include "ReceivedRecords.h"

namespace RomRecords {
using ReceivedRecords::BcdOf;
using ReceivedRecords::Bytes;
using ReceivedRecords::Expect;
using ReceivedRecords::Filled;
using ReceivedRecords::Latin1;
using ReceivedRecords::Received;
using ReceivedRecords::Row;
using ReceivedRecords::SignedBcdOf;


// The message transfer of a 2.21 register, every text at its full width and of its own: logo
// lines K1 to K8 (the first between the register's codes of "<" and ">"), tax descriptors X1
// to X4, months N01 to N12 and system descriptors D01 to D60 in block 1; report descriptors
// Q01 to Q99 in block 2; error messages F01 to F99 of 25, 24, ... characters (their digits in
// the register's codes 00 to 09, the second between "<" and ">", each ended by FF and spaces)
// in blocks 3 and 4, the second block with 49; approval messages V01 to V12 in block 5.
Received Messages221() {
  QByteArray reports, approvals, errors[2];
  QByteArray first = Bytes("0E") + Latin1(Filled('K', 1, 1, 22)) + Bytes("0F");
  for (int n = 2; n <= 8; ++n) first += Latin1(Filled('K', n, 1, 24));
  for (int n = 1; n <= 4; ++n) first += Latin1(Filled('X', n, 1, 8));
  for (int n = 1; n <= 12; ++n) first += Latin1(Filled('N', n, 2, 3));
  for (int n = 1; n <= 60; ++n) first += Latin1(Filled('D', n, 2, 8));
  for (int n = 1; n <= 99; ++n) reports += Latin1(Filled('Q', n, 2, 12));
  for (int n = 1; n <= 99; ++n) {
    const int length = 25 - (n - 1) % 25;
    QByteArray text = Latin1(Filled('F', n, 2, length));
    for (char& c : text)
      if (c >= '0' && c <= '9') c = char(c - '0');
    if (n == 2) text = Bytes("0E") + text.left(length - 2) + Bytes("0F");
    errors[(n - 1) / 50] += text + Bytes("FF") + QByteArray(25 - length, ' ');
  }
  for (int n = 1; n <= 12; ++n) approvals += Latin1(Filled('V', n, 2, 35));
  const char* const kErrors = "tEcrPrgCrs3000ErrMsg221";
  Received r{"tEcrCrs3000V0221", "tEcrPrgCrs3000Messages221", first, Bytes("01 01"), {},
             {Bytes("02 63") + reports, Bytes("03 32") + errors[0], Bytes("04 31") + errors[1], Bytes("05 0C") + approvals}};
  r.expects << Row("tEcrPrgCrs3000LogoMsgs221", 0,
                   {{"Preamble Logo 1", "<" + Filled('K', 1, 1, 22) + ">"}, {"Preamble Logo 2", Filled('K', 2, 1, 24)},
                    {"Preamble Logo 4", Filled('K', 4, 1, 24)}, {"Postamble Logo 1", Filled('K', 5, 1, 24)}, {"Postamble Logo 4", Filled('K', 8, 1, 24)}})
            << Row("tEcrPrgCrs3000TaxDesc221", 0, {{"Tax 1", Filled('X', 1, 1, 8)}, {"Tax 4", Filled('X', 4, 1, 8)}})
            << Row("tEcrPrgCrs3000MnthDesc221", 0, {{"Month 01", "N01"}, {"Month 12", "N12"}})
            << Row("tEcrPrgCrs3000SysDesc221", 0,
                   {{"Number", 1}, {"Descriptor01", Filled('D', 1, 2, 8)}, {"Descriptor60", Filled('D', 60, 2, 8)}})
            << Row("tEcrPrgCrs3000RptDesc221", 0, {{"Number", 1}, {"Descriptor", Filled('Q', 1, 2, 12)}})
            << Row("tEcrPrgCrs3000RptDesc221", 98, {{"Number", 99}, {"Descriptor", Filled('Q', 99, 2, 12)}})
            << Row(kErrors, 0, {{"Number", 1}, {"Descriptor", Filled('F', 1, 2, 25)}})
            << Row(kErrors, 1, {{"Number", 2}, {"Descriptor", "<" + Filled('F', 2, 2, 22) + ">"}})
            << Row(kErrors, 24, {{"Number", 25}, {"Descriptor", "F"}})
            << Row(kErrors, 49, {{"Number", 50}, {"Descriptor", Filled('F', 50, 2, 1)}})
            << Row(kErrors, 50, {{"Number", 51}, {"Descriptor", Filled('F', 51, 2, 25)}})
            << Row(kErrors, 98, {{"Number", 99}, {"Descriptor", Filled('F', 99, 2, 2)}})
            << Row("tEcrPrgCrs3000AprvlMsg221", 0, {{"Number", 1}, {"Descriptor", Filled('V', 1, 2, 35)}})
            << Row("tEcrPrgCrs3000AprvlMsg221", 11, {{"Number", 12}, {"Descriptor", Filled('V', 12, 2, 35)}});
  return r;
}

// The time-and-attendance image of a 3.04 register: job codes W01 to W20; pay rates
// -999.99, 999.99, then 7.07 n, below zero for odd n; authority levels H01 to H20, the
// first two with bits in patterns of their own (the first with Message Edit), the others at
// keyboard level n with Message Edit alone when n is odd; the options.
Received TimeAndAttendance304() {
  const char* const kJobs = "tEcrPrgCrs3000JobCodes304";
  const char* const kRates = "tEcrPrgCrs3000PayRates304";
  const char* const kLevels = "tEcrPrgCrs3000AuthLvls304";
  const char* const kOptions = "tEcrPrgCrs3000TaFls304";
  QByteArray image;
  for (int n = 1; n <= 20; ++n) image += Latin1(Filled('W', n, 2, 10));
  image += Bytes("99 99 9D  99 99 9C");
  for (int n = 3; n <= 50; ++n) image += SignedBcdOf(n % 2 ? -707 * n : 707 * n, 5);
  //                                     flags  level  bytes 14 to 23                 spare
  image += Latin1(Filled('H', 1, 2, 12)) + Bytes("09  99  15 0A 1E 01 13 0C 19 06 11 1E  00");
  image += Latin1(Filled('H', 2, 2, 12)) + Bytes("06  07  0A 15 01 1E 0C 13 06 19 0E 01  00");
  for (int n = 3; n <= 20; ++n)
    image += Latin1(Filled('H', n, 2, 12)) + Bytes("00") + BcdOf(n, 2) + QByteArray(9, '\0') + Bytes(n % 2 ? "10" : "00") + Bytes("00");
  image += Bytes("35  99 9D  99 99 9C  42  99 99 99 9D"); // flags, -9.99, 999.99, 42 digits, -999.9999 %
  Received r{"tEcrCrs3000V0304", kOptions, image, Bytes("01 5B"), {}};
  r.expects << Row(kJobs, 0, {{"Number", 1}, {"Descriptor", Filled('W', 1, 2, 10)}})
            << Row(kJobs, 19, {{"Number", 20}, {"Descriptor", Filled('W', 20, 2, 10)}})
            << Row(kRates, 0, {{"Number", 1}, {"Rate", -999.99}}) << Row(kRates, 1, {{"Number", 2}, {"Rate", 999.99}})
            << Row(kRates, 2, {{"Number", 3}, {"Rate", -21.21}}) << Row(kRates, 49, {{"Number", 50}, {"Rate", 353.5}})
            << Row(kLevels, 0,
                   {{"Number", 1}, {"Descriptor", Filled('H', 1, 2, 12)}, {"ClockInOutOnly", true},
                    {"ClockInManditory", false}, {"ClockOutIfOpnChks", false}, {"SftChkOnly", true}, {"DfltKbLvl", 99},
                    {"GuestNoEntry", true}, {"VoidSrvcdItms", false}, {"ClclAftrRcl", true}, {"SgnOnViaEmpCrd", false},
                    {"ClockViaEmpCrd", true}, {"PymntOfOwnSftChks", false}, {"PymntOfAnySftChks", true},
                    {"TrnsfrChks", false}, {"EdtAnySftChks", true}, {"AdjClsdChkTndr", false}, {"DestChng", false},
                    {"CmbnOwnSftChks", true}, {"CmbnAnySftChks", true}, {"TblNoTrnsfrInRMode", true},
                    {"PluPrcOvrd", true}, {"Mgr", true}, {"X1", false}, {"X2", false}, {"XMode", false},
                    {"SetDate", false}, {"CashDec", true}, {"KbPrcLvl", true}, {"TimClk", false}, {"DrawrA", false},
                    {"DrawrAsgn", true}, {"Z1", false}, {"Z2", false}, {"PrePoll", true}, {"EJrnl", true},
                    {"PluEdt", false}, {"FnctKy", true}, {"EmpFl", false}, {"JobCodet", false}, {"PayRate", true},
                    {"EmpOptn", true}, {"InvtEdtRX", false}, {"InvtEdtP", true}, {"AuthLvl", true},
                    {"PModeAll", false}, {"ForceAuth", false}, {"PrcSchOvrd", true}, {"SeatEntry", false},
                    {"NoSale", false}, {"OprIntrupt", false}, {"Training", true}, {"ClearCC", false}, {"MnulCC", true},
                    {"PpClear", true}, {"PrcEdtOnly", true}, {"MessageEdit", true}})
            << Row(kLevels, 1,
                   {{"Number", 2}, {"ClockInOutOnly", false}, {"ClockInManditory", true}, {"ClockOutIfOpnChks", true},
                    {"SftChkOnly", false}, {"DfltKbLvl", 7}, {"GuestNoEntry", false}, {"Mgr", false}, {"X1", true},
                    {"SetDate", true}, {"InvtEdtRX", true}, {"PModeAll", true}, {"ForceAuth", true}, {"ClearCC", true},
                    {"PrcEdtOnly", false}, {"MessageEdit", false}})
            << Row(kLevels, 2, {{"Number", 3}, {"DfltKbLvl", 3}, {"ClearCC", false}, {"PrcEdtOnly", false}, {"MessageEdit", true}})
            << Row(kLevels, 19, {{"Number", 20}, {"Descriptor", Filled('H', 20, 2, 12)}, {"DfltKbLvl", 20}, {"MessageEdit", false}})
            << Row(kOptions, 0,
                   {{"OutForBrk", true}, {"MgrClkIn", false}, {"PaidBrks", true}, {"OvrTimeDay", false},
                    {"MrgJobCdChng", true}, {"MgfTrng", true}, {"Over Time Factor", -9.99}, {"Over Time Start", 999.99},
                    {"Num Last Digs Key Clk", 42}, {"Tip Rptng Prcnt Sales", -999.9999}});
  return r;
}

// Printer table k (1 kitchen, 2 receipt, 3 journal) of a set numbered from `base`: defaults
// base + 10k + 1 and base + 10k + 2; line i the number 30(k - 1) + 9 + i (at most 99),
// printers base + 100k + i and base + 100k + 50 + i. The kitchen's default primary and the
// journal's last backup are FF FF.
QByteArray PrinterTable(int k, int base) {
  QByteArray record = (k == 1 ? Bytes("FF FF") : BcdOf(base + 10 * k + 1, 4)) + BcdOf(base + 10 * k + 2, 4);
  for (int i = 1; i <= 15; ++i) {
    const bool last = k == 3 && i == 15;
    record += BcdOf(30 * (k - 1) + 9 + i, 2) + BcdOf(base + 100 * k + i, 4) + (last ? Bytes("FF FF") : BcdOf(base + 100 * k + 50 + i, 4));
  }
  return record;
}
QByteArray PrinterTables(int base) { return PrinterTable(1, base) + PrinterTable(2, base) + PrinterTable(3, base); }

// Bytes 0 to 105 of a serial configuration: the printers, the kitchen video, the pole
// display with its four messages, the scale. The coded fields (printer types, kitchen video
// method, weight, rounding) hold codes the option lists name, or with `beyondLists` the
// register's top values, which they do not.
QByteArray SerialUpToScale(bool beyondLists) {
  return Bytes(beyondLists ? "99 98 97" : "01 03 02") + Bytes("98 07") + Bytes(beyondLists ? "96" : "01") // printers, KVS
         + Bytes("FF FF  98 76  09  00 00  99 05")                                                   // ports, pole display
         + QByteArray("GOOD MORNING FRIENDSOPEN 24 HOURS DAILY THANKS FOR VISITING!ZYXWVUTSRQPONMLKJIHG") // messages
         + Bytes("00 00 00 00 00  08 06") + Bytes(beyondLists ? "95 94" : "01 01") + Bytes("09 07");    // scale
}

const char* const kPrinters221 = "tEcrPrgCrs3000PrntrTbl221";

// The expectations of bytes 0 to 105, as SerialUpToScale wrote them.
QList<Expect> SerialFields(const char* table, bool beyondLists) {
  return Row(table, 0,
             {{"Printer Type1", beyondLists ? 99 : 1}, {"printer Type2", beyondLists ? 98 : 3},
              {"printer Type3", beyondLists ? 97 : 2}, {"Print First Retry", 98}, {"Print Back-Up Retry", 7},
              {"KVS Method", beyondLists ? 96 : 1}, {"KVS Data Port", 65535}, {"KVS Back-Up Port", 9876}, {"Port", 9},
              {"Message1Secs", 99}, {"Message2Secs", 5}, {"Message1-1", "GOOD MORNING FRIENDS"},
              {"Message1-2", "OPEN 24 HOURS DAILY "}, {"Message2-1", "THANKS FOR VISITING!"},
              {"Message2-2", "ZYXWVUTSRQPONMLKJIHG"}, {"Scale Port", 8}, {"ScaleEnable", false}, {"ScaleAuto", true},
              {"ManualEntry", true}, {"BaseWeight", beyondLists ? 95 : 1}, {"Rounding", beyondLists ? 94 : 1},
              {"Decimal Point for Weight", 9}, {"Dec Pos on Reports", 7}});
}

// A 2.21 register's serial configuration: the printer tables, then the 116-byte record,
// which ends with ten spare bytes and carries nothing of the card fields.
Received Rs232V221() {
  const char* const kRs232 = "tEcrPrgCrs3000RS232Config221";
  Received r{"tEcrCrs3000V0221", kRs232, PrinterTables(4000) + SerialUpToScale(false) + QByteArray(10, '\0'), Bytes("01 09"), {}};
  r.expects << SerialFields(kRs232, false)
            << Row(kRs232, 0,
                   {{"EnableCredit", false}, {"PrntCustCpy", false}, {"PrntItmsOnRcpt", false}, {"Restaurant", false},
                    {"PrntDtlAtBatch", false}, {"CrdtCrdPort", 0}, {"LogPort", 0}, {"RspTimOut", 0}, {"StlmntCps", 0}})
            << Row(kPrinters221, 0, {{"Table", 1}, {"Dflt", 65535}, {"DfltBkup", 4012}, {"Reg 01", 10}, {"Prnt 01", 4101},
                                     {"Bkup 01", 4151}, {"Reg 15", 24}, {"Prnt 15", 4115}, {"Bkup 15", 4165}})
            << Row(kPrinters221, 1, {{"Table", 2}, {"Dflt", 4021}, {"DfltBkup", 4022}, {"Reg 08", 47}, {"Prnt 08", 4208},
                                     {"Bkup 08", 4258}})
            << Row(kPrinters221, 2, {{"Table", 3}, {"Dflt", 4031}, {"DfltBkup", 4032}, {"Reg 15", 84}, {"Prnt 15", 4315},
                                     {"Bkup 15", 65535}});
  return r;
}

// A 3.03 register's serial configuration: its printer tables (the block's count byte 11),
// then the 124-byte record, its coded fields at values no option list names, the card flags
// at byte 116 and zeros after them, where this family keeps no card numbers.
Received Rs232V303() {
  const char* const kRs232 = "tEcrPrgCrs3000RS232Config303";
  const char* const kPrinters303 = "tEcrPrgCrs3000PrntrTbl303";
  const QByteArray record = SerialUpToScale(true) + QByteArray(10, '\0') + Bytes("1A") + QByteArray(7, '\0');
  Received r{"tEcrCrs3000V0303", kRs232, PrinterTables(6000) + record, Bytes("01 0B"), {}};
  r.expects << SerialFields(kRs232, true)
            << Row(kRs232, 0,
                   {{"EnableCredit", false}, {"PrntCustCpy", true}, {"PrntItmsOnRcpt", false}, {"Restaurant", true},
                    {"PrntDtlAtBatch", true}, {"CrdtCrdPort", 0}, {"LogPort", 0}, {"RspTimOut", 0}, {"StlmntCps", 0}})
            << Row(kPrinters303, 0, {{"Table", 1}, {"Dflt", 65535}, {"DfltBkup", 6012}, {"Reg 03", 12}, {"Prnt 03", 6103}})
            << Row(kPrinters303, 2, {{"Table", 3}, {"Dflt", 6031}, {"Reg 14", 83}, {"Prnt 14", 6314}, {"Bkup 14", 6364},
                                     {"Bkup 15", 65535}});
  return r;
}

// The fields no 36-byte layout holds, as a receive leaves them.
QList<std::pair<const char*, QVariant>> NotInThirtySix() {
  return {{"Protected Pre-Poll", false}, {"Logo", false},          {"Spec Itm Stock", 0}, {"KPG Desc", 0},
          {"Two Byte Codes", 0},         {"KP Language", 0}, {"RCPT Language", 0}};
}

// A register's 36-byte memory allocation received by the class of its ROM, the fields the
// layout holds read as given and the others as NotInThirtySix.
Received Sizes(const char* rom, const char* layout, const char* hex, const QList<std::pair<const char*, QVariant>>& fields) {
  return {rom, layout, Bytes(hex), Bytes("01 02"), Row(layout, 0, fields) + Row(layout, 0, NotInThirtySix())};
}

// A 2.21 register's sizes in the one-byte coupon layout, its spare last byte zero.
Received MemoryAllocationV221() {
  return Sizes("tEcrCrs3000V0221", "tEcrPrgCrs3000MemAllocV221",
               "56 32 2E 32 31  FF FF  00 07  00 99  12 34  98  02 50  00 40" // "V2.21" to cashiers
               "  06  24  19  01  88  45 67  98 76  03 00  07 00  00 66  00 14  00",
               {{"Rom Version", "V2.21"}, {"PLU", 65535}, {"Price Schedule", 7}, {"Condiment Table", 99},
                {"Condiment Chain", 1234}, {"Coupon", 98}, {"Employee", 250}, {"Cashier", 40}, {"Shift in Day", 6},
                {"Time Period", 24}, {"Prod Mix Group", 19}, {"Product Projections", true}, {"Item Trans", 88},
                {"Order Track", 4567}, {"Electronic Journal", 9876}, {"Inventory Recipe", 300},
                {"Inventory Items", 700}, {"Credit Tracking", 66}, {"Discount Catagory", 14}});
}

// A 2.25 register's sizes, the same layout: its version text's digits in the register's
// codes 00 to 09, the employees at FF FF, no projections. The send writes the text's digits
// as the characters 32, 35.
Received MemoryAllocationV225Rom() {
  Received received = Sizes("tEcrCrs3000V0225", "tEcrPrgCrs3000MemAllocV221",
               "56 02 2E 02 05  30 00  00 04  00 45  00 20  07  FF FF  01 20"
               "  03  12  08  00  55  99 99  01 23  04 56  07 89  99 99  00 02  00",
               {{"Rom Version", "V2.25"}, {"PLU", 3000}, {"Price Schedule", 4}, {"Condiment Table", 45},
                {"Condiment Chain", 20}, {"Coupon", 7}, {"Employee", 65535}, {"Cashier", 120}, {"Shift in Day", 3},
                {"Time Period", 12}, {"Prod Mix Group", 8}, {"Product Projections", false}, {"Item Trans", 55},
                {"Order Track", 9999}, {"Electronic Journal", 123}, {"Inventory Recipe", 456},
                {"Inventory Items", 789}, {"Credit Tracking", 9999}, {"Discount Catagory", 2}});
  received.sent = Bytes("56 32 2E 32 35") + received.data.mid(5);
  return received;
}

// A 2.20 register's sizes in the two-byte coupon layout: every field after the coupon one
// byte further on, the price schedules at FF FF.
Received MemoryAllocationTwoByteCoupon() {
  return Sizes("tEcrCrs3000V0220", "tEcrPrgCrs3000MemAllocV225",
               "56 32 2E 32 30  12 00  FF FF  00 30  00 15  09 99  01 50  00 99" // "V2.20" to cashiers
               "  05  48  20  01  77  00 12  30 00  02 22  05 55  01 11  00 09",
               {{"Rom Version", "V2.20"}, {"PLU", 1200}, {"Price Schedule", 65535}, {"Condiment Table", 30},
                {"Condiment Chain", 15}, {"Coupon", 999}, {"Employee", 150}, {"Cashier", 99}, {"Shift in Day", 5},
                {"Time Period", 48}, {"Prod Mix Group", 20}, {"Product Projections", true}, {"Item Trans", 77},
                {"Order Track", 12}, {"Electronic Journal", 3000}, {"Inventory Recipe", 222},
                {"Inventory Items", 555}, {"Credit Tracking", 111}, {"Discount Catagory", 9}});
}
} // namespace RomRecords

class RegisterRecordsRoms : public ReceivedRecordsFixture {};

TEST_F(RegisterRecordsRoms, Messages221) { Check(RomRecords::Messages221()); }
TEST_F(RegisterRecordsRoms, TimeAndAttendance304) { Check(RomRecords::TimeAndAttendance304()); }
TEST_F(RegisterRecordsRoms, SerialConfiguration221) { Check(RomRecords::Rs232V221()); }
TEST_F(RegisterRecordsRoms, SerialConfiguration303) { Check(RomRecords::Rs232V303()); }
TEST_F(RegisterRecordsRoms, MemoryAllocationOneByteCoupon) {
  for (const ReceivedRecords::Received& rom : {RomRecords::MemoryAllocationV221(), RomRecords::MemoryAllocationV225Rom()}) Check(rom);
}
TEST_F(RegisterRecordsRoms, MemoryAllocationTwoByteCoupon) { Check(RomRecords::MemoryAllocationTwoByteCoupon()); }
