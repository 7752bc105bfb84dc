/*
 * Parses the lines of calendar.txt and autosets.txt and works out which schedule ids apply to a
 * date. ParseAutoSet turns a set line into a TAutoSet, GetAutoSetDays maps that onto offsets of a
 * 61-day window, and GetAutoSetSchedules joins both with GetAutoSetIndexes to gather the ids for
 * one offset. Every comparison is on whole day numbers from Day. Malformed lines raise
 * EConvertError inside the parsers; the two Get…Schedules functions catch it, record the line
 * through Skip when a list was passed, and go on.
 */
#include "schedule/CalendarRules.h"

#include "model/EConvertError.h"
#include "schedule/CalendarDateText.h"

#include <cmath>
#include <optional>

namespace CalendarRules {
namespace {
// floor, not a cast, so a negative fractional value still lands on the day it falls in.
qint64 Day(TDateTime date) { return qint64(std::floor(date.Days())); }

// toInt fails on empty text, so a missing field raises the same error as a non-number.
int Integer(const QString& text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  if (!ok) throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
  return value;
}

// 0 for Sunday.
int WeekDay(qint64 day) { return int(TDateTime(double(day)).Date().dayOfWeek() % 7); }

// Marks past the end of the text count as not chosen, so a short or empty mark string chooses
// fewer days; any character but "0" chooses.
void SetFlags(TAutoSet& set, const QString& marks) {
  set.Flags.fill(false);
  for (int k = 0; k < 7; ++k) set.Flags[size_t(k)] = k < marks.size() && marks[k] != QLatin1Char('0');
}

// Walks a weekly rule from its start: every day of a chosen week from S up to E.
void WeeklyDays(const TAutoSet& set, qint64 window, int first, int last, TDaySet& days) {
  if (set.Count < 1) return; // a rule nobody writes; it would never leave its first week
  // Example: S a Wednesday and Count 2: Wednesday to Saturday go one day at a time, then Saturday
  // steps 8 days to the Sunday two weeks on, skipping the week between.
  for (qint64 day = Day(set.StartDate); day <= Day(set.EndDate);) {
    const int offset = int(day - window);
    // Days only grow, so once past the window's end no later day can land in it.
    if (offset > last) break;
    // Days before the window are walked but not kept, so the week count stays anchored to S.
    if (offset >= first && set.Flags[size_t(WeekDay(day))]) days.insert(offset);
    day += WeekDay(day) == 6 ? qint64(set.Count - 1) * 7 + 1 : 1;
  }
}

void Skip(QList<TSkippedLine>* skipped, const QString& line, const QString& reason) {
  if (skipped) skipped->append({line, reason});
}

// Kind 1 with Count 1 is every day, 0 chosen weekdays, 2 or more every Count days from S; a
// negative Count selects nothing. Example: Count 3 with S on day 100 selects days 100, 103, 106.
bool Selected(const TAutoSet& set, qint64 day) {
  switch (set.Kind) {
  case 1:
    if (set.Count == 1) return true;
    if (set.Count == 0) return set.Flags[size_t(WeekDay(day))];
    return set.Count >= 2 && (day - Day(set.StartDate)) % set.Count == 0;
  // Count 31 selects nothing in a shorter month.
  case 3: return TDateTime(double(day)).Date().day() == set.Count;
  default: return false;
  }
}
} // namespace

TAutoSet ParseAutoSet(const QString& line) {
  // Without "=", indexOf gives -1 and the whole line is read as the rule.
  const QStringList fields = line.mid(line.indexOf(QLatin1Char('=')) + 1).split(QLatin1Char(','));
  const auto field = [&](int i) { return i < fields.size() ? fields[i] : QString(); };
  TAutoSet set;
  set.StartDate = CalendarDateText::ParseDate(field(0));
  set.EndDate = CalendarDateText::ParseDate(field(1));
  set.Kind = Integer(field(2));
  if (set.Kind == 1) {
    set.Count = Integer(field(3));
    // Only the "0" form of kind 1 reads weekday marks; the other counts keep Flags all false.
    if (set.Count == 0) SetFlags(set, field(4));
  } else if (set.Kind == 2) {
    set.Count = Integer(field(3));
    SetFlags(set, field(4));
  } else if (set.Kind == 3) {
    // Every field after the kind is joined back, so "15" gives 15 but "15,x" fails as a whole.
    set.Count = Integer(fields.mid(3).join(QLatin1Char(',')));
  }
  // Any other kind keeps Count 0 and selects no day.
  return set;
}

TIndexSet GetAutoSetIndexes(const QString& line, const QStringList& scheduleIds) {
  const int equals = int(line.indexOf(QLatin1Char('=')));
  // A line without "=" names no ids and maps to an empty set.
  return IndexesOf(line.left(equals < 0 ? 0 : equals), scheduleIds);
}

TIndexSet IndexesOf(const QString& ids, const QStringList& scheduleIds) {
  TIndexSet indexes;
  for (const QString& id : ids.split(QLatin1Char('\t'), Qt::SkipEmptyParts)) {
    if (const int index = IndexOfNoCase(scheduleIds, id); index >= 0) indexes.insert(index);
  }
  return indexes;
}

QString IdsText(const TIndexSet& indexes, const QStringList& scheduleIds) {
  QStringList ids;
  // value() gives an empty id for an index outside the list.
  for (const int index : indexes) ids << scheduleIds.value(index);
  return ids.join(QLatin1Char('\t'));
}

int IndexOfNoCase(const QStringList& scheduleIds, const QString& id) {
  for (int i = 0; i < scheduleIds.size(); ++i)
    if (scheduleIds[i].compare(id, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

int LastIndexOf(const QStringList& scheduleIds, const QString& id) { return int(scheduleIds.lastIndexOf(id)); }

QString SkippedLinesText(const QString& file, const QList<TSkippedLine>& skipped) {
  QStringList lines;
  for (const TSkippedLine& line : skipped) lines << QStringLiteral("%1 (%2)").arg(line.line, line.reason);
  return QStringLiteral("These lines of %1 could not be read and were passed over:\n%2")
      .arg(file, lines.join(QLatin1Char('\n')));
}

QString NoDayLineText() { return QStringLiteral("it has no \"=\" between a day number and schedule ids"); }

TDaySet GetAutoSetDays(const TAutoSet& set, TDateTime window) {
  TDaySet days;
  const qint64 w = Day(window);
  // first and last clip the set's range to offsets 0..60. Example: window day 1000, S day 990, E
  // day 1020 give first 0 and last 20.
  const int first = int(std::max<qint64>(Day(set.StartDate) - w, 0));
  const int last = int(std::min<qint64>(Day(set.EndDate) - w, kWindowDays - 1));
  // A set that ends before the window or starts after its last day gives last < first.
  if (last < first) return days;
  if (set.Kind == 2) {
    WeeklyDays(set, w, first, last, days);
    return days;
  }
  for (int i = first; i <= last; ++i)
    if (Selected(set, w + i)) days.insert(i);
  return days;
}

// Every line is read, also after the day's line and without a base date, so that every
// line that cannot be read is named; the first line of the day counts.
QString GetCalendarSchedules(const QStringList& calendarLines, QStringList& result, TDateTime date,
                             QList<TSkippedLine>* skipped) {
  // With fewer than two lines nothing is read or reported, not even an unreadable first line.
  if (calendarLines.size() < 2) return {};
  std::optional<qint64> base;
  try {
    base = Day(CalendarDateText::ParseDate(calendarLines.first()));
  } catch (const EConvertError& e) {
    Skip(skipped, calendarLines.first(), e.Message()); // no day can be placed without it
  }
  std::optional<QString> found;
  for (const QString& line : calendarLines.mid(1)) {
    const int equals = line.indexOf(QLatin1Char('='));
    if (equals < 0) { // no day line
      if (!line.trimmed().isEmpty()) Skip(skipped, line, NoDayLineText());
      continue;
    }
    int n = 0;
    try {
      n = Integer(line.left(equals));
    } catch (const EConvertError& e) {
      Skip(skipped, line, e.Message());
      continue;
    }
    // Example: base day 5000 and date day 5003: "3=a\tb" matches and "a\tb" is kept; a later
    // "3=..." line is still checked for errors but not used.
    if (!found && base && *base + n == Day(date)) found = line.mid(equals + 1);
  }
  if (!found) return {};
  // split keeps empty fields, so "a\t\tb" appends three ids, one of them empty.
  result << found->split(QLatin1Char('\t'));
  return *found;
}

QString GetAutoSetSchedules(const QStringList& autoSetLines, const QStringList& scheduleIds, QStringList& result,
                            int dayOffset, TDateTime date, QList<TSkippedLine>* skipped) {
  QString setText;
  for (const QString& line : autoSetLines) {
    const int equals = line.indexOf(QLatin1Char('='));
    // Set lines without "=" are passed over without a word, unlike calendar.txt lines.
    if (equals < 0) continue;
    TAutoSet set;
    try {
      set = ParseAutoSet(line);
    } catch (const EConvertError& e) {
      Skip(skipped, line, e.Message());
      continue;
    }
    // The date itself must lie in the set's range, although the day tested is the date plus
    // dayOffset.
    if (Day(date) < Day(set.StartDate) || Day(date) > Day(set.EndDate)) continue;
    if (!GetAutoSetDays(set, date).contains(dayOffset)) continue;
    // The IndexOfNoCase test on result keeps an id from going in twice, whether it came from
    // calendar.txt or from an earlier set.
    for (const int index : GetAutoSetIndexes(line, scheduleIds))
      if (IndexOfNoCase(result, scheduleIds[index]) < 0) result << scheduleIds[index];
    // Each matching set overwrites setText, so the last one in file order is returned.
    setText = line.left(equals);
  }
  return setText;
}
} // namespace CalendarRules
