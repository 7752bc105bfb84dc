#pragma once
// Register program 6: the register's time periods, each a start and an end time of day.
// How many periods the register has is its memory allocation's "Time Period" count, read
// from the register driver each time it is needed (the logon of a session sets it): the
// record is four bytes a period (start and end as BCD HHMM), and byte 1 of the block sent
// holds the count in place of the record count.
//
// Locally the program is one row of 96 times, "Start Time 01", "End Time 01" .. "End Time
// 48", the periods the register does not have at midnight; the time-period reports label
// their lines from it. A new table always holds that one row of midnights, also before
// any logon, and a received block without data gives it too. A received record must be
// exactly four bytes a period; a count above 48 is received as its first 48 periods and
// refuses the send, which has no field for period 49.
#include "programming/framework/tEcrPrgCrs3000Table.h"

class tEcrPrgCrs3000TimeRange : public tEcrPrgCrs3000Table {
  TB_OBJECT(tEcrPrgCrs3000TimeRange)

public:
  static constexpr int Periods = 48;

  explicit tEcrPrgCrs3000TimeRange(TBlank blank) : tEcrPrgCrs3000Table(blank) {}
  const PrgTableDef& Definition() const override;

  // The "Time Period" count as the block decoder last took it.
  int PeriodCount = 0;

  // 4 × the register's count.
  int GetPrgRecSize() const override;
  // The register's count.
  int CountByte(int records) const override;
  void DecodeBlock(TTable& table, const TEcrBlock& buffer) override;
  void DecodeRecord(TTable& table, const TEcrBlock& buffer, int recordIndex, int& position) override;
  void EncodeRecord(TTable& table, TEcrBlock& buffer, int recordIndex, int& position) override;
  void PreFillTable(TTable& table) override;

  // "Start Time 01" .. "Start Time 48", "End Time 01" .. "End Time 48".
  static QString StartField(int period);
  static QString EndField(int period);

private:
  int RegisterCount() const;
  static void SetMidnights(TTable& table, int fromPeriod);
};
