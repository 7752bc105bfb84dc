/*
 * Acts as a scripted schedule service: it counts list and schedule loads, records the calendar and
 * auto-set lines it is handed, and answers from the plan, autoSets and stored maps. LoadSchedule
 * can be made to throw on every call or on the busyAtLoad-th call; otherwise it builds a
 * FakeSchedule from stored times and eventNames. Run records each run and either queues it in
 * notStarted or starts all its events at once, while ShowOverdue queues dialogs in overdue.
 * WithdrawRuns and AskDayOver add the events the calendar drops to notRun.
 */
#include "FakeSchedules.h"

#include "platform/sys/Exception.h"
#include "platform/sys/TBusyFlag.h"

#include <algorithm>

TB_EXCEPTION(EFakeSchedule, Exception)

QStringList FakeSchedules::LoadScheduleList() {
  ++listLoads;
  return stored.keys();
}

void FakeSchedules::GetCalendarSchedules(const QStringList& lines, const QStringList&, QStringList& result,
                                         TDateTime date) {
  calendarLinesSeen.append(lines);
  result += plan.value(date.Date());
}

void FakeSchedules::GetAutoSetSchedules(const QStringList& lines, const QStringList& ids, QStringList& result,
                                        int dayOffset, TDateTime date) {
  autoSetLinesSeen.append(lines);
  for (const QString& id : autoSets.value(date.Date().addDays(dayOffset)))
    if (ids.contains(id) && !result.contains(id)) result.append(id);
}

std::unique_ptr<ISchedule> FakeSchedules::LoadSchedule(const QString& id) {
  ++scheduleLoads;
  if (failLoad) throw EFakeSchedule(QStringLiteral("Sched file damaged"));
  if (!loadFault.isEmpty()) throw EFakeSchedule(loadFault);
  // The count rises before the checks, so busyAtLoad counts failed loads too.
  if (scheduleLoads == busyAtLoad) throw EFileBusy(QStringLiteral("The schedule file is busy"));
  if (!stored.contains(id)) return nullptr;
  auto schedule = std::make_unique<FakeSchedule>();
  schedule->id = id;
  schedule->times = stored.value(id);
  schedule->names = eventNames.value(id);
  return schedule;
}

void FakeSchedules::Run(std::unique_ptr<ISchedule> schedule, int runFlag) {
  if (failRun) throw EFakeSchedule(QStringLiteral("No free port"));
  runs.append({schedule->ScheduleId(), runFlag});
  auto& fake = static_cast<FakeSchedule&>(*schedule);
  // A queued run waits until whoever watches notStarted starts it.
  if (!runsStartAtOnce) return notStarted.append(fake);
  if (fake.started)
    for (const int index : fake.EventsToRun()) fake.started(index);
}

QList<int> FakeSchedule::EventsToRun() const {
  QList<int> events;
  for (int index = 0; index < EventCount(); ++index)
    if (!leftOut.contains(index)) events << index;
  return events;
}

void FakeSchedules::ShowOverdue(std::unique_ptr<ISchedule> schedule) {
  overdue.append(static_cast<FakeSchedule&>(*schedule));
}

void FakeSchedules::WithdrawRuns(const QString& scheduleId) {
  withdrawals << scheduleId;
  for (QList<FakeSchedule>* held : {&overdue, &notStarted})
    for (FakeSchedule& waiting : *held) {
      // Closed entries, other schedules (compared case-insensitively) and entries without a
      // withdrawn callback are passed over.
      if (waiting.closed || waiting.id.compare(scheduleId, Qt::CaseInsensitive) != 0 || !waiting.withdrawn) continue;
      const TCalendarDrop drop = waiting.withdrawn();
      waiting.notRun += drop.events;
      const QList<int> left = waiting.EventsToRun();
      // An entry closes only when the calendar gave a line and every event left is dropped.
      if (!drop.line.isEmpty() && std::all_of(left.cbegin(), left.cend(), [&](int e) { return waiting.notRun.contains(e); }))
        waiting.closed = true;
    }
}

QString FakeSchedule::AskDayOver() {
  const TCalendarDrop drop = dayOver();
  notRun += drop.events;
  return drop.line;
}

std::unique_ptr<ISchedule> FakeSchedules::SelectSchedule(int mode) {
  selectMode = mode;
  return selectAnswer.isEmpty() ? nullptr : LoadSchedule(selectAnswer);
}
