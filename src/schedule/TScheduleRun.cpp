#include "schedule/TScheduleRun.h"

#include "platform/sys/FormRegistry.h"
#include "platform/sys/ScopeGuard.h"
#include "platform/sys/TBusyFlag.h"
#include "platform/sys/TimingProfile.h"
#include "platform/sys/UnattendedWork.h"
#include "schedule/ScheduleColumns.h"
#include "schedule/ScheduleExport.h"
#include "schedule/ScheduleForms.h"
#include "schedule/ScheduleTiming.h"
#include "schedule/ScheduleUsers.h"
#include "schedule/tSchEvent.h"
#include "schedule/tSchedule.h"

#include <QDebug>

#include <algorithm>
#include <utility>

namespace {
// The status an event's line reads once the calendar dropped its run before it started.
const QString kNotRun = QStringLiteral("Not Run");
constexpr int kStartSpacingMs = 100;
constexpr int kResultCheckMs = 10000;

// Start order: by start, then machine, then script, letter case aside.
bool StartsBefore(const tSchEvent* a, const tSchEvent* b) {
  if (a->NextRun.Days() != b->NextRun.Days()) return a->NextRun < b->NextRun;
  if (const int c = a->MachineId().compare(b->MachineId(), Qt::CaseInsensitive); c != 0) return c < 0;
  return a->ScriptId().compare(b->ScriptId(), Qt::CaseInsensitive) < 0;
}
} // namespace

TScheduleRun::TScheduleRun(std::unique_ptr<tSchedule> schedule, quint8 runFlag, TDateTime now)
    : schedule_(std::move(schedule)),
      renames_([this](StoredUsers::TKind kind, const QString& oldId, const QString& newId) {
        FollowRename(kind, oldId, newId);
      }),
      scheduleRenames_([this](const QString& oldId, const QString& newId) { FollowScheduleRename(oldId, newId); }) {
  schedule_->StartedByCalendar = runFlag;
  scheduleId_ = schedule_->ScheduleId;
  eventStarted_ = std::exchange(schedule_->EventStarted, nullptr);
  ended_ = std::exchange(schedule_->Ended, nullptr);
  dayOver_ = std::exchange(schedule_->DayOver, nullptr);
  withdrawn_ = std::exchange(schedule_->Withdrawn, nullptr);
  ScheduleTiming::PlaceEvents(*schedule_, now);
  for (int i = 1; i <= schedule_->EventCount(); ++i) {
    tSchEvent* event = schedule_->Event(i);
    event->Status = quint8(TSchStatus::Pending);
    order_.push_back(event);
  }
  std::stable_sort(order_.begin(), order_.end(), StartsBefore);
  SkipNotRun();
  Refresh();
  const ScheduleExport::TExportPlan plan = ScheduleExport::Plan(schedule_->FileName, schedule_->AppendFile, now);
  if (!ScheduleExport::Prepare(plan)) qWarning("Schedule %s: %s could not be deleted", qUtf8Printable(scheduleId_), qUtf8Printable(plan.deleteFirst));
  exportFile_ = plan.file;
  appendExport_ = plan.append;
  autoReport_ = schedule_->AutoReport;
  autoExport_ = schedule_->AutoExport;
  startedByCalendar_ = runFlag;
}

TScheduleRun::~TScheduleRun() = default;

void TScheduleRun::Start(std::unique_ptr<tSchedule> schedule, quint8 runFlag) {
  ScheduleRunRequest request{std::make_unique<TScheduleRun>(std::move(schedule), runFlag, TDateTime::Now())};
  FormRegistry::Show(request);
}

QString TScheduleRun::Line(int row) const { return lines_.value(row); }
QString TScheduleRun::ShownLine(int row) const { return shownLines_.value(row); }
int TScheduleRun::Status(int row) const { return statuses_.value(row); }

void TScheduleRun::Refresh() {
  if (!schedule_) return;
  const QList<const tSchEvent*> events(order_.begin(), order_.end());
  const ScheduleColumns::TWidths widths = ScheduleColumns::Widths(events, 0);
  lines_.clear();
  shownLines_.clear();
  statuses_.clear();
  for (qsizetype row = 0; row < events.size(); ++row) {
    const tSchEvent* event = events[row];
    const QString status = event->NotRun ? kNotRun : SchStatusText(event->Status);
    lines_ << event->ListLineIn(0, 0, status);
    shownLines_ << event->ListLineIn(widths.machine, widths.script, status);
    statuses_ << event->Status;
  }
}

// A waiting run starts its events on the machines and scripts as they are stored now; one
// deleted meanwhile still fails its event when it is due.
void TScheduleRun::FollowRename(StoredUsers::TKind kind, const QString& oldId, const QString& newId) {
  if (!schedule_ || !RenameInSchedule(*schedule_, kind, oldId, newId)) return;
  Refresh();
  if (changed) changed();
}

void TScheduleRun::FollowScheduleRename(const QString& oldId, const QString& newId) {
  if (!SameScheduleId(scheduleId_, oldId)) return;
  scheduleId_ = newId;
  if (schedule_) schedule_->ScheduleId = newId;
}

int TScheduleRun::NextIndex() const {
  int row = next_;
  while (row < int(order_.size()) && order_[size_t(row)]->NotRun) ++row;
  return dropped_ || row >= int(order_.size()) ? RowCount() : row;
}

void TScheduleRun::SkipNotRun() {
  while (next_ < int(order_.size()) && order_[size_t(next_)]->NotRun) ++next_;
}

// Nobody need be at the screen as a run's events start: what their start would show in a
// message box goes to the run's status line and the log instead, and the run goes on.
TScheduleRun::TStep TScheduleRun::Tick(TDateTime now) {
  const UnattendedWork unattended([this](const QString& text) { Tell(text); });
  SkipNotRun();
  if (dropped_ || next_ >= RowCount()) return AwaitResults();
  const tSchEvent* event = order_[size_t(next_)];
  if (now < event->NextRun) {
    const ScheduleTiming::TCountdown countdown = ScheduleTiming::Countdown(event->NextRun, now);
    return {countdown.intervalMs, countdown.text};
  }
  try {
    if (DroppedByCalendar()) return AwaitResults();
    // Dropped as it was asked about: the next event is looked at shortly.
    if (event->NotRun) return {kStartSpacingMs, {}};
    StartNext();
    if (std::exchange(withdrawLater_, false)) Withdraw();
  } catch (const EFileBusy&) {
    // The machine or script file, or a file the calendar reads, is held further down the
    // stack (this tick runs inside a modal box opened there): the event is started at a
    // later tick.
    return {TimingMs("ScheduleRunBusyRetry", 500), {}};
  }
  return {kStartSpacingMs, {}};
}

TScheduleRun::TStep TScheduleRun::AwaitResults() {
  if (!schedule_) return {};
  for (int row = 0; row < next_; ++row) {
    const tSchEvent* event = order_[size_t(row)];
    if (!event->NotRun && event->Status < quint8(TSchStatus::Successfull)) return {kResultCheckMs, {}};
  }
  order_.clear();
  schedule_.reset();
  return {};
}

// The waiting run woke past its day for some of its events (the computer asleep, the clock
// set forward): the calendar has named and dropped them, and once none is left nothing of
// the run tells the calendar anything more.
bool TScheduleRun::DroppedByCalendar() {
  if (!dayOver_) return dropped_;
  const std::function<QString()> ask = dayOver_; // the run's own hooks go once it is dropped
  const QString line = ask();
  if (!line.isEmpty() && !dropped_) Drop(line);
  return dropped_;
}

void TScheduleRun::Withdraw() {
  if (dropped_ || !withdrawn_ || !schedule_) return;
  if (starting_) {
    withdrawLater_ = true;
    return;
  }
  const std::function<QString()> ask = withdrawn_;
  const QString line = ask();
  if (!line.isEmpty() && !dropped_) Drop(line);
}

void TScheduleRun::Drop(const QString& line) {
  SkipNotRun();
  if (next_ >= int(order_.size())) {
    dropped_ = true;
    dayOver_ = nullptr;
    withdrawn_ = nullptr;
    eventStarted_ = nullptr;
    ended_ = nullptr;
  }
  Refresh(); // the events dropped read "Not Run"
  if (report) report(line);
  if (changed) changed();
}

void TScheduleRun::Tell(const QString& text) {
  qWarning("Schedule %s: %s", qUtf8Printable(scheduleId_), qUtf8Printable(text));
  if (report) report(text);
}

void TScheduleRun::EndedByUser() {
  if (const std::function<void()> ended = std::exchange(ended_, nullptr)) ended();
}

void TScheduleRun::Stop() {
  stopped_ = true;
  if (starting_) starting_->StopStarting();
}

// An EFileBusy of the event's start leaves before anything was started or counted: the
// same event is started at a later tick.
void TScheduleRun::StartNext() {
  tSchEvent* event = order_[size_t(next_)];
  starting_ = event;
  const auto started = OnScopeExit([this] { starting_ = nullptr; });
  const QString failure =
      event->Run(autoReport_, autoExport_,
                 [this](quint8) {
                   Refresh();
                   if (eventEnded) eventEnded();
                 },
                 appendExport_, exportFile_, startedByCalendar_, scheduleId_);
  ++next_;
  SkipNotRun();
  if (!stopped_ && eventStarted_) eventStarted_(*event);
  Refresh();
  if (!failure.isEmpty()) Tell(failure);
  if (changed) changed();
}
