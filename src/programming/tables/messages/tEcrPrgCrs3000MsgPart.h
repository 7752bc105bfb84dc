#pragma once
// A table of the messages chain after its head. The chain is received as one: a failure
// anywhere leaves every table as it was. A register may send fewer records than a table
// keeps (a block shorter than the table's, or the first blocks of the transfer only): the
// records the transfer carries replace the rows of their places, the rows of the places
// it does not carry stay as they were, and a table none of whose blocks came is kept
// whole (its rows and when it was last received), the file going on down the chain. A
// block of the table's that is not a whole number of its records refuses the receive.
#include "programming/framework/tEcrPrgCrs3000Table.h"

class tEcrPrgCrs3000MsgPart : public tEcrPrgCrs3000Table {
  TB_OBJECT(tEcrPrgCrs3000MsgPart)

public:
  explicit tEcrPrgCrs3000MsgPart(TBlank blank) : tEcrPrgCrs3000Table(blank) {}

  void ReadBlockFile(QFile& file) override;
  void BeginReceive(TTable& table, TTable& staged) override;
  void RowForRecord(TTable& table, int recordIndex) override;

private:
  // True when the file holds a block of the table's with data.
  bool FileReaches(QFile& file) const;
};
