/*
 * Builds the transaction control part, 16 bytes at offset 17, for each family. Columns() lays out
 * the fields by family: the base and 221 classes share the Base layout, the 304 layout adds a flag
 * at byte 14 bit 2, and the 402 layout rearranges bytes 11 to 14 and adds five flags to byte 12.
 * Part() passes each family's table, form, next class and rest size to SystemOptionsDefs::Part
 * and, for the Base layout only, adds the list of fields that only the 304 record carries.
 */
#include "programming/tables/tEcrPrgCrs3000TrnsCtrl.h"

#include "crs3000/Crs3000ClassDef.h"
#include "programming/framework/PrgTableColumns.h"
#include "programming/tables/SystemOptionsDefs.h"

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000TrnsCtrl, tEcrPrgCrs3000SystemOptions)
TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000TrnsCtrl221, tEcrPrgCrs3000TrnsCtrl)
TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000TrnsCtrl304, tEcrPrgCrs3000TrnsCtrl)
TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000TrnsCtrl402, tEcrPrgCrs3000TrnsCtrl)

using namespace PrgTableColumns;

namespace {
enum class Family { Base, F304, F402 };

std::vector<EcrColumn> Columns(Family family) {
  const bool f402 = family == Family::F402;
  std::vector<EcrColumn> c;
  Flags(c, 0,
        {"Cshr Stay Down", "Dsbl Trns if Drwr Opn", "Enfrc Amt Tndr", "Mandtry Cash Dec", "Allow Undr Tndr",
         "Kb Lvl Stay Down"});
  // A signed 4-byte BCD Money value at bytes 1 to 4, followed by a one-byte BCD drawer time limit
  // at byte 5.
  c.push_back(SignedBcd("Csh in Drwr Lmt", TFieldType::Money, 1, 4, 100));
  c.push_back(Bcd("Opn Drwr Tm Lmt", TFieldType::Short, 5, 1));
  Flags(c, 6, {"Mgr Neg Sls", "Mgr Zero Sls", "Chrg Tip Auto Dedct"});
  Flags(c, 7, {"Enfrc Ord Dest", "At BOT", "Auto Rnd Ttl on Csh"});
  c.push_back(Bcd("Dflt Dest", TFieldType::Short, 8, 1));
  Flags(c, 9,
        {"Enfrc No Key Entry", "Enfrc No Gst Entry", "Enfrc Tent Entry", "Enfrc Store Trckng", "Enfrc Srv Entry",
         "Matching Cshr Trck"});
  Flags(
      c, 10,
      {"Cnsldt Like Itms", "Updt after srvc", "Dsply after sft Chk", "Auto Quit", "Alow Subtl", "Price Lvl Stay Dwn"});
  // Base and 304: the order number is at bytes 11 to 12 and the inventory flags in byte 13; 402:
  // the flags are in byte 11 and the number at bytes 13 to 14.
  c.push_back(Bcd("Rst Ord Num", TFieldType::Long, f402 ? 13 : 11, 2));
  Flags(c, f402 ? 11 : 13,
        {"Enfrc Invtry", "Retain Invtry", "Rset Plu at invt Z", "Auto Trns Chk", "Alow Mult Tbl", "Opn Drwr In Tm"});
  // Bit 0 of byte 14, or of byte 12 in the 402 layout.
  c.push_back(Flag("Rear Dsply in Tm", f402 ? 12 : 14, 0));
  // The 402 record has no bit for this flag, so it becomes a Local column;
  // SystemOptions::DecodeRecord sets such a Logical column to false on each receive.
  c.push_back(f402 ? Local("Alow Edt aftr Auth", TFieldType::Logical) : Flag("Alow Edt aftr Auth", 14, 1));
  // The 3.04 family's flag. The base family keeps the same table under a Program ID, so it
  // holds it too, as a field its record does not carry.
  if (family == Family::F304) c.push_back(Flag("NRGT Calc Station", 14, 2));
  if (family == Family::Base) c.push_back(Local("NRGT Calc Station", TFieldType::Logical));
  if (f402) {
    // Bit 0 of byte 12 is "Rear Dsply in Tm" above; the five flags follow it.
    const char* const more[] = {"Ovr Tndr on Charge", "Amt Tndr on Chrg", "Opn Drwr On Zero Bal", "Trans WO Drwr Asgn",
                                "Deci Prnt"};
    // i runs from 0 to 4, so the flags take bits 1 to 5 and "Deci Prnt" lands on bit 5.
    for (int i = 0; i < 5; ++i)
      c.push_back(Flag(more[i], 12, i + 1));
  }
  // The last byte of the part carries no field in any family.
  c.push_back(Unused(15, 1));
  return c;
}

// The field the Base layout holds only for the 3.04 family's record.
constexpr const char* kTrnsCtrlOf304[] = {"NRGT Calc Station"};

PrgTableDef Part(const char* table, const char* form, const char* next, int restSize, Family family) {
  PrgTableDef def = SystemOptionsDefs::Part({.name = "Transaction Control",
                                             .table = table,
                                             .form = form,
                                             .next = next,
                                             .offset = 17,
                                             .restSize = restSize,
                                             .recordSize = 16},
                                            Columns(family));
  // The base and 221 classes both use the Base layout, so both get the list.
  if (family == Family::Base) def.othersFields = kTrnsCtrlOf304;
  return def;
}
} // namespace

const PrgTableDef& tEcrPrgCrs3000TrnsCtrl::Definition() const {
  static const PrgTableDef def =
      Part("tEcrPrgCrs3000TrnsCtrl", "TfrmEcrPrgCrs3000TrnsCtrl", "tEcrPrgCrs3000PrntCtrl", 197, Family::Base);
  return def;
}

// Same table, form and layout as the base; only the 221 next part and the shorter rest size
// differ.
const PrgTableDef& tEcrPrgCrs3000TrnsCtrl221::Definition() const {
  static const PrgTableDef def =
      Part("tEcrPrgCrs3000TrnsCtrl", "TfrmEcrPrgCrs3000TrnsCtrl", "tEcrPrgCrs3000PrntCtrl221", 47, Family::Base);
  return def;
}

// Keeps the base table name but uses its own form, which shows the extra flag.
const PrgTableDef& tEcrPrgCrs3000TrnsCtrl304::Definition() const {
  static const PrgTableDef def =
      Part("tEcrPrgCrs3000TrnsCtrl", "TfrmEcrPrgCrs3000TrnsCtrl304", "tEcrPrgCrs3000PrntCtrl304", 197, Family::F304);
  return def;
}

const PrgTableDef& tEcrPrgCrs3000TrnsCtrl402::Definition() const {
  // The 402 layout differs, so it has its own table and form.
  static const PrgTableDef def =
      Part("tEcrPrgCrs3000TrnsCtrl402", "TfrmEcrPrgCrs3000TrnsCtrl402", "tEcrPrgCrs3000PrntCtrl402", 197, Family::F402);
  return def;
}
