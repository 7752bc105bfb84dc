/*
 * Builds the system descriptors' table definition and hands it to both register variants, which
 * differ only in the table that follows them in the chain. Each Definition builds its own static
 * copy on the first call and returns that same object afterwards.
 */
#include "programming/tables/messages/tEcrPrgCrs3000SysDesc.h"

#include "crs3000/Crs3000ClassDef.h"
#include "programming/framework/PrgTableColumns.h"
#include "programming/tables/messages/MessagesDefs.h"

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000SysDesc, tEcrPrgCrs3000MsgPart)
TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000SysDesc221, tEcrPrgCrs3000SysDesc)

namespace {
PrgTableDef Def(const char* next) {
  std::vector<EcrColumn> columns{PrgTableColumns::Local("Number", TFieldType::Short)};
  for (EcrColumn& text : MessagesDefs::TextRun("Descriptor", 60, 2, 8)) columns.push_back(std::move(text));
  // The 480-byte layout is the sixty 8-character texts (60 × 8 = 480), which is the span from byte
  // 260 to byte 739 that the header gives.
  PrgTableDef def = MessagesDefs::Member("System Descriptors", "tEcrPrgCrs3000SysDesc",
                                         {.offset = 260, .restSize = 260}, {"TfrmEcrPrgCrs3000SysDesc"}, next,
                                         EcrLayout{{480}, std::move(columns)});
  // Sets the record count written with the block to 1 and makes "Number" both the numbering field
  // and the only primary index.
  def.countByte = 1;
  def.numberField = "Number";
  def.indexes = {PrgTableIndexes::Primary("Number")};
  return def;
}
} // namespace

const PrgTableDef& tEcrPrgCrs3000SysDesc::Definition() const {
  static const PrgTableDef def = Def("tEcrPrgCrs3000RptDesc");
  return def;
}

const PrgTableDef& tEcrPrgCrs3000SysDesc221::Definition() const {
  static const PrgTableDef def = Def("tEcrPrgCrs3000RptDesc221");
  return def;
}
