#include "app/TMainTimer.h"

#include "app/AppError.h"
#include "app/CalendarMemory.h"
#include "app/CalendarRunsUnderWay.h"
#include "app/IScheduleService.h"
#include "model/EInOutError.h"
#include "model/StartLog.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Exception.h"
#include "platform/sys/Prompter.h"
#include "platform/sys/ScopeGuard.h"
#include "platform/sys/TBusyFlag.h"
#include "platform/sys/TimingProfile.h"
#include "reports/engine/RptDateTimeText.h"
#include "schedule/calendar/CalendarFiles.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/SettingsKeys.h"
#include "store/settings/TUtRegIni.h"

#include <QHash>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace {
constexpr double kMinute = 1.0 / 1440.0;
constexpr double kSecond = 1.0 / 86400.0;
constexpr double kHalfMs = 0.5 / 86400000.0;
// Why a run of yesterday's plan is over once the schedule's run of today came.
const QString kNextRunCame = QStringLiteral("the schedule's next run has come");
// Why events dropped before, whose line the communication log did not take, are named again
// where their day no longer looks over (the clock set back since, or the calendar changed).
const QString kDroppedBefore = QStringLiteral("it was over as they were dropped");
// Runs due within this time are started.
constexpr double kDueWindow = 10 * kMinute;
// An overdue run's past events move this far ahead of now.
constexpr double kOverdueShift = 4 * kMinute;

double TimeOfDay(double dateTime) { return dateTime - std::floor(dateTime); }

// Times of day are compared to the millisecond: the start time comes back from its text in
// the settings file, and an event "at the start time" must compare equal to it.
double ToMs(double timeOfDay) { return std::round(timeOfDay * 86400000.0) / 86400000.0; }

double Now() { return TDateTime::FromQDateTime(Clock::Current().Now()).Days(); }

int FirstTickMs() { return TimingMs("MainTimerFirstTick", 1000); }
int TickMs() { return TimingMs("MainTimerTick", 60000); }
int BusyRetryMs() { return TimingMs("MainTimerBusyRetry", 500); }
} // namespace

TMainTimer::TMainTimer(QString dataFolder, QObject* parent)
    : QObject(parent), dataFolder_(std::move(dataFolder)), memory_(std::make_shared<TCalendarMemory>()) {
  // What it keeps it keeps from now on: the renames made before concern none of it.
  if (IScheduleService* service = ScheduleService()) renamesSeen_ = service->PlanVersion();
  timer_.setInterval(FirstTickMs());
  connect(&timer_, &QTimer::timeout, this, &TMainTimer::TickTold);
}

void TMainTimer::Start() {
  timer_.setInterval(FirstTickMs());
  timer_.start();
}

// A failure that comes back at every tick (a schedule file that cannot be read, say) is
// said once, not in a box a minute through a night nobody watches; the box's own loop runs
// the next ticks, which find it said already.
void TMainTimer::TickTold() {
  QString fault;
  try {
    Tick();
    tickFault_.Clear();
    return;
  } catch (const std::exception& e) {
    fault = ExceptionMessage(e);
  } catch (...) {
    fault = QStringLiteral("Unknown error");
  }
  if (!tickFault_.IsNew(fault)) return;
  qWarning("The calendar's tick failed: %s", qUtf8Printable(fault));
  ReportUnhandledError(fault);
}

void TMainTimer::Tick() {
  timer_.stop();
  timer_.setInterval(TickMs());
  const auto restart = OnScopeExit([this] { timer_.start(); });
  toldThisTick_.clear();
  plansRead_.clear();

  const double now = Now();
  const double today = std::floor(now);
  const double baseDay = lastDailyLoad_ == 0.0 ? today - 1 : today;
  IScheduleService* service = ScheduleService();
  if (service) FollowRenames(*service);
  Calendar calendar = ReadCalendarSettings();
  if (!calendar.active) return;
  // What the settings file refused so far is written once it takes it; until then it is
  // read from where it is kept. A calendar that is off looks at none of it (and makes no
  // room beside the data for it).
  memory_->WriteDue();
  if (!service) return;
  if (!startedAt_) startedAt_ = now;
  // The runs caught up are those planned after the last load before this start, also at
  // this start's second load: its first wrote "Last Time Ran" anew.
  if (!lastTimeRanAtStart_) lastTimeRanAtStart_ = calendar.lastTimeRan;
  calendar.lastTimeRan = *lastTimeRanAtStart_;
  // Fresh settings: the calendar plans from its first load on. What it left out then stays
  // left out at every later start, and the rest of those runs still runs.
  if (lastDailyLoad_ == 0.0 && calendar.lastTimeRan == 0.0 && calendar.lastServiced == 0.0) {
    calendar.plannedSince = now;
    namespace Keys = SettingsKeys::CalendarFiles;
    memory_->WriteFloat(QString::fromLatin1(Keys::Section), QString::fromLatin1(Keys::PlannedSince.Key), now);
  }
  const double loadedBefore = lastDailyLoad_;
  const double baseBefore = loadedBase_;
  const quint64 versionBefore = planVersion_;
  // The schedule file, or the machine or script file its listing reads, may be held further
  // down this very stack (a modal box's loop runs this tick): waiting here would never
  // end, so the tick is tried again shortly.
  try {
    if (!runsUnderWayTaken_) TakeRunsUnderWay(*service, calendar, now);
    if (DailyLoadDue(now, baseDay, calendar.startTime)) DailyLoad(*service, calendar, now, baseDay);
    else if (loadedBase_ == today && service->PlanVersion() != planVersion_) Reload(*service, calendar, now, today);
  } catch (const EFileBusy&) {
    // A load given up is done again whole, as if this tick had not been.
    lastDailyLoad_ = loadedBefore;
    loadedBase_ = baseBefore;
    planVersion_ = versionBefore;
    return timer_.setInterval(BusyRetryMs());
  }
  try {
    StartDueRuns(*service, calendar.startTime, now);
  } catch (const EFileBusy&) {
    // The load stands (doing it again would queue its runs twice); the runs not yet
    // handed on stay queued.
    return timer_.setInterval(BusyRetryMs());
  }
  // The runs this start caught up are handed on, offered as runs that may have run where
  // the program before forgot what it ran: its mark has served.
  memory_->CaughtUp();
}

TMainTimer::Calendar TMainTimer::ReadCalendarSettings() {
  namespace Keys = SettingsKeys::CalendarFiles;
  const std::unique_ptr<TUtRegIni> ini = OpenSettingsFile(QString::fromLatin1(Keys::Section));
  Calendar calendar;
  calendar.active = ini->ReadBoolean(QString::fromLatin1(Keys::Active.Key), Keys::Active.Default);
  calendar.startTime = ToMs(TimeOfDay(ini->ReadFloat(QString::fromLatin1(Keys::StartTime.Key), Keys::StartTime.Default)));
  if (!calendar.active) return calendar;
  const QString section = QString::fromLatin1(Keys::Section);
  calendar.lastTimeRan = memory_->ReadFloat(section, QString::fromLatin1(Keys::LastTimeRan.Key), Keys::LastTimeRan.Default);
  calendar.lastServiced =
      memory_->ReadFloat(section, QString::fromLatin1(Keys::LastServicedRun.Key), Keys::LastServicedRun.Default);
  calendar.servicedAtLast = memory_->Read(section, QString::fromLatin1(Keys::ServicedAtLast))
                                .value_or(QString())
                                .split(QLatin1Char('\t'), Qt::SkipEmptyParts);
  calendar.plannedSince =
      memory_->ReadFloat(section, QString::fromLatin1(Keys::PlannedSince.Key), Keys::PlannedSince.Default);
  return calendar;
}

QStringList TMainTimer::LoadLines(const QString& fileName) {
  try {
    return CalendarFiles::ReadLines(dataFolder_ + fileName);
  } catch (const EInOutError& e) {
    // A file that cannot be read plans nothing; the user is told after the load, as for
    // unreadable lines, so that the message holds nothing up; once a tick that reads it
    // for two plans.
    const QString text = e.Message() + QStringLiteral(". The calendar starts nothing from it until it can be read.");
    if (toldThisTick_.contains(text)) return {};
    toldThisTick_ << text;
    qWarning("%s", qUtf8Printable(text));
    QTimer::singleShot(0, [text] { Prompter::ShowMessage(text, Prompter::Kind::Warning); });
    return {};
  }
}

TMainTimer::PlanSource TMainTimer::ReadPlanSource(IScheduleService& service) {
  PlanSource source;
  source.calendarLines = LoadLines(QStringLiteral("calendar.txt"));
  source.autoSetLines = LoadLines(QStringLiteral("autosets.txt"));
  source.scheduleIds = service.LoadScheduleList();
  return source;
}

QStringList TMainTimer::DayIds(IScheduleService& service, const PlanSource& source, double baseDay) {
  QStringList dayList;
  service.GetCalendarSchedules(source.calendarLines, source.scheduleIds, dayList, TDateTime(baseDay));
  service.GetAutoSetSchedules(source.autoSetLines, source.scheduleIds, dayList, 0, TDateTime(baseDay));
  return dayList;
}

QStringList TMainTimer::DayList(IScheduleService& service, double baseDay) {
  return DayIds(service, ReadPlanSource(service), baseDay);
}

bool TMainTimer::DailyLoadDue(double now, double baseDay, double startTime) const {
  if (lastDailyLoad_ == 0.0) return true;
  const double timeOfDay = TimeOfDay(now);
  return timeOfDay + baseDay - lastDailyLoad_ >= 1.0 && timeOfDay >= startTime;
}

void TMainTimer::DailyLoad(IScheduleService& service, const Calendar& calendar, double now, double baseDay) {
  const quint64 version = service.PlanVersion();
  const PlanSource source = ReadPlanSource(service);
  QList<tRunTimeObj> runs;
  if (lastDailyLoad_ == 0.0) {
    DropOlderRuns(service, source, calendar, now, baseDay);
    lastDailyLoad_ = baseDay - kSecond; // 23:59:59 of the day before
  } else if (loadedBase_ != 0.0) {
    // The plans whose load the program missed (the computer asleep across their start
    // time, the clock set forward, the calendar switched off) are queued as planned: handed
    // on, their runs start at once, or are dropped and named once their day is over. A run
    // of theirs may have been serviced by a program before this one, where the clock was
    // set back since: the settings say so.
    for (double day = loadedBase_ + 1; day < baseDay; ++day)
      runs += PlanRuns(service, source, calendar, now, day, true);
  }
  // Queued only once every schedule was read, so that a load given up half way (the file
  // busy) and done again queues nothing twice.
  runs += PlanRuns(service, source, calendar, now, baseDay, true);
  queuedRuns_.append(runs);
  // The load stands once its runs are queued, whether or not the settings file takes its
  // moment now: done again, it would only find them queued.
  lastDailyLoad_ = baseDay + calendar.startTime;
  loadedBase_ = baseDay;
  planVersion_ = version;
  namespace Keys = SettingsKeys::CalendarFiles;
  memory_->WriteFloat(QString::fromLatin1(Keys::Section), QString::fromLatin1(Keys::LastTimeRan.Key), now);
}

void TMainTimer::Reload(IScheduleService& service, const Calendar& calendar, double now, double today) {
  const quint64 version = service.PlanVersion();
  const QList<tRunTimeObj> runs = PlanRuns(service, ReadPlanSource(service), calendar, now, today, false);
  // A run under way since the program's last end stays: its plan no longer queues it.
  queuedRuns_.removeIf([today](const tRunTimeObj& run) { return run.baseDay == today && run.record.isEmpty(); });
  queuedRuns_.append(runs);
  planVersion_ = version;
}

QString TMainTimer::RunKey(double baseDay, const QString& id) {
  return QString::number(qint64(baseDay)) + QLatin1Char('\t') + id.toCaseFolded();
}

QList<TMainTimer::tRunTimeObj> TMainTimer::PlanRuns(IScheduleService& service, const PlanSource& source,
                                                     const Calendar& calendar, double now, double baseDay,
                                                     bool askServiced) {
  const QStringList dayList = DayIds(service, source, baseDay);
  QList<tRunTimeObj> runs;
  QSet<QString> serviced;
  QSet<QString> planned; // a line may name a schedule twice: it plans one run
  for (const QString& id : dayList) {
    const QString key = RunKey(baseDay, id);
    if (handedOn_.contains(key) || (!askServiced && servicedBefore_.contains(key))) continue;
    if (planned.contains(key)) continue;
    planned << key;
    double first = 0.0;
    QList<int> neverPlanned;
    if (!FirstRun(service.LoadSchedule(id).get(), baseDay, calendar, now, first, neverPlanned)) continue;
    if (first < baseDay + calendar.startTime) continue;
    if (askServiced && !StillDue(calendar, id, first)) {
      serviced << key;
      continue;
    }
    runs.append({id, now > first ? kOverdue : first, first, baseDay, {}, neverPlanned});
  }
  servicedBefore_.unite(serviced);
  return runs;
}

bool TMainTimer::FirstRun(const ISchedule* schedule, double baseDay, const Calendar& calendar, double now,
                          double& first, QList<int>& neverPlanned) {
  if (!schedule || schedule->EventCount() == 0) return false;
  bool any = false;
  for (int i = 0; i < schedule->EventCount(); ++i) {
    double run = 0.0;
    try {
      run = EventMoment(schedule->EventTime(i), baseDay, calendar.startTime);
    } catch (const std::exception&) {
      continue; // an event whose time cannot be read does not count
    }
    if (NeverPlanned(calendar, run)) {
      neverPlanned << i;
      continue;
    }
    if (!any || run < first) first = run;
    any = true;
  }
  if (!any && !neverPlanned.isEmpty()) return false;
  if (!any) first = now;
  return true;
}

// To the millisecond, as the clock gave the first load its moment: an event at that very
// moment had not passed.
bool TMainTimer::NeverPlanned(const Calendar& calendar, double moment) {
  return calendar.plannedSince != 0.0 && moment < calendar.plannedSince - kHalfMs;
}

// An event at the start time or before belongs to the next day's plan.
double TMainTimer::EventMoment(double time, double baseDay, double startTime) {
  time = ToMs(time);
  return time > startTime ? baseDay + time : baseDay + 1 + time;
}

// Catching up after a restart: a run is due again only when it was planned after the latest
// planned start already serviced (or at that very start, for a schedule not yet serviced
// then). Runs are handed on in the order of their starts, so every run up to that start was
// serviced, is under way (and offered again by TakeRunsUnderWay) or was dropped (its
// schedule gone); a run the program was closed before reaching is caught up, and one that
// ran is never run again. Before any run was serviced, the time of the last daily load
// before this start stands in, as it always did. A fresh install has neither: its runs are
// of the events from its first load on (NeverPlanned), and each of them is due.
bool TMainTimer::StillDue(const Calendar& calendar, const QString& id, double first) {
  if (calendar.lastServiced == 0.0 && calendar.lastTimeRan == 0.0) return true;
  if (calendar.lastServiced == 0.0) return first > calendar.lastTimeRan;
  // The start comes back from its text in the settings file: equal to the millisecond.
  const double later = first - calendar.lastServiced;
  if (std::abs(later) >= kHalfMs) return later > 0;
  return !calendar.servicedAtLast.contains(id);
}

QString TMainTimer::FollowedId(const QList<TScheduleIdChange>& renames, QString id) {
  for (const TScheduleIdChange& rename : renames)
    if (id.compare(rename.oldId, Qt::CaseInsensitive) == 0) id = rename.newId;
  return id;
}

QString TMainTimer::IdNow(const QString& id, quint64 renamesSeen) {
  IScheduleService* service = ScheduleService();
  return service ? FollowedId(service->RenamesAfter(renamesSeen), id) : id;
}

// Under the schedule's id of now: it may have been renamed while its run waited.
void TMainTimer::MarkServiced(TCalendarMemory& memory, tRunTimeObj run, quint64 renamesSeen) {
  run.scheduleId = IdNow(run.scheduleId, renamesSeen);
  namespace Keys = SettingsKeys::CalendarFiles;
  const QString section = QString::fromLatin1(Keys::Section);
  const double last = memory.ReadFloat(section, QString::fromLatin1(Keys::LastServicedRun.Key), Keys::LastServicedRun.Default);
  QStringList ids =
      memory.Read(section, QString::fromLatin1(Keys::ServicedAtLast)).value_or(QString()).split(QLatin1Char('\t'), Qt::SkipEmptyParts);
  if (run.firstRun - last <= -kHalfMs) return;
  if (run.firstRun - last >= kHalfMs) ids.clear();
  if (!ids.contains(run.scheduleId)) ids << run.scheduleId;
  memory.WriteFloat(section, QString::fromLatin1(Keys::LastServicedRun.Key), run.firstRun);
  memory.Write(section, QString::fromLatin1(Keys::ServicedAtLast), ids.join(QLatin1Char('\t')));
}

void TMainTimer::StartDueRuns(IScheduleService& service, double startTime, double now) {
  for (qsizetype i = 0; i < queuedRuns_.size();) {
    tRunTimeObj entry = queuedRuns_.at(i);
    if (now + kDueWindow < entry.runTime) {
      ++i;
      continue;
    }
    std::unique_ptr<ISchedule> schedule = service.LoadSchedule(entry.scheduleId);
    const bool left = schedule && DropWhatIsOver(service, *schedule, entry, startTime, now);
    queuedRuns_.removeAt(i);
    if (!schedule) {
      // Deleted meanwhile: nothing of it is left to run.
      if (!entry.record.isEmpty()) CalendarRunsUnderWay::Remove(*memory_, entry.record);
      continue;
    }
    if (left) HandOn(service, std::move(schedule), entry, startTime, now);
  }
  WithdrawOverEvents(service, now);
}

// Its events whose day is over, and those dropped before, are named; the others go on, kept
// under way with them.
bool TMainTimer::DropWhatIsOver(IScheduleService& service, const ISchedule& schedule, tRunTimeObj& entry,
                                double startTime, double now, const QList<int>& dropped) {
  const QList<tNamedEvent> events = NamedEvents(schedule);
  TOver over = DayOver(service, schedule.ScheduleId(), events, entry.leftOut, entry.baseDay, startTime, now);
  for (const int e : dropped)
    if (!over.events.contains(e)) over.events << e;
  if (over.events.isEmpty()) return true;
  if (over.why.isEmpty()) over.why = kDroppedBefore;
  std::sort(over.events.begin(), over.events.end());
  bool logged = false;
  DropRun(events, entry, over, false, &logged);
  if (over.events.size() + entry.leftOut.size() >= events.size()) return false;
  const bool kept = !entry.record.isEmpty() && !CalendarRunsUnderWay::IsMissed(entry.record);
  KeepUnderWay(entry);
  for (const int e : over.events) {
    // A run under way before has them kept by DropRun already.
    const CalendarRunsUnderWay::TStartedEvent event{e, CalendarRunsUnderWay::TimeOfDayMs(events.value(e).time)};
    if (!kept && logged) CalendarRunsUnderWay::EventDropped(*memory_, entry.record, entry.scheduleId, event);
    if (!kept && !logged) CalendarRunsUnderWay::EventUnnamed(*memory_, entry.record, entry.scheduleId, event);
    entry.leftOut << e;
    if (!logged) entry.unnamed << e;
  }
  return true;
}

// A missed run kept only to be named is under way from now on, as any run handed on.
void TMainTimer::KeepUnderWay(tRunTimeObj& entry) {
  if (!entry.record.isEmpty() && !CalendarRunsUnderWay::IsMissed(entry.record)) return;
  const QString missed =
      std::exchange(entry.record, CalendarRunsUnderWay::Add(*memory_, entry.scheduleId, entry.firstRun, entry.baseDay));
  if (!missed.isEmpty()) CalendarRunsUnderWay::Remove(*memory_, missed);
}

// Each event starts at its start in the run's own plan, or at once when that has passed:
// never at its time of day on the next day, beside the schedule's next run. A run handed
// on after a start of its plan had passed (the computer asleep across it, the clock set
// forward, the calendar switched off meanwhile) is overdue, as one queued so.
void TMainTimer::HandOn(IScheduleService& service, std::unique_ptr<ISchedule> schedule, tRunTimeObj entry,
                        double startTime, double now) {
  handedOn_ << RunKey(entry.baseDay, entry.scheduleId);
  KeepUnderWay(entry);
  QList<double> times; // as stored, before an overdue run moves them
  for (int e = 0; e < schedule->EventCount(); ++e) times << schedule->EventTime(e);
  for (const int e : std::as_const(entry.leftOut)) schedule->LeaveOutEvent(e);
  const std::shared_ptr<TRunProgress> progress = KeepProgress(*schedule, entry, startTime);
  QList<int> events; // not left out
  QList<double> moments;
  for (int e = 0; e < schedule->EventCount(); ++e)
    if (!entry.leftOut.contains(e)) {
      events << e;
      moments << EventMoment(schedule->EventTime(e), entry.baseDay, startTime);
    }
  if (std::any_of(moments.cbegin(), moments.cend(), [now](double moment) { return moment < now; }))
    entry.runTime = kOverdue;
  const bool overdue = entry.runTime == kOverdue;
  // Every event keeps its start in the plan, which an overdue run's offer names; one that has
  // passed starts at once.
  for (qsizetype k = 0; k < events.size(); ++k) {
    schedule->PlanEvent(events[k], TDateTime(moments[k]));
    if (overdue && moments[k] <= now) schedule->MoveOverdueEvent(events[k], TDateTime(now + kOverdueShift));
  }
  if (overdue && (entry.mayHaveRun || MayHaveRun(entry))) {
    schedule->MarkMayHaveRun(TDateTime(entry.baseDay));
    if (!entry.mayHaveRun) CalendarRunsUnderWay::MarkMayHaveRun(*memory_, entry.record);
    qWarning("The calendar's run of schedule %s planned for %s may have run already before this start: the calendar "
             "could record nothing of its runs. \"Schedule Overdue\" offers it, and runs it only if asked.",
             qUtf8Printable(entry.scheduleId), qUtf8Printable(RptDateTimeText::ShownDate(TDateTime(entry.baseDay).Date())));
  }
  if (overdue) {
    service.ShowOverdue(std::move(schedule));
  } else {
    try {
      service.Run(std::move(schedule), 1);
    } catch (const std::exception& e) {
      // Told after the tick, as a file that cannot be read is: the timer is stopped during
      // its tick, and a box inside it would hold every later run until someone came.
      qWarning("Schedule %s could not be started: %s", qUtf8Printable(entry.scheduleId),
               qUtf8Printable(ExceptionMessage(e)));
      QTimer::singleShot(0, [] {
        Prompter::ShowMessage(QStringLiteral("Got error trying to perform schedule."), Prompter::Kind::Error);
      });
      return;
    }
  }
  MarkEarlierRuns(entry);
  waiting_.append({entry.scheduleId, entry.baseDay, startTime, times, progress});
  WithdrawOverEvents(service, now);
}

// Where nothing could keep the calendar's memory, a run planned before this start may have
// run under the program before, which could record nothing of it: so its room says, or
// nothing but memory keeps what falls due at this start either.
bool TMainTimer::MayHaveRun(const tRunTimeObj& run) const {
  return startedAt_ && run.firstRun < *startedAt_ && memory_->MayHaveForgotten();
}

// Two runs of one schedule would poll a register twice for one event: the events of a run
// of an earlier plan still waiting, in its window or the overdue dialog, go once the same
// event of the schedule's next run has come. The others still run: an event of the plan
// before at the start time, say, beside the next plan's first event just after it.
void TMainTimer::MarkEarlierRuns(const tRunTimeObj& next) {
  waiting_.removeIf([](const TWaiting& waiting) {
    const std::shared_ptr<TRunProgress> progress = waiting.progress.lock();
    return !progress || progress->ended;
  });
  for (const TWaiting& waiting : std::as_const(waiting_)) {
    if (waiting.baseDay >= next.baseDay || waiting.scheduleId.compare(next.scheduleId, Qt::CaseInsensitive) != 0) continue;
    std::optional<double>& later = waiting.progress.lock()->laterPlan;
    later = std::max(later.value_or(next.baseDay), next.baseDay);
  }
}

// Asked as a run is handed on and at each tick: a dialog whose events all go closes.
void TMainTimer::WithdrawOverEvents(IScheduleService& service, double now) {
  QStringList ids;
  for (const TWaiting& waiting : std::as_const(waiting_)) {
    const std::shared_ptr<TRunProgress> progress = waiting.progress.lock();
    if (!progress || progress->ended || !progress->laterPlan || ids.contains(waiting.scheduleId, Qt::CaseInsensitive)) continue;
    if (!OverFor(waiting.times, progress->settled, waiting.baseDay, *progress->laterPlan, waiting.startTime, now).isEmpty())
      ids << waiting.scheduleId;
  }
  for (const QString& id : std::as_const(ids)) service.WithdrawRuns(id);
}

std::shared_ptr<TMainTimer::TRunProgress> TMainTimer::KeepProgress(ISchedule& schedule, const tRunTimeObj& run,
                                                                    double startTime) {
  const auto progress = std::make_shared<TRunProgress>();
  progress->settled = QSet<int>(run.leftOut.begin(), run.leftOut.end());
  progress->done = progress->settled - QSet<int>(run.unnamed.begin(), run.unnamed.end());
  const int events = schedule.EventCount();
  // The events' times of day as stored, before an overdue run moves them.
  QList<qint64> times;
  for (int e = 0; e < events; ++e) times << CalendarRunsUnderWay::TimeOfDayMs(schedule.EventTime(e));
  const std::shared_ptr<TCalendarMemory> memory = memory_;
  const auto end = [progress, run, memory, seen = renamesSeen_] {
    if (std::exchange(progress->ended, true)) return;
    MarkServiced(*memory, run, seen);
    if (!run.record.isEmpty()) CalendarRunsUnderWay::Remove(*memory, run.record);
  };
  schedule.WhenEventStarted([progress, run, times, events, end, memory, seen = renamesSeen_](int index) {
    if (progress->ended || progress->settled.contains(index)) return;
    progress->done.insert(index);
    progress->settled.insert(index);
    if (!run.record.isEmpty())
      CalendarRunsUnderWay::EventStarted(*memory, run.record, IdNow(run.scheduleId, seen), {index, times.value(index)});
    if (progress->done.size() >= events) end();
  });
  schedule.WhenEnded(end);
  // The holder of the run may free its hook while the hook runs (a tick of the main timer
  // among the events that reading today's plan lets through withdraws the run): each call
  // runs on a copy of its own. What a nested call dropped meanwhile is dropped by it alone.
  const auto dropIf = [timer = QPointer<TMainTimer>(this), progress, run, named = NamedEvents(schedule), startTime,
                       events, seen = renamesSeen_](bool withdrawing) -> TCalendarDrop {
    if (progress->ended) return {progress->droppedLine, {}};
    if (!timer || (withdrawing && !progress->laterPlan)) return {};
    tRunTimeObj waited = run;
    waited.leftOut = QList<int>(progress->settled.cbegin(), progress->settled.cend());
    TOver over = timer->WhyDayOver(waited, named, progress->settled, startTime, seen, progress->laterPlan, withdrawing);
    if (progress->ended) return {progress->droppedLine, {}};
    over.events.removeIf([&](int e) { return progress->settled.contains(e); });
    if (over.events.isEmpty() || !timer) return {};
    waited.leftOut = QList<int>(progress->settled.cbegin(), progress->settled.cend());
    waited.scheduleId = IdNow(waited.scheduleId, seen);
    const bool whole = progress->settled.size() + over.events.size() >= events;
    if (whole) progress->ended = true;
    bool logged = false;
    const QString line = timer->DropRun(named, waited, over, true, &logged);
    for (const int e : std::as_const(over.events)) {
      progress->settled.insert(e);
      if (logged) progress->done.insert(e);
    }
    if (whole) progress->droppedLine = line;
    return {line, over.events};
  };
  schedule.WhenStarting([dropIf] {
    const auto ask = dropIf;
    return ask(false);
  });
  schedule.WhenWithdrawn([dropIf] {
    const auto ask = dropIf;
    return ask(true);
  });
  return progress;
}

// The rule of the hand-on at the moment the run would start an event: its window's timer,
// or the overdue dialog's Run or countdown, may come a day late (the computer asleep, the
// program stopped, the clock set forward). The plan of the day after the run's is read anew,
// for the last tick may have been on another day. A plan that cannot be read leaves the run
// to go on, as before. Asked whether the schedule's next run withdrew events, the plan of
// that run is compared, and no plan read.
TMainTimer::TOver TMainTimer::WhyDayOver(const tRunTimeObj& run, const QList<tNamedEvent>& events,
                                         const QSet<int>& settled, double startTime, quint64 renamesSeen,
                                         std::optional<double> laterPlan, bool withdrawing) {
  const double now = Now();
  TOver over;
  if (laterPlan) {
    QList<double> times;
    for (const tNamedEvent& event : events) times << event.time;
    over = {kNextRunCame, OverFor(times, settled, run.baseDay, *laterPlan, startTime, now)};
  }
  IScheduleService* service = ScheduleService();
  if (withdrawing || !service) return over;
  const QString id = IdNow(run.scheduleId, renamesSeen);
  plansRead_.clear();
  try {
    const TOver today = DayOver(*service, id, events, run.leftOut, run.baseDay, startTime, now);
    if (over.events.isEmpty()) return today;
    for (const int e : today.events)
      if (!over.events.contains(e)) over.events << e;
    std::sort(over.events.begin(), over.events.end());
    if (!today.events.isEmpty()) over.why = today.why;
  } catch (const EFileBusy&) {
    throw; // asked again shortly
  } catch (const Exception& e) {
    qWarning("Whether the calendar's run of schedule %s is still to run could not be read: %s", qUtf8Printable(id),
             qUtf8Printable(e.Message()));
  }
  return over;
}

void TMainTimer::TakeRunsUnderWay(IScheduleService& service, const Calendar& calendar, double now) {
  runsUnderWayTaken_ = true;
  QList<tRunTimeObj> runs;
  try {
    for (const CalendarRunsUnderWay::TRun& kept : CalendarRunsUnderWay::All(*memory_)) {
      tRunTimeObj run{kept.scheduleId, 0.0, kept.firstRun, kept.baseDay, kept.key, {}, {}, kept.mayHaveRun};
      const std::unique_ptr<ISchedule> schedule = service.LoadSchedule(kept.scheduleId);
      // Dropped before, their line not yet in the communication log: named again, and never
      // run, whatever the clock says now. A missed run kept so was dropped whole.
      QList<int> toName;
      const bool missed = CalendarRunsUnderWay::IsMissed(kept.key);
      for (int e = 0; schedule && e < schedule->EventCount(); ++e) {
        const qint64 timeOfDay = CalendarRunsUnderWay::TimeOfDayMs(schedule->EventTime(e));
        if (kept.HasStarted(e, timeOfDay) ||
            NeverPlanned(calendar, EventMoment(schedule->EventTime(e), kept.baseDay, calendar.startTime)))
          run.leftOut << e;
        else if (missed || kept.IsUnnamed(e, timeOfDay))
          toName << e;
      }
      // Every event started or dropped (the program ended just after the last), or the
      // schedule gone.
      if (!schedule || run.leftOut.size() >= schedule->EventCount()) {
        if (schedule) MarkServiced(*memory_, run, renamesSeen_);
        CalendarRunsUnderWay::Remove(*memory_, run.record);
        continue;
      }
      if (!DropWhatIsOver(service, *schedule, run, calendar.startTime, now, toName)) continue;
      std::optional<double> first;
      for (int e = 0; e < schedule->EventCount(); ++e) {
        if (run.leftOut.contains(e)) continue;
        const double moment = EventMoment(schedule->EventTime(e), kept.baseDay, calendar.startTime);
        if (!first || moment < *first) first = moment;
      }
      run.runTime = now > *first ? kOverdue : *first;
      runs << run;
    }
  } catch (const EFileBusy&) {
    // Nothing is queued of a look given up: it is done again whole.
    runsUnderWayTaken_ = false;
    throw;
  }
  for (const tRunTimeObj& run : std::as_const(runs)) handedOn_ << RunKey(run.baseDay, run.scheduleId);
  queuedRuns_.append(runs);
}

// The calendar catches up on yesterday's plan at the most; and an event of a plan would poll
// beside the same event of the schedule's run of the next day's plan once that has come,
// that is once it is handed on, ten minutes ahead of its start: at a start of the program as
// at a tick. An event on time is never over. The next day's plan is read only for a
// schedule whose event there would have come.
TMainTimer::TOver TMainTimer::DayOver(IScheduleService& service, const QString& id, const QList<tNamedEvent>& events,
                                      const QList<int>& settled, double baseDay, double startTime, double now) {
  const double today = std::floor(now);
  const QSet<int> done(settled.cbegin(), settled.cend());
  if (baseDay < today - 1) {
    QList<int> all;
    for (int e = 0; e < events.size(); ++e)
      if (!done.contains(e)) all << e;
    return {QStringLiteral("the calendar catches up on no plan older than yesterday's"), all};
  }
  QList<double> times;
  for (const tNamedEvent& event : events) times << event.time;
  const QList<int> over = OverFor(times, done, baseDay, baseDay + 1, startTime, now);
  if (over.isEmpty()) return {};
  const qint64 next = qint64(baseDay + 1);
  if (!plansRead_.contains(next)) plansRead_.insert(next, DayList(service, double(next)));
  if (!plansRead_.value(next).contains(id, Qt::CaseInsensitive)) return {};
  return {kNextRunCame, over};
}

QList<int> TMainTimer::OverFor(const QList<double>& times, const QSet<int>& settled, double baseDay, double laterDay,
                               double startTime, double now) {
  QList<int> over;
  for (int e = 0; e < times.size(); ++e) {
    if (settled.contains(e)) continue;
    // To the millisecond, as the clock gives it: an event at this very moment is on time.
    if (EventMoment(times[e], baseDay, startTime) < now - kHalfMs &&
        EventMoment(times[e], laterDay, startTime) <= now + kDueWindow + kHalfMs)
      over << e;
  }
  return over;
}

QList<TMainTimer::tNamedEvent> TMainTimer::NamedEvents(const ISchedule& schedule) {
  QList<tNamedEvent> events;
  for (int e = 0; e < schedule.EventCount(); ++e)
    events.append({schedule.EventMachineId(e), schedule.EventScriptId(e), schedule.EventTime(e)});
  return events;
}

namespace {
// The line that names the events of a calendar run whose day is over (missed, under way when
// the program stopped, or waited past its day in its window or the overdue dialog): its
// schedule, its plan's day, why their day is over, and each event dropped, by machine,
// script and time of day; where the run keeps other events, that they still run.
// machine: the one machine of those events, or "" when they are of several.
QString DroppedRunLine(const QList<TMainTimer::tNamedEvent>& named, const TMainTimer::tRunTimeObj& run,
                       const QList<int>& dropped, const QString& why, bool waited, bool whole, QString& machine) {
  QStringList events, machines;
  for (qsizetype e = 0; e < named.size(); ++e)
    if (dropped.contains(int(e))) {
      const TMainTimer::tNamedEvent& event = named[e];
      events << QStringLiteral("%1, %2 at %3")
                    .arg(event.machineId, event.scriptId, RptDateTimeText::ShownTime(TDateTime(event.time).Time()));
      if (!machines.contains(event.machineId)) machines << event.machineId;
    }
  machine = machines.size() == 1 ? machines.first() : QString();
  const bool missed = run.record.isEmpty() || CalendarRunsUnderWay::IsMissed(run.record);
  QString what;
  if (whole) {
    what = waited ? QStringLiteral("was waiting to run, and its day is over (%1): its events not started are not run")
           : missed
               ? QStringLiteral("was missed, and its day is over (%1): its events are not run")
               : QStringLiteral("was under way when the program stopped, and its day is over (%1): its events not "
                                "started are not run");
  } else {
    what = waited ? QStringLiteral("was waiting to run, and its day is over for some of its events not started (%1): "
                                   "they are not run")
           : missed ? QStringLiteral("was missed, and its day is over for some of its events (%1): they are not run")
                    : QStringLiteral("was under way when the program stopped, and its day is over for some of its "
                                     "events not started (%1): they are not run");
  }
  return QStringLiteral("The calendar's run of schedule \"%1\" planned for %2 ")
             .arg(run.scheduleId, RptDateTimeText::ShownDate(TDateTime(run.baseDay).Date())) +
         what.arg(why) + QStringLiteral(": ") + events.join(QStringLiteral("; ")) +
         (whole ? QString() : QStringLiteral(". Its other events still run."));
}
} // namespace

// Ended, where no event of the run is left, as a run the user turned down: the catch-up of
// its plan (yesterday's) finds it serviced. Its line is in the log, the communication log
// and the user's message, and only once the communication log holds it do its events count
// as done (and a run under way end): a line the log cannot take (the disk full) leaves them
// for the next start to name, a run under way kept so, a missed run kept as missed.
QString TMainTimer::DropRun(const QList<tNamedEvent>& events, const tRunTimeObj& run, const TOver& over, bool waited,
                           bool* logged) {
  const bool whole = over.events.size() + run.leftOut.size() >= events.size();
  QString machine;
  const QString line = DroppedRunLine(events, run, over.events, over.why, waited, whole, machine);
  qWarning("%s", qUtf8Printable(line));
  handedOn_ << RunKey(run.baseDay, run.scheduleId);
  bool kept = false;
  try {
    StartLog::Keep({line, machine, 0, 0});
    kept = true;
  } catch (const Exception& e) {
    qWarning("The line could not be written to the communication log: %s", qUtf8Printable(e.Message()));
  }
  if (logged) *logged = kept;
  Q_EMIT RunDropped(line);
  if (!kept) {
    // Dropped all the same, whatever the clock says at the next start, which names them again.
    if (!run.record.isEmpty() && !CalendarRunsUnderWay::IsMissed(run.record))
      for (const int e : over.events)
        CalendarRunsUnderWay::EventUnnamed(*memory_, run.record, run.scheduleId,
                                           {e, CalendarRunsUnderWay::TimeOfDayMs(events.value(e).time)});
    else if (whole && run.record.isEmpty())
      CalendarRunsUnderWay::AddMissed(*memory_, run.scheduleId, run.firstRun, run.baseDay);
    return line;
  }
  if (!whole) {
    if (!run.record.isEmpty() && !CalendarRunsUnderWay::IsMissed(run.record))
      for (const int e : over.events)
        CalendarRunsUnderWay::EventDropped(*memory_, run.record, run.scheduleId,
                                           {e, CalendarRunsUnderWay::TimeOfDayMs(events.value(e).time)});
    return line;
  }
  MarkServiced(*memory_, run, renamesSeen_);
  if (!run.record.isEmpty()) CalendarRunsUnderWay::Remove(*memory_, run.record);
  return line;
}

// From the earliest plan with a start at or after the last serviced run or the last load
// before this start (a plan's starts run from its day's start time to the next day's): a
// run planned after what was serviced, or loaded, was missed. A fresh install planned
// nothing before.
void TMainTimer::DropOlderRuns(IScheduleService& service, const PlanSource& source, const Calendar& calendar,
                               double now, double baseDay) {
  if (calendar.lastServiced == 0.0 && calendar.lastTimeRan == 0.0) return;
  const double since = std::max(calendar.lastServiced, calendar.lastTimeRan);
  const double from = std::ceil(since - 1 - calendar.startTime - kHalfMs);
  QHash<QString, std::shared_ptr<ISchedule>> loaded;
  for (double day = from; day < baseDay; ++day) {
    for (const QString& id : DayIds(service, source, day)) {
      if (handedOn_.contains(RunKey(day, id))) continue;
      if (!loaded.contains(id)) loaded.insert(id, std::shared_ptr<ISchedule>(service.LoadSchedule(id)));
      const ISchedule* schedule = loaded.value(id).get();
      double first = 0.0;
      QList<int> neverPlanned;
      if (!FirstRun(schedule, day, calendar, now, first, neverPlanned)) continue;
      if (first < day + calendar.startTime || !StillDue(calendar, id, first)) continue;
      const QList<tNamedEvent> events = NamedEvents(*schedule);
      QList<int> all;
      for (int e = 0; e < events.size(); ++e)
        if (!neverPlanned.contains(e)) all << e;
      DropRun(events, {id, kOverdue, first, day, {}, neverPlanned},
              {QStringLiteral("the calendar catches up on no plan older than yesterday's"), all});
    }
  }
}

void TMainTimer::FollowRenames(IScheduleService& service) {
  const quint64 version = service.PlanVersion();
  const QList<TScheduleIdChange> renames = service.RenamesAfter(renamesSeen_);
  renamesSeen_ = version;
  if (renames.isEmpty()) return;
  const auto follow = [&renames](const QString& id) { return FollowedId(renames, id); };
  for (tRunTimeObj& run : queuedRuns_) run.scheduleId = follow(run.scheduleId);
  for (TWaiting& waiting : waiting_) waiting.scheduleId = follow(waiting.scheduleId);
  for (QSet<QString>* keys : {&handedOn_, &servicedBefore_}) {
    QSet<QString> followed;
    for (const QString& key : std::as_const(*keys))
      followed << key.section(QLatin1Char('\t'), 0, 0) + QLatin1Char('\t') + follow(key.section(QLatin1Char('\t'), 1)).toCaseFolded();
    *keys = followed;
  }
  namespace Keys = SettingsKeys::CalendarFiles;
  const QString section = QString::fromLatin1(Keys::Section);
  const QString atLast = memory_->Read(section, QString::fromLatin1(Keys::ServicedAtLast)).value_or(QString());
  QStringList ids = atLast.split(QLatin1Char('\t'), Qt::SkipEmptyParts);
  for (QString& id : ids) id = follow(id);
  if (ids.join(QLatin1Char('\t')) != atLast) memory_->Write(section, QString::fromLatin1(Keys::ServicedAtLast), ids.join(QLatin1Char('\t')));
  for (CalendarRunsUnderWay::TRun kept : CalendarRunsUnderWay::All(*memory_))
    if (const QString id = follow(kept.scheduleId); id != kept.scheduleId) {
      kept.scheduleId = id;
      CalendarRunsUnderWay::Keep(*memory_, kept);
    }
}
