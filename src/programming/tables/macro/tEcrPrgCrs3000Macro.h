#pragma once
// Register program 3: fifty keyboard macros, each up to 27 key positions (1-120 of the
// keyboard picture) that the register plays back as if the keys were pressed; 0 is no
// keystroke, and the register stops a macro at its first 0. One block of 29-byte records:
// a keystroke a byte, then two bytes the register does not use.
//
// A keystroke goes out as the low byte of its value, as the register has always been sent
// it; the macro window only ever stores key positions 1 to 120.
#include "programming/framework/tEcrPrgCrs3000Table.h"

class tEcrPrgCrs3000Macro : public tEcrPrgCrs3000Table {
  TB_OBJECT(tEcrPrgCrs3000Macro)

public:
  static constexpr int kKeystrokes = 27;
  // The field of keystroke k (1-27): "Macro01" ... "Macro27".
  static QString KeystrokeField(int k);

  explicit tEcrPrgCrs3000Macro(TBlank blank) : tEcrPrgCrs3000Table(blank) {}
  const PrgTableDef& Definition() const override;
  void EncodeRecord(TTable& table, TEcrBlock& buffer, int recordIndex, int& position) override;
};
