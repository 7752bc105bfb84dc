#pragma once
// A price schedule's ends as the register sent them: the bytes of its two dates (0-5 of
// the record) and of its daily window (7-10), and the day they were received. The
// schedule's reading of them (a 99 99 99 at either date switches it off and sets both
// dates to the day of the receive; a 99 99 at either end of the window sets both ends to
// midnight) loses what the register holds beside such a mark: a row keeps these ends
// until the user changes its dates, window or switch, and a send gives them back as they
// came. Its text is kept in the row ("99 99 99 01 12 31 99 99 12 00 2026-03-04"), so the
// program's own export and import keep it too.
#include "model/EcrBlock.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>

class ScheduleEnds {
public:
  static constexpr int kStart = 0, kStop = 3, kStartTime = 7, kStopTime = 9;
  static constexpr qint64 kDisabledDate = 999999; // 99 99 99
  static constexpr qint64 kNoTime = 9999;         // 99 99

  // The ends of the record at the position, received on the day.
  ScheduleEnds(const TEcrBlock& buffer, int record, QDate day);
  // The ends of a row's text; nullopt for no text, or one that holds no such ends.
  static std::optional<ScheduleEnds> FromText(const QString& text);
  QString Text() const;

  // Either date is 99 99 99: the schedule is off.
  bool Disabled() const;
  // Either end of the window is 99 99.
  bool NoWindow() const;
  // Whether the reading loses any of these bytes: a window end of 99 99, or a switch-off
  // other than the 99 99 99 00 00 00 that the schedule writes for it.
  bool LostByReading() const;
  QDate Day() const { return day_; }
  // The bytes of the date or window end at its offset in the record (kStart ... kStopTime),
  // as a BCD block of their own from byte 0.
  TEcrBlock Field(int offset) const;
  // Writes the ends into the record at the position; its other bytes stay.
  void WriteInto(TEcrBlock& buffer, int record) const;

private:
  ScheduleEnds() = default;
  static constexpr int kDates = 6, kWindow = 4;
  qint64 Digits(int offset, int width) const;

  std::array<quint8, kDates + kWindow> bytes_{};
  QDate day_;
};
