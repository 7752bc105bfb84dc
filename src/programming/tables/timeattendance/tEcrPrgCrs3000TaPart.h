#pragma once
// One table of the register's time-and-attendance program (program 21): a single block
// whose 861 data bytes hold 20 job names, 50 pay rates, 20 authority levels and the
// options record, kept locally in four tables chained options first. Every table writes
// all its slots at their fixed place in that one block, a slot without a row as zeros, so
// the image never shifts and the block always leaves whole (863 bytes, count byte 91);
// a table holding more rows than its slots refuses the send.
#include "programming/framework/tEcrPrgCrs3000Table.h"

class tEcrPrgCrs3000TaPart : public tEcrPrgCrs3000Table {
  TB_OBJECT(tEcrPrgCrs3000TaPart)

public:
  static constexpr int kImageSize = 861;
  static constexpr int kImageRecords = 91; // 20 + 50 + 20 + 1, the count byte of the block

  explicit tEcrPrgCrs3000TaPart(TBlank blank) : tEcrPrgCrs3000Table(blank) {}

  // The base builder writes this table's slots; the block keeps the whole image.
  void EncodeBlock(TEcrBlock& buffer, int& blockCount, int& blockLength, TTable& table) override;

  // The definition of a part: its name, local table, next class, records and where they
  // stand in the image; the record layout and forms come from the part.
  struct Constants {
    int code = 0; // 21 for the head, 0 for the tables that travel in its block
    const char* name;
    const char* table;
    const char* next;
    int offset;  // the first image byte of the table
    int records; // its fixed slots
    int recordSize;
    const char* numberField;
    PrgTableForms forms;
  };
  static PrgTableDef Part(const Constants& constants, std::vector<EcrColumn> columns, QList<TIndexDef> indexes);
};
