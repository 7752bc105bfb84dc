#pragma once
// The register's 50 pay rates, whole cents from -999.99 to 999.99, at image bytes 200 to
// 349 of the time-and-attendance image. A rate's number is its place; employees are
// given rates by it. The 304 class differs only in its chain.
#include "programming/tables/timeattendance/tEcrPrgCrs3000TaPart.h"

class tEcrPrgCrs3000PayRates : public tEcrPrgCrs3000TaPart {
  TB_OBJECT(tEcrPrgCrs3000PayRates)

public:
  explicit tEcrPrgCrs3000PayRates(TBlank blank) : tEcrPrgCrs3000TaPart(blank) {}
  const PrgTableDef& Definition() const override;

  static constexpr int kPayRates = 50; // the register's, numbered from 1
};

class tEcrPrgCrs3000PayRates304 : public tEcrPrgCrs3000PayRates {
  TB_OBJECT(tEcrPrgCrs3000PayRates304)

public:
  explicit tEcrPrgCrs3000PayRates304(TBlank blank) : tEcrPrgCrs3000PayRates(blank) {}
  const PrgTableDef& Definition() const override;
};
