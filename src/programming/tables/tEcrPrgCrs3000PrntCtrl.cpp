/*
 * Defines the 15-byte print control part at record offset 33 for four classes. The classes differ
 * in the next table of the chain, in restSize, and in whether the 402 layout is used. Columns lays
 * out the bit flags byte by byte. MajorGroupNames keeps the twenty group names alive for the
 * layouts, and Part hands everything to SystemOptionsDefs::Part.
 */
#include "programming/tables/tEcrPrgCrs3000PrntCtrl.h"

#include "crs3000/Crs3000ClassDef.h"
#include "programming/framework/PrgTableColumns.h"
#include "programming/tables/SystemOptionsDefs.h"

#include <array>

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000PrntCtrl, tEcrPrgCrs3000SystemOptions)
TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000PrntCtrl221, tEcrPrgCrs3000PrntCtrl)
TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000PrntCtrl304, tEcrPrgCrs3000PrntCtrl)
TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000PrntCtrl402, tEcrPrgCrs3000PrntCtrl)

using namespace PrgTableColumns;

namespace {
constexpr int kMajorGroups = 20;

// The field names live as long as the layouts that point at them.
const std::array<QByteArray, kMajorGroups>& MajorGroupNames() {
  // Built once, on first use. The layouts hold constData() pointers into these strings, so the
  // strings must stay static.
  static const std::array<QByteArray, kMajorGroups> names = [] {
    std::array<QByteArray, kMajorGroups> n;
    for (int g = 1; g <= kMajorGroups; ++g)
      n[size_t(g - 1)] = tEcrPrgCrs3000PrntCtrl::MajorGroupField(g).toLatin1();
    return n;
  }();
  return names;
}

std::vector<EcrColumn> Columns(bool f402) {
  std::vector<EcrColumn> c;
  Flags(c, 0,
        {"X Rpts on Jrnl", "Z Rpts on Jrnl", "Inactv Ttls on Rpts", "Non Reset GT on X", "Non Reset GT on Z",
         "Rpt Cust No as Guest No"});
  Flags(c, 1,
        {"Prnt Rcpt", "Mult Rcpt", "Prnt Ord No", "Ord No Bold", "Cshr Name on Rcpt", "Mrch Subtl", "Kp in Tm",
         "Time on Rcpt"});
  Flags(c, 2,
        {"Rcpt after Store", "Ttl On Kp", "Preamble Logo on Jrnl", "Postamble Logo on Jrnl", "Trns No", "Reg No",
         "Separate KP by KP Group", "T1234"});
  for (int g = 0; g < kMajorGroups; ++g)
    c.push_back(Flag(MajorGroupNames()[size_t(g)].constData(), 3 + g / 8, g % 8));
  Flags(c, 6, {"Prnt MPrg on Rcpt", "Prnt Only Neg", "Tm Clk Edt to Jrnl", "TPMH Vs SPMH"});
  Flags(c, 7,
        {"Only Ttl on PMG", "Seat No on Kp", "Qty 1 on Kp", "Only Ingrd WAct", "Order to Kp at Intrpt", "TGT on X"});
  Flags(c, 8,
        {"TGT on Z", "Tm on Jrnl", "Jrnl in Ky Seq", "All Kp at All Kp", "Rcpt aftr Intrpt", "Srvc no Prnt to Jrnl"});
  // The split receipt flag is bit 0 of byte 9 in the older layout but bit 2 in the 402 layout.
  c.push_back(Flag("Prnt Splt Rcpt", 9, f402 ? 2 : 0));
  // Byte 14 holds the line feed count as two BCD digits.
  c.push_back(Bcd("Num of KP Line Feed", TFieldType::Short, 14, 1));
  if (f402) {
    Flags(c, 9, {"Prnt Opn Prc PLU", "Prnt Chk No"});
    // These flags start at bit 3, just past the split receipt flag's bit 2, so byte 9 gets six
    // flags in all.
    Flags(c, 9, {"Prnt Jrnl Aftr Intrupt", "Prnt Rcpt Aftr Paid", "Prnt Plu No to Jrnl"}, 3);
    Flags(c, 10, {"KP Prnts Qty", "KP Sngl Tckt", "Bold only on own KP"});
  }
  // The remaining bytes up to 13 are unused: bytes 10 to 13 in the older layout, and 11 to 13 in
  // the 402 layout, where byte 10 holds three flags.
  c.push_back(f402 ? Unused(11, 3) : Unused(10, 4));
  return c;
}

PrgTableDef Part(const char* table, const char* form, const char* next, int restSize, bool f402) {
  return SystemOptionsDefs::Part({.name = "Print Control",
                                  .table = table,
                                  .form = form,
                                  .next = next,
                                  .offset = 33,
                                  .restSize = restSize,
                                  .recordSize = 15},
                                 Columns(f402));
}
} // namespace

QString tEcrPrgCrs3000PrntCtrl::MajorGroupField(int group) {
  // The number is zero-padded to two digits, so group 7 becomes "Prnt MGrp 07".
  return QStringLiteral("Prnt MGrp %1").arg(group, 2, 10, QLatin1Char('0'));
}

const PrgTableDef& tEcrPrgCrs3000PrntCtrl::Definition() const {
  static const PrgTableDef def =
      Part("tEcrPrgCrs3000PrntCtrl", "TfrmEcrPrgCrs3000PrntCtrl", "tEcrPrgCrs3000TaxCtrl", 198, false);
  return def;
}

const PrgTableDef& tEcrPrgCrs3000PrntCtrl221::Definition() const {
  // Only this class passes a restSize of 48 instead of 198, and it names the 221 tax control part
  // as the next table.
  static const PrgTableDef def =
      Part("tEcrPrgCrs3000PrntCtrl", "TfrmEcrPrgCrs3000PrntCtrl", "tEcrPrgCrs3000TaxCtrl221", 48, false);
  return def;
}

const PrgTableDef& tEcrPrgCrs3000PrntCtrl304::Definition() const {
  static const PrgTableDef def =
      Part("tEcrPrgCrs3000PrntCtrl", "TfrmEcrPrgCrs3000PrntCtrl", "tEcrPrgCrs3000TaxCtrl304", 198, false);
  return def;
}

const PrgTableDef& tEcrPrgCrs3000PrntCtrl402::Definition() const {
  // Only the 402 class uses its own table and form and the 402 column layout.
  static const PrgTableDef def =
      Part("tEcrPrgCrs3000PrntCtrl402", "TfrmEcrPrgCrs3000PrntCtrl402", "tEcrPrgCrs3000TaxCtrl402", 198, true);
  return def;
}
