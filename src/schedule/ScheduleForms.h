#pragma once
// The windows of schedules, reached through the form registry (FormRegistry) with one
// request type each.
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
