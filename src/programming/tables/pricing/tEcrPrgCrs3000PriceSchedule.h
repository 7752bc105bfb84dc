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
// What such a reading loses (the time beside a 99:99, the date beside a 99 99 99) the row
// keeps in its last field, "Received Ends" (ScheduleEnds), which no window shows: while
// the row's dates, window and "Disabled" are still what the receive read, a send gives the
// register its ends back as they came; once the user changes any of them, the row is sent
// as above.
//
// The register holds exactly eight schedules: the send always writes the eight records of
// block 1 (a schedule without a row as a zero record) and refuses a ninth row.
#include "programming/framework/tEcrPrgCrs3000Table.h"
#include "programming/tables/pricing/ScheduleEnds.h"

#include <optional>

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
  // What the schedule reads of its ends.
  struct Reading {
    bool disabled = false;
    TDateTime start, stop, startTime, stopTime;
  };
  Reading Read(TTable& table, const ScheduleEnds& ends, bool noting = true);
  std::optional<ScheduleEnds> KeptEnds(TTable& table);
  void EncodeDate(TEcrBlock& buffer, int offset, const TField& field);
};
