#pragma once
// The tax control part of the system options record: 15 bytes at offset 48,
// four tax flags and the tax rounding factor. It ends the 63-byte record of the
// 221 family; the 402 record adds one flag, in a table of its own.
#include "programming/tables/tEcrPrgCrs3000SystemOptions.h"

class tEcrPrgCrs3000TaxCtrl : public tEcrPrgCrs3000SystemOptions {
  TB_OBJECT(tEcrPrgCrs3000TaxCtrl)

public:
  explicit tEcrPrgCrs3000TaxCtrl(TBlank blank) : tEcrPrgCrs3000SystemOptions(blank) {}
  const PrgTableDef& Definition() const override;
  // The base part chains to the 304 miscellaneous control under a 3.04 register
  // driver.
  const TClass* NextPrgClass() override;
};

class tEcrPrgCrs3000TaxCtrl221 : public tEcrPrgCrs3000TaxCtrl {
  TB_OBJECT(tEcrPrgCrs3000TaxCtrl221)

public:
  explicit tEcrPrgCrs3000TaxCtrl221(TBlank blank) : tEcrPrgCrs3000TaxCtrl(blank) {}
  const PrgTableDef& Definition() const override;
};

class tEcrPrgCrs3000TaxCtrl304 : public tEcrPrgCrs3000TaxCtrl {
  TB_OBJECT(tEcrPrgCrs3000TaxCtrl304)

public:
  explicit tEcrPrgCrs3000TaxCtrl304(TBlank blank) : tEcrPrgCrs3000TaxCtrl(blank) {}
  const PrgTableDef& Definition() const override;
};

class tEcrPrgCrs3000TaxCtrl402 : public tEcrPrgCrs3000TaxCtrl {
  TB_OBJECT(tEcrPrgCrs3000TaxCtrl402)

public:
  explicit tEcrPrgCrs3000TaxCtrl402(TBlank blank) : tEcrPrgCrs3000TaxCtrl(blank) {}
  const PrgTableDef& Definition() const override;
};
