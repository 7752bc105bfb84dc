/*
 * Builds program 13's one send block from the PC's clock, not from the table. Definition declares
 * a seven-byte record that no field codes. EncodeBlock writes the current moment just past the
 * block's two header bytes. EncodeMoment turns that moment into seven one-byte BCD values.
 */
#include "programming/tables/tEcrPrgCrs3000DateTime.h"

#include "crs3000/Crs3000ClassDef.h"
#include "platform/sys/Clock.h"
#include "programming/framework/PrgTableColumns.h"

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000DateTime, tEcrPrgCrs3000Table)

using namespace PrgTableColumns;

namespace {
constexpr int kRecordSize = 7;

std::vector<EcrColumn> Columns() {
  std::vector<EcrColumn> columns{Unused(0, kRecordSize), Local("ID", TFieldType::Long),
                                 Local("Time", TFieldType::Time), Local("Date", TFieldType::Date)};
  for (const char* name : {"MDY", "DMY", "YMD", "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
                           "Saturday"})
    columns.push_back(Local(name, TFieldType::Logical));
  return columns;
}
} // namespace

// Nothing of the record comes from the table: its bytes belong to no field, and a new
// table's one row is empty.
const PrgTableDef& tEcrPrgCrs3000DateTime::Definition() const {
  static const PrgTableDef def{
      .code = 13,
      .name = "Date And Time",
      .caps = {tEcrPrgCaps::EcrPrgSend},
      .tableName = "EcrPrgCrs3000DateTime",
      .recordsPerBlock = 1,
      .initialRows = 1,
      .forms = {"TFrmEcrPrgCrs3000DateTime", nullptr, nullptr},
      .layout = EcrLayout{{kRecordSize}, Columns()},
      .indexes = {PrgTableIndexes::Primary("ID")},
  };
  return def;
}

void tEcrPrgCrs3000DateTime::EncodeBlock(TEcrBlock& buffer, int& blockCount, int& blockLength, TTable&) {
  // Only one block is ever sent: any call after the first returns length 0, which ends the send.
  if (blockCount > 0) {
    blockLength = 0;
    return;
  }
  // The record follows two header bytes, which are filled in below once the record is written:
  // byte 0 is the block number and byte 1 the record count.
  const int position = GetBlkOffset() + 2;
  EncodeMoment(buffer, position, Clock::Current().Now());
  ++blockCount;
  // The length runs to the record's end, that is the offset plus 2 plus 7.
  blockLength = position + kRecordSize;
  buffer[0] = quint8(blockCount);
  buffer[1] = 1;
}

void tEcrPrgCrs3000DateTime::EncodeMoment(TEcrBlock& buffer, int position, const QDateTime& moment) {
  const QDate date = moment.date();
  const QTime time = moment.time();
  // The record keeps the year as year - 2000 in two BCD digits, so only 2000 to 2099 fit.
  if (date.year() < 2000 || date.year() > 2099)
    throw EEncodeAborted(QStringLiteral("The PC's clock says %1; the register's clock can only be set to a date "
                                        "from 2000 to 2099, so the date and time are not sent")
                             .arg(moment.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))));
  // Qt counts Monday as 1 and Sunday as 7, so % 7 + 1 makes Sunday 1: Sunday gives 7 % 7 + 1 = 1,
  // and Wednesday gives 3 % 7 + 1 = 4. A year of 2024 goes out as 24.
  const int values[kRecordSize] = {time.hour(), time.minute(), time.second(), date.dayOfWeek() % 7 + 1,
                                   date.month(), date.day(), date.year() - 2000};
  for (int i = 0; i < kRecordSize; ++i) EncodeBcd(buffer, position + i, 1, false, values[i]);
}
