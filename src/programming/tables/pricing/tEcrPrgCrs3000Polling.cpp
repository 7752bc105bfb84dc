/*
 * Defines program 25 as six 37-byte records in one block, each with a descriptor, a print flag and
 * ten one-byte BCD report selectors from byte 21. The pre-poll time at bytes 18 and 19 is coded by
 * hand after the base class has handled the other columns. This maps the time 99:99 to the
 * Disabled field on a receive, and Disabled back to 99:99 on a send.
 */
#include "programming/tables/pricing/tEcrPrgCrs3000Polling.h"

#include "crs3000/Crs3000ClassDef.h"
#include "platform/engine/TTable.h"
#include "programming/framework/PrgTableColumns.h"

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000Polling, tEcrPrgCrs3000Table)

using namespace PrgTableColumns;

namespace {
constexpr int kRecordSize = 37;
constexpr int kTimeOffset = 18;
constexpr qint64 kNoPrePoll = 9999; // the time 99:99
constexpr int kFirstSelector = 21;
// The order matters: each selector takes the next byte from 21, so Financial is byte 21 and Day
// Shift byte 30.
const char* const kSelectors[] = {"Financial",   "Time Period", "Cashier", "PLU",             "Sub Group",
                                  "Major Group", "Product Mix", "Coupon",  "Sales and Labor", "Day Shift"};

std::vector<EcrColumn> Columns() {
  std::vector<EcrColumn> columns{Local("Number", TFieldType::Short),   Text("Descriptor", 0, 18),
                                 Local("Time", TFieldType::Time),      Local("Disabled", TFieldType::Logical),
                                 Flag("Print", 20, 0)};
  int offset = kFirstSelector;
  for (const char* selector : kSelectors) columns.push_back(Bcd(selector, TFieldType::Short, offset++, 1));
  // Marked unused so the layout leaves the two time bytes to DecodeRecord and EncodeRecord.
  columns.push_back(Unused(kTimeOffset, 2)); // the time, coded by the class
  // Bytes 31 to 36 follow the last selector and map to no field.
  columns.push_back(Unused(31, 6));
  return columns;
}
} // namespace

const PrgTableDef& tEcrPrgCrs3000Polling::Definition() const {
  static const PrgTableDef def{
      .code = 25,
      .name = "Polling",
      .tableName = "EcrPrgCrs3000Polling",
      .recordsPerBlock = 6,
      .lastBlock = 1, // six entries: a second block would give its records the numbers 1 to 6 again
      .initialRows = 6,
      .heldRecords = 6,
      .forms = {"TFrmEcrPrgMntGrd", "TFrmEcrCrs3000Polling", "TFrmEcrPrgCrs3000PollingQr"},
      .numberField = "Number",
      .layout = EcrLayout{{kRecordSize}, Columns()},
      .indexes = {PrgTableIndexes::Primary("Number")},
  };
  return def;
}

const QStringList& tEcrPrgCrs3000Polling::SelectorFields() {
  // Built once from kSelectors, so the list keeps the record's byte order.
  static const QStringList fields = [] {
    QStringList list;
    for (const char* selector : kSelectors) list << QString::fromLatin1(selector);
    return list;
  }();
  return fields;
}

void tEcrPrgCrs3000Polling::DecodeRecord(TTable& table, const TEcrBlock& buffer, int recordIndex, int& position) {
  // The record's start is taken before the base call, which gets position by reference.
  const int record = position;
  tEcrPrgCrs3000Table::DecodeRecord(table, buffer, recordIndex, position);
  // A time of 9999 marks no pre-poll. The Time field is then left empty instead of being passed
  // through ReceivedTime.
  const bool disabled = DecodeBcd(buffer, record + kTimeOffset, 2, false) == kNoPrePoll;
  table.FieldByName(QStringLiteral("Disabled")).SetAsBoolean(disabled);
  table.FieldByName(QStringLiteral("Time"))
      .SetAsDateTime(disabled ? TDateTime() : ReceivedTime(table, buffer, record + kTimeOffset, QStringLiteral("Time")));
}

void tEcrPrgCrs3000Polling::EncodeRecord(TTable& table, TEcrBlock& buffer, int recordIndex, int& position) {
  const int record = position;
  tEcrPrgCrs3000Table::EncodeRecord(table, buffer, recordIndex, position);
  // Disabled wins over whatever Time holds: 99 99 is written in its place.
  if (table.FieldByName(QStringLiteral("Disabled")).AsBoolean())
    EncodeBcd(buffer, record + kTimeOffset, 2, false, kNoPrePoll);
  else
    EncodeBcdTime(buffer, record + kTimeOffset, 2, table.FieldByName(QStringLiteral("Time")).AsDateTime());
}
