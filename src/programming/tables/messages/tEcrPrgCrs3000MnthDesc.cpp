/*
 * Defines the month names row for both chains: twelve 3-character texts, Month 01 to Month 12, one
 * after another in a 36-byte record at offset 224 of block 1. The classes differ only in their
 * successor.
 */
#include "programming/tables/messages/tEcrPrgCrs3000MnthDesc.h"

#include "crs3000/Crs3000ClassDef.h"
#include "programming/tables/messages/MessagesDefs.h"

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000MnthDesc, tEcrPrgCrs3000MsgPart)
TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000MnthDesc221, tEcrPrgCrs3000MnthDesc)

namespace {
PrgTableDef Def(const char* next) {
  // restSize 704 is block 1's 740 data bytes less these 36.
  return MessagesDefs::Member("Month Names", "tEcrPrgCrs3000MnthDesc", {.offset = 224, .restSize = 704},
                              {"TfrmEcrPrgCrs3000MnthDesc"}, next,
                              EcrLayout{{36}, MessagesDefs::TextRun("Month ", 12, 2, 3)});
}
} // namespace

const PrgTableDef& tEcrPrgCrs3000MnthDesc::Definition() const {
  static const PrgTableDef def = Def("tEcrPrgCrs3000SysDesc");
  return def;
}

const PrgTableDef& tEcrPrgCrs3000MnthDesc221::Definition() const {
  static const PrgTableDef def = Def("tEcrPrgCrs3000SysDesc221");
  return def;
}
