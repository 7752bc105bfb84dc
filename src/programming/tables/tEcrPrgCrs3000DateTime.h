#pragma once
// Register program 13, the register's clock. Send only: the one record sent is the PC's
// date and time at that moment (Clock::Current), whatever the local table holds; the
// table and its form exist like every program's but take no part in the send.
//
// The register keeps the year in two digits: a PC clock outside 2000 to 2099 refuses the
// send (EEncodeAborted) rather than set the register to another century's date.
#include "programming/framework/tEcrPrgCrs3000Table.h"

#include <QDateTime>

class tEcrPrgCrs3000DateTime : public tEcrPrgCrs3000Table {
  TB_OBJECT(tEcrPrgCrs3000DateTime)

public:
  explicit tEcrPrgCrs3000DateTime(TBlank blank) : tEcrPrgCrs3000Table(blank) {}
  const PrgTableDef& Definition() const override;

  // The one block: block number 1, one record, the clock's seven bytes (hour, minute,
  // second, day of the week 1 = Sunday, month, day, year - 2000, each two BCD digits).
  void EncodeBlock(TEcrBlock& buffer, int& blockCount, int& blockLength, TTable& table) override;
  // The seven bytes of the moment at the position; EEncodeAborted outside 2000 to 2099.
  void EncodeMoment(TEcrBlock& buffer, int position, const QDateTime& moment);
};
