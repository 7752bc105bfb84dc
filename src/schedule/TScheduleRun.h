#pragma once
// One run of a schedule, apart from the window that shows it: the events placed in time by
// the run mode, started one at a time in the order of their start, and their results
// gathered as their jobs end. The run owns the schedule until every result is in, then
// frees it and keeps the last lines. A window drives it with Tick and shows Line and
// Status of each row; freeing the run (closing the window) frees the events and their
// scripts, after which jobs still queued report to no one. While the run holds the
// schedule its events follow renamed machines and scripts, as the stored schedules do, and
// the run follows its schedule renamed: the events it starts then queue their jobs under
// the new id, and the run is named by it.
#include "model/StoredUsers.h"
#include "platform/sys/TDateTime.h"
#include "schedule/SchedulePlan.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class tSchEvent;
class tSchedule;

class TScheduleRun {
public:
  // Places the events (now is the run's start) and makes the export file ready; the run
  // flag 1 marks a start by the calendar.
  TScheduleRun(std::unique_ptr<tSchedule> schedule, quint8 runFlag, TDateTime now);
  ~TScheduleRun();
  // Runs the schedule from now in the "Schedule" window, which takes it over.
  static void Start(std::unique_ptr<tSchedule> schedule, quint8 runFlag);
  TScheduleRun(const TScheduleRun&) = delete;
  TScheduleRun& operator=(const TScheduleRun&) = delete;

  struct TStep {
    int intervalMs = -1; // when to tick again; -1 when the run is over
    QString countdown;   // the wait for the next start, while there is one
  };
  // Starts the next event when it is due; else says how long it is to wait. No message
  // box opens meanwhile: what one would say goes to the log and to report. Once every
  // event was started, looks every 10 s whether every result is in. An event whose machine
  // or script file is held further down the stack is started at a tick shortly after. A
  // calendar run asks, as its next event is due, whether its day is over for some of its
  // events (the schedule's DayOver): those the calendar dropped are never started, their
  // lines read "Not Run", and it reports the line that names them; the others still run.
  TStep Tick(TDateTime now);
  // The calendar withdraws the waiting runs of the schedule (its next run was handed on): the
  // events of a calendar run it withdrew (the schedule's Withdrawn) are dropped as those whose
  // day is over. Asked while an event is being started, it is asked again once that has
  // returned.
  void Withdraw();
  // The user ended the run (closed its window): the schedule's Ended is told, once. A run
  // freed without it (the program ended) tells nothing.
  void EndedByUser();
  // The program stops the run (it is about to be freed): an event being started meanwhile
  // queues no more of its jobs and counts as not started, so that EventStarted is not told
  // of it.
  void Stop();

  QString ScheduleId() const { return scheduleId_; }
  int RowCount() const { return int(lines_.size()); }
  // The row's line (its start, machine, script and status) and status, kept after the
  // schedule was freed.
  QString Line(int row) const;
  // The row's line as shown: its ids padded to the longest of their columns among the
  // rows, so that the columns stay in line (ScheduleColumns).
  QString ShownLine(int row) const;
  int Status(int row) const;
  // The row of the next event to start (RowCount() when every one was started or dropped).
  int NextIndex() const;
  bool HoldsSchedule() const { return schedule_ != nullptr; }
  QString ExportFile() const { return exportFile_; }

  // Called when a row's status changed (eventEnded when it changed because the event's
  // jobs have all ended), and with what went wrong when an event failed at its start (the
  // run goes on with the next one).
  std::function<void()> changed;
  std::function<void()> eventEnded;
  std::function<void(const QString&)> report;

private:
  // Every row's line and status from its event, while the schedule is held.
  void Refresh();
  void FollowRename(StoredUsers::TKind kind, const QString& oldId, const QString& newId);
  void FollowScheduleRename(const QString& oldId, const QString& newId);
  void StartNext();
  // A line for the log and the run's status line.
  void Tell(const QString& text);
  // Whether the calendar dropped every event left to start, asked as the next event is due.
  // The calendar may withdraw the run while it is asked (a nested tick of its timer): what it
  // dropped is dropped once.
  bool DroppedByCalendar();
  // The calendar dropped events (marked NotRun): their lines read "Not Run", and the line is
  // reported. Once none is left to start the run is dropped: it tells the calendar nothing
  // more.
  void Drop(const QString& line);
  // Moves the next row past the events the calendar dropped.
  void SkipNotRun();
  // Once every event was started, or the run dropped: the results of those started.
  TStep AwaitResults();

  std::unique_ptr<tSchedule> schedule_;
  std::vector<tSchEvent*> order_; // the rows' events while the schedule is held
  QStringList lines_;
  QStringList shownLines_;
  QList<int> statuses_;
  QString scheduleId_;
  QString exportFile_;
  bool appendExport_ = false;
  bool autoReport_ = false;
  bool autoExport_ = false;
  quint8 startedByCalendar_ = 0;
  int next_ = 0;
  tSchEvent* starting_ = nullptr; // while StartNext runs it
  bool stopped_ = false;
  std::function<void(const tSchEvent&)> eventStarted_;
  std::function<void()> ended_;
  std::function<QString()> dayOver_;
  std::function<QString()> withdrawn_;
  bool dropped_ = false; // every event not started was dropped
  bool withdrawLater_ = false; // asked while an event was being started
  StoredUsers::TUsersScope renames_;
  TScheduleRenameScope scheduleRenames_;
};
