#include "programming/tables/pricing/tEcrPrgCrs3000PriceSchedule.h"

#include "crs3000/Crs3000ClassDef.h"
#include "platform/engine/TTable.h"
#include "programming/framework/PrgTableColumns.h"
#include "programming/tables/pricing/PriceChainGate.h"

#include <cmath>

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000PriceSchedule, tEcrPrgCrs3000Table)

using namespace PrgTableColumns;

namespace {
constexpr int kRecordSize = 11;
constexpr int kStart = 0, kStop = 3, kStartTime = 7, kStopTime = 9;
constexpr qint64 kDisabledDate = 999999;
constexpr qint64 kNoTime = 9999;
// The years the register's two-digit years stand for.
constexpr int kFirstYear = 1990, kLastYear = 2089;

std::vector<EcrColumn> Columns() {
  std::vector<EcrColumn> columns{Local("Number", TFieldType::Short),     Local("Start", TFieldType::Date),
                                 Local("Stop", TFieldType::Date),        Local("Disabled", TFieldType::Logical),
                                 Local("Start Time", TFieldType::Time),  Local("Stop Time", TFieldType::Time)};
  Flags(columns, 6, {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"});
  columns.push_back(Unused(kStart, 6));     // the dates, coded by the class
  columns.push_back(Unused(kStartTime, 4)); // the window, coded by the class
  return columns;
}

// The empty date: no value, or day 0 of the date scale (as a new row holds it).
bool IsEmptyDate(const TField& field) { return field.IsNull() || std::trunc(field.AsDateTime().Days()) == 0; }
} // namespace

const PrgTableDef& tEcrPrgCrs3000PriceSchedule::Definition() const {
  static const PrgTableDef def{
      .code = 31,
      .name = "Price Schedule",
      .tableName = "EcrPrgCrs3000PriceSchedule",
      .recordsPerBlock = 8,
      .firstBlock = 1,
      .lastBlock = 1,
      .initialRows = 8,
      .forms = {"TFrmEcrPrgMntGrd", "TFrmEcrPrgCrs3000PriceScheduleFm", "TFrmEcrPrgCrs3000PriceScheduleQr"},
      .nextClass = "tEcrPrgCrs3000PriceTable",
      .fixedSlots = true,
      .numberField = "Number",
      .layout = EcrLayout{{kRecordSize}, Columns()},
      .indexes = {PrgTableIndexes::Primary("Number")},
  };
  return def;
}

void tEcrPrgCrs3000PriceSchedule::EncodeBlock(TEcrBlock& buffer, int& blockCount, int& blockLength, TTable& table) {
  if (PriceChainGate::Closed(*this, blockLength)) return;
  tEcrPrgCrs3000Table::EncodeBlock(buffer, blockCount, blockLength, table);
}

void tEcrPrgCrs3000PriceSchedule::DecodeRecord(TTable& table, const TEcrBlock& buffer, int recordIndex,
                                               int& position) {
  const int record = position;
  tEcrPrgCrs3000Table::DecodeRecord(table, buffer, recordIndex, position);
  const bool disabled = DecodeBcd(buffer, record + kStart, 3, false) == kDisabledDate ||
                        DecodeBcd(buffer, record + kStop, 3, false) == kDisabledDate;
  table.FieldByName(QStringLiteral("Disabled")).SetAsBoolean(disabled);
  const TDateTime today = TDateTime::Now().DatePart();
  table.FieldByName(QStringLiteral("Start")).SetAsDateTime(disabled ? today : DecodeBcdDate(buffer, record + kStart, 3, 0));
  table.FieldByName(QStringLiteral("Stop")).SetAsDateTime(disabled ? today : DecodeBcdDate(buffer, record + kStop, 3, 0));
  const bool noWindow = DecodeBcd(buffer, record + kStartTime, 2, false) == kNoTime ||
                        DecodeBcd(buffer, record + kStopTime, 2, false) == kNoTime;
  table.FieldByName(QStringLiteral("Start Time"))
      .SetAsDateTime(noWindow ? TDateTime() : DecodeBcdTime(buffer, record + kStartTime, 2));
  table.FieldByName(QStringLiteral("Stop Time"))
      .SetAsDateTime(noWindow ? TDateTime() : DecodeBcdTime(buffer, record + kStopTime, 2));
}

void tEcrPrgCrs3000PriceSchedule::EncodeRecord(TTable& table, TEcrBlock& buffer, int recordIndex, int& position) {
  const int record = position;
  tEcrPrgCrs3000Table::EncodeRecord(table, buffer, recordIndex, position);
  if (table.FieldByName(QStringLiteral("Disabled")).AsBoolean()) {
    EncodeBcd(buffer, record + kStart, 3, false, kDisabledDate);
    EncodeBcd(buffer, record + kStop, 3, false, 0);
  } else {
    EncodeDate(buffer, record + kStart, table.FieldByName(QStringLiteral("Start")));
    EncodeDate(buffer, record + kStop, table.FieldByName(QStringLiteral("Stop")));
  }
  EncodeBcdTime(buffer, record + kStartTime, 2, table.FieldByName(QStringLiteral("Start Time")).AsDateTime());
  EncodeBcdTime(buffer, record + kStopTime, 2, table.FieldByName(QStringLiteral("Stop Time")).AsDateTime());
}

void tEcrPrgCrs3000PriceSchedule::EncodeDate(TEcrBlock& buffer, int offset, const TField& field) {
  if (IsEmptyDate(field)) return EncodeBcd(buffer, offset, 3, false, 0);
  const TDateTime date = field.AsDateTime();
  const int year = date.Date().year();
  if (year < kFirstYear || year > kLastYear)
    throw EFieldEncode(QStringLiteral("\"%1\" %2: the register holds the years %3 to %4")
                           .arg(field.FieldName(), date.Date().toString(Qt::ISODate))
                           .arg(kFirstYear)
                           .arg(kLastYear));
  EncodeBcdDate(buffer, offset, 3, 0, date);
}
