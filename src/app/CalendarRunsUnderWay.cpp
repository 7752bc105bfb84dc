/*
 * Turns each run under way into one settings value and back, within the calendar memory's section
 * for runs. Add and AddMissed keep a new run under the next free number after their own prefix.
 * EventStarted, EventDropped, EventUnnamed and MarkMayHaveRun go through ChangeKept: it reads the
 * kept value, changes the parsed run, and writes it whole again through Keep. A key removed or
 * unreadable is therefore never brought back. All parses every key and passes over any value
 * ReadRun rejects.
 */
#include "app/CalendarRunsUnderWay.h"

#include "app/CalendarMemory.h"
#include "platform/sys/TDateTime.h"
#include "store/settings/SettingsKeys.h"

#include <QDate>
#include <QTime>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace CalendarRunsUnderWay {
namespace {
constexpr qint64 kMsPerDay = 86400000;
const QLatin1String kKeyPrefix("Run");
const QLatin1String kMissedPrefix("Missed");
const QString kTimeForm = QStringLiteral("HH:mm:ss.zzz");
const QString kMayHaveRun = QStringLiteral("may have run");
const QString kUnnamed = QStringLiteral(" unnamed");

QString Section() { return QString::fromLatin1(SettingsKeys::CalendarRuns::Section); }

QString EventText(const TStartedEvent& event) {
  // For example, index 2 at half a day gives "2@12:00:00.000"; the int cast holds because
  // TimeOfDayMs keeps values below one day's milliseconds.
  return QString::number(event.index) + QLatin1Char('@') + QTime::fromMSecsSinceStartOfDay(int(event.timeOfDayMs)).toString(kTimeForm);
}

std::optional<TStartedEvent> ReadEvent(const QString& text) {
  bool isNumber = false;
  // A text with no '@' yields itself as the index part and an empty time part, so the time check
  // below rejects it.
  const int index = text.section(QLatin1Char('@'), 0, 0).toInt(&isNumber);
  const QTime time = QTime::fromString(text.section(QLatin1Char('@'), 1), kTimeForm);
  if (!isNumber || index < 0 || !time.isValid()) return std::nullopt;
  return TStartedEvent{index, time.msecsSinceStartOfDay()};
}

// As the clock's wall time, date and time of day apart, never moved by a change to or
// from summer time.
QString MomentText(double moment) {
  return TDateTime(moment).Date().toString(Qt::ISODate) + QLatin1Char('T') + TDateTime(moment).Time().toString(kTimeForm);
}

std::optional<double> ReadMoment(const QString& text) {
  const QDate date = QDate::fromString(text.section(QLatin1Char('T'), 0, 0), Qt::ISODate);
  const QTime time = QTime::fromString(text.section(QLatin1Char('T'), 1), kTimeForm);
  if (!date.isValid() || !time.isValid()) return std::nullopt;
  // Day number plus the fraction of the day, so 06:00 on a date adds 0.25 to that date's value.
  return TDateTime::FromDate(date).Days() + TDateTime::FromTime(time).Days();
}

QString RunText(const TRun& run) {
  QStringList fields{MomentText(run.firstRun), TDateTime(run.baseDay).Date().toString(Qt::ISODate), run.scheduleId};
  if (run.mayHaveRun) fields << kMayHaveRun;
  for (const TStartedEvent& event : run.started) fields << EventText(event);
  for (const TStartedEvent& event : run.unnamed) fields << EventText(event) + kUnnamed;
  return QLatin1Char('"') + fields.join(QLatin1Char('\t')) + QLatin1Char('"');
}

std::optional<TRun> ReadRun(const QString& key, const QString& text) {
  const QStringList fields = text.split(QLatin1Char('\t'));
  // A value with fewer than three fields or an empty schedule id cannot be read, and All passes it
  // over.
  if (fields.size() < 3 || fields[2].isEmpty()) return std::nullopt;
  const std::optional<double> first = ReadMoment(fields[0]);
  const QDate day = QDate::fromString(fields[1], Qt::ISODate);
  if (!first || !day.isValid()) return std::nullopt;
  TRun run{key, fields[2], *first, TDateTime::FromDate(day).Days(), {}};
  QStringList events = fields.mid(3);
  // "may have run" counts only as the first field after the three fixed ones.
  run.mayHaveRun = !events.isEmpty() && events.first() == kMayHaveRun;
  if (run.mayHaveRun) events.removeFirst();
  for (const QString& field : std::as_const(events)) {
    const bool unnamed = field.endsWith(kUnnamed);
    // The " unnamed" ending is cut off before parsing; one unreadable event field rejects the
    // whole run.
    const std::optional<TStartedEvent> event = ReadEvent(unnamed ? field.chopped(kUnnamed.size()) : field);
    if (!event) return std::nullopt;
    (unnamed ? run.unnamed : run.started) << *event;
  }
  return run;
}

// The run kept under the key, changed; a key no longer kept (the run has ended) is left so.
void ChangeKept(TCalendarMemory& memory, const QString& key, const std::function<void(TRun&)>& change) {
  const std::optional<QString> text = memory.Read(Section(), key);
  std::optional<TRun> run = text ? ReadRun(key, *text) : std::nullopt;
  if (!run) return;
  change(*run);
  Keep(memory, *run);
}

QString KeepNew(TCalendarMemory& memory, QLatin1String prefix, const QString& scheduleId, double firstRun, double baseDay) {
  int last = 0;
  for (const QString& key : memory.Keys(Section()))
    if (key.startsWith(prefix, Qt::CaseInsensitive)) last = std::max(last, key.mid(prefix.size()).toInt());
  const QString key = prefix + QString::number(last + 1);
  Keep(memory, {key, scheduleId, firstRun, baseDay, {}});
  return key;
}
} // namespace

// Equality compares both index and time, so an event moved to another time does not match.
bool TRun::HasStarted(int index, qint64 timeOfDayMs) const { return started.contains(TStartedEvent{index, timeOfDayMs}); }

bool TRun::IsUnnamed(int index, qint64 timeOfDayMs) const { return unnamed.contains(TStartedEvent{index, timeOfDayMs}); }

qint64 TimeOfDayMs(double timeOfDay) {
  // C++'s % keeps the sign of the dividend, so a negative time is shifted into the day on the next
  // line: -0.25 gives -21600000, then 64800000 (18:00). A whole day, 1.0, gives 0.
  const qint64 ms = std::llround(timeOfDay * double(kMsPerDay)) % kMsPerDay;
  return ms < 0 ? ms + kMsPerDay : ms;
}

QString Add(TCalendarMemory& memory, const QString& scheduleId, double firstRun, double baseDay) {
  return KeepNew(memory, kKeyPrefix, scheduleId, firstRun, baseDay);
}

QString AddMissed(TCalendarMemory& memory, const QString& scheduleId, double firstRun, double baseDay) {
  return KeepNew(memory, kMissedPrefix, scheduleId, firstRun, baseDay);
}

bool IsMissed(const QString& key) { return key.startsWith(kMissedPrefix, Qt::CaseInsensitive); }

void EventStarted(TCalendarMemory& memory, const QString& key, const QString& scheduleId, TStartedEvent event) {
  ChangeKept(memory, key, [&](TRun& run) {
    run.scheduleId = scheduleId;
    run.mayHaveRun = false;
    // The check keeps a repeated call from listing the event twice.
    if (!run.started.contains(event)) run.started << event;
  });
}

void EventDropped(TCalendarMemory& memory, const QString& key, const QString& scheduleId, TStartedEvent event) {
  ChangeKept(memory, key, [&](TRun& run) {
    run.scheduleId = scheduleId;
    // Named now, the event moves from the unnamed list to the started one.
    run.unnamed.removeAll(event);
    if (!run.started.contains(event)) run.started << event;
  });
}

void EventUnnamed(TCalendarMemory& memory, const QString& key, const QString& scheduleId, TStartedEvent event) {
  ChangeKept(memory, key, [&](TRun& run) {
    run.scheduleId = scheduleId;
    // An event already started or already unnamed is not added again.
    if (!run.started.contains(event) && !run.unnamed.contains(event)) run.unnamed << event;
  });
}

void MarkMayHaveRun(TCalendarMemory& memory, const QString& key) {
  ChangeKept(memory, key, [](TRun& run) { run.mayHaveRun = true; });
}

void Remove(TCalendarMemory& memory, const QString& key) { memory.Remove(Section(), key); }

void Keep(TCalendarMemory& memory, const TRun& run) { memory.Write(Section(), run.key, RunText(run)); }

QList<TRun> All(TCalendarMemory& memory) {
  QList<TRun> runs;
  for (const QString& key : memory.Keys(Section()))
    if (const std::optional<TRun> run = ReadRun(key, memory.Read(Section(), key).value_or(QString()))) runs << *run;
  return runs;
}
} // namespace CalendarRunsUnderWay
