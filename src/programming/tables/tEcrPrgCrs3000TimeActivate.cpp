/*
 * Describes program 30's table and codes each window end by hand. The generic layout covers the
 * function code at bytes 0 and 1, the seven day flags in byte 2 and "Every" at bytes 7 and 8,
 * while bytes 3 to 6 hold the two ends. DecodeRecord and EncodeRecord first run the inherited step
 * for the layout's columns, then walk kEnds and read or write each end as two BCD bytes at the
 * record's start plus the end's offset. A value of 9999 is tied to the end's disable flag in both
 * directions.
 */
#include "programming/tables/tEcrPrgCrs3000TimeActivate.h"

#include "crs3000/Crs3000ClassDef.h"
#include "platform/engine/TTable.h"
#include "programming/framework/PrgTableColumns.h"

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000TimeActivate, tEcrPrgCrs3000Table)

using namespace PrgTableColumns;

namespace {
// Function code 0 to 1, days 2, start 3 to 4, stop 5 to 6, "Every" 7 to 8.
constexpr int kRecordSize = 9;
constexpr qint64 kDisabled = 9999; // the time 99:99

// The two ends of the window: the time field, its disable flag, its place in the record.
struct WindowEnd {
  // Name of the end's Time field, which is held only in the table.
  const char* time;
  // Name of the end's Logical field, also held only in the table.
  const char* disabled;
  // Byte of the end within the 9-byte record; each end takes two bytes.
  int offset;
};
constexpr WindowEnd kEnds[] = {{"Start Time", "Disable Start", 3}, {"Stop Time", "Disable Stop", 5}};

std::vector<EcrColumn> Columns() {
  std::vector<EcrColumn> columns{Local("Number", TFieldType::Short),
                                 Bcd("Function Code", TFieldType::Long, 0, 2),
                                 Local("Start Time", TFieldType::Time),
                                 Local("Stop Time", TFieldType::Time),
                                 Local("Disable Start", TFieldType::Logical),
                                 Local("Disable Stop", TFieldType::Logical),
                                 Bcd("Every", TFieldType::Long, 7, 2),
                                 Unused(3, 4)}; // the window's ends, coded by the class
  // Sunday is bit 0 of byte 2 and Saturday bit 6.
  Flags(columns, 2, {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"});
  return columns;
}
} // namespace

const PrgTableDef& tEcrPrgCrs3000TimeActivate::Definition() const {
  static const PrgTableDef def{
      .code = 30,
      .name = "Time Activate",
      .tableName = "EcrPrgCrs3000TimeActivate",
      .recordsPerBlock = 15,
      .initialRows = 15,
      .heldRecords = 15,
      .forms = {"TFrmEcrPrgMntGrd", "TFrmEcrPrgCrs3000TimeActivateFm", "TFrmEcrPrgCrs3000TimeActivateQr"},
      .numberField = "Number",
      .layout = EcrLayout{{kRecordSize}, Columns()},
      .indexes = {PrgTableIndexes::Primary("Number")},
  };
  return def;
}

void tEcrPrgCrs3000TimeActivate::DecodeRecord(TTable& table, const TEcrBlock& buffer, int recordIndex,
                                              int& position) {
  // position is passed by reference to the inherited call, so the record's start is kept first for
  // the offsets below.
  const int record = position;
  tEcrPrgCrs3000Table::DecodeRecord(table, buffer, recordIndex, position);
  for (const WindowEnd& end : kEnds) {
    // The end is read as two unsigned BCD bytes; only exactly 9999 counts as disabled, and any
    // other value, such as 1230, goes on to ReceivedTime.
    const bool disabled = DecodeBcd(buffer, record + end.offset, 2, false) == kDisabled;
    table.FieldByName(QString::fromLatin1(end.disabled)).SetAsBoolean(disabled);
    table.FieldByName(QString::fromLatin1(end.time))
        .SetAsDateTime(disabled ? TDateTime() : ReceivedTime(table, buffer, record + end.offset, QString::fromLatin1(end.time)));
  }
}

void tEcrPrgCrs3000TimeActivate::EncodeRecord(TTable& table, TEcrBlock& buffer, int recordIndex, int& position) {
  const int record = position;
  tEcrPrgCrs3000Table::EncodeRecord(table, buffer, recordIndex, position);
  for (const WindowEnd& end : kEnds) {
    // The disable flag takes precedence: a disabled end is written as 9999 whatever time the row
    // holds, and only an enabled end's time is encoded.
    if (table.FieldByName(QString::fromLatin1(end.disabled)).AsBoolean())
      EncodeBcd(buffer, record + end.offset, 2, false, kDisabled);
    else
      EncodeBcdTime(buffer, record + end.offset, 2, table.FieldByName(QString::fromLatin1(end.time)).AsDateTime());
  }
}
