/*
 * Defines program 31 as eight 11-byte price schedules in block 1, chained to the price tables and
 * gated by PriceChainGate. The dates and the daily window are coded here, not by the layout. A
 * receive reads them through ScheduleEnds and stores the raw text when that reading would lose
 * bytes. A send writes that text back while the row still matches its reading, and otherwise
 * encodes the row's own fields.
 */
#include "programming/tables/pricing/tEcrPrgCrs3000PriceSchedule.h"

#include "crs3000/Crs3000ClassDef.h"
#include "platform/engine/TTable.h"
#include "programming/framework/PrgTableColumns.h"
#include "programming/tables/pricing/PriceChainGate.h"
#include "programming/tables/pricing/ScheduleEnds.h"

#include <cmath>

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000PriceSchedule, tEcrPrgCrs3000Table)

using namespace PrgTableColumns;

namespace {
constexpr int kRecordSize = 11;
constexpr const char* kKeptEnds = "Received Ends";
// The years the register's two-digit years stand for.
constexpr int kFirstYear = 1990, kLastYear = 2089;

std::vector<EcrColumn> Columns() {
  std::vector<EcrColumn> columns{Local("Number", TFieldType::Short),     Local("Start", TFieldType::Date),
                                 Local("Stop", TFieldType::Date),        Local("Disabled", TFieldType::Logical),
                                 Local("Start Time", TFieldType::Time),  Local("Stop Time", TFieldType::Time)};
  // The day flags come from record byte 6, the one byte ScheduleEnds does not keep.
  Flags(columns, 6, {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"});
  columns.push_back(Unused(ScheduleEnds::kStart, 6));     // the dates, coded by the class
  columns.push_back(Unused(ScheduleEnds::kStartTime, 4)); // the window, coded by the class
  // Forty characters fit the kept text exactly: ten hex pairs with spaces take 29, then a space
  // and a 10-character ISO date.
  columns.push_back(Local(kKeptEnds, TFieldType::Alpha, 40));
  return columns;
}

// The empty date: no value, or day 0 of the date scale (as a new row holds it).
bool IsEmptyDate(const TField& field) { return field.IsNull() || std::trunc(field.AsDateTime().Days()) == 0; }

// An empty field matches only a reading on day 0; otherwise whole days are compared and the time
// of day is ignored.
bool SameDay(const TField& field, TDateTime day) {
  return IsEmptyDate(field) ? std::trunc(day.Days()) == 0 : std::trunc(field.AsDateTime().Days()) == std::trunc(day.Days());
}

// A time of day to the minute, as the register holds it.
qint64 Minute(double days) { return std::llround((days - std::floor(days)) * 24 * 60) % (24 * 60); }
// Compared to the minute, since the register holds no seconds. For example, 23:59:40 rounds to
// minute 1440, which wraps to 0, the same as midnight.
bool SameMinute(const TField& field, TDateTime time) { return Minute(field.AsDateTime().Days()) == Minute(time.Days()); }

constexpr const char* const kKept[] = {kKeptEnds};
} // namespace

const PrgTableDef& tEcrPrgCrs3000PriceSchedule::Definition() const {
  // One block, block 1, with fixed slots numbered by Number; nextClass puts the price tables after
  // it in the chain.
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
      .keptFields = kKept,
  };
  return def;
}

void tEcrPrgCrs3000PriceSchedule::EncodeBlock(TEcrBlock& buffer, int& blockCount, int& blockLength, TTable& table) {
  // With no schedule allocated, a block length of 0 ends the send before any block is built.
  if (PriceChainGate::Closed(*this, blockLength)) return;
  tEcrPrgCrs3000Table::EncodeBlock(buffer, blockCount, blockLength, table);
}

void tEcrPrgCrs3000PriceSchedule::DecodeRecord(TTable& table, const TEcrBlock& buffer, int recordIndex,
                                               int& position) {
  const int record = position;
  tEcrPrgCrs3000Table::DecodeRecord(table, buffer, recordIndex, position);
  // The ends are stamped with today, the day a disabled schedule's dates take.
  const ScheduleEnds ends(buffer, record, TDateTime::Now().Date());
  const Reading reading = Read(table, ends);
  table.FieldByName(QStringLiteral("Disabled")).SetAsBoolean(reading.disabled);
  table.FieldByName(QStringLiteral("Start")).SetAsDateTime(reading.start);
  table.FieldByName(QStringLiteral("Stop")).SetAsDateTime(reading.stop);
  table.FieldByName(QStringLiteral("Start Time")).SetAsDateTime(reading.startTime);
  table.FieldByName(QStringLiteral("Stop Time")).SetAsDateTime(reading.stopTime);
  TField& kept = table.FieldByName(QLatin1String(kKeptEnds));
  // The raw text is kept only when the reading dropped bytes; rows with ordinary ends carry none
  // and are encoded from their fields.
  if (ends.LostByReading()) kept.SetAsString(ends.Text());
  else kept.Clear();
}

// A date field of 99 99 99 switches the schedule off, both dates then the day of the
// receive; a window end of 99 99 makes both ends midnight. While noting (a receive), a date
// or time whose bytes are no BCD date or time is noted for the table's row; a reading made
// only to compare notes nothing.
tEcrPrgCrs3000PriceSchedule::Reading tEcrPrgCrs3000PriceSchedule::Read(TTable& table, const ScheduleEnds& ends,
                                                                       bool noting) {
  Reading reading;
  // The switch is decided from the dates' digits first, so a disabled schedule never decodes its
  // date bytes.
  reading.disabled = ends.Disabled();
  const auto date = [&](int offset, const char* field) {
    if (reading.disabled) return TDateTime::FromDate(ends.Day());
    const TEcrBlock bytes = ends.Field(offset);
    // A comparing read decodes directly; KeptEnds catches any Exception thrown here.
    return noting ? ReceivedDate(table, bytes, 0, 0, QLatin1String(field)) : DecodeBcdDate(bytes, 0, 3, 0);
  };
  const auto time = [&](int offset, const char* field) {
    // A 99 99 at either end empties both times, which read as midnight.
    if (ends.NoWindow()) return TDateTime();
    const TEcrBlock bytes = ends.Field(offset);
    return noting ? ReceivedTime(table, bytes, 0, QLatin1String(field)) : DecodeBcdTime(bytes, 0, 2);
  };
  reading.start = date(ScheduleEnds::kStart, "Start");
  reading.stop = date(ScheduleEnds::kStop, "Stop");
  reading.startTime = time(ScheduleEnds::kStartTime, "Start Time");
  reading.stopTime = time(ScheduleEnds::kStopTime, "Stop Time");
  return reading;
}

void tEcrPrgCrs3000PriceSchedule::EncodeRecord(TTable& table, TEcrBlock& buffer, int recordIndex, int& position) {
  const int record = position;
  tEcrPrgCrs3000Table::EncodeRecord(table, buffer, recordIndex, position);
  // Kept ends overwrite the ten date and window bytes and end the record; byte 6, holding the day
  // flags from the base encode, stays.
  if (const std::optional<ScheduleEnds> kept = KeptEnds(table)) return kept->WriteInto(buffer, record);
  // Writes 99 99 99 then 00 00 00, the one disabled form LostByReading does not count, so its
  // receive needs no kept text.
  if (table.FieldByName(QStringLiteral("Disabled")).AsBoolean()) {
    EncodeBcd(buffer, record + ScheduleEnds::kStart, 3, false, ScheduleEnds::kDisabledDate);
    EncodeBcd(buffer, record + ScheduleEnds::kStop, 3, false, 0);
  } else {
    EncodeDate(buffer, record + ScheduleEnds::kStart, table.FieldByName(QStringLiteral("Start")));
    EncodeDate(buffer, record + ScheduleEnds::kStop, table.FieldByName(QStringLiteral("Stop")));
  }
  // The window is written from the time fields whether or not the schedule is disabled.
  EncodeBcdTime(buffer, record + ScheduleEnds::kStartTime, 2, table.FieldByName(QStringLiteral("Start Time")).AsDateTime());
  EncodeBcdTime(buffer, record + ScheduleEnds::kStopTime, 2, table.FieldByName(QStringLiteral("Stop Time")).AsDateTime());
}

// The row's kept ends while its dates, window and switch are still their reading; a text
// that holds no ends, or whose reading fails, is none.
std::optional<ScheduleEnds> tEcrPrgCrs3000PriceSchedule::KeptEnds(TTable& table) {
  const TField& text = table.FieldByName(QLatin1String(kKeptEnds));
  // A null text means the receive kept nothing, so the row is encoded from its fields.
  if (text.IsNull()) return std::nullopt;
  const std::optional<ScheduleEnds> ends = ScheduleEnds::FromText(text.AsString());
  if (!ends) return std::nullopt;
  try {
    const Reading reading = Read(table, *ends, false);
    // Any change of switch, day or minute, for example a start moved by one day, drops the kept
    // ends.
    const bool same = table.FieldByName(QStringLiteral("Disabled")).AsBoolean() == reading.disabled &&
                      SameDay(table.FieldByName(QStringLiteral("Start")), reading.start) &&
                      SameDay(table.FieldByName(QStringLiteral("Stop")), reading.stop) &&
                      SameMinute(table.FieldByName(QStringLiteral("Start Time")), reading.startTime) &&
                      SameMinute(table.FieldByName(QStringLiteral("Stop Time")), reading.stopTime);
    return same ? ends : std::nullopt;
  } catch (const Exception&) {
    return std::nullopt;
  }
}

void tEcrPrgCrs3000PriceSchedule::EncodeDate(TEcrBlock& buffer, int offset, const TField& field) {
  // An empty date is written as 00 00 00.
  if (IsEmptyDate(field)) return EncodeBcd(buffer, offset, 3, false, 0);
  const TDateTime date = field.AsDateTime();
  const int year = date.Date().year();
  // A date in 1989 or 2090 throws EFieldEncode, naming the field, the date and the year range.
  if (year < kFirstYear || year > kLastYear)
    throw EFieldEncode(QStringLiteral("\"%1\" %2: the register holds the years %3 to %4")
                           .arg(field.FieldName(), date.Date().toString(Qt::ISODate))
                           .arg(kFirstYear)
                           .arg(kLastYear));
  EncodeBcdDate(buffer, offset, 3, 0, date);
}
