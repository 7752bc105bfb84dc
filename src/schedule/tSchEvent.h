#pragma once
// One event of a schedule: a stored machine, a stored script and a time of day. Only the
// ids and the time of day are stored (stream form, version 1: MachineId, ScriptId,
// TimeOfDay); the run's state lives in memory and a loaded event is always Pending.
#include "platform/sys/TDateTime.h"
#include "platform/sys/TObject.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class TObjectReader;
class TObjectWriter;
class tScrpt;

// The event's state in a run.
enum class TSchStatus : quint8 { Pending = 0, InProcess = 1, Successfull = 2, Partial = 3, Failed = 4 };

// "Pending", "In Process", "Successfull", "Partial", "Failed"; "UNDEFINED" for any other value.
QString SchStatusText(int status);

class tSchEvent : public TObject {
  TB_OBJECT(tSchEvent)
public:
  tSchEvent();
  explicit tSchEvent(TBlank blank);
  ~tSchEvent() override;
  tSchEvent(const tSchEvent&) = delete;
  tSchEvent& operator=(const tSchEvent&) = delete;

  QString MachineId() const { return machineId_; }
  void SetMachineId(const QString& id) { machineId_ = id; }
  QString ScriptId() const { return scriptId_; }
  void SetScriptId(const QString& id) { scriptId_ = id; }
  // The time of day: the fraction of the stored value.
  TDateTime GetTime() const;
  // Keeps the time of day of the value (a full date-time loses its date).
  void SetTime(TDateTime value);

  // When the run starts the event (in memory only).
  TDateTime NextRun;
  // In memory only: the calendar found the event's start missed (its run overdue). A run as
  // scheduled starts it at once, not at its time of day.
  bool Overdue = false;
  // In memory only: the event's start in the plan of the calendar run that holds it. A run
  // as scheduled starts it then, or at once when that has passed, never at its time of day
  // on another day.
  std::optional<TDateTime> Planned;
  // In memory only: the calendar dropped the event from its run (the same event of the
  // schedule's next run has come, or the run is older than the calendar catches up): the
  // run never starts it, and its line reads "Not Run".
  bool NotRun = false;
  quint8 Status = 0;
  quint8 RunResult = 0;
  // The script, loaded at the event's first run and kept; its queued jobs report to it, and
  // through it to this event, only while it lives.
  std::unique_ptr<tScrpt> LoadedScript;
  QString CommPort;
  // Told the event's result when its last job has ended.
  std::function<void(quint8 status)> CallBack;

  // Hands the script to the machine's port: one job an action, named after the script,
  // with the schedule's id as the source. Returns why the event failed at once ("" when its
  // jobs were queued): a machine or script no longer stored, a script without actions, a
  // job the queue could not store.
  // EFileBusy when the machine or script file is held further down the stack: nothing was
  // started, and the event may be run again. Events run while the jobs are queued; a start
  // stopped meanwhile (StopStarting, or the program ending) says so, its jobs queued so far
  // staying queued.
  QString Run(bool autoReport, bool autoExport, std::function<void(quint8)> callBack, bool appendExport,
              const QString& exportFile, quint8 startedByCalendar, const QString& scheduleId);
  // From an event that runs while Run queues the jobs: no further job is queued.
  void StopStarting();
  // A job of the event's script has ended with the action's result; the last one sets the
  // event's status and calls CallBack.
  void ActnCallBack(quint8 actionResult, qint32 finishedCount);

  // The event's result so far after a job of its script ended with the action's result
  // (2 success, 4 failure): all successes stay Successfull, all failures Failed, a mix
  // Partial; the first job's result is taken as it is.
  static quint8 FoldResult(quint8 runResult, quint8 actionResult);

  // The run window's line: "yyyy/MM/dd  HH:mm:ss" whatever the user's forms, three
  // blanks, the machine, two blanks, the script, two blanks and the status text; sorted
  // as text it sorts by start.
  QString GetListLine() const;
  // The editors' line: machine and script each padded to 20 (never cut), then the time
  // of day in the user's long time.
  QString GetEditLine() const;
  // The run window's line with the machine and script padded to their widths (never
  // cut), so that a list keeps its columns in line.
  QString ListLineIn(int machineWidth, int scriptWidth) const;
  // The same with the status text given in place of the event's own.
  QString ListLineIn(int machineWidth, int scriptWidth, const QString& statusText) const;
  // The editors' line with the machine and script padded to the widths given.
  QString EditLineIn(int machineWidth, int scriptWidth) const;

  static void ReadSchEvent(TObject& obj, TObjectReader& reader);
  static void WriteSchEvent(const TObject& obj, TObjectWriter& writer);

private:
  QString machineId_;
  QString scriptId_;
  double timeOfDay_ = 0;
};
