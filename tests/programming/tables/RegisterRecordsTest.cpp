// One register record of each program class written out by hand from the record's layout,
// every field at a value of its own (the register's top, FF FF where two bytes allow it,
// a signed number below zero, bits in patterns no neighbouring field shares), so that a
// field read or written at another field's offset or width shows as a wrong value or a
// wrong byte even where the encoder and the decoder agree.
#include "ReceivedRecords.h"

#include "platform/sys/TDateTime.h"

#include <QDate>
#include <QTime>

namespace {
using ReceivedRecords::BcdOf;
using ReceivedRecords::Bytes;
using ReceivedRecords::Expect;
using ReceivedRecords::Filled;
using ReceivedRecords::Latin1;
using ReceivedRecords::Received;
using ReceivedRecords::Row;
using ReceivedRecords::SignedBcdOf;

// A time of day as the tables hold it.
QVariant TimeOfDay(int hour, int minute) { return TDateTime::FromTime(QTime(hour, minute)).Days(); }
// A date as the tables hold it.
QVariant Day(int year, int month, int day) { return TDateTime::FromDate(QDate(year, month, day)).Days(); }

class RegisterRecords : public ReceivedRecordsFixture {};

const char* const kPlu = "tEcrPrgCrs3000PLU";
const char* const kLkup = "tEcrPrgCrs3000Lkup";

// PLU 998999 and three look-ups (PLUs, function keys, a menu look-up) in one block.
Received PluAndLookups() {
  const QByteArray plu = Bytes("99 89 99  99  41 42 43 44 45 46 47 48 49 4A 4B 4C" // code, shift type, "ABCDEFGHIJKL"
                               "  01 23 45 6D"                                     // price -1234.56
                               "  A5 5A C3"                                        // flags
                               "  11 22 99  33 44 55"                              // coupons; printer, video group, color
                               "  FF FF  99 9D  12 34  66 77  88 98"               // condiment, pieces -999, recipe, mix, groups
                               "  65 43 21  09  99 99  02  03  45 67  00");       // link, tare, menu, -INV, gift, cat.
  const QByteArray plus = Bytes("99 90 01 00  50 4C 55 20 43 48 4F 49 43 45 53 20  00 01" // 1 "PLU CHOICES ", PLUs
                                "  00 00 01  99 89 99  12 34 56  65 43 21  00 10 00  99 99 99  02 00 00") +
                          QByteArray(11, '\0');
  const QByteArray keys = Bytes("99 95 00 00  46 55 4E 43 54 49 4F 4E 20 4B 45 59  01 00" // 500 "FUNCTION KEY", manager
                                "  FF 02 99  FF 00 01  FF 99 99  FF 12 34  FF 00 45  FF 01 67  FF FF FF") +
                          QByteArray(11, '\0');
  const QByteArray menu = Bytes("99 99 99 00  4D 45 4E 55 20 20 20 20 20 20 20 20  01 02  43 21") // 999 "MENU", MLU 4321
                          + QByteArray(19 + 11, '\0');
  Received r{"tEcrCrs3000V0302", kPlu, plu + plus + keys + menu, Bytes("01 04"), {}};
  r.expects << Row(kPlu, 0,
                   {{"PluCode", 998999}, {"ShftTyp", 99}, {"Descriptor", "ABCDEFGHIJKL"}, {"PriceHalo", -1234.56},
                    {"Tax4", true}, {"Tax3", false}, {"Tax2", true}, {"Tax1", false}, {"Negative", false},
                    {"Inactive", true}, {"PrintRed", false}, {"Preset", true}, {"Memo", false}, {"Promo", true},
                    {"Disc", false}, {"Disp", true}, {"Kitchen", true}, {"Journal", false}, {"Receipt", true},
                    {"NonAdd", false}, {"AutoGrill", true}, {"Scale", true}, {"SpItmStk", false}, {"ShftTyp3", false},
                    {"ShftTyp2", false}, {"ShftTyp1", false}, {"Cndmnt", true}, {"CndmntTyp", true},
                    {"Coupon1", 11}, {"Coupon2", 22}, {"Coupon3", 99}, {"KpGroup", 33}, {"KvGroup", 44},
                    {"KvColor", 55}, {"CndmntTblChain", 65535}, {"PieceCnt", -999}, {"RecipeNum", 1234},
                    {"PrdMxGrp1", 66}, {"PrdMxGrp2", 77}, {"SubGrp", 88}, {"KggNum", 98}, {"LinkPlu", 654321},
                    {"TareWgtTbl", 9}, {"MenuLkup", 9999}, {"Deposit", false}, {"NegInvt", true}, {"Gift", 3},
                    {"DisCat", 4567}})
            << Row(kLkup, 0,
                   {{"PluCode", 1}, {"Descriptor", "PLU CHOICES "}, {"Manager Control", false}, {"Lookup Type", 1},
                    {"Function/Menu Code1", 1}, {"Function/Menu Code2", 998999}, {"Function/Menu Code3", 123456},
                    {"Function/Menu Code4", 654321}, {"Function/Menu Code5", 1000}, {"Function/Menu Code6", 999999},
                    {"Function/Menu Code7", 20000}})
            << Row(kLkup, 1,
                   {{"PluCode", 500}, {"Descriptor", "FUNCTION KEY"}, {"Manager Control", true}, {"Lookup Type", 0},
                    {"Function/Menu Code1", 299}, {"Function/Menu Code2", 1}, {"Function/Menu Code3", 9999},
                    {"Function/Menu Code4", 1234}, {"Function/Menu Code5", 45}, {"Function/Menu Code6", 167},
                    {"Function/Menu Code7", 65535}})
            << Row(kLkup, 2,
                   {{"PluCode", 999}, {"Descriptor", "MENU        "}, {"Lookup Type", 2}, {"Function/Menu Code1", 4321},
                    {"Function/Menu Code2", 0}});
  return r;
}

const char* const kCoupon = "tEcrPrgCrs3000Coupon";

// "SAVE ONE NOW" at -987.65 for CLU 999999, from 30 November 2026 to 31 December 2027,
// all links, 99 times, 999.99 off, five links of their own.
Received Coupon() {
  const QByteArray record = Bytes("53 41 56 45 20 4F 4E 45 20 4E 4F 57  00 98 76 5D  99 99 99  A5 1A" // text, price, CLU, flags
                                  "  11 30 26 12 31 27  02 99  99 99 9C"             // dates, all/any, repeat, discount
                                  "  12 34 56 99 9D 01  65 43 21 00 7C 02  00 00 01 01 2C 01" // links 1-3
                                  "  99 89 99 12 3C 02  00 45 67 FF FF 99");         // links 4-5
  Received r{"tEcrCrs3000V0302", kCoupon, record, Bytes("01 01"), {}};
  r.expects << Row(kCoupon, 0,
                   {{"Number", 1}, {"Descriptor", "SAVE ONE NOW"}, {"Price/Halo", -987.65}, {"CLU", 999999},
                    {"Tax4", true}, {"Tax3", false}, {"Tax2", true}, {"Tax1", false}, {"Compulsory CLU", false},
                    {"Preset", true}, {"Manager", false}, {"Net", true}, {"Inactive", true}, {"Exclusive", false},
                    {"Replace Price", true}, {"Display Qty", true}, {"StartMonth", 11}, {"StartDay", 30},
                    {"StartYear", 26}, {"EndMonth", 12}, {"EndDay", 31}, {"EndYear", 27}, {"AllAny", 2},
                    {"Repeat", 99}, {"Discount", 999.99}, {"DC1", 123456}, {"ReqQty1", -999}, {"PluDc1", 1},
                    {"DC2", 654321}, {"ReqQty2", 7}, {"PluDc2", 2}, {"DC3", 1}, {"ReqQty3", 12}, {"PluDc3", 1},
                    {"DC4", 998999}, {"ReqQty4", 123}, {"PluDc4", 2}, {"DC5", 4567}, {"ReqQty5", 65535},
                    {"PluDc5", 99}});
  return r;
}

const char* const kRecipes = "tEcrPrgCrs3000Recipes";

// Recipe 1, "CHICKEN SOUP", of ten ingredients, recipes and inventory items in turn.
Received Recipe() {
  const QByteArray record = Bytes("43 48 49 43 4B 45 4E 20 53 4F 55 50"        // "CHICKEN SOUP"
                                  "  01 99 99 99 9D  00 00 01 99 9C  01 12 34 FF FF" // linked, number, count
                                  "  00 43 21 00 1D  01 00 05 00 5C  00 06 78 12 3C"
                                  "  01 00 77 45 6D  00 88 88 07 8C  01 00 09 00 9C  00 10 00 10 0C");
  Received r{"tEcrCrs3000V0302", kRecipes, record, Bytes("01 01"), {}};
  r.expects << Row(kRecipes, 0,
                   {{"Number", 1},           {"Descriptor", "CHICKEN SOUP"}, {"Linked 01", true},   {"InvtNum 01", 9999},
                    {"Count 01", -999},      {"Linked 02", false},           {"InvtNum 02", 1},     {"Count 02", 999},
                    {"Linked 03", true},     {"InvtNum 03", 1234},           {"Count 03", 65535},   {"Linked 04", false},
                    {"InvtNum 04", 4321},    {"Count 04", -1},               {"Linked 05", true},   {"InvtNum 05", 5},
                    {"Count 05", 5},         {"Linked 06", false},           {"InvtNum 06", 678},   {"Count 06", 123},
                    {"Linked 07", true},     {"InvtNum 07", 77},             {"Count 07", -456},    {"Linked 08", false},
                    {"InvtNum 08", 8888},    {"Count 08", 78},               {"Linked 09", true},   {"InvtNum 09", 9},
                    {"Count 09", 9},         {"Linked 10", false},           {"InvtNum 10", 1000},  {"Count 10", 100}});
  return r;
}

const char* const kSubGroups = "tEcrPrgCrs3000Groups";
const char* const kMajorGroups = "tEcrPrgCrs3000MajGrp";

// The register's 99 sub groups in block 1, each rolling into three major groups, and its 20
// major groups in block 2: "FROZEN FOODS" into 99, 12 and 45, "DELI" into 1, 20 and 7, the
// others named G03 to G99 into n mod 20 + 1, 0 and n; major groups "BEVERAGES" printed,
// "SNACKS" not, the others named J03 to J20 and printed when odd.
Received Groups() {
  QByteArray subGroups = Bytes("46 52 4F 5A 45 4E 20 46 4F 4F 44 53  99 12 45"  // "FROZEN FOODS" 99 12 45
                               "  44 45 4C 49 20 20 20 20 20 20 20 20  01 20 07"); // "DELI" 1 20 7
  for (int n = 3; n <= 99; ++n) subGroups += Latin1(Filled('G', n, 2, 12)) + BcdOf(n % 20 + 1, 2) + Bytes("00") + BcdOf(n, 2);
  QByteArray majorGroups = Bytes("02 14  42 45 56 45 52 41 47 45 53 20 20 20  01" // "BEVERAGES", printed
                                 "  53 4E 41 43 4B 53 20 20 20 20 20 20  00");    // "SNACKS"
  for (int n = 3; n <= 20; ++n) majorGroups += Latin1(Filled('J', n, 2, 12)) + Bytes(n % 2 ? "01" : "00");
  Received r{"tEcrCrs3000V0302", kSubGroups, subGroups, Bytes("01 63"), {}, {majorGroups}};
  r.expects << Row(kSubGroups, 0,
                   {{"Number", 1}, {"Descriptor", "FROZEN FOODS"}, {"Major Group 1", 99}, {"Major Group 2", 12},
                    {"Major Group 3", 45}})
            << Row(kSubGroups, 1,
                   {{"Number", 2}, {"Descriptor", "DELI        "}, {"Major Group 1", 1}, {"Major Group 2", 20},
                    {"Major Group 3", 7}})
            << Row(kSubGroups, 98,
                   {{"Number", 99}, {"Descriptor", Filled('G', 99, 2, 12)}, {"Major Group 1", 20}, {"Major Group 2", 0},
                    {"Major Group 3", 99}})
            << Row(kMajorGroups, 0, {{"Number", 1}, {"Descriptor", "BEVERAGES   "}, {"Time Period Print", true}})
            << Row(kMajorGroups, 1, {{"Number", 2}, {"Descriptor", "SNACKS      "}, {"Time Period Print", false}})
            << Row(kMajorGroups, 19, {{"Number", 20}, {"Descriptor", Filled('J', 20, 2, 12)}, {"Time Period Print", false}});
  return r;
}

const char* const kSchedules = "tEcrPrgCrs3000PriceSchedule";
const char* const kPriceTables = "tEcrPrgCrs3000PriceTable";

// Schedule 1 from 30 November 2026 to 31 December 2027 on Sundays, Tuesdays, Thursdays and
// Saturdays from 06:45 to 23:59; schedule 2 switched off, Mondays, Wednesdays and Fridays,
// 11:30 to 14:15; six more of one day each; price table 1 with eight levels of their own.
Received Prices() {
  QByteArray schedules = Bytes("26 11 30  27 12 31  55  06 45  23 59" // start, stop, days, times
                               "  99 99 99  00 00 00  2A  11 30  14 15");
  for (int n = 3; n <= 8; ++n) // the 1st to the 6th of January 2030, one weekday each, from n:00 to n:30
    schedules += Bytes("30 01") + BcdOf(n - 2, 2) + Bytes("30 01") + BcdOf(n - 2, 2) + QByteArray(1, char(1 << (n - 2))) + BcdOf(n, 2) +
                 Bytes("00") + BcdOf(n, 2) + Bytes("30");
  const QByteArray table = Bytes("02 01  99 99 99 9C  99 99 99 9D  00 00 00 1C  12 34 56 7C" // levels 1-4
                                 "  00 00 05 0D  01 00 00 0C  07 65 43 2C  00 00 10 0C");  // levels 5-8
  Received r{"tEcrCrs3000V0302", kSchedules, schedules, Bytes("01 08"), {}, {table}, true};
  r.expects << Row(kSchedules, 0,
                   {{"Number", 1}, {"Disabled", false}, {"Start", Day(2026, 11, 30)}, {"Stop", Day(2027, 12, 31)},
                    {"Start Time", TimeOfDay(6, 45)}, {"Stop Time", TimeOfDay(23, 59)}, {"Sunday", true}, {"Monday", false}, {"Tuesday", true},
                    {"Wednesday", false}, {"Thursday", true}, {"Friday", false}, {"Saturday", true}})
            << Row(kSchedules, 1,
                   {{"Number", 2}, {"Disabled", true}, {"Start Time", TimeOfDay(11, 30)}, {"Stop Time", TimeOfDay(14, 15)},
                    {"Sunday", false}, {"Monday", true}, {"Tuesday", false},
                    {"Wednesday", true}, {"Thursday", false}, {"Friday", true}, {"Saturday", false}})
            << Row(kPriceTables, 0,
                   {{"Number", 1}, {"Price Level 1", 99999.99}, {"Price Level 2", -99999.99}, {"Price Level 3", 0.01},
                    {"Price Level 4", 12345.67}, {"Price Level 5", -0.5}, {"Price Level 6", 1000.0},
                    {"Price Level 7", 7654.32}, {"Price Level 8", 1.0}});
  return r;
}

const char* const kMemAlloc = "tEcrPrgCrs3000MemAllocV302";

// A 3.02 register's sizes, each of its own, the PLUs at FF FF.
Received MemoryAllocation() {
  const QByteArray record = Bytes("56 33 2E 30 32  FF FF  00 08  00 50  00 25  00 99  01 00  00 30" // "V3.02" to cashiers
                                  "  04  48  20  01  99  12 34  99 99  02 00  05 00  00 77  00 15"     // shifts to disc. cat.
                                  "  01  01  03 33");                                                  // pre-poll, logo, stock
  Received r{"tEcrCrs3000V0302", kMemAlloc, record, Bytes("01 02"), {}};
  r.expects << Row(kMemAlloc, 0,
                   {{"Rom Version", "V3.02"},      {"PLU", 65535},          {"Price Schedule", 8},
                    {"Condiment Table", 50},       {"Condiment Chain", 25}, {"Coupon", 99},
                    {"Employee", 100},             {"Cashier", 30},         {"Shift in Day", 4},
                    {"Time Period", 48},           {"Prod Mix Group", 20},  {"Product Projections", true},
                    {"Item Trans", 99},            {"Order Track", 1234},   {"Electronic Journal", 9999},
                    {"Inventory Recipe", 200},     {"Inventory Items", 500}, {"Credit Tracking", 77},
                    {"Discount Catagory", 15},     {"Protected Pre-Poll", true}, {"Logo", true},
                    {"Spec Itm Stock", 333}});
  return r;
}

const char* const kRs232 = "tEcrPrgCrs3000RS232Config";
const char* const kPrinters = "tEcrPrgCrs3000PrntrTbl";

// Printer table k (1 kitchen, 2 receipt, 3 journal): defaults 1000k + 1 and 1000k + 2 (FF FF
// for the receipt's backup); line i the number 30(k - 1) + 10 + i, printers 100k + i and
// 100k + 50 + i, the journal's last line at 9999 and FF FF.
QByteArray PrinterTable(int k) {
  QByteArray record = BcdOf(1000 * k + 1, 4) + (k == 2 ? Bytes("FF FF") : BcdOf(1000 * k + 2, 4));
  for (int i = 1; i <= 15; ++i) {
    const bool last = k == 3 && i == 15;
    record += BcdOf(30 * (k - 1) + 10 + i, 2) + (last ? Bytes("99 99 FF FF") : BcdOf(100 * k + i, 4) + BcdOf(100 * k + 50 + i, 4));
  }
  return record;
}

// The 122 bytes of the serial configuration of a 3.02 register.
QByteArray Rs232Config() {
  return Bytes("03 02 01  99 12  02  12 34  FF FF  07  00 00  45 60") // printers, KVS, pole display
         + QByteArray("WELCOME TO OUR STOREOPEN SEVEN DAYS WEEKTHANK YOU COME AGAINHAVE A NICE DAY     ") // messages
         + Bytes("00 00 00 00 00  03 05 01 02 03 02") + QByteArray(10, '\0')                          // scale
         + Bytes("15  99 99  08  90  04");                                                            // credit cards
}

// The three printer tables, then the serial configuration.
Received Rs232() {
  const QByteArray printers = PrinterTable(1) + PrinterTable(2) + PrinterTable(3);
  Received r{"tEcrCrs3000V0302", kRs232, printers + Rs232Config(), Bytes("01 09"), {}};
  r.expects << Row(kRs232, 0,
                   {{"Printer Type1", 3}, {"printer Type2", 2}, {"printer Type3", 1}, {"Print First Retry", 99},
                    {"Print Back-Up Retry", 12}, {"KVS Method", 2}, {"KVS Data Port", 1234},
                    {"KVS Back-Up Port", 65535}, {"Port", 7}, {"Message1Secs", 45}, {"Message2Secs", 60},
                    {"Message1-1", "WELCOME TO OUR STORE"}, {"Message1-2", "OPEN SEVEN DAYS WEEK"},
                    {"Message2-1", "THANK YOU COME AGAIN"}, {"Message2-2", "HAVE A NICE DAY     "},
                    {"Scale Port", 3}, {"ScaleEnable", true}, {"ScaleAuto", false}, {"ManualEntry", true},
                    {"BaseWeight", 1}, {"Rounding", 2}, {"Decimal Point for Weight", 3}, {"Dec Pos on Reports", 2},
                    {"EnableCredit", true}, {"PrntCustCpy", false}, {"PrntItmsOnRcpt", true}, {"Restaurant", false},
                    {"PrntDtlAtBatch", true}, {"CrdtCrdPort", 9999}, {"LogPort", 8}, {"RspTimOut", 90},
                    {"StlmntCps", 4}})
            << Row(kPrinters, 0, {{"Table", 1}, {"Dflt", 1001}, {"DfltBkup", 1002}, {"Reg 01", 11}, {"Prnt 01", 101},
                                  {"Bkup 01", 151}, {"Reg 15", 25}, {"Prnt 15", 115}, {"Bkup 15", 165}})
            << Row(kPrinters, 1, {{"Table", 2}, {"Dflt", 2001}, {"DfltBkup", 65535}, {"Reg 07", 47}, {"Prnt 07", 207},
                                  {"Bkup 07", 257}})
            << Row(kPrinters, 2, {{"Table", 3}, {"Dflt", 3001}, {"DfltBkup", 3002}, {"Reg 14", 84}, {"Prnt 14", 314},
                                  {"Bkup 14", 364}, {"Reg 15", 85}, {"Prnt 15", 9999}, {"Bkup 15", 65535}});
  return r;
}

// The whole message transfer, every text at its full width and a text of its own: the logo
// lines L1 to L8, tax descriptors T1 to T4, months M01 to M12 and system descriptors S01 to
// S60 in block 1; report descriptors R01 to R99; error messages E001 to E135, 1 to 25
// characters, their digits as the bytes 00 to 09, each ended by FF and spaces; approval messages A01 to A12; the sixteen
// agreement lines G01 to G16, sent as they are.
Received Messages() {
  QByteArray first, reports, approvals, agreement;
  for (int n = 1; n <= 8; ++n) first += Latin1(Filled('L', n, 1, 24));
  for (int n = 1; n <= 4; ++n) first += Latin1(Filled('T', n, 1, 8));
  for (int n = 1; n <= 12; ++n) first += Latin1(Filled('M', n, 2, 3));
  for (int n = 1; n <= 60; ++n) first += Latin1(Filled('S', n, 2, 8));
  for (int n = 1; n <= 99; ++n) reports += Latin1(Filled('R', n, 2, 12));
  QByteArray errors[3];
  for (int n = 1; n <= 135; ++n) {
    const int length = (n - 1) % 25 + 1;
    QByteArray text = Latin1(Filled('E', n, 3, length));
    for (char& c : text) // an error message's digits go in the register's own codes, 00 to 09
      if (c >= '0' && c <= '9') c = char(c - '0');
    errors[(n - 1) / 50] += text + Bytes("FF") + QByteArray(25 - length, ' ');
  }
  for (int n = 1; n <= 12; ++n) approvals += Latin1(Filled('A', n, 2, 35));
  for (int n = 1; n <= 16; ++n) agreement += Latin1(Filled('G', n, 2, 40));
  const char* const kLogo = "tEcrPrgCrs3000LogoMsgs";
  const char* const kErrors = "tEcrPrgCrs3000ErrMsg";
  const char* const kAgreement = "tEcrPrgCrs3000AgrmntMsg";
  Received r{"tEcrCrs3000V0302", "tEcrPrgCrs3000Messages", first, Bytes("01 01"), {},
             {Bytes("02 63") + reports, Bytes("03 32") + errors[0], Bytes("04 32") + errors[1], Bytes("05 23") + errors[2],
              Bytes("06 0C") + approvals, Bytes("07 03") + agreement}};
  r.expects << Row(kLogo, 0,
                   {{"Preamble Logo 1", Filled('L', 1, 1, 24)}, {"Preamble Logo 4", Filled('L', 4, 1, 24)},
                    {"Postamble Logo 1", Filled('L', 5, 1, 24)}, {"Postamble Logo 4", Filled('L', 8, 1, 24)}})
            << Row("tEcrPrgCrs3000TaxDesc", 0, {{"Tax 1", Filled('T', 1, 1, 8)}, {"Tax 4", Filled('T', 4, 1, 8)}})
            << Row("tEcrPrgCrs3000MnthDesc", 0, {{"Month 01", "M01"}, {"Month 12", "M12"}})
            << Row("tEcrPrgCrs3000SysDesc", 0,
                   {{"Number", 1}, {"Descriptor01", Filled('S', 1, 2, 8)}, {"Descriptor60", Filled('S', 60, 2, 8)}})
            << Row("tEcrPrgCrs3000RptDesc", 98, {{"Number", 99}, {"Descriptor", Filled('R', 99, 2, 12)}})
            << Row(kErrors, 0, {{"Number", 1}, {"Descriptor", "E"}})
            << Row(kErrors, 50, {{"Number", 51}, {"Descriptor", Filled('E', 51, 3, 1)}})
            << Row(kErrors, 74, {{"Number", 75}, {"Descriptor", Filled('E', 75, 3, 25)}})
            << Row(kErrors, 134, {{"Number", 135}, {"Descriptor", Filled('E', 135, 3, 10)}})
            << Row("tEcrPrgCrs3000AprvlMsg", 11, {{"Number", 12}, {"Descriptor", Filled('A', 12, 2, 35)}})
            << Row(kAgreement, 0,
                   {{"Accept Line 1", Filled('G', 1, 2, 40)}, {"Credit Line 1", Filled('G', 6, 2, 40)},
                    {"Credit Line 10", Filled('G', 15, 2, 40)}, {"Bottom Line", Filled('G', 16, 2, 40)},
                    {"Message 3", agreement.right(40)}});
  return r;
}

// The one-record and short tables: X mode, a macro, tare weights, time activations,
// special-item stock, discount categories, drawer assignments, polling entries, a condiment
// chain, condiment tables, kitchen printer group names, product mix groups and inventory
// items, each with two records where the program takes more than one. The register holds 50
// tare weights, 15 time activations and 6 polling entries: it sends the others blank.
QList<Received> SmallTables() {
  const char* const kXMode = "tEcrPrgCrs3000XMode";
  const char* const kMacro = "tEcrPrgCrs3000Macro";
  const char* const kTare = "tEcrPrgCrs3000TareTable";
  const char* const kActivate = "tEcrPrgCrs3000TimeActivate";
  const char* const kStock = "tEcrPrgCrs3000SpItmStk";
  QList<Received> tables;
  // Keyboard level 2, date order 3, password FF FF, price level 8, day shift 99.
  tables.append({"tEcrCrs3000V0302", kXMode, Bytes("02 03 FF FF 08 99"), Bytes("01 05"),
                 Row(kXMode, 0, {{"Keyboard Level", 2}, {"Date Order", 3}, {"System Password", 65535}, {"Price Level", 8},
                                 {"Set Day Shift", 99}})});
  // Keystrokes 120, then 8, 12, ... 104 (four times their place), and a last byte's 255.
  tables.append({"tEcrCrs3000V0302", kMacro, Bytes("78 08 0C 10 14 18 1C 20 24 28 2C 30 34 38 3C 40 44 48 4C 50 54 58 5C 60 64 68 FF 00 00"), Bytes("01 01"),
                 Row(kMacro, 0, {{"Macro", 1}, {"Macro01", 120}, {"Macro02", 8}, {"Macro13", 52}, {"Macro26", 104},
                                 {"Macro27", 255}})});
  // "TAREBOX1" of -99999 and "SMALLCUP" of 123.
  tables.append({"tEcrCrs3000V0302", kTare,
                 Bytes("54 41 52 45 42 4F 58 31  99 99 9D  53 4D 41 4C 4C 43 55 50  00 12 3C") +
                     (QByteArray(8, ' ') + Bytes("00 00 0C")).repeated(48),
                 Bytes("01 32"),
                 Row(kTare, 0, {{"Number", 1}, {"Descriptor", "TAREBOX1"}, {"Weight", -99999}}) +
                     Row(kTare, 1, {{"Number", 2}, {"Descriptor", "SMALLCUP"}, {"Weight", 123}})});
  // Function 299 on Sunday, Monday, Wednesday and Friday from 06:30 to 22:45 every FF FF;
  // function 1 on Tuesday, Thursday and Saturday without start or stop, every 15.
  tables.append({"tEcrCrs3000V0302", kActivate,
                 Bytes("02 99  2B  06 30  22 45  FF FF  00 01  54  99 99  99 99  00 15") + QByteArray(13 * 9, '\0'),
                 Bytes("01 0F"),
                 Row(kActivate, 0,
                     {{"Number", 1}, {"Function Code", 299}, {"Sunday", true}, {"Monday", true}, {"Tuesday", false},
                      {"Wednesday", true}, {"Thursday", false}, {"Friday", true}, {"Saturday", false},
                      {"Disable Start", false}, {"Disable Stop", false}, {"Start Time", TimeOfDay(6, 30)},
                      {"Stop Time", TimeOfDay(22, 45)}, {"Every", 65535}}) +
                     Row(kActivate, 1,
                         {{"Number", 2}, {"Function Code", 1}, {"Sunday", false}, {"Tuesday", true}, {"Thursday", true},
                          {"Saturday", true}, {"Disable Start", true}, {"Disable Stop", true}, {"Every", 15}})});
  // PLU 998999 with 99999 in stock and out; PLU 1 with -1.
  tables.append({"tEcrCrs3000V0302", kStock, Bytes("99 89 99  99 99 9C  01  00 00 01  00 00 1D  00"), Bytes("01 02"),
                 Row(kStock, 0, {{"Number", 1}, {"PLU Code", 998999}, {"Stock", 99999}, {"Out", true}}) +
                     Row(kStock, 1, {{"Number", 2}, {"PLU Code", 1}, {"Stock", -1}, {"Out", false}})});
  // Discount categories "EMPLOYEE ALL" and "SENIOR DISC " (its blank kept).
  const char* const kDiscCat = "tEcrPrgCrs3000DiscCat";
  tables.append({"tEcrCrs3000V0302", kDiscCat, Bytes("45 4D 50 4C 4F 59 45 45 20 41 4C 4C  53 45 4E 49 4F 52 20 44 49 53 43 20"),
                 Bytes("01 02"),
                 Row(kDiscCat, 0, {{"Number", 1}, {"Description", "EMPLOYEE ALL"}}) +
                     Row(kDiscCat, 1, {{"Number", 2}, {"Description", "SENIOR DISC "}})});
  // Drawers 99, 1 and 42.
  const char* const kDrawers = "tEcrPrgCrs3000DrwrAssign";
  tables.append({"tEcrCrs3000V0302", kDrawers, Bytes("99 01 42"), Bytes("01 03"),
                 Row(kDrawers, 0, {{"Number", 1}, {"Drawer", 99}}) + Row(kDrawers, 1, {{"Number", 2}, {"Drawer", 1}}) +
                     Row(kDrawers, 2, {{"Number", 3}, {"Drawer", 42}})});
  // "END OF DAY POLLING" at 23:45, printed, selectors 1 to 9 and 99; "NO PREPOLL" without a
  // pre-poll, not printed, selectors 2 1 0 in turn.
  const char* const kPolling = "tEcrPrgCrs3000Polling";
  tables.append(
      {"tEcrCrs3000V0302", kPolling,
       QByteArray("END OF DAY POLLING") + Bytes("23 45  01  01 02 03 04 05 06 07 08 09 99") + QByteArray(6, '\0') +
           Latin1(QStringLiteral("NO PREPOLL").leftJustified(18)) + Bytes("99 99  00  02 01 00 02 01 00 02 01 00 02") +
           QByteArray(6, '\0') + (QByteArray(18, ' ') + QByteArray(19, '\0')).repeated(4),
       Bytes("01 06"),
       Row(kPolling, 0,
           {{"Number", 1}, {"Descriptor", "END OF DAY POLLING"}, {"Time", TimeOfDay(23, 45)}, {"Disabled", false}, {"Print", true}, {"Financial", 1},
            {"Time Period", 2}, {"Cashier", 3}, {"PLU", 4}, {"Sub Group", 5}, {"Major Group", 6}, {"Product Mix", 7},
            {"Coupon", 8}, {"Sales and Labor", 9}, {"Day Shift", 99}}) +
           Row(kPolling, 1,
               {{"Number", 2}, {"Descriptor", "NO PREPOLL        "}, {"Disabled", true}, {"Print", false}, {"Financial", 2},
                {"Time Period", 1}, {"Cashier", 0}, {"Day Shift", 2}})});
  // Condiment chain 1 of tables FF FF, 202, 303, ... 1515 and 9999.
  const char* const kChains = "tEcrPrgCrs3000CondChains";
  tables.append({"tEcrCrs3000V0302", kChains, Bytes("FF FF 02 02 03 03 04 04 05 05 06 06 07 07 08 08 09 09 10 10 11 11 12 12 13 13 14 14 15 15 99 99"), Bytes("01 01"),
                 Row(kChains, 0, {{"Chain", 1}, {"Table 01", 65535}, {"Table 02", 202}, {"Table 09", 909},
                                  {"Table 15", 1515}, {"Table 16", 9999}})});
  // Kitchen printer groups "COLD STATION" and "GRILL LINE 2" (a 4.02 register's).
  const char* const kKpg = "tEcrPrgCrs3000KpgDesc";
  tables.append({"tEcrCrs3000V0402", kKpg, QByteArray("COLD STATIONGRILL LINE 2"), Bytes("01 02"),
                 Row(kKpg, 0, {{"Number", 1}, {"Description", "COLD STATION"}}) +
                     Row(kKpg, 1, {{"Number", 2}, {"Description", "GRILL LINE 2"}})});
  // Product mix groups "BURGER COMBO" of -99999 "EACH" and "FRIES LARGE " of 12 "BAGS".
  const char* const kMix = "tEcrPrgCrs3000ProductMix";
  tables.append({"tEcrCrs3000V0302", kMix,
                 QByteArray("BURGER COMBO") + Bytes("99 99 9D") + QByteArray("EACHFRIES LARGE ") + Bytes("00 01 2C") +
                     QByteArray("BAGS"),
                 Bytes("01 02"),
                 Row(kMix, 0, {{"Number", 1}, {"Descriptor", "BURGER COMBO"}, {"Piece Count/Unit", -99999},
                               {"Unit Descriptor", "EACH"}}) +
                     Row(kMix, 1, {{"Number", 2}, {"Descriptor", "FRIES LARGE "}, {"Piece Count/Unit", 12},
                                   {"Unit Descriptor", "BAGS"}})});
  // Condiment table 1: 99 choices, done and multiplied, thirteen PLUs of their own; table 2:
  // 7 choices, multiplied, PLUs 11 to 23.
  const char* const kCondTables = "tEcrPrgCrs3000CondTables";
  tables.append({"tEcrCrs3000V0302", kCondTables,
                 Bytes("99 03  99 89 99  00 00 01  12 34 56  65 43 21  00 10 00  99 99 99  02 00 00  03 03 03"
                       "  00 04 04  55 55 55  00 00 66  70 00 07  08 08 08"
                       "  07 02 00 00 11 00 00 12 00 00 13 00 00 14 00 00 15 00 00 16 00 00 17 00 00 18 00 00 19 00 00 20 00 00 21 00 00 22 00 00 23"),
                 Bytes("01 02"),
                 Row(kCondTables, 0,
                     {{"Table", 1}, {"Count", 99}, {"Done", true}, {"Mult", true}, {"PLU 01", 998999}, {"PLU 02", 1},
                      {"PLU 03", 123456}, {"PLU 06", 999999}, {"PLU 12", 700007}, {"PLU 13", 80808}}) +
                     Row(kCondTables, 1,
                         {{"Table", 2}, {"Count", 7}, {"Done", false}, {"Mult", true}, {"PLU 01", 11}, {"PLU 13", 23}})});
  // Inventory items "GROUND BEEF " (factor -99999, "LBS ", 123456.789 a unit, "OZ  ",
  // counted) and "TOMATO SAUCE" (16 "CANS" at -0.125, "CUPS", weighed).
  const char* const kInventory = "tEcrPrgCrs3000InvtItm";
  tables.append({"tEcrCrs3000V0302", kInventory,
                 QByteArray("GROUND BEEF ") + Bytes("99 99 9D") + QByteArray("LBS ") + Bytes("12 34 56 78 9C") +
                     QByteArray("OZ  ") + Bytes("02") + QByteArray("TOMATO SAUCE") + Bytes("00 01 6C") +
                     QByteArray("CANS") + Bytes("00 00 00 12 5D") + QByteArray("CUPS") + Bytes("01"),
                 Bytes("01 02"),
                 Row(kInventory, 0,
                     {{"Number", 1}, {"Descriptor", "GROUND BEEF "}, {"FCTR", -99999}, {"Unit Desc", "LBS "},
                      {"Cost", 123456.789}, {"Recipe Unit", "OZ  "}, {"Scale", false}, {"Actual Invt", true}}) +
                     Row(kInventory, 1,
                         {{"Number", 2}, {"Descriptor", "TOMATO SAUCE"}, {"FCTR", 16}, {"Unit Desc", "CANS"},
                          {"Cost", -0.125}, {"Recipe Unit", "CUPS"}, {"Scale", true}, {"Actual Invt", false}})});
  return tables;
}

// The time-and-attendance image: job codes J01 to J20; pay rates 999.99, -999.99, then
// 10.01 n, below zero for even n; authority levels A01 to A20, the first two with bits in
// patterns of their own, the others at default keyboard level n; the options.
Received TimeAndAttendance() {
  const char* const kJobs = "tEcrPrgCrs3000JobCodes";
  const char* const kRates = "tEcrPrgCrs3000PayRates";
  const char* const kLevels = "tEcrPrgCrs3000AuthLvls";
  const char* const kOptions = "tEcrPrgCrs3000TaFls";
  QByteArray image;
  for (int n = 1; n <= 20; ++n) image += Latin1(Filled('J', n, 2, 10));
  image += Bytes("99 99 9C  99 99 9D");
  for (int n = 3; n <= 50; ++n) image += SignedBcdOf(n % 2 ? 1001 * n : -1001 * n, 5);
  image += Latin1(Filled('A', 1, 2, 12)) + Bytes("05 05 15 0A 11 06 19 12 0C 1F 03 0F 00");
  image += Latin1(Filled('A', 2, 2, 12)) + Bytes("0A 99 0A 15 0E 19 06 0D 13 00 1C 00 00");
  for (int n = 3; n <= 20; ++n) image += Latin1(Filled('A', n, 2, 12)) + Bytes("00") + BcdOf(n, 2) + QByteArray(11, '\0');
  image += Bytes("2A  99 9C  99 99 9D  99  00 12 34 5C"); // flags, 9.99, -999.99, 99 digits, 1.2345 %
  Received r{"tEcrCrs3000V0302", kOptions, image, Bytes("01 5B"), {}};
  r.expects << Row(kJobs, 0, {{"Number", 1}, {"Descriptor", Filled('J', 1, 2, 10)}})
            << Row(kJobs, 19, {{"Number", 20}, {"Descriptor", Filled('J', 20, 2, 10)}})
            << Row(kRates, 0, {{"Number", 1}, {"Rate", 999.99}}) << Row(kRates, 1, {{"Number", 2}, {"Rate", -999.99}})
            << Row(kRates, 2, {{"Number", 3}, {"Rate", 30.03}}) << Row(kRates, 49, {{"Number", 50}, {"Rate", -500.5}})
            << Row(kLevels, 0,
                   {{"Number", 1}, {"Descriptor", Filled('A', 1, 2, 12)}, {"ClockInOutOnly", true},
                    {"ClockInManditory", false}, {"ClockOutIfOpnChks", true}, {"SftChkOnly", false}, {"DfltKbLvl", 5},
                    {"GuestNoEntry", true}, {"VoidSrvcdItms", false}, {"ClclAftrRcl", true}, {"ClockViaEmpCrd", true},
                    {"PymntOfOwnSftChks", false}, {"PymntOfAnySftChks", true}, {"EdtAnySftChks", true},
                    {"DestChng", true}, {"CmbnOwnSftChks", false}, {"PluPrcOvrd", true}, {"Mgr", false}, {"X1", true},
                    {"X2", true}, {"CashDec", true}, {"KbPrcLvl", false}, {"DrawrA", true}, {"DrawrAsgn", true},
                    {"Z1", false}, {"Z2", true}, {"PluEdt", true}, {"JobCodet", true}, {"PayRate", true},
                    {"EmpOptn", false}, {"ForceAuth", true}, {"PModeAll", true}, {"PrcSchOvrd", true},
                    {"SeatEntry", true}, {"NoSale", false}, {"ClearCC", true}, {"PrcEdtOnly", true}})
            << Row(kLevels, 1,
                   {{"Number", 2}, {"ClockInOutOnly", false}, {"ClockInManditory", true}, {"SftChkOnly", true},
                    {"DfltKbLvl", 99}, {"GuestNoEntry", false}, {"VoidSrvcdItms", true}, {"AuthLvl", false},
                    {"NoSale", true}, {"OprIntrupt", true}, {"Training", true}, {"ClearCC", false}})
            << Row(kLevels, 19, {{"Number", 20}, {"DfltKbLvl", 20}, {"Training", false}})
            << Row(kOptions, 0,
                   {{"OutForBrk", false}, {"MgrClkIn", true}, {"PaidBrks", false}, {"OvrTimeDay", true},
                    {"MrgJobCdChng", false}, {"MgfTrng", true}, {"Over Time Factor", 9.99}, {"Over Time Start", -999.99},
                    {"Num Last Digs Key Clk", 99}, {"Tip Rptng Prcnt Sales", 1.2345}});
  return r;
}

// The 48 time periods of a register that keeps them all: period i from 30 (i - 1) + 1
// minutes after midnight to 29 minutes later, so 00:01 to 00:29, ... 23:31 to 23:59.
Received TimeRange() {
  const char* const kRange = "tEcrPrgCrs3000TimeRange";
  QByteArray record;
  for (int i = 1; i <= 48; ++i) {
    const int hour = (i - 1) / 2, minute = (i - 1) % 2 * 30;
    record += BcdOf(hour, 2) + BcdOf(minute + 1, 2) + BcdOf(hour, 2) + BcdOf(minute + 29, 2);
  }
  Received r{"tEcrCrs3000V0302", kRange, record, Bytes("01 30"), {}, {}, true};
  r.expects << Row(kRange, 0,
                   {{"Start Time 01", TimeOfDay(0, 1)}, {"End Time 01", TimeOfDay(0, 29)}, {"Start Time 02", TimeOfDay(0, 31)},
                    {"End Time 25", TimeOfDay(12, 29)}, {"Start Time 48", TimeOfDay(23, 31)}, {"End Time 48", TimeOfDay(23, 59)}});
  return r;
}

// A 3.05 register's serial configuration: the printer tables and the 3.02 record, then the
// debit card port 7 and its log port 6.
Received Rs232V305() {
  const char* const kRs232V305 = "tEcrPrgCrs3000RS232Config305";
  const QByteArray printers = PrinterTable(1) + PrinterTable(2) + PrinterTable(3);
  Received r{"tEcrCrs3000V0305", kRs232V305, printers + Rs232Config() + Bytes("07 06"), Bytes("01 0B"), {}};
  r.expects << Row(kRs232V305, 0,
                   {{"KVS Back-Up Port", 65535}, {"Message2-2", "HAVE A NICE DAY     "}, {"PrntDtlAtBatch", true},
                    {"CrdtCrdPort", 9999}, {"StlmntCps", 4}, {"DbtCrdPort", 7}, {"DbtLogPort", 6}})
            << Row("tEcrPrgCrs3000PrntrTbl303", 2, {{"Table", 3}, {"Prnt 15", 9999}, {"Bkup 15", 65535}});
  return r;
}

// A 2.24 register's 27-byte coupon: "HALF OFF ALL" at -123.45, taxed 4 and 1, preset,
// manager and net.
Received Coupon224() {
  const char* const kCoupon224 = "tEcrPrgCrs3000Coupon224";
  Received r{"tEcrCrs3000V0224", kCoupon224,
             QByteArray("HALF OFF ALL") + Bytes("00 12 34 5D  00 00 00  E9  00 00 00 00 00 00 00"), Bytes("01 01"),
             Row(kCoupon224, 0,
                 {{"Number", 1}, {"Descriptor", "HALF OFF ALL"}, {"Price/Halo", -123.45}, {"Tax4", true}, {"Tax3", false},
                  {"Tax2", false}, {"Tax1", true}, {"Preset", true}, {"Manager", true}, {"Net", true}})};
  return r;
}

// A 4.02 register's sizes: the one-byte coupon count, the logo, 42 printer group names, FF FF
// two-byte codes, Korean on the kitchen printers and Chinese on the receipt.
Received MemoryAllocationV402() {
  const char* const kMemAllocV402 = "tEcrPrgCrs3000MemAllocV402";
  Received r{"tEcrCrs3000V0402", kMemAllocV402,
             Bytes("56 34 2E 30 32  12 00  00 08  00 50  00 25  99  01 00  00 30  04  48  20  01  99  12 34  99 99"
                   "  02 00  05 00  01  42  FF FF  02  01"),
             Bytes("01 02"),
             Row(kMemAllocV402, 0,
                 {{"Rom Version", "V4.02"}, {"PLU", 1200}, {"Coupon", 99}, {"Employee", 100}, {"Cashier", 30},
                  {"Inventory Items", 500}, {"Credit Tracking", 0}, {"Discount Catagory", 0}, {"Logo", true},
                  {"KPG Desc", 42}, {"Two Byte Codes", 65535}, {"KP Language", 2}, {"RCPT Language", 1}})};
  return r;
}
} // namespace

TEST_F(RegisterRecords, PluAndLookups) { Check(PluAndLookups()); }
TEST_F(RegisterRecords, Coupon) { Check(Coupon()); }
TEST_F(RegisterRecords, Recipe) { Check(Recipe()); }
TEST_F(RegisterRecords, Groups) { Check(Groups()); }
TEST_F(RegisterRecords, PriceSchedulesAndTables) { Check(Prices()); }
TEST_F(RegisterRecords, MemoryAllocation) { Check(MemoryAllocation()); }
TEST_F(RegisterRecords, Rs232AndPrinterTables) { Check(Rs232()); }
TEST_F(RegisterRecords, Messages) { Check(Messages()); }
TEST_F(RegisterRecords, SmallTables) {
  for (const Received& table : SmallTables()) Check(table);
}
TEST_F(RegisterRecords, TimeAndAttendance) { Check(TimeAndAttendance()); }
TEST_F(RegisterRecords, TimeRange) { Check(TimeRange()); }
TEST_F(RegisterRecords, VariantsOfOtherRoms) {
  for (const Received& variant : {Rs232V305(), Coupon224(), MemoryAllocationV402()}) Check(variant);
}
