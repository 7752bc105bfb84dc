#include "schedule/calendar/CalendarDaySets.h"

#include "model/EConvertError.h"
#include "schedule/CalendarDateText.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace CalendarDaySets {
namespace {
using CalendarRules::kWindowDays;

qint64 Day(TDateTime date) { return qint64(std::floor(date.Days())); }

// The base date of line 1, or nothing when it is no date.
std::optional<qint64> DaySetsBase(const QStringList& lines) {
  try {
    return Day(CalendarDateText::ParseDate(lines.first()));
  } catch (const EConvertError&) {
    return std::nullopt;
  }
}

void LoadCalendarLines(TDays& days, const QStringList& lines, const QStringList& ids, qint64 windowStart,
                       QList<CalendarRules::TSkippedLine>& skipped) {
  if (lines.isEmpty()) return;
  // Without the base date no day can be placed; the lines are read all the same, so that
  // every one that cannot be read is named.
  const std::optional<qint64> base = DaySetsBase(lines);
  if (!base) skipped.append({lines.first(), UnreadableBaseText(lines.first())});
  for (const QString& line : lines.mid(1)) {
    const int equals = int(line.indexOf(QLatin1Char('=')));
    if (equals < 0) { // no day line
      if (!line.trimmed().isEmpty()) skipped.append({line, CalendarRules::NoDayLineText()});
      continue;
    }
    int n = 0;
    try {
      n = DayNumber(line);
    } catch (const EConvertError& e) {
      skipped.append({line, e.Message()});
      continue;
    }
    if (!base) continue;
    const qint64 k = n - (windowStart - *base);
    if (k < 0 || k >= kWindowDays) continue;
    for (const int index : CalendarRules::IndexesOf(line.mid(equals + 1), ids)) {
      days.calendarSet[size_t(k)].insert(index);
      days.shownSet[size_t(k)].insert(index);
    }
  }
}

void LoadAutoSets(TDays& days, const QStringList& autoSets, const QStringList& ids, TDateTime windowStart,
                  QList<CalendarRules::TSkippedLine>& skipped) {
  for (const QString& line : autoSets) {
    if (!line.contains(QLatin1Char('='))) continue; // no set line
    CalendarRules::TAutoSet set;
    try {
      set = CalendarRules::ParseAutoSet(line);
    } catch (const EConvertError& e) {
      skipped.append({line, e.Message()});
      continue;
    }
    const CalendarRules::TIndexSet schedules = CalendarRules::GetAutoSetIndexes(line, ids);
    for (const int k : CalendarRules::GetAutoSetDays(set, windowStart))
      days.shownSet[size_t(k)].insert(schedules.begin(), schedules.end());
  }
}
} // namespace

void TDays::Clear() {
  for (auto& set : calendarSet) set.clear();
  for (auto& set : shownSet) set.clear();
}

int DayNumber(const QString& line) {
  const QString text = line.left(line.indexOf(QLatin1Char('=')));
  bool ok = false;
  const int n = text.trimmed().toInt(&ok);
  if (!ok) throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
  return n;
}

TDays LoadDaySets(const QStringList& calendarLines, const QStringList& autoSets, const QStringList& scheduleIds,
                  TDateTime windowStart, QList<CalendarRules::TSkippedLine>& skipped) {
  TDays days;
  LoadCalendarLines(days, calendarLines, scheduleIds, Day(windowStart), skipped);
  LoadAutoSets(days, autoSets, scheduleIds, TDateTime(double(Day(windowStart))), skipped);
  return days;
}

QString UnreadableBaseText(const QString& line) {
  return QStringLiteral("line 1: '%1' is not a valid date and time; the days counted from it cannot be shown, and "
                        "they stay as they are until a schedule is placed on a day, which starts the calendar anew")
      .arg(line);
}

void SaveDaySets(QStringList& calendarLines, const TDays& days, const QStringList& scheduleIds,
                 TDateTime windowStart, TDateTime today, QList<CalendarRules::TSkippedLine>& skipped) {
  const qint64 now = Day(today);
  const qint64 start = Day(windowStart);
  if (calendarLines.isEmpty()) calendarLines << CalendarDateText::ShortDate(today);
  const std::optional<qint64> readBase = DaySetsBase(calendarLines);
  if (!readBase) {
    // Lines counted from an unreadable date are kept for whoever mends it, until the user
    // places a schedule: the calendar then starts anew from today.
    if (std::all_of(days.calendarSet.begin(), days.calendarSet.end(), [](const auto& set) { return set.empty(); })) return;
    calendarLines = QStringList{CalendarDateText::ShortDate(today)};
  }
  const qint64 base = readBase.value_or(now);
  for (qsizetype i = 1; i < calendarLines.size();) {
    const QString line = calendarLines[i];
    if (!line.contains(QLatin1Char('='))) { // no day line: kept for whoever can read it
      if (!line.trimmed().isEmpty()) skipped.append({line, CalendarRules::NoDayLineText()});
      ++i;
      continue;
    }
    qint64 d = 0;
    try {
      d = base + DayNumber(line);
    } catch (const EConvertError& e) {
      skipped.append({line, e.Message()});
      ++i; // kept for whoever can read it
      continue;
    }
    if (d < now || (d >= start && d < start + kWindowDays)) {
      calendarLines.removeAt(i); // past, or written anew from the window below
      continue;
    }
    calendarLines[i] = QString::number(d - now) + line.mid(line.indexOf(QLatin1Char('=')));
    ++i;
  }
  calendarLines[0] = CalendarDateText::ShortDate(today);
  for (int k = 0; k < kWindowDays; ++k) {
    // A window opened before midnight keeps its first day, which is past by now.
    if (days.calendarSet[size_t(k)].empty() || start + k < now) continue;
    calendarLines << QString::number(start + k - now) + QLatin1Char('=') +
                         CalendarRules::IdsText(days.calendarSet[size_t(k)], scheduleIds);
  }
}
} // namespace CalendarDaySets
