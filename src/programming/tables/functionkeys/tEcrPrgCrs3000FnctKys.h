#pragma once
// Register program 4, the 300 function keys 0-299. A key's number is its place in the
// program, so the table holds one row for every key and sends them in key order; a table
// lacking a key, or holding one the register does not have, is refused before anything is
// sent rather than move every later key onto the number before its own.
//
// A record is 27 bytes: the key type (the pattern of the editor that last saved the key),
// the manager flag in bit 0 of byte 1 (the other bits go as 0), the flag byte, then for a
// key with a descriptor its 12-character text and the first 12 parameter bytes, for a key
// without one all 24 parameter bytes. One rule, CarriesDescriptor, says which types carry
// a text, in both directions, so a key goes out as it came in. A received key without a
// text gets one made up from its number, so that lists and report lines name every key.
#include "programming/framework/tEcrPrgCrs3000Table.h"

class tEcrPrgCrs3000FnctKys : public tEcrPrgCrs3000Table {
  TB_OBJECT(tEcrPrgCrs3000FnctKys)

public:
  static constexpr int kKeyCount = 300;
  static constexpr int kRecordSize = 27;

  explicit tEcrPrgCrs3000FnctKys(TBlank blank) : tEcrPrgCrs3000Table(blank) {}
  const PrgTableDef& Definition() const override;

  // Every type but 0, 4, 10 and 11 carries a descriptor, the types above 14 (which no
  // editor gives, only a register) included.
  static bool CarriesDescriptor(int keyType);
  // The descriptor of a key whose record carries none: "Table LU " and the key's place
  // among the look-up keys (key - 156) for type 11, else the key number.
  static QString MadeUpDescriptor(int keyType, int keyNumber);

  int DecodeVariant(const TEcrBlock& buffer, int position) const override;
  int EncodeVariant(const QList<QVariant>& values) const override;
  bool VariantByRecord() const override { return true; }
  void DecodeRecord(TTable& table, const TEcrBlock& buffer, int recordIndex, int& position) override;
  // EEncodeAborted, before the first block, unless the rows are the keys 0-299, once each.
  void EncodeBlock(TEcrBlock& buffer, int& blockCount, int& blockLength, TTable& table) override;

private:
  void CheckKeys(TTable& table);
};
