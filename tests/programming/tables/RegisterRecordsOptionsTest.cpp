// The system options record of each ROM family (the 3.02 base, 2.21, 3.04 and 4.02
// registers) and the four tax tables, written out by hand from the record's layout: every
// field at a value of its own (the register's top, FF FF in two-byte numbers, below zero
// where signed, flag bytes in patterns no neighbouring byte shares), so that a field read
// or written at another field's offset or width shows as a wrong value or a wrong byte even
// where the encoder and the decoder agree. Bits and bytes that carry no field are zero:
// the send writes them so.
#include "ReceivedRecords.h"

namespace {
using ReceivedRecords::Expect;
using ReceivedRecords::Received;

namespace options_records {
QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }
QByteArray Zeros(int count) { return QByteArray(count, '\0'); }

// The fields of the table's one row with the values the receive must read.
QList<Expect> Fields(const char* table, const QList<std::pair<const char*, QVariant>>& fields, int row = 0) {
  QList<Expect> expects;
  for (const auto& field : fields) expects.append({table, row, field.first, field.second});
  return expects;
}

// The flags of one byte of a part, named from bit 0 up.
struct FlagByte {
  int byte;
  QList<const char*> names;
};
using FlagLayout = QList<FlagByte>;

// Each flag of the layout, true where the part's bytes set its bit.
QList<Expect> Flags(const char* table, const QByteArray& part, const FlagLayout& layout) {
  QList<Expect> expects;
  for (const FlagByte& flags : layout)
    for (int bit = 0; bit < flags.names.size(); ++bit)
      expects.append({table, 0, flags.names[bit], (quint8(part.at(flags.byte)) >> bit & 1) != 0});
  return expects;
}

// The flags of each part as the Parts list them, byte by byte, from bit 0 up.
FlagLayout HeadFlags(bool f402) {
  FlagLayout layout{{10,
                     {"Error Tone On", "Cnsldt Like Itms", "Z1 if Opn Ords", "Rst Trns after Z", "Updt Cntrs if Zero",
                      "Use Time Kpg", "Ord Num at 0001", "Reset Drwr Assign"}},
                    {13, {"Open Drwr After X", "Open Drwr After Z"}}};
  if (f402) layout[1].names << "Open Drwr After Z1" << "Open Drwr After Z2";
  return layout;
}

enum class Trns { Base, F304, F402 };
FlagLayout TrnsFlags(Trns family) {
  const QList<const char*> inventory = {"Enfrc Invtry",  "Retain Invtry", "Rset Plu at invt Z",
                                        "Auto Trns Chk", "Alow Mult Tbl", "Opn Drwr In Tm"};
  FlagLayout layout{
      {0, {"Cshr Stay Down", "Dsbl Trns if Drwr Opn", "Enfrc Amt Tndr", "Mandtry Cash Dec", "Allow Undr Tndr", "Kb Lvl Stay Down"}},
      {6, {"Mgr Neg Sls", "Mgr Zero Sls", "Chrg Tip Auto Dedct"}},
      {7, {"Enfrc Ord Dest", "At BOT", "Auto Rnd Ttl on Csh"}},
      {9, {"Enfrc No Key Entry", "Enfrc No Gst Entry", "Enfrc Tent Entry", "Enfrc Store Trckng", "Enfrc Srv Entry",
           "Matching Cshr Trck"}},
      {10, {"Cnsldt Like Itms", "Updt after srvc", "Dsply after sft Chk", "Auto Quit", "Alow Subtl", "Price Lvl Stay Dwn"}}};
  switch (family) {
  case Trns::Base: return layout << FlagByte{13, inventory} << FlagByte{14, {"Rear Dsply in Tm", "Alow Edt aftr Auth"}};
  case Trns::F304:
    return layout << FlagByte{13, inventory} << FlagByte{14, {"Rear Dsply in Tm", "Alow Edt aftr Auth", "NRGT Calc Station"}};
  case Trns::F402:
    return layout << FlagByte{11, inventory}
                  << FlagByte{12,
                              {"Rear Dsply in Tm", "Ovr Tndr on Charge", "Amt Tndr on Chrg", "Opn Drwr On Zero Bal",
                               "Trans WO Drwr Asgn", "Deci Prnt"}};
  }
  return layout;
}

FlagLayout PrntFlags(bool f402) {
  static const QList<QByteArray> groups = [] {
    QList<QByteArray> names;
    for (int group = 1; group <= 20; ++group) names << "Prnt MGrp " + QByteArray::number(group).rightJustified(2, '0');
    return names;
  }();
  FlagLayout layout{
      {0, {"X Rpts on Jrnl", "Z Rpts on Jrnl", "Inactv Ttls on Rpts", "Non Reset GT on X", "Non Reset GT on Z",
           "Rpt Cust No as Guest No"}},
      {1, {"Prnt Rcpt", "Mult Rcpt", "Prnt Ord No", "Ord No Bold", "Cshr Name on Rcpt", "Mrch Subtl", "Kp in Tm", "Time on Rcpt"}},
      {2, {"Rcpt after Store", "Ttl On Kp", "Preamble Logo on Jrnl", "Postamble Logo on Jrnl", "Trns No", "Reg No",
           "Separate KP by KP Group", "T1234"}},
      {3, {}}, {4, {}}, {5, {}}, // major groups 1 to 8, 9 to 16, 17 to 20
      {6, {"Prnt MPrg on Rcpt", "Prnt Only Neg", "Tm Clk Edt to Jrnl", "TPMH Vs SPMH"}},
      {7, {"Only Ttl on PMG", "Seat No on Kp", "Qty 1 on Kp", "Only Ingrd WAct", "Order to Kp at Intrpt", "TGT on X"}},
      {8, {"TGT on Z", "Tm on Jrnl", "Jrnl in Ky Seq", "All Kp at All Kp", "Rcpt aftr Intrpt", "Srvc no Prnt to Jrnl"}}};
  for (int group = 1; group <= 20; ++group) layout[3 + (group - 1) / 8].names << groups[group - 1].constData();
  if (!f402) return layout << FlagByte{9, {"Prnt Splt Rcpt"}};
  return layout << FlagByte{9,
                            {"Prnt Opn Prc PLU", "Prnt Chk No", "Prnt Splt Rcpt", "Prnt Jrnl Aftr Intrupt",
                             "Prnt Rcpt Aftr Paid", "Prnt Plu No to Jrnl"}}
                << FlagByte{10, {"KP Prnts Qty", "KP Sngl Tckt", "Bold only on own KP"}};
}

FlagLayout TaxFlags(bool f402) {
  FlagLayout layout{{0, {"GST Taxed By Rate 1", "GST Taxed By Rate 2", "If GST is VAT, Print", "Sum All Taxes"}}};
  if (f402) layout[0].names << "GST Taxed By Rate 1and2";
  return layout;
}

// The three flags of a 3.02 or 3.03 register; the 3.04 part adds the fourth. Under any
// other register the base part reads them all false.
FlagLayout MiscFlags(bool f304) {
  FlagLayout layout{{8, {"Auto Re-Clock", "KDS Line by Line", "Accept Debit Pymt"}}};
  if (f304) layout[0].names << "Coded Output in EJ";
  return layout;
}

// One part of the record: its class, its bytes written by hand, the flags they hold and
// the other fields with the values the receive must read.
struct Part {
  const char* cls;
  QByteArray bytes;
  FlagLayout flags;
  QList<std::pair<const char*, QVariant>> values;
};

// The record of the parts in chain order, received under the register of the ROM; the send
// counts 5 records when the miscellaneous part ends the chain, else 1.
Received Record(const char* rom, const QList<Part>& parts) {
  Received r{rom, parts.first().cls, {}, Hex(parts.size() == 5 ? "01 05" : "01 01"), {}};
  for (const Part& part : parts) {
    r.data += part.bytes;
    r.expects << Flags(part.cls, part.bytes, part.flags) << Fields(part.cls, part.values);
  }
  return r;
}

// ---- the 3.02 register: the base family ----

QList<Part> BaseParts() {
  return {
      // Register 99 of 01 to 98, 7 retries, master 45, backup 56, three decimals, "CHF", byte
      // 10 A6, a screen saver of FF FF, open drawer after Z, tracking lanes 99 and 37.
      {"tEcrPrgCrs3000SystemOptions",
       Hex("99 01 98 07 45 56 03  43 48 46  A6  FF FF  02  00  99 37"),
       HeadFlags(false),
       {{"Reg Num", 99}, {"From Reg", 1}, {"To Reg", 98}, {"IRC Retries", 7}, {"Master Reg Num", 45}, {"Back up Reg Num", 56},
        {"Decimal Point", 3}, {"Currency Mark", "CHF"}, {"Screen Saver Num of Sec", 65535}, {"Tracking Method Lane 1", 99},
        {"Tracking Method Lane 2", 37}}},
      // Flags 25, a drawer limit of -99999.99, 87 seconds, flags 05 and 06, destination 42,
      // flags 1B and 2E, order number FF FF, flags 19, edit after authorization; byte 15 free.
      {"tEcrPrgCrs3000TrnsCtrl",
       Hex("25  99 99 99 9D  87  05  06  42  1B  2E  FF FF  19  02  00"),
       TrnsFlags(Trns::Base),
       {{"Csh in Drwr Lmt", -99999.99}, {"Opn Drwr Tm Lmt", 87}, {"Dflt Dest", 42}, {"Rst Ord Num", 65535}}},
      // Flags 35 B4 4B, major groups 96 69 0B, flags 0D 2C 13, split receipt, 99 KP line feeds.
      {"tEcrPrgCrs3000PrntCtrl",
       Hex("35 B4 4B  96 69 0B  0D 2C 13  01  00 00 00 00  99"),
       PrntFlags(false),
       {{"Num of KP Line Feed", 99}}},
      // Taxed by rate 2, sum all taxes; rounding factor 77.
      {"tEcrPrgCrs3000TaxCtrl", Hex("0A") + Zeros(13) + Hex("77"), TaxFlags(false), {{"Tax Rounding Factor", 77}}},
      // Auto interrupt FF FF, training cashier 9999, halo -1234.56, re-clock and debit payment.
      {"tEcrPrgCrs3000MiscCtrl",
       Hex("FF FF  99 99  01 23 45 6D  05") + Zeros(141),
       MiscFlags(false),
       {{"Auto Interrupt Open", 65535}, {"Training Cashier", 9999}, {"Tax Sales Halo", -1234.56}}}};
}

// ---- the 2.21 register: the 63-byte record ----

QList<Part> F221Parts() {
  return {
      // Register 01 of 99 to 24, 99 retries, master 12, backup 34, two decimals, "YEN", byte
      // 10 59, a screen saver of 9999, open drawer after X, tracking lanes 88 and 3.
      {"tEcrPrgCrs3000SystemOptions221",
       Hex("01 99 24 99 12 34 02  59 45 4E  59  99 99  01  00  88 03"),
       HeadFlags(false),
       {{"Reg Num", 1}, {"From Reg", 99}, {"To Reg", 24}, {"IRC Retries", 99}, {"Master Reg Num", 12}, {"Back up Reg Num", 34},
        {"Decimal Point", 2}, {"Currency Mark", "YEN"}, {"Screen Saver Num of Sec", 9999}, {"Tracking Method Lane 1", 88},
        {"Tracking Method Lane 2", 3}}},
      // Flags 1A, a drawer limit of 1234.56, 99 seconds, flags 03 and 05, destination 4,
      // flags 26 and 31, order number 9999, flags 2C, rear display in training.
      {"tEcrPrgCrs3000TrnsCtrl221",
       Hex("1A  01 23 45 6C  99  03  05  04  26  31  99 99  2C  01  00"),
       TrnsFlags(Trns::Base),
       {{"Csh in Drwr Lmt", 1234.56}, {"Opn Drwr Tm Lmt", 99}, {"Dflt Dest", 4}, {"Rst Ord Num", 9999}}},
      // Flags 0A 4D B2, major groups 69 96 04, flags 02 13 2C, no split receipt, 12 line feeds.
      {"tEcrPrgCrs3000PrntCtrl221",
       Hex("0A 4D B2  69 96 04  02 13 2C  00  00 00 00 00  12"),
       PrntFlags(false),
       {{"Num of KP Line Feed", 12}}},
      // Taxed by rate 1, print if VAT; rounding factor 1. The record ends here.
      {"tEcrPrgCrs3000TaxCtrl221", Hex("05") + Zeros(13) + Hex("01"), TaxFlags(false), {{"Tax Rounding Factor", 1}}}};
}

// ---- the 3.04 register ----

QList<Part> F304Parts() {
  return {
      // Register 24 of 02 to 23, 5 retries, master 99, backup 98, one decimal, a currency mark
      // of the euro, pound and yen signs (80 A3 A5 in the register's code page), byte 10 6D,
      // a screen saver of 1234, open drawer after X and Z, tracking lanes 2 and 99.
      {"tEcrPrgCrs3000SystemOptions304",
       Hex("24 02 23 05 99 98 01  80 A3 A5  6D  12 34  03  00  02 99"),
       HeadFlags(false),
       {{"Reg Num", 24}, {"From Reg", 2}, {"To Reg", 23}, {"IRC Retries", 5}, {"Master Reg Num", 99}, {"Back up Reg Num", 98},
        {"Decimal Point", 1}, {"Currency Mark", QString::fromUtf8("\u20AC\u00A3\u00A5")}, {"Screen Saver Num of Sec", 1234},
        {"Tracking Method Lane 1", 2}, {"Tracking Method Lane 2", 99}}},
      // Flags 29, a drawer limit of 99999.99, 1 second, flags 06 and 03, destination 99,
      // flags 35 and 0B, order number 4567, flags 26, rear display in training and NRGT by
      // station.
      {"tEcrPrgCrs3000TrnsCtrl304",
       Hex("29  99 99 99 9C  01  06  03  99  35  0B  45 67  26  05  00"),
       TrnsFlags(Trns::F304),
       {{"Csh in Drwr Lmt", 99999.99}, {"Opn Drwr Tm Lmt", 1}, {"Dflt Dest", 99}, {"Rst Ord Num", 4567}}},
      // Flags 2B D2 2D, major groups 5A A5 0E, flags 0B 35 2A, split receipt, 45 line feeds.
      {"tEcrPrgCrs3000PrntCtrl304",
       Hex("2B D2 2D  5A A5 0E  0B 35 2A  01  00 00 00 00  45"),
       PrntFlags(false),
       {{"Num of KP Line Feed", 45}}},
      // Print if VAT, sum all taxes; rounding factor 99.
      {"tEcrPrgCrs3000TaxCtrl304", Hex("0C") + Zeros(13) + Hex("99"), TaxFlags(false), {{"Tax Rounding Factor", 99}}},
      // Auto interrupt 9999, training cashier FF FF, halo 99999.99, KDS line by line and
      // coded output in the journal.
      {"tEcrPrgCrs3000MiscCtrl304",
       Hex("99 99  FF FF  99 99 99 9C  0A") + Zeros(141),
       MiscFlags(true),
       {{"Auto Interrupt Open", 9999}, {"Training Cashier", 65535}, {"Tax Sales Halo", 99999.99}}}};
}

// ---- the 4.02 register ----

QList<Part> F402Parts() {
  return {
      // Register 56 of 11 to 22, 33 retries, master 44, backup 55, 99 decimals, "GBP", byte 10
      // 93, a screen saver of 1 second, open drawer after Z and after Z1, tracking lanes 45
      // and 9.
      {"tEcrPrgCrs3000SystemOptions402",
       Hex("56 11 22 33 44 55 99  47 42 50  93  00 01  06  00  45 09"),
       HeadFlags(true),
       {{"Reg Num", 56}, {"From Reg", 11}, {"To Reg", 22}, {"IRC Retries", 33}, {"Master Reg Num", 44}, {"Back up Reg Num", 55},
        {"Decimal Point", 99}, {"Currency Mark", "GBP"}, {"Screen Saver Num of Sec", 1}, {"Tracking Method Lane 1", 45},
        {"Tracking Method Lane 2", 9}}},
      // Flags 16, a drawer limit of -0.05, 50 seconds, flags 04 and 01, destination 3, flags
      // 2D and 1C; byte 11 the inventory flags 34, byte 12 rear display and the 4.02 flags
      // 2B, order number FF FF at bytes 13 and 14 (bit 1 of byte 14 set: no edit after
      // authorization on a 4.02 register).
      {"tEcrPrgCrs3000TrnsCtrl402",
       Hex("16  00 00 00 5D  50  04  01  03  2D  1C  34  2B  FF FF  00"),
       TrnsFlags(Trns::F402),
       {{"Csh in Drwr Lmt", -0.05}, {"Opn Drwr Tm Lmt", 50}, {"Dflt Dest", 3}, {"Rst Ord Num", 65535},
        {"Alow Edt aftr Auth", false}}},
      // Flags 1D E1 87, major groups 3C C3 09, flags 06 0E 31, the 4.02 flags of byte 9 1D
      // (split receipt bit 2) and of byte 10 06, one line feed.
      {"tEcrPrgCrs3000PrntCtrl402",
       Hex("1D E1 87  3C C3 09  06 0E 31  1D 06  00 00 00  01"),
       PrntFlags(true),
       {{"Num of KP Line Feed", 1}}},
      // Taxed by rate 1, sum all taxes and taxed by rates 1 and 2; rounding factor 50.
      {"tEcrPrgCrs3000TaxCtrl402", Hex("19") + Zeros(13) + Hex("50"), TaxFlags(true), {{"Tax Rounding Factor", 50}}},
      // Auto interrupt 1, training cashier FF FF, halo -50000.00; the three flags of byte 8
      // are not the 4.02 register's.
      {"tEcrPrgCrs3000MiscCtrl",
       Hex("00 01  FF FF  50 00 00 0D  00") + Zeros(141),
       MiscFlags(false),
       {{"Auto Interrupt Open", 1}, {"Training Cashier", 65535}, {"Tax Sales Halo", -50000.0}}}};
}

// ---- the tax tables ----

// The break list of a record: the entries written, then zeros to its 148 bytes.
QByteArray BreakList(const char* entries) {
  const QByteArray list = Hex(entries);
  return list + Zeros(148 - int(list.size()));
}

// Four tables, every value at a place of its own. Table 1 by table: 999.99 not taxed, 8.250 %,
// numbers 54321 and FF FF, -150.00 and 123.45; breaks 1, 999 and 150, the separator, the
// repeat breaks 250, 5 and 77, the terminator. Table 2 by VAT: -999.99, 99.999 %, numbers 7
// and 999, 0.01 and -0.05, no break table. Table 3 by %: 150.00, 5.500 %, numbers 12345 and
// -999, 999.99 and -999.99; breaks 10 and 20, the separator, 30, the terminator. Table 4 of
// type 99: 0.99, 0.001 %, numbers -99999 and 123, 99.99 and 500.00; the one break 7, the
// separator in the second entry, the repeat breaks 999 and 1, the terminator.
Received TaxTables() {
  const char* const kTax = "tEcrPrgCrs3000TaxTable";
  const QByteArray records =
      Hex("02  99 99 9C  08 25 0C  54 32 1C  FF FF  15 00 0D  12 34 5C") +
      BreakList("00 1C  99 9C  15 0C  FF FF  25 0C  00 5C  07 7C  FF FF") +
      Hex("03  99 99 9D  99 99 9C  00 00 7C  99 9C  00 00 1C  00 00 5D") + BreakList("FF FF FF FF") +
      Hex("01  15 00 0C  05 50 0C  12 34 5C  99 9D  99 99 9C  99 99 9D") + BreakList("01 0C  02 0C  FF FF  03 0C  FF FF") +
      Hex("99  00 09 9C  00 00 1C  99 99 9D  12 3C  09 99 9C  50 00 0C") + BreakList("00 7C  FF FF  99 9C  00 1C  FF FF");
  Received r{"tEcrCrs3000V0302", kTax, records, Hex("01 04"), {}};
  r.expects << Fields(kTax,
                      {{"Number", 1}, {"Type", 2}, {"Max Non-Tax Amt", 999.99}, {"Tax Percent", 8.25},
                       {"Tax Calc First Num", 54321}, {"Tax Calc Second Num", 65535}, {"Max Non Tax", -150.0},
                       {"First Tax", 123.45}, {"Flag", 3}, {"Break 01", 1}, {"Break 02", 999}, {"Break 03", 150},
                       {"Break 04", 250}, {"Break 05", 5}, {"Break 06", 77}, {"Break 07", 0}},
                      0)
            << Fields(kTax,
                      {{"Number", 2}, {"Type", 3}, {"Max Non-Tax Amt", -999.99}, {"Tax Percent", 99.999},
                       {"Tax Calc First Num", 7}, {"Tax Calc Second Num", 999}, {"Max Non Tax", 0.01},
                       {"First Tax", -0.05}, {"Flag", 0}, {"Break 01", 0}},
                      1)
            << Fields(kTax,
                      {{"Number", 3}, {"Type", 1}, {"Max Non-Tax Amt", 150.0}, {"Tax Percent", 5.5},
                       {"Tax Calc First Num", 12345}, {"Tax Calc Second Num", -999}, {"Max Non Tax", 999.99},
                       {"First Tax", -999.99}, {"Flag", 2}, {"Break 01", 10}, {"Break 02", 20}, {"Break 03", 30},
                       {"Break 04", 0}},
                      2)
            << Fields(kTax,
                      {{"Number", 4}, {"Type", 99}, {"Max Non-Tax Amt", 0.99}, {"Tax Percent", 0.001},
                       {"Tax Calc First Num", -99999}, {"Tax Calc Second Num", 123}, {"Max Non Tax", 99.99},
                       {"First Tax", 500.0}, {"Flag", 1}, {"Break 01", 7}, {"Break 02", 999}, {"Break 03", 1},
                       {"Break 04", 0}},
                      3);
  return r;
}
} // namespace options_records

class RegisterRecordsOptions : public ReceivedRecordsFixture {};
} // namespace

TEST_F(RegisterRecordsOptions, SystemOptionsOfTheBaseFamily) {
  Check(options_records::Record("tEcrCrs3000V0302", options_records::BaseParts()));
}
TEST_F(RegisterRecordsOptions, SystemOptionsOfThe221Family) {
  Check(options_records::Record("tEcrCrs3000V0221", options_records::F221Parts()));
}
TEST_F(RegisterRecordsOptions, SystemOptionsOfThe304Family) {
  Check(options_records::Record("tEcrCrs3000V0304", options_records::F304Parts()));
}
TEST_F(RegisterRecordsOptions, SystemOptionsOfThe402Family) {
  Check(options_records::Record("tEcrCrs3000V0402", options_records::F402Parts()));
}

// The other registers of each family: the 3.03 register keeps the three miscellaneous
// flags of the 3.02 one; the 2.26 register keeps the base record without them (byte 8 of
// the miscellaneous part zero, the flags read false); the 3.05 and 4.03 registers are those
// of their families.
TEST_F(RegisterRecordsOptions, SystemOptionsOfTheFamiliesOtherRegisters) {
  using namespace options_records;
  QList<Part> base226 = BaseParts();
  base226[4].bytes[8] = 0;
  const Received records[] = {Record("tEcrCrs3000V0303", BaseParts()), Record("tEcrCrs3000V0226", base226),
                              Record("tEcrCrs3000V0305", F304Parts()), Record("tEcrCrs3000V0403", F402Parts())};
  for (const Received& record : records) {
    SCOPED_TRACE(record.rom);
    Check(record);
  }
}
TEST_F(RegisterRecordsOptions, TaxTables) { Check(options_records::TaxTables()); }
