#pragma once
// The agreement message, the last table of the messages (block 7; a 2.21 register has
// none): sixteen printed lines of 40 characters, five acceptance lines, ten credit lines
// and a bottom line, in one 640-byte record. Unlike the register's other texts the lines
// travel as plain bytes, with no character codes: a line goes out padded with spaces and
// comes back exactly as received, zero bytes included. The row also keeps the received
// record's bytes in four byte fields, which are not sent. Block 7 goes out with the record
// count 3.
#include "programming/tables/messages/tEcrPrgCrs3000MsgPart.h"

class tEcrPrgCrs3000AgrmntMsg : public tEcrPrgCrs3000MsgPart {
  TB_OBJECT(tEcrPrgCrs3000AgrmntMsg)

public:
  explicit tEcrPrgCrs3000AgrmntMsg(TBlank blank) : tEcrPrgCrs3000MsgPart(blank) {}
  const PrgTableDef& Definition() const override;
  void EncodeRecord(TTable& table, TEcrBlock& buffer, int recordIndex, int& position) override;
  void DecodeRecord(TTable& table, const TEcrBlock& buffer, int recordIndex, int& position) override;
  // The lines, which keep every byte of a received line, then the byte fields.
  void DefineTable(TTable& table) override;
  std::optional<TTableDef> DescribeTable() const override;

  // The sixteen line fields, in the record's order.
  static const QStringList& LineFields();
};
