#include "programming/tables/messages/tEcrPrgCrs3000MsgPart.h"

#include "model/TBlockFileReader.h"
#include "store/streaming/StreamRegistry.h"

TB_DEFINE_ABSTRACT_CLASS(tEcrPrgCrs3000MsgPart, tEcrPrgCrs3000Table)

void tEcrPrgCrs3000MsgPart::ReadBlockFile(QFile& file) {
  if (FileCarriesAll(file)) return tEcrPrgCrs3000Table::ReadBlockFile(file);
  AfterReadBlockFile(file);
}

bool tEcrPrgCrs3000MsgPart::FileCarriesAll(QFile& file) {
  TBlockFileReader reader(file);
  TEcrBlock buffer{};
  qint32 length = 0;
  int blocks = 0;
  qint64 records = 0;
  while (reader.Next(buffer, length)) {
    const int ordinal = reader.BlocksRead();
    if (ordinal < GetFirstBlk() || ordinal > GetLastBlk() || length <= 0) continue;
    ++blocks;
    records += CountRecords(length - GetBlkRestSize(), GetPrgRecSize(), GetMaxRecsInBlk());
  }
  return blocks == GetLastBlk() - GetFirstBlk() + 1 && records >= SlotCount();
}
