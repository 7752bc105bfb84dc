/*
 * Builds the tax control part for each family and chooses the part that follows it. Part() gives
 * SystemOptionsDefs::Part the 15-byte record at offset 48 and each family's table, form, next
 * class and rest size; only the 402 family adds a fifth flag and keeps its own table and form. The
 * 221 part names no next class, so that family's chain stops here. The base part's NextPrgClass
 * turns to the 304 miscellaneous control when a 3.04 register driver owns it.
 */
#include "programming/tables/tEcrPrgCrs3000TaxCtrl.h"

#include "crs3000/Crs3000ClassDef.h"
#include "programming/framework/PrgTableColumns.h"
#include "programming/tables/SystemOptionsDefs.h"
#include "store/streaming/StreamRegistry.h"

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000TaxCtrl, tEcrPrgCrs3000SystemOptions)
TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000TaxCtrl221, tEcrPrgCrs3000TaxCtrl)
TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000TaxCtrl304, tEcrPrgCrs3000TaxCtrl)
TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000TaxCtrl402, tEcrPrgCrs3000TaxCtrl)

using namespace PrgTableColumns;

namespace {
// Byte 0 holds the flags from bit 0 up, bytes 1 to 13 carry no field and byte 14 holds the
// one-byte BCD rounding factor.
std::vector<EcrColumn> Columns(bool f402) {
  std::vector<EcrColumn> c;
  Flags(c, 0, {"GST Taxed By Rate 1", "GST Taxed By Rate 2", "If GST is VAT, Print", "Sum All Taxes"});
  c.push_back(Unused(1, 13));
  c.push_back(Bcd("Tax Rounding Factor", TFieldType::Short, 14, 1));
  // The register packs the tax flags into byte 0 from bit 0 up, and every flag
  // a later ROM added elsewhere in this record took the next free bit of its
  // byte; so the 402 flag is bit 4 of byte 0, next to the other four. Byte 4 is
  // read as no field.
  if (f402)
    c.push_back(Flag("GST Taxed By Rate 1and2", 0, 4));
  return c;
}

PrgTableDef Part(const char* table, const char* form, const char* next, int restSize, bool f402) {
  return SystemOptionsDefs::Part({.name = "Tax Control",
                                  .table = table,
                                  .form = form,
                                  .next = next,
                                  .offset = 48,
                                  .restSize = restSize,
                                  .recordSize = 15},
                                 Columns(f402));
}
} // namespace

const PrgTableDef& tEcrPrgCrs3000TaxCtrl::Definition() const {
  static const PrgTableDef def =
      Part("tEcrPrgCrs3000TaxCtrl", "TfwtHerIkoQgq8132RucDhgh", "tEcrPrgCrs3000MiscCtrl", 198, false);
  return def;
}

const TClass* tEcrPrgCrs3000TaxCtrl::NextPrgClass() {
  // The exact-class test keeps the 221, 304 and 402 classes on their own chains; only a plain base
  // instance under the 3.04 driver is redirected.
  if (&ClassType() == &StaticClass() && OwnerClassName() == QLatin1String("tEcrCrs3000V0304"))
    return FindClass(QStringLiteral("tEcrPrgCrs3000MiscCtrl304"));
  // Every other class and owner keeps the inherited choice.
  return tEcrPrgCrs3000SystemOptions::NextPrgClass();
}

const PrgTableDef& tEcrPrgCrs3000TaxCtrl221::Definition() const {
  // The null next class ends the chain after this part.
  static const PrgTableDef def = Part("tEcrPrgCrs3000TaxCtrl", "TfwtHerIkoQgq8132RucDhgh", nullptr, 48, false);
  return def;
}

const PrgTableDef& tEcrPrgCrs3000TaxCtrl304::Definition() const {
  static const PrgTableDef def =
      Part("tEcrPrgCrs3000TaxCtrl", "TfwtHerIkoQgq8132RucDhgh", "tEcrPrgCrs3000MiscCtrl304", 198, false);
  return def;
}

const PrgTableDef& tEcrPrgCrs3000TaxCtrl402::Definition() const {
  // Only this family passes true, so only its columns carry the fifth flag; it still chains to the
  // base miscellaneous control.
  static const PrgTableDef def =
      Part("tEcrPrgCrs3000TaxCtrl402", "TfwtHerIkoQgq8132RucDhgh402", "tEcrPrgCrs3000MiscCtrl", 198, true);
  return def;
}
