/*
 * Defines the logo messages row: four preamble texts of 24 characters at bytes 0-95 and four
 * postamble texts at 96-191 of block 1's first record. Both classes share Def and differ only in
 * the next table of the chain.
 */
#include "programming/tables/messages/tEcrPrgCrs3000LogoMsgs.h"

#include "crs3000/Crs3000ClassDef.h"
#include "programming/tables/messages/MessagesDefs.h"

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000LogoMsgs, tEcrPrgCrs3000MsgPart)
TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000LogoMsgs221, tEcrPrgCrs3000LogoMsgs)

namespace {
PrgTableDef Def(const char* next) {
  std::vector<EcrColumn> columns = MessagesDefs::TextRun("Preamble Logo ", 4, 1, 24);
  std::vector<EcrColumn> post = MessagesDefs::TextRun("Postamble Logo ", 4, 1, 24);
  // TextRun starts every run at offset 0, so the postamble columns are shifted past the four
  // preamble texts: 4 * 24 = 96 bytes.
  for (EcrColumn& column : post) column.places[0].offset += 96;
  columns.insert(columns.end(), post.begin(), post.end());
  // 548 is the rest of block 1's 740 data bytes after these 192.
  return MessagesDefs::Member("Logo Messages", "tEcrPrgCrs3000LogoMsgs", {.restSize = 548},
                              {"TfrmEcrPrgCrs3000LogoMsgs"}, next, EcrLayout{{192}, std::move(columns)});
}
} // namespace

const PrgTableDef& tEcrPrgCrs3000LogoMsgs::Definition() const {
  static const PrgTableDef def = Def("tEcrPrgCrs3000TaxDesc");
  return def;
}

const PrgTableDef& tEcrPrgCrs3000LogoMsgs221::Definition() const {
  static const PrgTableDef def = Def("tEcrPrgCrs3000TaxDesc221");
  return def;
}
