/*
 * Defines the approval messages list: twelve 35-byte records, one descriptor text each, in a
 * single block. Both classes share Def. The full chain places the list in block 6, followed by the
 * agreement message, while the 2.21 chain places it in block 5 with nothing after it.
 */
#include "programming/tables/messages/tEcrPrgCrs3000AprvlMsg.h"

#include "crs3000/Crs3000ClassDef.h"
#include "programming/framework/PrgTableColumns.h"
#include "programming/tables/messages/MessagesDefs.h"

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000AprvlMsg, tEcrPrgCrs3000MsgPart)
TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000AprvlMsg221, tEcrPrgCrs3000AprvlMsg)

namespace {
PrgTableDef Def(int block, const char* next) {
  // Twelve records of 35 bytes take 420 bytes of the block.
  return MessagesDefs::List(
      "Approval Messages", "tEcrPrgCrs3000AprvlMsg",
      {.recordsPerBlock = 12, .firstBlock = block, .lastBlock = block, .rows = 12}, "TFrmEcrPrgCrs3000AprMsgQr",
      next, MessagesDefs::ListLayout(35, PrgTableColumns::Text("Descriptor", 0, 35)));
}
} // namespace

const PrgTableDef& tEcrPrgCrs3000AprvlMsg::Definition() const {
  static const PrgTableDef def = Def(6, "tEcrPrgCrs3000AgrmntMsg");
  return def;
}

// A 2.21 transfer ends with the approval messages, in block 5.
const PrgTableDef& tEcrPrgCrs3000AprvlMsg221::Definition() const {
  static const PrgTableDef def = Def(5, nullptr);
  return def;
}
