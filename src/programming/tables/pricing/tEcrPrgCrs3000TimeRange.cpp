/*
 * Encodes and decodes the time-period program as a single record whose size follows the register's
 * current "Time Period" count: four bytes a period, start and end as two-byte BCD times. Decoding
 * checks the block's data length against that count, reads up to 48 periods into the one row and
 * sets the rest to midnight. Encoding refuses a count above 48. PreFillTable and an empty block
 * both leave the one row at all midnights.
 */
#include "programming/tables/pricing/tEcrPrgCrs3000TimeRange.h"

#include "crs3000/Crs3000ClassDef.h"
#include "model/ERecMismatch.h"
#include "platform/engine/TTable.h"
#include "programming/framework/PrgTableColumns.h"
#include "programming/tables/pricing/RegisterSizes.h"

#include <algorithm>

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000TimeRange, tEcrPrgCrs3000Table)

using namespace PrgTableColumns;

namespace {
constexpr int kPeriodBytes = 4;
constexpr int kFrameBytes = 8; // of a stored block: DLE STX, number, count, ..., DLE ETX, CRC

// The period is zero-padded to two digits, so period 7 gives "Start Time 07" and the names sort in
// period order.
QString Numbered(const char* name, int period) {
  return QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(period, 2, 10, QLatin1Char('0'));
}

// The record's size follows the register, so the layout only names the fields.
std::vector<EcrColumn> Columns() {
  static const QList<QByteArray> names = [] {
    QList<QByteArray> list;
    for (int period = 1; period <= tEcrPrgCrs3000TimeRange::Periods; ++period)
      list << tEcrPrgCrs3000TimeRange::StartField(period).toLatin1() << tEcrPrgCrs3000TimeRange::EndField(period).toLatin1();
    return list;
  }();
  std::vector<EcrColumn> columns;
  for (const QByteArray& name : names) columns.push_back(Local(name.constData(), TFieldType::Time));
  return columns;
}
} // namespace

QString tEcrPrgCrs3000TimeRange::StartField(int period) { return Numbered("Start Time", period); }
QString tEcrPrgCrs3000TimeRange::EndField(int period) { return Numbered("End Time", period); }

const PrgTableDef& tEcrPrgCrs3000TimeRange::Definition() const {
  static const PrgTableDef def{
      .code = 6,
      .name = "Time Range",
      .tableName = "tEcrPrgCrs3000TimeRange",
      .recordsPerBlock = 1,
      .initialRows = 1,
      .forms = {"TFrmEcrPrgMntGrd", nullptr, "TFrmEcrPrgCrs3000TimeRangeQr"},
      .layout = EcrLayout{{0}, Columns()},
  };
  return def;
}

int tEcrPrgCrs3000TimeRange::RegisterCount() const { return RegisterSizes::Count(*this, "Time Period"); }
int tEcrPrgCrs3000TimeRange::GetPrgRecSize() const { return kPeriodBytes * RegisterCount(); }
// Only the low byte of the count goes out; any count up to 48 fits in it unchanged.
int tEcrPrgCrs3000TimeRange::CountByte(int) const { return RegisterCount() & 0xFF; }

void tEcrPrgCrs3000TimeRange::DecodeBlock(TTable& table, const TEcrBlock& buffer) {
  PeriodCount = RegisterCount();
  // BlkLen includes the eight frame bytes, so 10 periods arrive as a 48-byte block holding 40
  // bytes of data.
  const int data = BlkLen - kFrameBytes;
  // One record of every period, or no data at all: a register without periods sends none.
  if (data != 0 && data != kPeriodBytes * PeriodCount)
    throw ERecMismatch(QStringLiteral("Block Size Mismatch, got: %1  expecting: %2").arg(data).arg(kPeriodBytes * PeriodCount));
  table.Append();
  if (data == 0) {
    SetMidnights(table, 1);
  } else {
    // Position 4 skips DLE STX, the block number and the count byte in front of the data.
    int position = 4;
    DecodeRecord(table, buffer, 0, position);
  }
  table.Post();
}

void tEcrPrgCrs3000TimeRange::DecodeRecord(TTable& table, const TEcrBlock& buffer, int, int& position) {
  // A count above 48 decodes only the first 48 periods, but position still advances by the full
  // count below: with 50 periods it moves 200 bytes.
  const int held = std::min(PeriodCount, Periods);
  for (int period = 1; period <= held; ++period) {
    const int at = position + kPeriodBytes * (period - 1);
    table.FieldByName(StartField(period)).SetAsDateTime(ReceivedTime(table, buffer, at, StartField(period)));
    table.FieldByName(EndField(period)).SetAsDateTime(ReceivedTime(table, buffer, at + 2, EndField(period)));
  }
  // Clears the periods the register did not send. With all 48 held, the loop in SetMidnights does
  // nothing.
  SetMidnights(table, held + 1);
  // std::max keeps a negative count from moving position backwards.
  position += kPeriodBytes * std::max(PeriodCount, 0);
}

void tEcrPrgCrs3000TimeRange::EncodeRecord(TTable& table, TEcrBlock& buffer, int, int& position) {
  const int count = RegisterCount();
  // A count above 48 would need fields past "End Time 48", so the send stops here instead of
  // writing a short record.
  if (count > Periods)
    throw EFieldEncode(QStringLiteral("the register has %1 time periods; the table holds %2").arg(count).arg(Periods));
  for (int period = 1; period <= count; ++period) {
    const int at = position + kPeriodBytes * (period - 1);
    EncodeBcdTime(buffer, at, 2, table.FieldByName(StartField(period)).AsDateTime());
    EncodeBcdTime(buffer, at + 2, 2, table.FieldByName(EndField(period)).AsDateTime());
  }
  position += kPeriodBytes * std::max(count, 0);
}

void tEcrPrgCrs3000TimeRange::PreFillTable(TTable& table) {
  table.Append();
  SetMidnights(table, 1);
  table.Post();
}

void tEcrPrgCrs3000TimeRange::SetMidnights(TTable& table, int fromPeriod) {
  // Clamping to 1 makes a fromPeriod of 0 or less start at period 1, so every period is cleared.
  for (int period = std::max(fromPeriod, 1); period <= Periods; ++period) {
    table.FieldByName(StartField(period)).SetAsDateTime(TDateTime());
    table.FieldByName(EndField(period)).SetAsDateTime(TDateTime());
  }
}
