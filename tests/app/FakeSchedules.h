#pragma once
// A schedule service over schedules held in memory: a plan of schedule ids per date,
// and a record of what was run, shown overdue and asked for.
#include "app/IScheduleService.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QVector>
#include <functional>

struct FakeSchedule : ISchedule {
  QString id;
  QVector<double> times;
  QStringList names; // each event's "machine/script", where the test names them
  QList<int> movedOverdue;
  QMap<int, double> planned; // each event's start in the run's plan, as handed on
  QList<int> leftOut;
  std::function<void(int)> started; // what the timer is told as an event starts
  std::function<void()> ended;      // ... and when the user ends the run
  std::function<TCalendarDrop()> dayOver;   // what the timer answers as the run is about to start an event
  std::function<TCalendarDrop()> withdrawn; // ... and as its holder is asked whether events were withdrawn
  QList<int> notRun;                        // the events the timer dropped through these
  bool closed = false;                      // its overdue dialog closed, every event withdrawn
  bool mayHaveRun = false;                  // offered as a run that may have run already
  double planDay = 0.0;                     // ... and the day of its plan the offer names
  QString ScheduleId() const override { return id; }
  int EventCount() const override { return int(times.size()); }
  double EventTime(int index) const override { return times.at(index); }
  QString EventMachineId(int index) const override { return names.value(index).section(QLatin1Char('/'), 0, 0); }
  QString EventScriptId(int index) const override { return names.value(index).section(QLatin1Char('/'), 1); }
  void MoveOverdueEvent(int index, TDateTime value) override {
    times[index] = value.TimePart().Days();
    movedOverdue << index;
  }
  void PlanEvent(int index, TDateTime moment) override { planned.insert(index, moment.Days()); }
  void LeaveOutEvent(int index) override { leftOut << index; }
  void WhenEventStarted(std::function<void(int)> told) override { started = std::move(told); }
  void WhenEnded(std::function<void()> told) override { ended = std::move(told); }
  void WhenStarting(std::function<TCalendarDrop()> asked) override { dayOver = std::move(asked); }
  void WhenWithdrawn(std::function<TCalendarDrop()> asked) override { withdrawn = std::move(asked); }
  void MarkMayHaveRun(TDateTime day) override {
    mayHaveRun = true;
    planDay = day.Days();
  }
  // The events not left out, in event order.
  QList<int> EventsToRun() const;
  // Asks as the holder does before starting an event: the line, the events dropped marked.
  QString AskDayOver();
};

class FakeSchedules : public IScheduleService {
public:
  QMap<QString, QVector<double>> stored;   // id -> event times of day
  QMap<QString, QStringList> eventNames;   // id -> each event's "machine/script"
  QMap<QDate, QStringList> plan;           // the calendar's ids of a date
  QMap<QDate, QStringList> autoSets;       // the auto-set ids of a date
  QList<QStringList> calendarLinesSeen;    // the calendar file's lines at each load
  QList<QStringList> autoSetLinesSeen;     // the auto-set file's lines at each load
  QList<QPair<QString, int>> runs;         // id, run flag
  QList<FakeSchedule> overdue;             // as handed to the dialog
  QStringList withdrawals;                 // the ids WithdrawRuns was asked for
  int listLoads = 0;
  int scheduleLoads = 0;
  bool failLoad = false;
  QString loadFault;                       // when set, what every load of a schedule raises
  int busyAtLoad = 0;                      // this load (counted in scheduleLoads) finds the file busy
  bool failRun = false;
  int selectMode = -1;
  QString selectAnswer;                    // id to answer SelectSchedule with
  int calendarEdits = 0;
  bool runsStartAtOnce = true;             // a run starts all its events as it is handed on
  QList<FakeSchedule> notStarted;          // else: each run handed on, to start its events
  quint64 planVersion = 0;
  QStringList waiting;                     // what WaitingRuns answers
  int stops = 0;

  QStringList LoadScheduleList() override;
  void GetCalendarSchedules(const QStringList& lines, const QStringList& ids, QStringList& result,
                            TDateTime date) override;
  void GetAutoSetSchedules(const QStringList& lines, const QStringList& ids, QStringList& result, int dayOffset,
                           TDateTime date) override;
  std::unique_ptr<ISchedule> LoadSchedule(const QString& id) override;
  void Run(std::unique_ptr<ISchedule> schedule, int runFlag) override;
  void ShowOverdue(std::unique_ptr<ISchedule> schedule) override;
  // The overdue dialogs of the schedule still open, and its runs not yet started, ask
  // which of their events were withdrawn; one closes (closed) when none is left.
  void WithdrawRuns(const QString& scheduleId) override;
  std::unique_ptr<ISchedule> SelectSchedule(int mode) override;
  void EditCalendar() override { ++calendarEdits; }
  quint64 PlanVersion() override { return planVersion; }
  QStringList WaitingRuns() override { return waiting; }
  void StopRuns() override { ++stops; }
};
