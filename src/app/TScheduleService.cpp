#include "app/TScheduleService.h"

#include "app/DataFolder.h"
#include "app/NotYetAvailable.h"
#include "platform/sys/FormRegistry.h"
#include "platform/sys/Prompter.h"
#include "schedule/CalendarRules.h"
#include "schedule/SchedList.h"
#include "schedule/ScheduleForms.h"
#include "schedule/SchedulePlan.h"
#include "schedule/TScheduleRun.h"
#include "schedule/WaitingRuns.h"
#include "schedule/calendar/CalendarFiles.h"
#include "schedule/calendar/CalendarForms.h"
#include "schedule/tSchEvent.h"
#include "schedule/tSchedule.h"

#include <QTimer>

namespace {
// A stored schedule as the main timer handles it.
class TLoadedSchedule final : public ISchedule {
public:
  explicit TLoadedSchedule(std::unique_ptr<tSchedule> schedule) : schedule_(std::move(schedule)) {}
  QString ScheduleId() const override { return schedule_->ScheduleId; }
  int EventCount() const override { return schedule_->EventCount(); }
  double EventTime(int index) const override { return schedule_->Event(index + 1)->GetTime().Days(); }
  void SetEventTime(int index, TDateTime value) override { schedule_->Event(index + 1)->SetTime(value); }
  void WhenServiced(std::function<void()> serviced) override { schedule_->Serviced = std::move(serviced); }
  std::unique_ptr<tSchedule> Take() { return std::move(schedule_); }

private:
  std::unique_ptr<tSchedule> schedule_;
};

std::unique_ptr<tSchedule> Unwrap(std::unique_ptr<ISchedule> schedule) {
  auto* loaded = dynamic_cast<TLoadedSchedule*>(schedule.get());
  return loaded ? loaded->Take() : nullptr;
}

std::unique_ptr<ISchedule> Wrap(std::unique_ptr<tSchedule> schedule) {
  if (!schedule) return nullptr;
  return std::make_unique<TLoadedSchedule>(std::move(schedule));
}

} // namespace

// A line is told once a start of the program: every load reads the files again.
void TScheduleService::Report(const QString& file, const QList<CalendarRules::TSkippedLine>& skipped) {
  QList<CalendarRules::TSkippedLine> fresh;
  for (const CalendarRules::TSkippedLine& line : skipped) {
    const QString key = file + QLatin1Char('\n') + line.line;
    if (told_.contains(key)) continue;
    told_.insert(key);
    fresh << line;
    qWarning("%s: line \"%s\" passed over: %s", qUtf8Printable(file), qUtf8Printable(line.line), qUtf8Printable(line.reason));
  }
  if (fresh.isEmpty()) return;
  const QString text = CalendarRules::SkippedLinesText(file, fresh);
  QTimer::singleShot(0, [text] { Prompter::ShowMessage(text, Prompter::Kind::Warning); });
}

QStringList TScheduleService::LoadScheduleList() {
  try {
    return ::LoadScheduleList();
  } catch (const ESchedFileUnavailable&) {
    return {}; // the user has been told; the calendar starts nothing
  }
}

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
  return Wrap(::LoadSchedule(id));
}

void TScheduleService::Run(std::unique_ptr<ISchedule> schedule, int runFlag) {
  if (std::unique_ptr<tSchedule> stored = Unwrap(std::move(schedule))) TScheduleRun::Start(std::move(stored), quint8(runFlag));
}

void TScheduleService::ShowOverdue(std::unique_ptr<ISchedule> schedule) {
  ScheduleOverdueRequest request{Unwrap(std::move(schedule))};
  if (request.schedule) FormRegistry::Show(request);
}

std::unique_ptr<ISchedule> TScheduleService::SelectSchedule(int mode) { return Wrap(::SelectSchedule(mode)); }

quint64 TScheduleService::PlanVersion() { return SchedulePlanVersion(); }

QStringList TScheduleService::WaitingRuns() { return WaitingRuns::Waiting(); }

void TScheduleService::StopRuns() { WaitingRuns::StopAll(); }

void TScheduleService::EditCalendar() {
  // Until the program has the editor's window, the files are left as they are.
  if (!FormRegistry::Has<CalendarEditRequest>()) return ShowNotYetAvailable(QStringLiteral("The calendar"));
  // The editor drops every id the list does not hold: only a list that was read will do,
  // and ESchedFileUnavailable leaves the calendar files as they are.
  const QStringList scheduleIds = ::LoadScheduleList();
  CalendarFiles::EditCalendar(OpenDataFolder(), scheduleIds);
}
