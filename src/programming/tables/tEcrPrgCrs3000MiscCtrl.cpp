/*
 * Defines the 150-byte misc control part of the system options record for two classes. Columns
 * places each field at a byte offset, and InVariants copies that place into every layout variant.
 * Part hands the columns to SystemOptionsDefs::Part, with its record count byte and one variant or
 * two. LayoutVariant then picks which variant the owning register driver's record uses.
 */
#include "programming/tables/tEcrPrgCrs3000MiscCtrl.h"

#include "crs3000/Crs3000ClassDef.h"
#include "programming/framework/PrgTableColumns.h"
#include "programming/tables/SystemOptionsDefs.h"

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000MiscCtrl, tEcrPrgCrs3000SystemOptions)
TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000MiscCtrl304, tEcrPrgCrs3000MiscCtrl)

using namespace PrgTableColumns;

namespace {
constexpr int kPartCount = 5; // the record count byte of the whole record's block

// Every column in each variant at the same place, but the owner-bound flags,
// which only variant 0 carries.
EcrColumn InVariants(EcrColumn column, int variants, bool ownerBound) {
  // The column's first place is copied into every variant. For owner-bound columns, variants 1 and
  // above get kNotInVariant, so only variant 0 codes them.
  const EcrPlace place = column.places.front();
  column.places.assign(size_t(variants), place);
  if (ownerBound)
    for (size_t v = 1; v < column.places.size(); ++v)
      column.places[v] = kNotInVariant;
  return column;
}

std::vector<EcrColumn> Columns(bool f304) {
  // The base class has variant 0, which carries the owner-bound flags, and variant 1, which lacks
  // them. The 304 class has only variant 0.
  const int variants = f304 ? 1 : 2;
  std::vector<EcrColumn> c{Bcd("Auto Interrupt Open", TFieldType::Long, 0, 2),
                           Bcd("Training Cashier", TFieldType::Long, 2, 2),
                           SignedBcd("Tax Sales Halo", TFieldType::Money, 4, 4, 100)};
  Flags(c, 8, {"Auto Re-Clock", "KDS Line by Line", "Accept Debit Pymt"});
  // The 3.04 family's flag. Both families keep one table under a Program ID, so the other
  // holds it too, as a field its record does not carry.
  c.push_back(f304 ? Flag("Coded Output in EJ", 8, 3) : Local("Coded Output in EJ", TFieldType::Logical));
  // Fields 0 to 2 (bytes 0 to 7) sit in every variant. Index 3 and above are the three byte-8
  // flags and "Coded Output in EJ", which are owner-bound.
  for (size_t i = 0; i < c.size(); ++i)
    c[i] = InVariants(c[i], variants, i >= 3);
  // Bytes 9 to 149 are unused in every variant.
  c.push_back(InVariants(Unused(9, 141), variants, false));
  // For the base class only, a reserved column covers byte 8 in variant 1, where the flags of that
  // byte are not coded. It has no place in variant 0.
  if (!f304) c.push_back({nullptr, TFieldType::Short, 0, EcrCoding::Reserved, {kNotInVariant, {8, 1}}});
  return c;
}

constexpr const char* kMiscCtrlOf304[] = {"Coded Output in EJ"};

PrgTableDef Part(const char* form, bool f304) {
  PrgTableDef def = SystemOptionsDefs::Part({.name = "Misc. Control",
                                             .table = "tEcrPrgCrs3000MiscCtrl",
                                             .form = form,
                                             .next = nullptr,
                                             .offset = 63,
                                             .restSize = 63,
                                             .recordSize = 150,
                                             .countByte = kPartCount},
                                            Columns(f304), f304 ? 1 : 2);
  // Marks "Coded Output in EJ" as a field the base record does not carry.
  if (!f304) def.othersFields = kMiscCtrlOf304;
  return def;
}
} // namespace

const PrgTableDef& tEcrPrgCrs3000MiscCtrl::Definition() const {
  static const PrgTableDef def = Part("TfrmEcrPrgCrs3000MiscCtrl", false);
  return def;
}

int tEcrPrgCrs3000MiscCtrl::LayoutVariant() const {
  const QString owner = OwnerClassName();
  // Owner class names tEcrCrs3000V0302 and tEcrCrs3000V0303 get variant 0; every other owner gets
  // variant 1.
  return owner == QLatin1String("tEcrCrs3000V0302") || owner == QLatin1String("tEcrCrs3000V0303") ? 0 : 1;
}

const PrgTableDef& tEcrPrgCrs3000MiscCtrl304::Definition() const {
  static const PrgTableDef def = Part("TfrmEcrPrgCrs3000MiscCtrl304", true);
  return def;
}
