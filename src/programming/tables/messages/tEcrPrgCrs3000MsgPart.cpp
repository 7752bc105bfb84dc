/*
 * Base of the chain tables after the head. It reads the transfer file only when the file holds one
 * of the table's blocks with data, keeps the existing rows when a receive begins, and maps each
 * record index to the row of its place.
 */
#include "programming/tables/messages/tEcrPrgCrs3000MsgPart.h"

#include "model/TBlockFileReader.h"
#include "store/streaming/StreamRegistry.h"

TB_DEFINE_ABSTRACT_CLASS(tEcrPrgCrs3000MsgPart, tEcrPrgCrs3000Table)

void tEcrPrgCrs3000MsgPart::ReadBlockFile(QFile& file) {
  // Without such a block, the base read is skipped and only its after-read step runs.
  if (FileReaches(file)) return tEcrPrgCrs3000Table::ReadBlockFile(file);
  AfterReadBlockFile(file);
}

void tEcrPrgCrs3000MsgPart::BeginReceive(TTable& table, TTable& staged) { KeepRows(table, staged); }

void tEcrPrgCrs3000MsgPart::RowForRecord(TTable& table, int recordIndex) { RowOfPlace(table, recordIndex); }

bool tEcrPrgCrs3000MsgPart::FileReaches(QFile& file) const {
  TBlockFileReader reader(file);
  TEcrBlock buffer{};
  qint32 length = 0;
  while (reader.Next(buffer, length)) {
    const int ordinal = reader.BlocksRead();
    // Blocks are read in order, so once past the last block none of the table's blocks can follow.
    if (ordinal > GetLastBlk()) return false;
    if (ordinal >= GetFirstBlk() && length > 0) return true;
  }
  return false;
}
