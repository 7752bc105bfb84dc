#include "programming/tables/coupons/tEcrPrgCrs3000Coupon.h"

#include "crs3000/Crs3000ClassDef.h"
#include "programming/framework/PrgTableColumns.h"

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000Coupon, tEcrPrgCrs3000Table)

using namespace PrgTableColumns;

namespace {
constexpr int kRecordSize = 62;
constexpr TFieldType S = TFieldType::Short;
constexpr TFieldType L = TFieldType::Long;
// The prefixes of the fields of the record's two dates.
constexpr const char* kDates[] = {"Start", "End"};

QString DateField(const char* date, const char* part) { return QLatin1String(date) + QLatin1String(part); }

// The flags of byte 19 in the order of the table's fields.
struct CouponFlag {
  const char* name;
  int bit;
};
constexpr CouponFlag kByte19Flags[] = {{"Tax1", 3},           {"Tax2", 2},   {"Tax3", 1},    {"Tax4", 0},
                                       {"Compulsory CLU", 4}, {"Preset", 5}, {"Manager", 6}, {"Net", 7}};

// The date's month, day and two-digit year, one BCD byte each from the offset; then the
// local "Disable" note of the detail window.
void Date(std::vector<EcrColumn>& columns, const char* month, const char* day, const char* year, const char* disable,
          int offset) {
  columns.push_back(Bcd(month, S, offset, 1));
  columns.push_back(Bcd(day, S, offset + 1, 1));
  columns.push_back(Bcd(year, S, offset + 2, 1));
  columns.push_back(Local(disable, TFieldType::Logical));
}

// A link's PLU code or DC number, the quantity it requires and whether it is a PLU or a DC.
void Links(std::vector<EcrColumn>& columns) {
  static const char* const kNames[tEcrPrgCrs3000Coupon::kLinks][3] = {
      {"DC1", "ReqQty1", "PluDc1"}, {"DC2", "ReqQty2", "PluDc2"}, {"DC3", "ReqQty3", "PluDc3"},
      {"DC4", "ReqQty4", "PluDc4"}, {"DC5", "ReqQty5", "PluDc5"}};
  for (int i = 0; i < tEcrPrgCrs3000Coupon::kLinks; ++i) {
    const int at = 32 + 6 * i;
    columns.push_back(Bcd(kNames[i][0], L, at, 3));
    columns.push_back(SignedBcd(kNames[i][1], L, at + 3, 2)); // FF FF reads 65535
    columns.push_back(Bcd(kNames[i][2], S, at + 5, 1));
  }
}

// In the order of the local table's fields; the flags of bytes 19 and 20 are numbered from
// the low bit, "Tax4" first.
std::vector<EcrColumn> Columns() {
  std::vector<EcrColumn> columns{Local("Number", L), Bcd("CLU", L, 16, 3), Text("Descriptor", 0, 12),
                                 SignedBcd("Price/Halo", TFieldType::Money, 12, 4, 100)};
  Date(columns, "StartMonth", "StartDay", "StartYear", "StartDisable", 21);
  Date(columns, "EndMonth", "EndDay", "EndYear", "EndDisable", 24);
  for (const CouponFlag& flag : kByte19Flags) columns.push_back(Flag(flag.name, 19, flag.bit));
  Flags(columns, 20, {"Inactive", "Exclusive", "Replace Price", "Display Qty"}, 1);
  columns.push_back(Bcd("AllAny", S, 27, 1));
  columns.push_back(Bcd("Repeat", S, 28, 1));
  columns.push_back(SignedBcd("Discount", TFieldType::Number, 29, 3, 100));
  Links(columns);
  return columns;
}
} // namespace

TIndexDef tEcrPrgCrs3000Coupon::DescriptorIndex() {
  TIndexDef index{QStringLiteral("Descriptor"), {QStringLiteral("Descriptor")}};
  index.caseInsensitive = true;
  return index;
}

QList<PrgRangeRule> tEcrPrgCrs3000Coupon::TypingRules() const {
  QList<PrgRangeRule> rules;
  for (const char* date : kDates) rules << PrgRangeRule{DateField(date, "Month"), 12} << PrgRangeRule{DateField(date, "Day"), 31};
  return rules;
}

const PrgTableDef& tEcrPrgCrs3000Coupon::Definition() const {
  static const PrgTableDef def{
      .code = 19,
      .name = "Coupon",
      .tableName = "EcrPrgCrs3000Coupon",
      .recordsPerBlock = 30,
      .initialRows = 0,
      .forms = {"TFrmEcrPrgMntGrd", "TFrmEcrPrgCrs3000Coupon", "TFrmEcrPrgCrs3000CouponQr"},
      .numberField = "Number",
      .layout = EcrLayout{{kRecordSize}, Columns()},
      .indexes = {PrgTableIndexes::Primary("Number"), DescriptorIndex()},
  };
  return def;
}
