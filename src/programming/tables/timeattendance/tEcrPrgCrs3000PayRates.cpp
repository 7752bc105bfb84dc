/*
 * Builds the pay-rate part of the time-and-attendance image: 50 records of 3 bytes from image
 * offset 200, so bytes 200 to 349, ending where the authority levels start at 350. The two classes
 * share the builder and differ only in the next class. Each 304 chain therefore continues to the
 * matching 304 authority levels.
 */
#include "programming/tables/timeattendance/tEcrPrgCrs3000PayRates.h"

#include "crs3000/Crs3000ClassDef.h"
#include "programming/framework/PrgTableColumns.h"

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000PayRates, tEcrPrgCrs3000TaPart)
TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000PayRates304, tEcrPrgCrs3000PayRates)

using namespace PrgTableColumns;

namespace {
PrgTableDef PayRates(const char* next) {
  // The rate fills its whole 3-byte record from byte 0. Code 0 leaves the table maintenance-only,
  // carried in the head's block.
  return tEcrPrgCrs3000TaPart::Part({.name = "Pay Rates",
                                     .table = "EcrPrgCrs3000PayRates",
                                     .next = next,
                                     .offset = 200,
                                     .records = tEcrPrgCrs3000PayRates::kPayRates,
                                     .recordSize = 3,
                                     .numberField = "Number",
                                     .forms = {"TFrmEcrPrgMntGrd", nullptr, "TFrmEcrPrgCrs3000PayRatesQr"}},
                                    {Local("Number", TFieldType::Short), SignedBcd("Rate", TFieldType::Money, 0, 3, 100)},
                                    {PrgTableIndexes::Primary("Number")});
}
} // namespace

const PrgTableDef& tEcrPrgCrs3000PayRates::Definition() const {
  // Built once on first call. The chain continues to the authority levels, the image's last table.
  static const PrgTableDef def = PayRates("tEcrPrgCrs3000AuthLvls");
  return def;
}

const PrgTableDef& tEcrPrgCrs3000PayRates304::Definition() const {
  static const PrgTableDef def = PayRates("tEcrPrgCrs3000AuthLvls304");
  return def;
}
