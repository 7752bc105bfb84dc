#pragma once
// The transaction control part of the system options record: 16 bytes at
// offset 17. The 304 record adds one flag; the 402 record lays out bytes 11 to
// 14 otherwise, adds five flags and has no bit for "Alow Edt aftr Auth", which
// its table keeps (always false).
#include "programming/tables/tEcrPrgCrs3000SystemOptions.h"

class tEcrPrgCrs3000TrnsCtrl : public tEcrPrgCrs3000SystemOptions {
  TB_OBJECT(tEcrPrgCrs3000TrnsCtrl)

public:
  explicit tEcrPrgCrs3000TrnsCtrl(TBlank blank) : tEcrPrgCrs3000SystemOptions(blank) {}
  const PrgTableDef& Definition() const override;
};

class tEcrPrgCrs3000TrnsCtrl221 : public tEcrPrgCrs3000TrnsCtrl {
  TB_OBJECT(tEcrPrgCrs3000TrnsCtrl221)

public:
  explicit tEcrPrgCrs3000TrnsCtrl221(TBlank blank) : tEcrPrgCrs3000TrnsCtrl(blank) {}
  const PrgTableDef& Definition() const override;
};

class tEcrPrgCrs3000TrnsCtrl304 : public tEcrPrgCrs3000TrnsCtrl {
  TB_OBJECT(tEcrPrgCrs3000TrnsCtrl304)

public:
  explicit tEcrPrgCrs3000TrnsCtrl304(TBlank blank) : tEcrPrgCrs3000TrnsCtrl(blank) {}
  const PrgTableDef& Definition() const override;
};

class tEcrPrgCrs3000TrnsCtrl402 : public tEcrPrgCrs3000TrnsCtrl {
  TB_OBJECT(tEcrPrgCrs3000TrnsCtrl402)

public:
  explicit tEcrPrgCrs3000TrnsCtrl402(TBlank blank) : tEcrPrgCrs3000TrnsCtrl(blank) {}
  const PrgTableDef& Definition() const override;
};
