#pragma once
// The register's 20 job codes, a 10-character name each, at the start of the
// time-and-attendance image. A job's number is its place; the employee program and the
// time-keeping reports refer to jobs by it. The 304 class differs only in its chain.
#include "programming/tables/timeattendance/tEcrPrgCrs3000TaPart.h"

class tEcrPrgCrs3000JobCodes : public tEcrPrgCrs3000TaPart {
  TB_OBJECT(tEcrPrgCrs3000JobCodes)

public:
  explicit tEcrPrgCrs3000JobCodes(TBlank blank) : tEcrPrgCrs3000TaPart(blank) {}
  const PrgTableDef& Definition() const override;

  static constexpr int kJobCodes = 20; // the register's, numbered from 1
};

class tEcrPrgCrs3000JobCodes304 : public tEcrPrgCrs3000JobCodes {
  TB_OBJECT(tEcrPrgCrs3000JobCodes304)

public:
  explicit tEcrPrgCrs3000JobCodes304(TBlank blank) : tEcrPrgCrs3000JobCodes(blank) {}
  const PrgTableDef& Definition() const override;
};
