#include "programming/tables/messages/tEcrPrgCrs3000RptDesc.h"

#include "crs3000/Crs3000ClassDef.h"
#include "programming/framework/PrgTableColumns.h"
#include "programming/tables/messages/MessagesDefs.h"

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000RptDesc, tEcrPrgCrs3000MsgPart)
TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000RptDesc221, tEcrPrgCrs3000RptDesc)

namespace {
PrgTableDef Def(const char* next) {
  return MessagesDefs::List(
      "Report Descriptors", "tEcrPrgCrs3000RptDesc",
      {.recordsPerBlock = 99, .firstBlock = 2, .lastBlock = 2, .rows = 99}, "TfrmEcrPrgCrs3000RptDescQr", next,
      MessagesDefs::ListLayout(12, PrgTableColumns::Text("Descriptor", 0, 12)));
}
} // namespace

const PrgTableDef& tEcrPrgCrs3000RptDesc::Definition() const {
  static const PrgTableDef def = Def("tEcrPrgCrs3000ErrMsg");
  return def;
}

const PrgTableDef& tEcrPrgCrs3000RptDesc221::Definition() const {
  static const PrgTableDef def = Def("tEcrPrgCrs3000ErrMsg221");
  return def;
}
