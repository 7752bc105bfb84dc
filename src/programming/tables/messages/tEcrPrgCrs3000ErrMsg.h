#pragma once
// The error messages the register shows: 135 texts of up to 25 characters (99 on a 2.21
// register), 50 a block in blocks 3-5 of the messages (3-4 for 2.21). Each 26-byte record
// holds its text in the terminated coding: the characters (digits as the bytes 0-9), one
// 0xFF byte, then spaces; a record without 0xFF holds no text.
#include "programming/tables/messages/tEcrPrgCrs3000MsgPart.h"

class tEcrPrgCrs3000ErrMsg : public tEcrPrgCrs3000MsgPart {
  TB_OBJECT(tEcrPrgCrs3000ErrMsg)

public:
  explicit tEcrPrgCrs3000ErrMsg(TBlank blank) : tEcrPrgCrs3000MsgPart(blank) {}
  const PrgTableDef& Definition() const override;
  void EncodeRecord(TTable& table, TEcrBlock& buffer, int recordIndex, int& position) override;
  void DecodeRecord(TTable& table, const TEcrBlock& buffer, int recordIndex, int& position) override;
};

// A 2.21 register keeps 99 error messages, in a table of their own.
class tEcrPrgCrs3000ErrMsg221 : public tEcrPrgCrs3000ErrMsg {
  TB_OBJECT(tEcrPrgCrs3000ErrMsg221)

public:
  explicit tEcrPrgCrs3000ErrMsg221(TBlank blank) : tEcrPrgCrs3000ErrMsg(blank) {}
  const PrgTableDef& Definition() const override;
};
