#pragma once
// Register program 31: the eight price schedules, the head of the chain that carries the
// price tables in the same transfer (block 1 the schedules, blocks 2 and on the tables).
// Each schedule is a date range, a daily window and its weekdays.
//
// A disabled schedule travels as the dates 99 99 99 and 00 00 00 and comes back disabled
// with both dates set to the day of the receive. The empty date travels as 00 00 00, which
// reads back as the empty date; a date the register's two-digit years cannot hold (before
// 1990 or after 2089) stops the send instead of coming back as another year. A received
// window end of 99:99 gives both ends midnight.
//
// The register holds exactly eight schedules: the send always writes the eight records of
// block 1 (a schedule without a row as a zero record) and refuses a ninth row.
#include "programming/framework/tEcrPrgCrs3000Table.h"

class tEcrPrgCrs3000PriceSchedule : public tEcrPrgCrs3000Table {
  TB_OBJECT(tEcrPrgCrs3000PriceSchedule)

public:
  explicit tEcrPrgCrs3000PriceSchedule(TBlank blank) : tEcrPrgCrs3000Table(blank) {}
  const PrgTableDef& Definition() const override;

  void DecodeRecord(TTable& table, const TEcrBlock& buffer, int recordIndex, int& position) override;
  void EncodeRecord(TTable& table, TEcrBlock& buffer, int recordIndex, int& position) override;
  // No block at all while the register has no price schedules.
  void EncodeBlock(TEcrBlock& buffer, int& blockCount, int& blockLength, TTable& table) override;

private:
  void EncodeDate(TEcrBlock& buffer, int offset, const TField& field);
};
