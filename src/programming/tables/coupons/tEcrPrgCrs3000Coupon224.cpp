/*
 * Describes the coupon program's short 27-byte record to the table engine. It reuses the coupon
 * table's descriptor index and supplies its own column list and definition. Definition builds one
 * static description on its first call and returns that same description on every later call.
 */
#include "programming/tables/coupons/tEcrPrgCrs3000Coupon224.h"

#include "crs3000/Crs3000ClassDef.h"
#include "programming/framework/PrgTableColumns.h"

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000Coupon224, tEcrPrgCrs3000Coupon)

using namespace PrgTableColumns;

namespace {
std::vector<EcrColumn> Columns() {
  // The descriptor fills bytes 0 to 11 and the price bytes 12 to 15. Bytes 16 to 18, where the
  // longer record keeps the CLU number, carry no field here.
  std::vector<EcrColumn> columns{Local("Number", TFieldType::Long), Text("Descriptor", 0, 12),
                                 SignedBcd("Price/Halo", TFieldType::Money, 12, 4, 100), Unused(16, 3)};
  // The 62-byte record's byte 19 without "Compulsory CLU" (bit 4, always 0 here).
  const struct {
    const char* name;
    int bit;
  } flags[] = {{"Tax1", 3}, {"Tax2", 2}, {"Tax3", 1}, {"Tax4", 0}, {"Preset", 5}, {"Manager", 6}, {"Net", 7}};
  for (const auto& flag : flags) columns.push_back(Flag(flag.name, 19, flag.bit));
  // Bytes 20 to 26 carry no field, which closes the record at 27 bytes.
  columns.push_back(Unused(20, 7));
  return columns;
}
} // namespace

const PrgTableDef& tEcrPrgCrs3000Coupon224::Definition() const {
  static const PrgTableDef def{
      .code = 19,
      .name = "Coupon",
      .tableName = "EcrPrgCrs3000Coupon224",
      .recordsPerBlock = 70,
      .initialRows = 0,
      // The one coupon listing: the fields this record lacks print nothing.
      .forms = {"TFrmEcrPrgMntGrd", "TFrmEcrPrgCrs3000Coupon224", "TFrmEcrPrgCrs3000CouponQr"},
      .numberField = "Number",
      .layout = EcrLayout{{27}, Columns()},
      .indexes = {PrgTableIndexes::Primary("Number"), DescriptorIndex()},
  };
  return def;
}
