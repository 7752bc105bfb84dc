// The poll header of a CRS 3000 report: block 1 of every answer becomes the poll's row
// of AllPolls.
#include "crs3000/tEcrRptCrs3000.h"

#include "model/CrsRptParams.h"
#include "model/EConvertError.h"
#include "platform/engine/TTable.h"
#include "platform/sys/Cp1252.h"

#include <QDate>

#include <algorithm>

namespace {
// A value out of range falls back to 1, not to the nearest bound: a month of 13 becomes 1 and a
// day of 0 becomes 1.
int Clamped(qint64 value, int low, int high) { return value < low || value > high ? 1 : int(value); }

// The header's data as far as its fields reach, zero past the end of a shorter one (the
// frame's closing bytes are no header field).
TEcrBlock HeaderFields(const TEcrBlock& buffer, int length) {
  TEcrBlock fields{};
  // Data is the block length minus the 8 frame bytes, limited to 0..kPollHeaderSize. The 4 head
  // bytes are copied in every case. For example, a 20-byte block copies 4 + 12 bytes when
  // kPollHeaderSize is at least 12.
  const int data = std::clamp(length - 8, 0, tEcrRptCrs3000::kPollHeaderSize);
  std::copy_n(buffer.begin(), 4 + data, fields.begin());
  return fields;
}

QString AreaName(quint8 area) {
  return area >= 1 && area <= 3 ? QStringLiteral("AREA %1").arg(area) : QStringLiteral("UNDEF");
}
} // namespace

void tEcrRptCrs3000::WritePollHeader(TTable&, const TEcrBlock& block) {
  CheckPollHeader(block, BlkLen);
  const TEcrBlock buffer = HeaderFields(block, BlkLen);
  // The new poll is added first; every field below goes into that row, which is posted once at the
  // end.
  AddPoll();
  TTable& polls = PollsTable();
  polls.Edit();
  auto field = [&polls](const char* name) -> TField& { return polls.FieldByName(QLatin1String(name)); };
  field("Poll Date").SetAsDateTime(TDateTime::Now());
  const qint64 yy = DecodeBcd(buffer, 9, 1, false);
  // The year is one BCD byte: 90 and above map to the 1900s and lower values to the 2000s, so 95
  // gives 1995 and 05 gives 2005.
  const int year = int(yy) + (yy >= 90 ? 1900 : 2000);
  const int month = Clamped(DecodeBcd(buffer, 7, 1, false), 1, 12);
  const int day = Clamped(DecodeBcd(buffer, 8, 1, false), 1, 31);
  const bool resetReport = DescendsFrom(QStringLiteral("tEcrRptCrs3000TimeKeeping")) ||
                           DescendsFrom(QStringLiteral("tEcrRptCrs3000ProductProjection"));
  // These two reports take X or Z from the reset flag of the report parameters instead of from
  // header byte 5.
  if (resetReport)
    field("Poll Type").SetAsString(CrsRptParams::IsReset(*this) ? QStringLiteral("Z") : QStringLiteral("X"));
  else
    field("Poll Type").SetAsString(UpToZero(DecodeText(buffer, 5, 1)));
  const QDate ecrDate(year, month, day);
  // Clamping keeps the month and the day each in range, but not the pair. Day 31 of month 2 still
  // throws here, before Post.
  if (!ecrDate.isValid()) throw EConvertError(QStringLiteral("Invalid argument to date encode"));
  field("Ecr Date").SetAsDateTime(TDateTime::FromDate(ecrDate));
  // An area byte of 1 to 3 gives "AREA n"; any other value gives "UNDEF".
  field("Polled Area").SetAsString(AreaName(buffer[6]));
  field("Z Counter").SetAsInteger(DecodeBcd(buffer, 10, 2, true));
  field("Misc Info 1").SetAsInteger(DecodeBcd(buffer, 12, 2, false));
  field("Misc Info 2").SetAsInteger(buffer[14]);
  field("Misc Info 3").SetAsInteger(DecodeBcd(buffer, 15, 1, false));
  field("Misc Data 1").SetAsString(Cp1252::Decode(reinterpret_cast<const char*>(buffer.data()) + 16, 24));
  // For the journal, the header's values are written and then replaced. The header date must still
  // pass the check above first.
  if (DescendsFrom(QStringLiteral("tEcrRptCrs3000Ej"))) {
    field("Ecr Date").SetAsDateTime(TDateTime::Now());
    field("Poll Type").SetAsString(QStringLiteral("E.J."));
    field("Polled Area").SetAsString(QStringLiteral("E.J."));
    for (const char* zero : {"Z Counter", "Misc Info 1", "Misc Info 2", "Misc Info 3"}) field(zero).SetAsInteger(0);
    field("Misc Data 1").SetAsString(QStringLiteral("0"));
  }
  polls.Post();
}
