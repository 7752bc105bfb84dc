#pragma once
// The print control part of the system options record: 15 bytes at offset 33,
// among them the twenty "Print Major Groups" flags that the cashier report
// reads. The 402 record lays out bytes 9 and 10 otherwise and adds eight flags,
// in a table of its own.
#include "programming/tables/tEcrPrgCrs3000SystemOptions.h"

class tEcrPrgCrs3000PrntCtrl : public tEcrPrgCrs3000SystemOptions {
  TB_OBJECT(tEcrPrgCrs3000PrntCtrl)

public:
  explicit tEcrPrgCrs3000PrntCtrl(TBlank blank) : tEcrPrgCrs3000SystemOptions(blank) {}
  const PrgTableDef& Definition() const override;
  // "Prnt MGrp 01" to "Prnt MGrp 20".
  static QString MajorGroupField(int group);
};

class tEcrPrgCrs3000PrntCtrl221 : public tEcrPrgCrs3000PrntCtrl {
  TB_OBJECT(tEcrPrgCrs3000PrntCtrl221)

public:
  explicit tEcrPrgCrs3000PrntCtrl221(TBlank blank) : tEcrPrgCrs3000PrntCtrl(blank) {}
  const PrgTableDef& Definition() const override;
};

class tEcrPrgCrs3000PrntCtrl304 : public tEcrPrgCrs3000PrntCtrl {
  TB_OBJECT(tEcrPrgCrs3000PrntCtrl304)

public:
  explicit tEcrPrgCrs3000PrntCtrl304(TBlank blank) : tEcrPrgCrs3000PrntCtrl(blank) {}
  const PrgTableDef& Definition() const override;
};

class tEcrPrgCrs3000PrntCtrl402 : public tEcrPrgCrs3000PrntCtrl {
  TB_OBJECT(tEcrPrgCrs3000PrntCtrl402)

public:
  explicit tEcrPrgCrs3000PrntCtrl402(TBlank blank) : tEcrPrgCrs3000PrntCtrl(blank) {}
  const PrgTableDef& Definition() const override;
};
