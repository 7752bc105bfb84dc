/*
 * Builds the options record that heads the time-and-attendance chain. Because it passes code 21,
 * Part gives only this table send and receive. Its single 11-byte record sits at image offset 850,
 * bytes 850 to 860, the end of the 861-byte image. Each class names the job-code class of its own
 * ROM family as the next link.
 */
#include "programming/tables/timeattendance/tEcrPrgCrs3000TaFls.h"

#include "crs3000/Crs3000ClassDef.h"
#include "programming/framework/PrgTableColumns.h"

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000TaFls, tEcrPrgCrs3000TaPart)
TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000TaFls304, tEcrPrgCrs3000TaFls)

using namespace PrgTableColumns;

namespace {
PrgTableDef Options(const char* next) {
  std::vector<EcrColumn> c;
  // Six flag bits share record byte 0, ahead of the numeric fields.
  Flags(c, 0, {"OutForBrk", "MgrClkIn", "PaidBrks", "OvrTimeDay", "MrgJobCdChng", "MgfTrng"});
  // The numeric fields follow byte 0 back to back: 1–2, 3–5, 6 and 7–10. This fills the 11-byte
  // record exactly (7 + 4 = 11).
  c.push_back(SignedBcd("Over Time Factor", TFieldType::Number, 1, 2, 100));
  c.push_back(SignedBcd("Over Time Start", TFieldType::Number, 3, 3, 100));
  c.push_back(Bcd("Num Last Digs Key Clk", TFieldType::Short, 6, 1));
  c.push_back(SignedBcd("Tip Rptng Prcnt Sales", TFieldType::Number, 7, 4, 10000));
  // No number field and no indexes, because the table always holds exactly one row.
  return tEcrPrgCrs3000TaPart::Part({.code = 21,
                                     .name = "Time and Attendance Files",
                                     .table = "tEcrPrgCrs3000TaFls",
                                     .next = next,
                                     .offset = 850,
                                     .records = 1,
                                     .recordSize = 11,
                                     .numberField = nullptr,
                                     .forms = {"TFrmEcrPrgCrs3000TaFiles", nullptr, nullptr}},
                                    std::move(c), {});
}
} // namespace

const PrgTableDef& tEcrPrgCrs3000TaFls::Definition() const {
  static const PrgTableDef def = Options("tEcrPrgCrs3000JobCodes");
  return def;
}

const PrgTableDef& tEcrPrgCrs3000TaFls304::Definition() const {
  static const PrgTableDef def = Options("tEcrPrgCrs3000JobCodes304");
  return def;
}
