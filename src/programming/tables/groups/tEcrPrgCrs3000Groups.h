#pragma once
// Register program 17, the groups: the register's 99 sub groups (a name and up to three
// major groups each rolls into) in block 1, then its 20 major groups in block 2. This head
// sends and receives the sub groups and hands the transfer to the major groups
// (tEcrPrgCrs3000MajGrp); the sub groups are edited through tEcrPrgCrs3000SubGrp, a second
// program over this table. Both tables keep the register's fixed slots: every slot is
// sent, a slot without a row as zero bytes, and a table with more rows than slots refuses
// the send. The report side names its sub-group and major-group lines from these tables.
//
// The register numbers the blocks of a transfer down to 0: a transfer that came without its
// first block holds the last ones. Each block is decoded at its place in the transfer, so
// that the sub groups' count says they are missing (and the major groups' block is read as
// theirs) rather than the major groups' block failing as sub groups of the wrong size. A
// register without major groups sends its sub groups alone, which are read as such.
#include "programming/framework/tEcrPrgCrs3000Table.h"

class tEcrPrgCrs3000Groups : public tEcrPrgCrs3000Table {
  TB_OBJECT(tEcrPrgCrs3000Groups)

public:
  explicit tEcrPrgCrs3000Groups(TBlank blank) : tEcrPrgCrs3000Table(blank) {}
  const PrgTableDef& Definition() const override;
  void ReadBlockFile(QFile& file) override;
  void DecodeBlock(TTable& table, const TEcrBlock& buffer) override;
  // A new table's rows are its own blocks' places, whatever the file being read lacks.
  void PreFillTable(TTable& table) override;

protected:
  // The blocks of the groups' transfer: the sub groups', and the major groups' where the
  // register has them.
  virtual int TransferBlocks();
  // The sub-group table and record, which the head and the sub-group editor share.
  static PrgTableDef SubGroups();

private:
  int LackingBlocks(QFile& file);

  // The transfer's first blocks that the file being read lacks.
  int lacking_ = 0;
};
