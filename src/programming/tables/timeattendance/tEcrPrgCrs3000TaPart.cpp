/*
 * Shared base of the four time-and-attendance tables, which travel together in one block. Part
 * turns each table's constants into a definition. Only the head, the table with a nonzero code,
 * gets send and receive rights. Every part has fixed slots, the block's count byte of 91, and the
 * image bytes outside its own records as rest. EncodeBlock widens a written block to the whole
 * image so that all four parts fill one block.
 */
#include "programming/tables/timeattendance/tEcrPrgCrs3000TaPart.h"

#include "crs3000/Crs3000ClassDef.h"

TB_DEFINE_ABSTRACT_CLASS(tEcrPrgCrs3000TaPart, tEcrPrgCrs3000Table)

void tEcrPrgCrs3000TaPart::EncodeBlock(TEcrBlock& buffer, int& blockCount, int& blockLength, TTable& table) {
  // The base writes this table's slots. A nonzero length is then widened to 2 + 861 = 863 bytes,
  // the full block. A length of 0 is left as it is.
  tEcrPrgCrs3000Table::EncodeBlock(buffer, blockCount, blockLength, table);
  // The bytes after this table's records are the other tables', written before or after.
  if (blockLength > 0) blockLength = 2 + kImageSize;
}

PrgTableDef tEcrPrgCrs3000TaPart::Part(const Constants& c, std::vector<EcrColumn> columns, QList<TIndexDef> indexes) {
  // Only the options table passes a code (21). The other three leave it 0 and get maintenance
  // alone.
  const bool head = c.code != 0;
  const tEcrPrgCapSet caps =
      head ? tEcrPrgCapSet{tEcrPrgCaps::EcrPrgSend, tEcrPrgCaps::EcrPrgReceive, tEcrPrgCaps::EcrPrgMaint}
           : tEcrPrgCapSet{tEcrPrgCaps::EcrPrgMaint};
  PrgTableDef def{
      .code = c.code,
      .name = c.name,
      .caps = caps,
      .tableName = c.table,
      .recordsPerBlock = c.records,
      .lastBlock = 1,
      .blockOffset = c.offset,
      .initialRows = c.records,
      .heldRecords = c.records,
      .forms = c.forms,
      .nextClass = c.next,
      .countByte = kImageRecords,
      .fixedSlots = true,
      .numberField = c.numberField,
      .layout = EcrLayout{{c.recordSize}, std::move(columns)},
      .indexes = std::move(indexes),
  };
  // The image bytes outside this table's records: 861 − 200 = 661 for job codes, 861 − 150 = 711
  // for pay rates, 861 − 500 = 361 for authority levels, and 861 − 11 = 850 for the options.
  def.restSize = kImageSize - c.recordSize * c.records;
  return def;
}
