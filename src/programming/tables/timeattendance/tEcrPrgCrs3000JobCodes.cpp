/*
 * Builds the job-code part of the time-and-attendance image: 20 records of 10 text bytes at image
 * offset 0, bytes 0 to 199. Both classes share the one builder and differ only in the next class
 * of the chain. The 304 class leads on to the 304 pay rates.
 */
#include "programming/tables/timeattendance/tEcrPrgCrs3000JobCodes.h"

#include "crs3000/Crs3000ClassDef.h"
#include "programming/framework/PrgTableColumns.h"

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000JobCodes, tEcrPrgCrs3000TaPart)
TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000JobCodes304, tEcrPrgCrs3000JobCodes)

using namespace PrgTableColumns;

namespace {
PrgTableDef JobCodes(const char* next) {
  // With code left 0, Part grants only maintenance, so this table travels inside the head's block
  // and never alone. The missing middle form means there is no detail window.
  return tEcrPrgCrs3000TaPart::Part({.name = "Job Codes",
                                     .table = "EcrPrgCrs3000JobCodes",
                                     .next = next,
                                     .offset = 0,
                                     .records = tEcrPrgCrs3000JobCodes::kJobCodes,
                                     .recordSize = 10,
                                     .numberField = "Number",
                                     .forms = {"TFrmEcrPrgMntGrd", nullptr, "TFrmEcrPrgCrs3000JobCodesQr"}},
                                    {Local("Number", TFieldType::Short), Text("Descriptor", 0, 10)},
                                    {PrgTableIndexes::Primary("Number")});
}
} // namespace

const PrgTableDef& tEcrPrgCrs3000JobCodes::Definition() const {
  // A function-local static: built on the first call and shared by every instance of the class.
  static const PrgTableDef def = JobCodes("tEcrPrgCrs3000PayRates");
  return def;
}

const PrgTableDef& tEcrPrgCrs3000JobCodes304::Definition() const {
  static const PrgTableDef def = JobCodes("tEcrPrgCrs3000PayRates304");
  return def;
}
