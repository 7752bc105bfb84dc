/*
 * Builds the tax descriptors' table definition for both register variants, which differ only in
 * the table that follows them in the chain. Each Definition keeps its own static copy, built on
 * the first call.
 */
#include "programming/tables/messages/tEcrPrgCrs3000TaxDesc.h"

#include "crs3000/Crs3000ClassDef.h"
#include "programming/tables/messages/MessagesDefs.h"

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000TaxDesc, tEcrPrgCrs3000MsgPart)
TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000TaxDesc221, tEcrPrgCrs3000TaxDesc)

namespace {
PrgTableDef Def(const char* next) {
  // The 32-byte layout is the four 8-character texts (4 × 8 = 32), covering bytes 192 through 223.
  return MessagesDefs::Member("Tax Descriptors", "tEcrPrgCrs3000TaxDesc", {.offset = 192, .restSize = 708},
                              {"TfrmEcrPrgCrs3000TaxDesc"}, next,
                              EcrLayout{{32}, MessagesDefs::TextRun("Tax ", 4, 1, 8)});
}
} // namespace

const PrgTableDef& tEcrPrgCrs3000TaxDesc::Definition() const {
  static const PrgTableDef def = Def("tEcrPrgCrs3000MnthDesc");
  return def;
}

const PrgTableDef& tEcrPrgCrs3000TaxDesc221::Definition() const {
  static const PrgTableDef def = Def("tEcrPrgCrs3000MnthDesc221");
  return def;
}
