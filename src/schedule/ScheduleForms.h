#pragma once
// The windows of schedules, reached through the form registry (FormRegistry) with one
// request type each.
#include <QStringList>
#include <memory>

class TScheduleRun;

// "Schedule": the window of a run, not modal, which takes the run over and shows it until
// the user closes it (the run's events keep their last lines after it ended).
struct ScheduleRunRequest {
  static constexpr const char* kForm = "TfmSchedule";
  std::unique_ptr<TScheduleRun> run;
};

class tSchedule;

// "Schedule Overdue": not modal; counts 100 seconds down, then runs the schedule as the
// calendar would ("Run" at once; "Do Not Run" or the close box discards it). Takes the
// schedule over.
struct ScheduleOverdueRequest {
  static constexpr const char* kForm = "TfrmOvedueSched";
  std::unique_ptr<tSchedule> schedule;
};

class tSchEvent;

namespace ScheduleForms {
constexpr int FormOk = 1;
} // namespace ScheduleForms

// "Schedule Maintenance": the schedule's id, options and events. On Accept the schedule
// holds the edits and the window answers FormOk; an id other than the schedule's own must
// not be among the ids in use.
struct ScheduleMaintRequest {
  static constexpr const char* kForm = "TfmScheduleMaint";
  tSchedule& schedule;
  QStringList idsInUse;
};

// "Scheduled Event": the event's machine, script and time; FormOk on Accept.
struct SchEventMaintRequest {
  static constexpr const char* kForm = "TfmSchedEventMaint";
  tSchEvent& event;
};

// "Schedule List": the stored schedules, added, edited, duplicated, deleted and listed;
// mode 0 also chooses one to run and how (chosen gets a copy with RunMode and RunOffset),
// mode 1 is for maintenance only.
struct ScheduleListRequest {
  static constexpr const char* kForm = "TfmSchedSelct";
  int mode = 0;
  std::unique_ptr<tSchedule> chosen;
};
