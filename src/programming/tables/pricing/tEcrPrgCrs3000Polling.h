#pragma once
// Register program 25: the register's six pre-poll entries. Each has a descriptor, the time
// of day of its pre-poll (or none: "Disabled", kept by the register as the time 99:99), a
// print flag and ten report selectors (0 no polling, 1 daily, 2 period to date).
//
// A received 99:99 reads back as disabled at midnight; the register's entries are the
// records of one block, numbered from 1 by their place in it.
#include "programming/framework/tEcrPrgCrs3000Table.h"

class tEcrPrgCrs3000Polling : public tEcrPrgCrs3000Table {
  TB_OBJECT(tEcrPrgCrs3000Polling)

public:
  explicit tEcrPrgCrs3000Polling(TBlank blank) : tEcrPrgCrs3000Table(blank) {}
  const PrgTableDef& Definition() const override;

  void DecodeRecord(TTable& table, const TEcrBlock& buffer, int recordIndex, int& position) override;
  void EncodeRecord(TTable& table, TEcrBlock& buffer, int recordIndex, int& position) override;

  // The report selectors' fields, in the record's order.
  static const QStringList& SelectorFields();
};
