#pragma once
// The schedule service the main timer and the menus use: the stored schedules, the
// calendar files' rules, runs in their windows, the overdue dialog and the schedule list.
// Lines of the calendar files that cannot be read, and schedules the calendar names whose
// records cannot be read, are passed over, logged and told once while the program runs, in
// a message that waits for nothing (tell): the calendar runs when nobody need be at the
// screen, and a box would hold it up, or a session whose wait it came up in.
#include "app/IScheduleService.h"
#include "schedule/CalendarRules.h"

#include <QSet>
#include <functional>

class TScheduleService : public IScheduleService {
public:
  // While it lives, the calendar files that follow renamed and deleted schedules are those
  // of the data folder.
  TScheduleService();
  ~TScheduleService() override;
  TScheduleService(const TScheduleService&) = delete;
  TScheduleService& operator=(const TScheduleService&) = delete;

  QStringList LoadScheduleList() override;
  void GetCalendarSchedules(const QStringList& calendarLines, const QStringList& scheduleIds, QStringList& result,
                            TDateTime date) override;
  void GetAutoSetSchedules(const QStringList& autoSetLines, const QStringList& scheduleIds, QStringList& result,
                           int dayOffset, TDateTime date) override;
  std::unique_ptr<ISchedule> LoadSchedule(const QString& id) override;
  void Run(std::unique_ptr<ISchedule> schedule, int runFlag) override;
  void ShowOverdue(std::unique_ptr<ISchedule> schedule) override;
  void WithdrawRuns(const QString& scheduleId) override;
  std::unique_ptr<ISchedule> SelectSchedule(int mode) override;
  void EditCalendar() override;
  quint64 PlanVersion() override;
  QList<TScheduleIdChange> RenamesAfter(quint64 version) override;
  QStringList WaitingRuns() override;
  void StopRuns() override;

  // Where what the service tells goes, after the log (the main window's message that waits
  // for nothing); without it, the log alone.
  std::function<void(const QString&)> tell;

private:
  void Report(const QString& file, const QList<CalendarRules::TSkippedLine>& skipped);
  void ReportDamaged(const QString& id, const QString& why);
  void Tell(const QString& text) const;

  QSet<QString> told_; // file and line of every line told, "Sched" and id of every schedule
};
