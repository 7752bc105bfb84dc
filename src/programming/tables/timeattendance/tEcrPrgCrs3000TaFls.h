#pragma once
// Register program 21, the time-and-attendance options: one record of break, clock-in,
// overtime, job-change and training rules, the overtime factor and start, the digits the
// key clock uses and the tip-reporting percentage. It heads the chain of the image's four
// tables (options, job codes, pay rates, authority levels) and alone is sent and received;
// its record is the last 11 bytes of the image. The 304 class serves ROM 3.04 and 3.05,
// whose chain runs through the 304 classes.
#include "programming/tables/timeattendance/tEcrPrgCrs3000TaPart.h"

class tEcrPrgCrs3000TaFls : public tEcrPrgCrs3000TaPart {
  TB_OBJECT(tEcrPrgCrs3000TaFls)

public:
  explicit tEcrPrgCrs3000TaFls(TBlank blank) : tEcrPrgCrs3000TaPart(blank) {}
  const PrgTableDef& Definition() const override;
};

class tEcrPrgCrs3000TaFls304 : public tEcrPrgCrs3000TaFls {
  TB_OBJECT(tEcrPrgCrs3000TaFls304)

public:
  explicit tEcrPrgCrs3000TaFls304(TBlank blank) : tEcrPrgCrs3000TaFls(blank) {}
  const PrgTableDef& Definition() const override;
};
