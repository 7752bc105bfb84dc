/*
 * Defines the head of program 17, the sub groups, and reads block files that lack the transfer's
 * first blocks. ReadBlockFile counts the missing leading blocks and holds that count in lacking_
 * for this read only; DecodeBlock shifts the block counter by it, so each block is decoded at its
 * place in the transfer; PreFillTable sets the count to zero so a new table's rows follow its own
 * blocks. QScopedValueRollback restores each value when the call returns or throws.
 */
#include "programming/tables/groups/tEcrPrgCrs3000Groups.h"

#include "crs3000/Crs3000ClassDef.h"
#include "model/ERecMismatch.h"
#include "model/TBlockFileReader.h"
#include "programming/framework/PrgTableColumns.h"

#include <QScopedValueRollback>

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000Groups, tEcrPrgCrs3000Table)

using namespace PrgTableColumns;

// A 15-byte record: a 12-character descriptor, then three one-byte BCD major-group numbers;
// "Number" is local and not in the record.
PrgTableDef tEcrPrgCrs3000Groups::SubGroups() {
  return {
      .code = 17,
      .name = "Groups",
      .caps = {tEcrPrgCaps::EcrPrgSend, tEcrPrgCaps::EcrPrgReceive},
      .tableName = "tEcrPrgCrs3000SubGrp",
      .recordsPerBlock = 99,
      .firstBlock = 1,
      .lastBlock = 1,
      .initialRows = 99,
      .heldRecords = 99,
      .heldName = "Sub Groups",
      .nextClass = "tEcrPrgCrs3000MajGrp",
      .fixedSlots = true,
      .numberField = "Number",
      .layout = EcrLayout{{15},
                          {Local("Number", TFieldType::Short), Text("Descriptor", 0, 12),
                           Bcd("Major Group 1", TFieldType::Short, 12, 1), Bcd("Major Group 2", TFieldType::Short, 13, 1),
                           Bcd("Major Group 3", TFieldType::Short, 14, 1)}},
      .indexes = {PrgTableIndexes::Primary("Number")},
  };
}

const PrgTableDef& tEcrPrgCrs3000Groups::Definition() const {
  static const PrgTableDef def = SubGroups();
  return def;
}

// Two blocks when NextProgram reports a following program, otherwise one.
int tEcrPrgCrs3000Groups::TransferBlocks() { return NextProgram() ? 2 : 1; }

// A file of fewer blocks than the transfer whose first block is one of sub groups came from
// a register that has no major groups: it lacks nothing at its start.
int tEcrPrgCrs3000Groups::LackingBlocks(QFile& file) {
  // Reads every block to count them, but keeps only the first block's length.
  TBlockFileReader reader(file);
  TEcrBlock buffer{};
  int blocks = 0;
  qint32 first = 0;
  for (qint32 length = 0; reader.Next(buffer, length);)
    if (blocks++ == 0) first = length;
  // A file holding the whole transfer lacks nothing.
  if (blocks >= TransferBlocks()) return 0;
  try {
    const PrgTableDef subGroups = SubGroups();
    // If the first block's length fits sub-group records, the file came from a register without
    // major groups.
    CountRecords(first, subGroups.RecordSize(), subGroups.recordsPerBlock);
    return 0;
  } catch (const ERecMismatch&) {
    // Otherwise the file's first block is a later one: a single major-groups block in a two-block
    // transfer gives 1.
    return TransferBlocks() - blocks;
  }
}

void tEcrPrgCrs3000Groups::ReadBlockFile(QFile& file) {
  // Held only for this read and restored after it, even when the read throws.
  const QScopedValueRollback lacking(lacking_, LackingBlocks(file));
  tEcrPrgCrs3000Table::ReadBlockFile(file);
}

void tEcrPrgCrs3000Groups::PreFillTable(TTable& table) {
  // Zero here, so the prefilled rows are not shifted by whatever file is being read.
  const QScopedValueRollback none(lacking_, 0);
  tEcrPrgCrs3000Table::PreFillTable(table);
}

void tEcrPrgCrs3000Groups::DecodeBlock(TTable& table, const TEcrBlock& buffer) {
  // With lacking_ at 1, the file's first block is decoded as block 2.
  const QScopedValueRollback place(BlkCount, BlkCount + lacking_);
  tEcrPrgCrs3000Table::DecodeBlock(table, buffer);
}
