/*
 * Adapts stored schedules to the ISchedule interface the main timer plans with, and passes the
 * timer's other requests on to the schedule files, the calendar rules, the waiting run windows and
 * the overdue dialog. A schedule loaded here is wrapped in TLoadedSchedule, which only records
 * what the timer decides (events left out, moved as overdue or planned at a moment, and its hooks)
 * while the events keep their loaded order. Take applies all of it once, as Run or ShowOverdue
 * hands the run on. Skipped calendar lines and unreadable schedules are each told once for the
 * service's lifetime, through the optional tell callback.
 */
#include "app/TScheduleService.h"

#include "app/DataFolder.h"
#include "platform/sys/FormRegistry.h"
#include "schedule/CalendarRules.h"
#include "schedule/CalendarScheduleIds.h"
#include "schedule/SchedList.h"
#include "schedule/ScheduleForms.h"
#include "schedule/SchedulePlan.h"
#include "schedule/TScheduleRun.h"
#include "schedule/WaitingRuns.h"
#include "schedule/calendar/CalendarFiles.h"
#include "schedule/tSchEvent.h"
#include "schedule/tSchedule.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>

namespace {
// A stored schedule as the main timer handles it. Its events keep their indexes until it
// is handed on; then the events left out go, and the others still tell their index as
// loaded.
class TLoadedSchedule final : public ISchedule {
public:
  explicit TLoadedSchedule(std::unique_ptr<tSchedule> schedule) : schedule_(std::move(schedule)) {}
  QString ScheduleId() const override { return schedule_->ScheduleId; }
  int EventCount() const override { return schedule_->EventCount(); }
  // The timer counts events from 0 and tSchedule::Event from 1, hence index + 1 here and in the
  // next two getters.
  double EventTime(int index) const override { return schedule_->Event(index + 1)->GetTime().Days(); }
  QString EventMachineId(int index) const override { return schedule_->Event(index + 1)->MachineId(); }
  QString EventScriptId(int index) const override { return schedule_->Event(index + 1)->ScriptId(); }
  // The index is remembered so that Take can flag the event as Overdue once the left-out events
  // are gone.
  void MoveOverdueEvent(int index, TDateTime value) override {
    schedule_->Event(index + 1)->SetTime(value);
    overdue_.insert(index);
  }
  // Kept until Take; planning the same index again replaces the earlier moment.
  void PlanEvent(int index, TDateTime moment) override { planned_.insert(index, moment); }
  void LeaveOutEvent(int index) override { leftOut_.insert(index); }
  // These hooks are held until Take, which converts them to the event pointers handed on;
  // WhenEnded alone goes straight to the tSchedule.
  void WhenEventStarted(std::function<void(int)> started) override { started_ = std::move(started); }
  void WhenEnded(std::function<void()> ended) override { schedule_->Ended = std::move(ended); }
  void WhenStarting(std::function<TCalendarDrop()> dayOver) override { dayOver_ = std::move(dayOver); }
  void WhenWithdrawn(std::function<TCalendarDrop()> withdrawn) override { withdrawn_ = std::move(withdrawn); }
  void MarkMayHaveRun(TDateTime planDay) override {
    schedule_->MayHaveRun = true;
    schedule_->PlanDay = planDay;
  }
  std::unique_ptr<tSchedule> Take();

private:
  std::unique_ptr<tSchedule> schedule_;
  QSet<int> leftOut_;
  QSet<int> overdue_;
  QHash<int, TDateTime> planned_;
  std::function<void(int)> started_;
  std::function<TCalendarDrop()> dayOver_;
  std::function<TCalendarDrop()> withdrawn_;
};

// The calendar's answer, its events marked on the events handed on (index as loaded).
std::function<QString()> MarkingDropped(std::function<TCalendarDrop()> asked, const QList<QPair<tSchEvent*, int>>& indexes) {
  // With no hook given, the tSchedule gets an empty function and never asks about the event's day
  // or a withdrawal.
  if (!asked) return nullptr;
  return [indexes, asked = std::move(asked)] {
    // The calendar is asked afresh at each call. Example: events loaded as 0, 1, 2 with 1 left out
    // give the pairs (first, 0) and (second, 2), so a drop naming {2} marks only the second event
    // handed on as NotRun.
    const TCalendarDrop drop = asked();
    for (const auto& [event, index] : indexes)
      if (drop.events.contains(index)) event->NotRun = true;
    return drop.line;
  };
}

std::unique_ptr<tSchedule> TLoadedSchedule::Take() {
  // kept maps each position after filtering to its loaded index: three events with {1} left out
  // give [0, 2].
  QList<int> kept; // the index as loaded of each event handed on
  for (int index = 0; index < schedule_->EventCount(); ++index)
    if (!leftOut_.contains(index)) kept << index;
  if (kept.size() < schedule_->EventCount()) {
    // The counter follows the predicate's calls, so it matches the loaded index only while
    // KeepEvents asks about each event once, in order.
    int index = 0;
    schedule_->KeepEvents([&](const tSchEvent&) { return !leftOut_.contains(index++); });
  }
  QList<QPair<tSchEvent*, int>> indexes;
  for (int i = 1; i <= schedule_->EventCount(); ++i) {
    // Event i (1-based) after filtering is the event whose loaded index is kept[i - 1].
    schedule_->Event(i)->Overdue = overdue_.contains(kept.value(i - 1));
    if (const auto planned = planned_.constFind(kept.value(i - 1)); planned != planned_.cend()) schedule_->Event(i)->Planned = *planned;
    indexes.append({schedule_->Event(i), kept.value(i - 1)});
  }
  // The pointers are taken after KeepEvents, so they belong to the events that stay; a started
  // event is reported to the timer by its loaded index.
  if (started_)
    schedule_->EventStarted = [indexes, started = std::move(started_)](const tSchEvent& event) {
      for (const auto& [handedOn, index] : indexes)
        if (handedOn == &event) started(index);
    };
  schedule_->DayOver = MarkingDropped(std::move(dayOver_), indexes);
  schedule_->Withdrawn = MarkingDropped(std::move(withdrawn_), indexes);
  // The wrapper holds no schedule afterwards.
  return std::move(schedule_);
}

std::unique_ptr<tSchedule> Unwrap(std::unique_ptr<ISchedule> schedule) {
  // Only a schedule loaded by this service can be unwrapped; any other ISchedule gives nullptr,
  // and Run and ShowOverdue then start and show nothing.
  auto* loaded = dynamic_cast<TLoadedSchedule*>(schedule.get());
  return loaded ? loaded->Take() : nullptr;
}

std::unique_ptr<ISchedule> Wrap(std::unique_ptr<tSchedule> schedule) {
  if (!schedule) return nullptr;
  return std::make_unique<TLoadedSchedule>(std::move(schedule));
}

} // namespace

// Lets CalendarScheduleIds open the data folder while the service lives; the destructor installs
// an empty opener.
TScheduleService::TScheduleService() { CalendarScheduleIds::InstallFolder(&OpenDataFolder); }

TScheduleService::~TScheduleService() { CalendarScheduleIds::InstallFolder({}); }

// A line is told once a start of the program: every load reads the files again.
void TScheduleService::Report(const QString& file, const QList<CalendarRules::TSkippedLine>& skipped) {
  QList<CalendarRules::TSkippedLine> fresh;
  for (const CalendarRules::TSkippedLine& line : skipped) {
    // The key joins the file name and the line, so the same text in calendar.txt and autosets.txt
    // is told once for each file.
    const QString key = file + QLatin1Char('\n') + line.line;
    if (told_.contains(key)) continue;
    told_.insert(key);
    fresh << line;
    qWarning("%s: line \"%s\" passed over: %s", qUtf8Printable(file), qUtf8Printable(line.line), qUtf8Printable(line.reason));
  }
  // One message for each call, listing only the lines not told before; nothing when every line was
  // told already.
  if (!fresh.isEmpty()) Tell(CalendarRules::SkippedLinesText(file, fresh));
}

QStringList TScheduleService::LoadScheduleList() {
  try {
    return ::LoadScheduleList();
  } catch (const ESchedFileUnavailable&) {
    return {}; // the user has been told; the calendar starts nothing
  }
}

// The auto-set lines are not needed for the calendar's own schedules.
void TScheduleService::GetCalendarSchedules(const QStringList& calendarLines, const QStringList&, QStringList& result,
                                            TDateTime date) {
  QList<CalendarRules::TSkippedLine> skipped;
  CalendarRules::GetCalendarSchedules(calendarLines, result, date, &skipped);
  Report(QStringLiteral("calendar.txt"), skipped);
}

void TScheduleService::GetAutoSetSchedules(const QStringList& autoSetLines, const QStringList& scheduleIds,
                                           QStringList& result, int dayOffset, TDateTime date) {
  QList<CalendarRules::TSkippedLine> skipped;
  CalendarRules::GetAutoSetSchedules(autoSetLines, scheduleIds, result, dayOffset, date, &skipped);
  Report(QStringLiteral("autosets.txt"), skipped);
}

std::unique_ptr<ISchedule> TScheduleService::LoadSchedule(const QString& id) {
  if (id.isEmpty()) return nullptr; // a trailing TAB of a calendar line
  QString readError;
  std::unique_ptr<tSchedule> schedule = ::LoadSchedule(id, &readError);
  // Only a failed load that gave a reason is reported; a null result without one passes silently.
  if (!schedule && !readError.isEmpty()) ReportDamaged(id, readError);
  return Wrap(std::move(schedule));
}

// Told once a start of the program, as a calendar line is: every load reads it again.
void TScheduleService::ReportDamaged(const QString& id, const QString& why) {
  // The prefix keeps these keys apart from the calendar-line keys that share told_.
  const QString key = QStringLiteral("Sched\n") + id;
  if (told_.contains(key)) return;
  told_.insert(key);
  const QString text = QStringLiteral("Schedule %1 cannot be read (%2): the calendar does not start it. It can only "
                                      "be deleted from the Schedule List.")
                           .arg(id, why);
  qWarning("%s", qUtf8Printable(text));
  Tell(text);
}

void TScheduleService::Tell(const QString& text) const {
  // Without a tell callback the message goes only to the log written by the caller.
  if (tell) tell(text);
}

void TScheduleService::Run(std::unique_ptr<ISchedule> schedule, int runFlag) {
  if (std::unique_ptr<tSchedule> stored = Unwrap(std::move(schedule))) TScheduleRun::Start(std::move(stored), quint8(runFlag));
}

void TScheduleService::ShowOverdue(std::unique_ptr<ISchedule> schedule) {
  ScheduleOverdueRequest request{Unwrap(std::move(schedule))};
  if (request.schedule) FormRegistry::Show(request);
}

void TScheduleService::WithdrawRuns(const QString& scheduleId) { WaitingRuns::Withdraw(scheduleId); }

std::unique_ptr<ISchedule> TScheduleService::SelectSchedule(int mode) { return Wrap(::SelectSchedule(mode)); }

quint64 TScheduleService::PlanVersion() { return SchedulePlanVersion(); }

QList<TScheduleIdChange> TScheduleService::RenamesAfter(quint64 version) {
  // Each rename becomes an old-id/new-id pair, in the order ScheduleRenamesAfter returns them.
  QList<TScheduleIdChange> changes;
  for (const TScheduleRename& rename : ScheduleRenamesAfter(version)) changes.append({rename.oldId, rename.newId});
  return changes;
}

QStringList TScheduleService::WaitingRuns() { return WaitingRuns::Waiting(); }

void TScheduleService::StopRuns() { WaitingRuns::StopAll(); }

void TScheduleService::EditCalendar() {
  // The editor drops every id the list does not hold: only a list that was read will do,
  // and ESchedFileUnavailable leaves the calendar files as they are.
  const QStringList scheduleIds = ::LoadScheduleList();
  CalendarFiles::EditCalendar(OpenDataFolder(), scheduleIds);
}
