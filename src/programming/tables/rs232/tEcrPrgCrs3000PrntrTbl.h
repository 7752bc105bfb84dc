#pragma once
// The three printer tables (1 kitchen, 2 receipt, 3 journal) of register program 29: a
// default primary and backup printer and fifteen lines of group or register number with
// its primary and backup printer. They fill data bytes 0 to 236 of the block whose
// serial-port configuration follows at 237, and travel only as the next table of that
// configuration's chain: the send writes the three records into the configuration's block,
// sets the block's count byte (9; 11 with the 124-byte configuration) and keeps its length.
#include "programming/tables/rs232/tEcrPrgCrs3000RS232Config.h"

class tEcrPrgCrs3000PrntrTbl : public tEcrPrgCrs3000RS232Config {
  TB_OBJECT(tEcrPrgCrs3000PrntrTbl)

public:
  explicit tEcrPrgCrs3000PrntrTbl(TBlank blank) : tEcrPrgCrs3000RS232Config(blank) {}
  const PrgTableDef& Definition() const override;
  // The base's records at data bytes 0, 79 and 158, the block's length then reaching over
  // the configuration's record again.
  void EncodeBlock(TEcrBlock& buffer, int& blockCount, int& blockLength, TTable& table) override;

  // "Reg 01", "Prnt 01", "Bkup 01" and so on: a line's field of that kind.
  static QString LineField(const char* kind, int line);
};

class tEcrPrgCrs3000PrntrTbl221 : public tEcrPrgCrs3000PrntrTbl {
  TB_OBJECT(tEcrPrgCrs3000PrntrTbl221)

public:
  explicit tEcrPrgCrs3000PrntrTbl221(TBlank blank) : tEcrPrgCrs3000PrntrTbl(blank) {}
  const PrgTableDef& Definition() const override;
};

class tEcrPrgCrs3000PrntrTbl303 : public tEcrPrgCrs3000PrntrTbl {
  TB_OBJECT(tEcrPrgCrs3000PrntrTbl303)

public:
  explicit tEcrPrgCrs3000PrntrTbl303(TBlank blank) : tEcrPrgCrs3000PrntrTbl(blank) {}
  const PrgTableDef& Definition() const override;
};
