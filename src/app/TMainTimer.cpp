#include "app/TMainTimer.h"

#include "app/AppError.h"
#include "app/IScheduleService.h"
#include "model/EInOutError.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Prompter.h"
#include "platform/sys/ScopeGuard.h"
#include "platform/sys/TBusyFlag.h"
#include "platform/sys/TimingProfile.h"
#include "schedule/calendar/CalendarFiles.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/SettingsKeys.h"
#include "store/settings/TUtRegIni.h"

#include <QTimer>

#include <cmath>

namespace {
constexpr double kMinute = 1.0 / 1440.0;
constexpr double kSecond = 1.0 / 86400.0;
constexpr double kHalfMs = 0.5 / 86400000.0;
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

TMainTimer::TMainTimer(QString dataFolder, QObject* parent) : QObject(parent), dataFolder_(std::move(dataFolder)) {
  // What it keeps it keeps from now on: the renames made before concern none of it.
  if (IScheduleService* service = ScheduleService()) renamesSeen_ = service->PlanVersion();
  timer_.setInterval(FirstTickMs());
  connect(&timer_, &QTimer::timeout, this, [this] { RunGuarded([this] { Tick(); }); });
}

void TMainTimer::Start() {
  timer_.setInterval(FirstTickMs());
  timer_.start();
}

void TMainTimer::Tick() {
  timer_.stop();
  timer_.setInterval(TickMs());
  const auto restart = OnScopeExit([this] { timer_.start(); });

  const double now = Now();
  const double today = std::floor(now);
  const double baseDay = lastDailyLoad_ == 0.0 ? today - 1 : today;
  IScheduleService* service = ScheduleService();
  if (service) FollowRenames(*service);
  const Calendar calendar = ReadCalendarSettings();
  if (!calendar.active) return;
  if (!service) return;
  const double loadedBefore = lastDailyLoad_;
  const double baseBefore = loadedBase_;
  const quint64 versionBefore = planVersion_;
  // The schedule file, or the machine or script file its listing reads, may be held further
  // down this very stack (a modal box's loop runs this tick): waiting here would never
  // end, so the tick is tried again shortly.
  try {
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
    StartDueRuns(*service, now);
  } catch (const EFileBusy&) {
    // The load stands (doing it again would queue its runs twice); the runs not yet
    // handed on stay queued.
    timer_.setInterval(BusyRetryMs());
  }
}

TMainTimer::Calendar TMainTimer::ReadCalendarSettings() {
  namespace Keys = SettingsKeys::CalendarFiles;
  const std::unique_ptr<TUtRegIni> ini = OpenSettingsFile(QString::fromLatin1(Keys::Section));
  Calendar calendar;
  calendar.active = ini->ReadBoolean(QString::fromLatin1(Keys::Active.Key), Keys::Active.Default);
  calendar.startTime = ToMs(TimeOfDay(ini->ReadFloat(QString::fromLatin1(Keys::StartTime.Key), Keys::StartTime.Default)));
  calendar.lastTimeRan = ini->ReadFloat(QString::fromLatin1(Keys::LastTimeRan.Key), Keys::LastTimeRan.Default);
  calendar.lastServiced = ini->ReadFloat(QString::fromLatin1(Keys::LastServicedRun.Key), Keys::LastServicedRun.Default);
  calendar.servicedAtLast =
      ini->ReadString(QString::fromLatin1(Keys::ServicedAtLast), QString()).split(QLatin1Char('\t'), Qt::SkipEmptyParts);
  return calendar;
}

QStringList TMainTimer::LoadLines(const QString& fileName) const {
  try {
    return CalendarFiles::ReadLines(dataFolder_ + fileName);
  } catch (const EInOutError& e) {
    // A file that cannot be read plans nothing; the user is told after the load, as for
    // unreadable lines, so that the message holds nothing up.
    const QString text = e.Message() + QStringLiteral(". The calendar starts nothing from it until it can be read.");
    qWarning("%s", qUtf8Printable(text));
    QTimer::singleShot(0, [text] { Prompter::ShowMessage(text, Prompter::Kind::Warning); });
    return {};
  }
}

bool TMainTimer::DailyLoadDue(double now, double baseDay, double startTime) const {
  if (lastDailyLoad_ == 0.0) return true;
  const double timeOfDay = TimeOfDay(now);
  return timeOfDay + baseDay - lastDailyLoad_ >= 1.0 && timeOfDay >= startTime;
}

void TMainTimer::DailyLoad(IScheduleService& service, const Calendar& calendar, double now, double baseDay) {
  if (lastDailyLoad_ == 0.0) lastDailyLoad_ = baseDay - kSecond; // 23:59:59 of the day before
  const quint64 version = service.PlanVersion();
  // Queued only once every schedule was read, so that a load given up half way (the file
  // busy) and done again queues nothing twice.
  queuedRuns_.append(PlanRuns(service, calendar, now, baseDay, false));

  namespace Keys = SettingsKeys::CalendarFiles;
  OpenSettingsFile(QString::fromLatin1(Keys::Section))->WriteFloat(QString::fromLatin1(Keys::LastTimeRan.Key), now);
  lastDailyLoad_ = baseDay + calendar.startTime;
  loadedBase_ = baseDay;
  planVersion_ = version;
}

void TMainTimer::Reload(IScheduleService& service, const Calendar& calendar, double now, double today) {
  const quint64 version = service.PlanVersion();
  const QList<tRunTimeObj> runs = PlanRuns(service, calendar, now, today, true);
  queuedRuns_.removeIf([today](const tRunTimeObj& run) { return run.baseDay == today; });
  queuedRuns_.append(runs);
  planVersion_ = version;
}

QString TMainTimer::RunKey(double baseDay, const QString& id) {
  return QString::number(qint64(baseDay)) + QLatin1Char('\t') + id;
}

QList<TMainTimer::tRunTimeObj> TMainTimer::PlanRuns(IScheduleService& service, const Calendar& calendar, double now,
                                                     double baseDay, bool reload) {
  const QStringList calendarLines = LoadLines(QStringLiteral("calendar.txt"));
  const QStringList autoSetLines = LoadLines(QStringLiteral("autosets.txt"));
  const QStringList scheduleIds = service.LoadScheduleList();

  QStringList dayList;
  service.GetCalendarSchedules(calendarLines, scheduleIds, dayList, TDateTime(baseDay));
  service.GetAutoSetSchedules(autoSetLines, scheduleIds, dayList, 0, TDateTime(baseDay));

  QList<tRunTimeObj> runs;
  QSet<QString> serviced;
  for (const QString& id : dayList) {
    const QString key = RunKey(baseDay, id);
    if (reload && (handedOn_.contains(key) || servicedBefore_.contains(key))) continue;
    double first = 0.0;
    if (!FirstRun(service, id, baseDay, calendar.startTime, now, first)) continue;
    if (first < baseDay + calendar.startTime) continue;
    if (!reload && !StillDue(calendar, id, first, now)) {
      serviced << key;
      continue;
    }
    runs.append({id, now > first ? kOverdue : first, first, baseDay});
  }
  servicedBefore_.unite(serviced);
  return runs;
}

bool TMainTimer::FirstRun(IScheduleService& service, const QString& id, double baseDay, double startTime,
                          double now, double& first) {
  const std::unique_ptr<ISchedule> schedule = service.LoadSchedule(id);
  if (!schedule || schedule->EventCount() == 0) return false;
  bool any = false;
  for (int i = 0; i < schedule->EventCount(); ++i) {
    double run = 0.0;
    try {
      const double time = ToMs(schedule->EventTime(i));
      // An event at the start time or before belongs to the next day's plan.
      run = time > startTime ? baseDay + time : baseDay + 1 + time;
    } catch (const std::exception&) {
      continue; // an event whose time cannot be read does not count
    }
    if (!any || run < first) first = run;
    any = true;
  }
  if (!any) first = now;
  return true;
}

// Catching up after a restart: a run is due again only when it was planned after the latest
// planned start already serviced (or at that very start, for a schedule not yet serviced
// then). Runs are serviced in the order of their starts, so every run up to that start was
// either serviced or dropped (its schedule gone); a run the program was closed before
// reaching is caught up, and one that ran is never run again. Before any run was serviced,
// the time of the last daily load stands in, as it always did. A fresh install has neither:
// nothing from before now is caught up, for nothing was planned then.
bool TMainTimer::StillDue(const Calendar& calendar, const QString& id, double first, double now) {
  if (calendar.lastServiced == 0.0 && calendar.lastTimeRan == 0.0) return first > now;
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

// Under the schedule's id of now: it may have been renamed while its run waited.
void TMainTimer::MarkServiced(tRunTimeObj run, quint64 renamesSeen) {
  if (IScheduleService* service = ScheduleService()) run.scheduleId = FollowedId(service->RenamesAfter(renamesSeen), run.scheduleId);
  namespace Keys = SettingsKeys::CalendarFiles;
  const std::unique_ptr<TUtRegIni> ini = OpenSettingsFile(QString::fromLatin1(Keys::Section));
  const double last = ini->ReadFloat(QString::fromLatin1(Keys::LastServicedRun.Key), Keys::LastServicedRun.Default);
  QStringList ids = ini->ReadString(QString::fromLatin1(Keys::ServicedAtLast), QString()).split(QLatin1Char('\t'), Qt::SkipEmptyParts);
  if (run.firstRun - last <= -kHalfMs) return;
  if (run.firstRun - last >= kHalfMs) ids.clear();
  if (!ids.contains(run.scheduleId)) ids << run.scheduleId;
  ini->WriteFloat(QString::fromLatin1(Keys::LastServicedRun.Key), run.firstRun);
  ini->WriteString(QString::fromLatin1(Keys::ServicedAtLast), ids.join(QLatin1Char('\t')));
}

void TMainTimer::StartDueRuns(IScheduleService& service, double now) {
  for (qsizetype i = 0; i < queuedRuns_.size();) {
    const tRunTimeObj entry = queuedRuns_.at(i);
    if (now + kDueWindow < entry.runTime) {
      ++i;
      continue;
    }
    std::unique_ptr<ISchedule> schedule = service.LoadSchedule(entry.scheduleId);
    queuedRuns_.removeAt(i);
    if (!schedule) continue; // deleted meanwhile
    handedOn_ << RunKey(entry.baseDay, entry.scheduleId);
    schedule->WhenServiced([entry, seen = renamesSeen_] { MarkServiced(entry, seen); });
    if (entry.runTime == kOverdue) {
      const double timeOfDay = TimeOfDay(now);
      for (int e = 0; e < schedule->EventCount(); ++e)
        if (schedule->EventTime(e) < timeOfDay) schedule->MoveOverdueEvent(e, TDateTime(now + kOverdueShift));
      service.ShowOverdue(std::move(schedule));
      continue;
    }
    try {
      service.Run(std::move(schedule), 1);
    } catch (const std::exception&) {
      Prompter::ShowMessage(QStringLiteral("Got error trying to perform schedule."), Prompter::Kind::Error);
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
  for (QSet<QString>* keys : {&handedOn_, &servicedBefore_}) {
    QSet<QString> followed;
    for (const QString& key : std::as_const(*keys))
      followed << key.section(QLatin1Char('\t'), 0, 0) + QLatin1Char('\t') + follow(key.section(QLatin1Char('\t'), 1));
    *keys = followed;
  }
  namespace Keys = SettingsKeys::CalendarFiles;
  const std::unique_ptr<TUtRegIni> ini = OpenSettingsFile(QString::fromLatin1(Keys::Section));
  const QString atLast = ini->ReadString(QString::fromLatin1(Keys::ServicedAtLast), QString());
  QStringList ids = atLast.split(QLatin1Char('\t'), Qt::SkipEmptyParts);
  for (QString& id : ids) id = follow(id);
  if (ids.join(QLatin1Char('\t')) != atLast) ini->WriteString(QString::fromLatin1(Keys::ServicedAtLast), ids.join(QLatin1Char('\t')));
}
