/*
 * Drives a FakeSchedules service and a real TMainTimer on the fake clock, with every moment kept
 * as milliseconds since kWorldDayZero. RunFor alternates DoOneDueThing with jumps of the clock to
 * NextDue. DoOneDueThing fires whichever is due now: the main timer's tick, a window's next event
 * or a dialog's ended countdown. Each tick turns the runs and dialogs the service gained into
 * holders_, which index the service's lists, and plans the next tick through NextTickAfter. Every
 * poll, offer and dropped-run line is checked as it happens through Key, Over and NeverPlanned.
 * StartProgram must come first for anything to run, and KillProgram drops the holders along with
 * the service.
 */
#include "CalendarWorld.h"

#include "SettingsFileRefused.h"

#include "model/ScopedFullDisk.h"
#include "platform/sys/Clock.h"
#include "platform/sys/TDateTime.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/TUtRegIni.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr qint64 kWorldMinuteMs = 60000;
constexpr qint64 kWorldDueMs = 10 * kWorldMinuteMs; // runs due within it are handed on
constexpr qint64 kWorldCountdownMs = 100000;        // "Schedule Overdue"
// Day 0 of the world's day numbers; SetNow, Key, PlannedOn and Dropped turn day numbers into dates
// from it.
const QDate kWorldDayZero(1899, 12, 30);

// Floor division by a day's milliseconds, so moments before day 0 fall on negative days: -1 ms
// gives day -1, where plain division would give 0.
qint64 WorldFloorDay(qint64 ms) { return ms >= 0 ? ms / 86400000 : -((-ms + 86400000 - 1) / 86400000); }

// The moment as "M/d HH:mm:ss" for breach lines; the time of day is the remainder after the
// floored day, so it is never negative.
QString WorldShown(qint64 ms) {
  return kWorldDayZero.addDays(WorldFloorDay(ms)).toString(QStringLiteral("M/d"))
         + QLatin1Char(' ') + QTime::fromMSecsSinceStartOfDay(int(ms - WorldFloorDay(ms) * 86400000)).toString(QStringLiteral("HH:mm:ss"));
}
} // namespace

CalendarWorld::CalendarWorld(QString dataFolder, FakeClock& clock) : dataFolder_(std::move(dataFolder)), clock_(clock) {}

CalendarWorld::~CalendarWorld() {
  // The timer goes first, while the schedule service it was started with is still installed.
  timer_.reset();
  SetScheduleService(nullptr);
}

void CalendarWorld::Begin(const QDateTime& first, int startMinute, bool fresh) {
  clock_.SetNow(first);
  startMinute_ = startMinute;
  fresh_ = fresh;
  since_.reset();
  // The old settings file is removed, so only the keys written here stand.
  QFile::remove(SettingsFilePath());
  auto ini = OpenSettingsFile(QStringLiteral("CalendarFiles"));
  ini->WriteBoolean(QStringLiteral("Active"), true);
  // Start Time is a fraction of the day: startMinute 360 writes 0.25.
  ini->WriteFloat(QStringLiteral("Start Time"), startMinute / 1440.0);
  // Last Time Ran is a day number: a first moment on day 45000 writes 44999, so the first load has
  // a day to catch up; a fresh calendar gets no such key.
  if (!fresh) ini->WriteFloat(QStringLiteral("Last Time Ran"), double(WorldFloorDay(Now()) - 1));
}

void CalendarWorld::Store(const QString& id, const QList<int>& minutes) { stored_.insert(id, minutes); }

void CalendarWorld::Plan(const QDate& day, const QString& id) { plan_[day] << id; }

qint64 CalendarWorld::Now() const {
  // Milliseconds since day 0, rounded from the clock's fractional day count.
  return std::llround(TDateTime::FromQDateTime(clock_.Now()).Days() * double(kDayMs));
}

void CalendarWorld::SetNow(qint64 ms) {
  // Splits the moment into its floored day and the rest of that day: 1.5 days of milliseconds sets
  // day 1 at 12:00:00.
  const qint64 day = WorldFloorDay(ms);
  clock_.SetNow(QDateTime(kWorldDayZero.addDays(day), QTime::fromMSecsSinceStartOfDay(int(ms - day * kDayMs))));
}

qint64 CalendarWorld::Moment(int minute, qint64 planDay) const {
  // An event at or before the load minute belongs to the plan's next calendar day. With the load
  // at 6:00 (360), minute 300 of plan day D is D+1 5:00, minute 360 is D+1 6:00, and minute 660 is
  // D 11:00.
  return planDay * kDayMs + minute * kWorldMinuteMs + (minute > startMinute_ ? 0 : kDayMs);
}

bool CalendarWorld::PlannedOn(const QString& id, qint64 day) const {
  return plan_.value(kWorldDayZero.addDays(day)).contains(id);
}

bool CalendarWorld::NeverPlanned(const QString& id, qint64 planDay, int index) const {
  // Only a fresh calendar ever sets since_, so in other worlds no event counts as never planned.
  return since_ && Moment(stored_.value(id).value(index), planDay) < *since_;
}

bool CalendarWorld::Over(const QString& id, qint64 planDay, int index, qint64 at) const {
  // Over once the plan is more than a day behind the moment (plan D at any moment on D+2 or
  // later). It is also over once the next day plans the same schedule and that plan's same event
  // is ten minutes or less away: an 11:00 event of plan D is over from D+1 10:50.
  if (planDay < WorldFloorDay(at) - 1) return true;
  return PlannedOn(id, planDay + 1) && Moment(stored_.value(id).value(index), planDay + 1) - kWorldDueMs <= at;
}

QString CalendarWorld::Key(const QString& id, qint64 planDay, int index) {
  // Gives keys such as "S1 3/4 #2"; polls_, named_, namedUnlogged_ and the breach lines all use
  // this form.
  return QStringLiteral("%1 %2 #%3").arg(id, kWorldDayZero.addDays(planDay).toString(QStringLiteral("M/d")), QString::number(index));
}

// Every event handed on has its start in the plan; those left out share their run's plan.
qint64 CalendarWorld::PlanDayOf(const FakeSchedule& held, int index) const {
  // An index with no planned time borrows the first one that has a time, since every event of a
  // run shares its plan day.
  if (!held.planned.contains(index) && !held.planned.isEmpty()) index = held.planned.firstKey();
  const int minute = stored_.value(held.id).value(index);
  const qint64 planned = std::llround(held.planned.value(index) * double(kDayMs));
  // Undoes Moment by subtracting the event's minute and its next-day shift, then adds half a day
  // before flooring, so a time off by under twelve hours still lands on the plan's day. Load at
  // 6:00, event 660 planned at D 11:00: D 11:00 - 11:00 + 12:00 floors to D.
  return WorldFloorDay(planned - minute * kWorldMinuteMs - (minute > startMinute_ ? 0 : kDayMs) + kDayMs / 2);
}

void CalendarWorld::Breach(const QString& what) { breaches_ << WorldShown(Now()) + QStringLiteral(": ") + what; }

FakeSchedule& CalendarWorld::Held(const THolder& holder) const {
  // A holder keeps only a list choice and an index, so its schedule is looked up afresh on each
  // call and the service must still exist.
  return holder.overdue ? service_->overdue[holder.index] : service_->notStarted[holder.index];
}

void CalendarWorld::StartProgram() {
  service_ = std::make_unique<FakeSchedules>();
  // With runs not started at once, each run the timer hands on waits in notStarted until
  // TakeNewHolders takes it as a window.
  service_->runsStartAtOnce = false;
  for (auto it = stored_.cbegin(); it != stored_.cend(); ++it) {
    QVector<double> times;
    QStringList names;
    for (qsizetype e = 0; e < it.value().size(); ++e) {
      // Stored minutes become fractions of a day: 660 gives 0.458333.
      times << it.value()[e] / 1440.0;
      // Each event's name carries "<id>#<index>", which Dropped reads back out of a dropped run's
      // line.
      names << QStringLiteral("%1#%2/Read").arg(it.key()).arg(e);
    }
    service_->stored.insert(it.key(), times);
    service_->eventNames.insert(it.key(), names);
  }
  service_->plan = plan_;
  SetScheduleService(service_.get());
  timer_ = std::make_unique<TMainTimer>(dataFolder_);
  // Lines about dropped runs go straight to Dropped for checking.
  QObject::connect(timer_.get(), &TMainTimer::RunDropped, [this](const QString& line) { Dropped(line); });
  // A new service starts with empty lists, so the holders and the counts of entries already taken
  // start over.
  holders_.clear();
  overdueSeen_ = windowsSeen_ = 0;
  ticks_ = 0;
  // The first tick comes a second after the start, and every later tick falls whole minutes after
  // it.
  phase_ = nextTick_ = Now() + 1000;
}

void CalendarWorld::KillProgram() {
  timer_.reset();
  // Holders index the service's lists, so they are cleared before the service goes.
  holders_.clear();
  SetScheduleService(nullptr);
  service_.reset();
}

void CalendarWorld::RefuseSettings(bool refused) {
  // Only one refusal object lives at a time: turning it on twice keeps the first, and turning it
  // off destroys it, which ends the refusal.
  if (refused && !refused_) refused_ = std::make_unique<SettingsFileRefused>();
  if (!refused) refused_.reset();
}

void CalendarWorld::FillDisk(bool full) {
  // As with RefuseSettings, the full disk lasts exactly as long as its object.
  if (full && !diskFull_) diskFull_ = std::make_unique<ScopedFullDisk>();
  if (!full) diskFull_.reset();
}

void CalendarWorld::SetBack(qint64 seconds) {
  const qint64 back = seconds * 1000;
  // Dialog countdowns move back with the clock so their time left is kept. Windows keep runAt and
  // their planned times, so their events wait for those moments.
  for (THolder& holder : holders_)
    if (!holder.window) holder.countdownAt -= back;
  SetNow(Now() - back);
  // The timer's minute grid and next tick shift too, so ticks keep their pace in elapsed time.
  phase_ -= back;
  nextTick_ -= back;
}

void CalendarWorld::Sleep(qint64 seconds) {
  const qint64 from = Now();
  const qint64 wake = from + seconds * 1000;
  for (THolder& holder : holders_)
    if (!holder.window) holder.countdownAt = wake + std::max<qint64>(holder.countdownAt - from, 0);
  SetNow(wake);
  // A missed tick comes as the computer wakes, and the timer keeps its minute from then on.
  if (timer_) phase_ = nextTick_ = std::max(nextTick_, wake);
}

void CalendarWorld::RunFor(qint64 seconds) {
  const qint64 until = Now() + seconds * 1000;
  for (;;) {
    // Everything due at the current moment is done, one at a time, before the clock moves.
    while (DoOneDueThing()) {
    }
    const std::optional<qint64> next = NextDue();
    // With nothing more due before the end, the clock jumps straight to it.
    if (!next || *next > until) break;
    SetNow(*next);
  }
  SetNow(until);
}

// The first tick of the program's minute at or after the moment something may be due.
qint64 CalendarWorld::NextTickAfter(qint64 last) const {
  // The next day's load comes a day after the last one. Before any load the moment equals last,
  // and the filter below drops it, as it drops runs with a negative time.
  QList<qint64> moments{timer_->LastDailyLoad() == 0.0 ? last : std::llround(timer_->LastDailyLoad() * double(kDayMs)) + kDayMs};
  if (ticks_ < 2) moments << last + kWorldMinuteMs; // the start's second load
  for (const TMainTimer::tRunTimeObj& run : timer_->QueuedRuns())
    moments << (run.runTime < 0 ? last : std::llround(run.runTime * double(kDayMs)) - kWorldDueMs);
  for (const THolder& holder : holders_) {
    if (Gone(holder)) continue;
    const FakeSchedule& held = Held(holder);
    for (const int e : held.EventsToRun())
      moments << Moment(stored_.value(held.id).value(e), PlanDayOf(held, e) + 1) - kWorldDueMs;
  }
  qint64 due = std::numeric_limits<qint64>::max();
  for (const qint64 moment : std::as_const(moments))
    if (moment > last) due = std::min(due, moment);
  // With nothing ahead, the timer still ticks a minute later.
  if (due == std::numeric_limits<qint64>::max()) due = last + kWorldMinuteMs;
  // Rounds up onto the timer's grid: phase 1000 and due 125000 give 181000, the first grid minute
  // at or after due.
  const qint64 tick = phase_ + (due - phase_ + kWorldMinuteMs - 1) / kWorldMinuteMs * kWorldMinuteMs;
  // The timer's minutes after the last tick up to that one; it may tick at any of them.
  const qint64 minutes = (tick - last) / kWorldMinuteMs;
  if (minutes <= 1) return tick;
  // tickIn picks how many grid minutes later the tick comes, clamped to the range 1 up to all.
  // With last 1000 and tick 181000 there are 3 minutes: tickIn returning 1 gives 61000, and the
  // default keeps 181000.
  return tick - (minutes - std::clamp<qint64>(tickIn(minutes), 1, minutes)) * kWorldMinuteMs;
}

std::optional<qint64> CalendarWorld::NextDue() const {
  if (!timer_) return std::nullopt;
  std::optional<qint64> next = nextTick_;
  for (const THolder& holder : holders_) {
    if (Gone(holder)) continue;
    if (!holder.window) {
      // A dialog whose schedule may have run has no countdown end to wait for.
      if (!Held(holder).mayHaveRun) next = std::min(*next, holder.countdownAt);
      continue;
    }
    if (const std::optional<int> e = NextEvent(holder)) next = std::min(*next, StartOf(holder, *e));
  }
  return next;
}

// What is due now: the main timer's tick first, then the holders in their order; the one
// done is the world's choice.
bool CalendarWorld::DoOneDueThing() {
  if (!timer_) return false;
  const qint64 now = Now();
  QList<int> due; // -1: the main timer
  if (nextTick_ <= now) due << -1;
  for (qsizetype h = 0; h < holders_.size(); ++h) {
    const THolder& holder = holders_[h];
    if (Gone(holder)) continue;
    if (holder.window) {
      if (const std::optional<int> e = NextEvent(holder); e && StartOf(holder, *e) <= now) due << int(h);
    } else if (!Held(holder).mayHaveRun && holder.countdownAt <= now) {
      due << int(h);
    }
  }
  if (due.isEmpty()) return false;
  // choose gets the number of due things, and its answer is clamped into range, so any answer
  // picks something; the default 0 takes the tick first when it is due.
  const int pick = due.value(std::clamp(choose(int(due.size())), 0, int(due.size()) - 1));
  if (pick < 0) {
    Tick();
    return true;
  }
  THolder& holder = holders_[pick];
  if (holder.window) FireWindow(holder);
  else EndCountdown(holder);
  return true;
}

void CalendarWorld::Tick() {
  const qint64 now = Now();
  ++ticks_;
  if (fresh_ && !since_) since_ = now; // the calendar's first load
  try {
    timer_->Tick();
  } catch (const std::exception& e) {
    Breach(QStringLiteral("the tick failed: ") + QString::fromUtf8(e.what()));
  }
  TakeNewHolders();
  // The next tick is planned from the moment read before this tick ran.
  nextTick_ = NextTickAfter(now);
}

void CalendarWorld::TakeNewHolders() {
  const qint64 now = Now();
  // A new dialog starts its 100-second countdown now; a new window's run starts now.
  const auto take = [&](bool overdue, qsizetype index) {
    THolder holder;
    holder.overdue = overdue;
    holder.index = index;
    holder.window = !overdue;
    holder.runAt = now;
    holder.countdownAt = now + kWorldCountdownMs;
    const FakeSchedule& held = Held(holder);
    // Rule 1 when a run is handed on: each event left out must already have polled, been named, or
    // never been planned.
    for (const int e : held.leftOut) {
      const qint64 day = PlanDayOf(held, e);
      const QString key = Key(held.id, day, e);
      if (!polls_.contains(key) && !named_.contains(key) && !NeverPlanned(held.id, day, e))
        Breach(QStringLiteral("left out, neither polled nor named: ") + key);
    }
    // Rule 2 when a run is handed on: each event offered must have been planned, must not be over,
    // and must not have polled or been named yet.
    for (const int e : held.EventsToRun()) {
      const qint64 day = PlanDayOf(held, e);
      const QString key = Key(held.id, day, e);
      if (NeverPlanned(held.id, day, e)) Breach(QStringLiteral("offered though never planned: ") + key);
      if (Over(held.id, day, e, now)) Breach(QStringLiteral("offered after its day: ") + key);
      if (polls_.contains(key)) Breach(QStringLiteral("offered again after it polled: ") + key);
      if (named_.contains(key)) Breach(QStringLiteral("offered after it was named: ") + key);
    }
    holders_ << holder;
  };
  // Only entries added since the last call are taken, dialogs before windows, so each service
  // entry becomes one holder.
  for (; overdueSeen_ < service_->overdue.size(); ++overdueSeen_) take(true, overdueSeen_);
  for (; windowsSeen_ < service_->notStarted.size(); ++windowsSeen_) take(false, windowsSeen_);
}

bool CalendarWorld::Gone(const THolder& holder) const { return Held(holder).closed; }

qint64 CalendarWorld::StartOf(const THolder& holder, int index) const {
  const FakeSchedule& held = Held(holder);
  // An event moved from an overdue run starts with its window; any other event waits for its
  // planned time, but never starts before its window did.
  if (held.movedOverdue.contains(index)) return holder.runAt;
  return std::max(std::llround(held.planned.value(index) * double(kDayMs)), holder.runAt);
}

std::optional<int> CalendarWorld::NextEvent(const THolder& holder) const {
  const FakeSchedule& held = Held(holder);
  std::optional<int> next;
  for (const int e : held.EventsToRun()) {
    if (holder.started.contains(e) || held.notRun.contains(e)) continue;
    // Strict comparison over ascending indices, so on equal starts the lower index wins.
    if (!next || StartOf(holder, e) < StartOf(holder, *next)) next = e;
  }
  return next;
}

void CalendarWorld::FireWindow(THolder& holder) {
  const qint64 now = Now();
  for (;;) {
    const std::optional<int> e = NextEvent(holder);
    // Stops at the first event whose start lies ahead; that event waits for a later firing.
    if (!e || StartOf(holder, *e) > now) return;
    FakeSchedule& held = Held(holder);
    // The calendar is asked before each event, and its answer may move this event and others into
    // notRun.
    if (held.dayOver) held.AskDayOver();
    // A dropped event is skipped, and NextEvent never picks it again.
    if (Held(holder).notRun.contains(*e)) continue;
    holder.started << *e;
    // The poll is checked and recorded under the plan day its times give, before the run's started
    // callback.
    Polled(held.id, PlanDayOf(held, *e), *e);
    if (held.started) held.started(*e);
  }
}

void CalendarWorld::EndCountdown(THolder& holder) {
  FakeSchedule& held = Held(holder);
  if (held.dayOver) held.AskDayOver();
  const QList<int> left = held.EventsToRun();
  // If every event left is dropped, or none is left, the dialog closes without a window. Otherwise
  // it becomes a window whose run starts now and fires what is due at once.
  if (std::all_of(left.cbegin(), left.cend(), [&](int e) { return held.notRun.contains(e); })) {
    held.closed = true;
    return;
  }
  holder.window = true;
  holder.runAt = Now();
  FireWindow(holder);
}

void CalendarWorld::Polled(const QString& id, qint64 planDay, int index) {
  const QString key = Key(id, planDay, index);
  const qint64 now = Now();
  if (polls_.contains(key)) Breach(QStringLiteral("polled twice: ") + key);
  if (NeverPlanned(id, planDay, index)) Breach(QStringLiteral("polled though never planned: ") + key);
  if (named_.contains(key)) Breach(QStringLiteral("polled after it was named: ") + key);
  if (Over(id, planDay, index, now)) Breach(QStringLiteral("polled after its day: ") + key);
  polls_.insert(key, now);
  // pollOrder_ keeps every poll, so an event that polled twice appears twice.
  pollOrder_ << key;
}

// "... schedule "S1" planned for 3/4/2026 ...: S1#0, Read at 6:00:00 AM; S1#2, Read at ...".
void CalendarWorld::Dropped(const QString& line) {
  const qint64 now = Now();
  static const QRegularExpression planned(QStringLiteral("planned for (\\d+/\\d+/\\d+) "));
  // An event's id stops at a space, semicolon or colon, so "S1#2, Read at " yields S1 and 2.
  static const QRegularExpression event(QStringLiteral("([^ ;:]+)#(\\d+), Read at "));
  const QDate day = QDate::fromString(planned.match(line).captured(1), QStringLiteral("M/d/yyyy"));
  // Without a readable plan date the whole line is a breach, and no event in it is checked.
  if (!day.isValid()) return Breach(QStringLiteral("a line without its plan's day: ") + line);
  const qint64 planDay = kWorldDayZero.daysTo(day);
  for (auto it = event.globalMatch(line); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    const QString id = match.captured(1);
    const int index = match.captured(2).toInt();
    const QString key = Key(id, planDay, index);
    // A line the communication log could not take is said again by a later start, whatever
    // the clock says then.
    const bool again = named_.contains(key);
    // A second naming is allowed only when the earlier one came while the disk was full.
    if (again && !namedUnlogged_.contains(key)) Breach(QStringLiteral("named twice: ") + key);
    // Whether this naming reached the log decides whether a later naming may repeat it.
    if (diskFull_) namedUnlogged_ << key;
    else namedUnlogged_.remove(key);
    if (polls_.contains(key)) Breach(QStringLiteral("named after it polled: ") + key);
    if (NeverPlanned(id, planDay, index)) Breach(QStringLiteral("named though never planned: ") + key);
    // A repeat keeps the first naming's moment and skips the timing checks.
    if (again) continue;
    // A first naming must come after the event's moment in its plan, and only once the event is
    // Over.
    if (Moment(stored_.value(id).value(index), planDay) >= now) Breach(QStringLiteral("dropped before its time: ") + key);
    else if (!Over(id, planDay, index, now)) Breach(QStringLiteral("dropped while its day lasts: ") + key);
    named_.insert(key, now);
  }
}

void CalendarWorld::CheckAccounted(const QDate& from, const QDate& to) {
  QSet<QString> waiting;
  // Events still waiting in open holders count as accounted for.
  for (const THolder& holder : std::as_const(holders_)) {
    if (Gone(holder)) continue;
    const FakeSchedule& held = Held(holder);
    for (const int e : held.EventsToRun())
      if (!holder.started.contains(e) && !held.notRun.contains(e)) waiting << Key(held.id, PlanDayOf(held, e), e);
  }
  for (QDate day = from; day <= to; day = day.addDays(1))
    for (const QString& id : plan_.value(day)) {
      for (qsizetype e = 0; e < stored_.value(id).size(); ++e) {
        const QString key = Key(id, kWorldDayZero.daysTo(day), int(e));
        // Events before a fresh calendar's first load need no account.
        if (NeverPlanned(id, kWorldDayZero.daysTo(day), int(e))) continue;
        if (!polls_.contains(key) && !named_.contains(key) && !waiting.contains(key))
          Breach(QStringLiteral("neither polled nor named: ") + key);
      }
    }
}

QStringList CalendarWorld::Polls() const { return pollOrder_; }

// Keys of named_, so they come in QMap's sorted key order rather than naming order.
QStringList CalendarWorld::Named() const { return named_.keys(); }
