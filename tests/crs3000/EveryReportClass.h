#pragma once
// Every CRS 3000 report decoder class, by the synthesiser's name of its answer, with a
// driver class whose layout it decodes (a driver whose list lacks the class, a follow-up
// report, gets one made for it: SynthDecoding::ForRom). Names a new driver's programs hold
// follow from the choice: the major groups come from a driver without a major group program,
// so every group is "Undefined".
#include <ostream>

struct ReportClass {
  const char* report;  // the synthesiser's name
  const char* rom;     // a driver class
  const char* decoder; // the report class
};

inline void PrintTo(const ReportClass& c, std::ostream* out) { *out << c.report; }

inline constexpr ReportClass kEveryReportClass[] = {
    {"coupon", "tEcrCrs3000V0302", "tEcrRptCrs3000Coupon"},
    {"clkpnchs", "tEcrCrs3000V0304", "tEcrRptCrs3000ClkPnchs"},
    {"cashier", "tEcrCrs3000V0302", "tEcrRptCrs3000Cashier"},
    {"cashier303", "tEcrCrs3000V0303", "tEcrRptCrs3000Cshr303"},
    {"dayshift", "tEcrCrs3000V0402", "tEcrRptCrs3000DayShift"},
    {"dayshift303", "tEcrCrs3000V0305", "tEcrRptCrs3000DayShift303"},
    {"financial", "tEcrCrs3000V0302", "tEcrRptCrs3000Financial"},
    {"fncl224", "tEcrCrs3000V0225", "tEcrRptCrs3000Fncl224"},
    {"fncl303", "tEcrCrs3000V0304", "tEcrRptCrs3000Fncl303"},
    {"ej", "tEcrCrs3000V0302", "tEcrRptCrs3000Ej"},
    {"plu", "tEcrCrs3000V0302", "tEcrRptCrs3000PLU"},
    {"majgroup", "tEcrCrs3000V0220", "tEcrRptCrs3000MajorGroup"},
    {"subgroup", "tEcrCrs3000V0220", "tEcrRptCrs3000SubGroup"},
    {"invt", "tEcrCrs3000V0302", "tEcrRptCrs3000Invt"},
    {"spcitmstk", "tEcrCrs3000V0305", "tEcrRptCrs3000SpcItmStk"},
    {"opnordtrk1", "tEcrCrs3000V0302", "tEcrRptCrs3000OpnOrdTrk1"},
    {"opnordtrk1v4", "tEcrCrs3000V0402", "tEcrRptCrs3000OpnOrdTrk1V4"},
    {"opnordtrk2", "tEcrCrs3000V0226", "tEcrRptCrs3000OpnOrdTrk2"},
    {"opnordtrk2v4", "tEcrCrs3000V0403", "tEcrRptCrs3000OpnOrdTrk2V4"},
    {"opnordtrk3", "tEcrCrs3000V0304", "tEcrRptCrs3000OpnOrdTrk3"},
    {"timeperiod", "tEcrCrs3000V0302", "tEcrRptCrs3000TimePeriod"},
    {"tpeatin", "tEcrCrs3000V0302", "tEcrRptCrs3000TpEatIn"},
    {"tptakeout", "tEcrCrs3000V0226", "tEcrRptCrs3000TpTakeOut"},
    {"tptrack1", "tEcrCrs3000V0402", "tEcrRptCrs3000TpTrack1"},
    {"tptrack2", "tEcrCrs3000V0304", "tEcrRptCrs3000TpTrack2"},
    {"tpgrp", "tEcrCrs3000V0302", "tEcrRptCrs3000TpGrp"},
    {"saleslabor", "tEcrCrs3000V0302", "tEcrRptCrs3000SalesLabor"},
    {"prdprjsun", "tEcrCrs3000V0302", "tEcrRptCrs3000PrdPrjSun"},
    {"prdprjmon", "tEcrCrs3000V0226", "tEcrRptCrs3000PrdPrjMon"},
    {"prdprjtue", "tEcrCrs3000V0302", "tEcrRptCrs3000PrdPrjTue"},
    {"prdprjwed", "tEcrCrs3000V0304", "tEcrRptCrs3000PrdPrjWed"},
    {"prdprjthu", "tEcrCrs3000V0302", "tEcrRptCrs3000PrdPrjThu"},
    {"prdprjfri", "tEcrCrs3000V0402", "tEcrRptCrs3000PrdPrjFri"},
    {"prdprjsat", "tEcrCrs3000V0302", "tEcrRptCrs3000PrdPrjSat"},
    {"prodmix", "tEcrCrs3000V0302", "tEcrRptCrs3000ProductMix"},
    {"timekeeping", "tEcrCrs3000V0302", "tEcrRptCrs3000TimeKeeping"},
    {"timekeepingz2", "tEcrCrs3000V0304", "tEcrRptCrs3000TimeKeepingZ2"},
    {"timekeepingz3", "tEcrCrs3000V0402", "tEcrRptCrs3000TimeKeepingZ3"},
};
