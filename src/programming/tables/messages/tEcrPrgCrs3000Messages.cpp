/*
 * Defines the head of the messages chain, its only table with the send and receive caps. Head
 * builds a definition with no rows and a zero-length record holding only a local date field, and
 * names the first table of the chain. The two classes differ only in that successor. EncodeBlock
 * reports no count and no length.
 */
#include "programming/tables/messages/tEcrPrgCrs3000Messages.h"

#include "crs3000/Crs3000ClassDef.h"
#include "programming/framework/PrgTableColumns.h"

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000Messages, tEcrPrgCrs3000Table)
TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000Messages221, tEcrPrgCrs3000Messages)

namespace {
// The head's table never holds a row: no block of a transfer is block 0.
PrgTableDef Head(const char* next) {
  // restSize 740 is the whole of block 1's data, bytes 0 to 739 of the logo, tax, month and system
  // texts.
  return PrgTableDef{
      .code = 8,
      .name = "Messages",
      .caps = {tEcrPrgCaps::EcrPrgSend, tEcrPrgCaps::EcrPrgReceive},
      .tableName = "tEcrPrgCrs3000Messages",
      .firstBlock = 0,
      .lastBlock = 0,
      .restSize = 740,
      .initialRows = 0,
      .nextClass = next,
      .layout = EcrLayout{{0}, {PrgTableColumns::Local("Last Saved", TFieldType::DateTime)}},
  };
}
} // namespace

const PrgTableDef& tEcrPrgCrs3000Messages::Definition() const {
  static const PrgTableDef def = Head("tEcrPrgCrs3000LogoMsgs");
  return def;
}

const PrgTableDef& tEcrPrgCrs3000Messages221::Definition() const {
  static const PrgTableDef def = Head("tEcrPrgCrs3000LogoMsgs221");
  return def;
}

void tEcrPrgCrs3000Messages::EncodeBlock(TEcrBlock&, int& blockCount, int& blockLength, TTable&) {
  blockCount = 0;
  blockLength = 0;
}
