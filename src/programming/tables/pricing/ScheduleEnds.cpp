/*
 * Copies a schedule record's date and window bytes, leaving out byte 6, and turns them to and from
 * a row text of hex pairs and an ISO day. It reads their BCD digits to tell whether the schedule's
 * reading would drop any of them.
 */
#include "programming/tables/pricing/ScheduleEnds.h"

#include <QStringList>

namespace {
// Where each of the kept bytes stands in the record.
constexpr int kPlaces[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 10};
constexpr int kIndexOfWindow = 6;

// The kept bytes' index of a record offset.
int IndexOf(int offset) { return offset < ScheduleEnds::kStartTime ? offset : offset - ScheduleEnds::kStartTime + kIndexOfWindow; }
} // namespace

ScheduleEnds::ScheduleEnds(const TEcrBlock& buffer, int record, QDate day) : day_(day) {
  for (size_t i = 0; i < bytes_.size(); ++i) bytes_[i] = buffer[size_t(record + kPlaces[i])];
}

std::optional<ScheduleEnds> ScheduleEnds::FromText(const QString& text) {
  const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  ScheduleEnds ends;
  // Needs ten byte tokens and the day; any other count, an empty text included, fails.
  if (parts.size() != qsizetype(ends.bytes_.size()) + 1) return std::nullopt;
  for (size_t i = 0; i < ends.bytes_.size(); ++i) {
    bool ok = false;
    const uint byte = parts[qsizetype(i)].toUInt(&ok, 16);
    // Each token must be exactly two hex digits.
    if (!ok || parts[qsizetype(i)].size() != 2 || byte > 0xFF) return std::nullopt;
    ends.bytes_[i] = quint8(byte);
  }
  ends.day_ = QDate::fromString(parts.last(), Qt::ISODate);
  if (!ends.day_.isValid()) return std::nullopt;
  return ends;
}

QString ScheduleEnds::Text() const {
  const QByteArray bytes(reinterpret_cast<const char*>(bytes_.data()), qsizetype(bytes_.size()));
  return QString::fromLatin1(bytes.toHex(' ').toUpper()) + QLatin1Char(' ') + day_.toString(Qt::ISODate);
}

qint64 ScheduleEnds::Digits(int offset, int width) const {
  qint64 value = 0;
  for (int i = 0; i < width; ++i) {
    const quint8 byte = bytes_[size_t(IndexOf(offset) + i)];
    // Each byte adds two decimal digits, high nibble first: bytes 12 31 give 1231, and 99 99 99
    // gives 999999.
    value = value * 100 + (byte >> 4) * 10 + (byte & 0x0F);
  }
  return value;
}

bool ScheduleEnds::Disabled() const { return Digits(kStart, 3) == kDisabledDate || Digits(kStop, 3) == kDisabledDate; }
bool ScheduleEnds::NoWindow() const { return Digits(kStartTime, 2) == kNoTime || Digits(kStopTime, 2) == kNoTime; }

bool ScheduleEnds::LostByReading() const {
  // Only the disabled form 99 99 99 00 00 00 survives the reading. A window mark, or a disabled
  // pattern such as a stop of 99 99 99, counts as lost.
  return NoWindow() || (Disabled() && !(Digits(kStart, 3) == kDisabledDate && Digits(kStop, 3) == 0));
}

TEcrBlock ScheduleEnds::Field(int offset) const {
  TEcrBlock block{};
  const int width = offset < kStartTime ? 3 : 2;
  for (int i = 0; i < width; ++i) block[size_t(i)] = bytes_[size_t(IndexOf(offset) + i)];
  return block;
}

void ScheduleEnds::WriteInto(TEcrBlock& buffer, int record) const {
  for (size_t i = 0; i < bytes_.size(); ++i) buffer[size_t(record + kPlaces[i])] = bytes_[i];
}
