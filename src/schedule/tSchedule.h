#pragma once
// A schedule: a named list of timed polls (events), and how the reports they poll are
// exported and printed. Stored in the object file "Sched" (SchedList.h).
//
// Stream form, version 1: the tag "VERSION2(9-27-2001)", ScheduleId, FileName, AppendFile,
// AutoExport, AutoReport, the events (a nested array of tSchEvent in the order of adding),
// ExportProcId. The older form, still read, lacks the tag, FileName and AppendFile; the
// writer always writes the current one.
#include "platform/sys/TDateTime.h"
#include "platform/sys/TObject.h"

#include <QString>
#include <functional>
#include <memory>

class TArray;
class TObjectReader;
class TObjectWriter;
class tSchEvent;

class tSchedule : public TObject {
  TB_OBJECT(tSchedule)
public:
  // How the export file is made ready at each run.
  enum AppendMode : qint32 { Overwrite = 0, Append = 1, NewFile = 2 };
  static constexpr int MaxIdLength = 32;

  tSchedule();
  explicit tSchedule(TBlank blank);
  ~tSchedule() override;
  tSchedule(const tSchedule&) = delete;
  tSchedule& operator=(const tSchedule&) = delete;

  QString ScheduleId;
  QString FileName;
  qint32 AppendFile = Overwrite;
  bool AutoExport = false;
  bool AutoReport = false;
  // Kept for its place in the stream; nothing sets it.
  QString ExportProcId;

  // In memory only: how a run places the events in time, and whether the calendar started it.
  qint32 RunMode = 0;
  double RunOffset = 0;
  quint8 StartedByCalendar = 0;
  // In memory only: told as a run of this schedule starts each of its events, and once
  // when the user ended the run; the calendar keeps its runs' progress by them.
  std::function<void(const tSchEvent& event)> EventStarted;
  std::function<void()> Ended;
  // In memory only: asked as a calendar run of this schedule is about to start an event. An
  // event is run only while its run's day lasts for it: once that is over the calendar drops
  // the event, marks it NotRun and answers the line that names what it dropped ("" when it
  // dropped nothing); the run starts no event marked so, and no more events once none is
  // left to start.
  std::function<QString()> DayOver;
  // In memory only: asked by the holder of a calendar run of this schedule (the "Schedule
  // Overdue" dialog that offers it, the window that runs it) when the calendar withdraws
  // the schedule's waiting runs: the events whose same event of the schedule's next run (handed
  // on meanwhile) has come are dropped, as DayOver drops them, and the line that names them
  // answered; the dialog closes, the window starts no more events, once none is left to start.
  std::function<QString()> Withdrawn;
  // In memory only: a calendar run caught up at a start that may have run already (the
  // program before could record nothing of its runs): offered, and run only when asked.
  // PlanDay: the day of the calendar's plan it came from, which the offer names.
  bool MayHaveRun = false;
  TDateTime PlanDay;

  // The events 1..count in the order of adding; the schedule owns them.
  TArray& GetEvents() const { return *events_; }
  int EventCount() const;
  tSchEvent* Event(int index) const;
  void AddEvent(std::unique_ptr<tSchEvent> event);
  // Keeps the events the test accepts, in their order; the others are freed.
  void KeepEvents(const std::function<bool(const tSchEvent&)>& keep);

  static void ReadSchedule(TObject& obj, TObjectReader& reader);
  static void WriteSchedule(const TObject& obj, TObjectWriter& writer);

private:
  std::unique_ptr<TArray> events_;
};

// A deep copy (its run state fresh).
std::unique_ptr<tSchedule> CopySchedule(const tSchedule& schedule);

