// The program: the application object, the windows of every library, the communication
// controller as the job queue's session starter, the dispatcher and the main window.
#include "MainDataFolder.h"
#include "StartOptions.h"

#include "app/IScheduleService.h"
#include "app/ProgramEnd.h"
#include "app/TMainActivation.h"
#include "app/TScheduleService.h"
#include "app/TdmEffector.h"
#include "app/forms/AppForms.h"
#include "app/forms/MainQueryServer.h"
#include "app/forms/QueueMessageBox.h"
#include "app/forms/TApplication.h"
#include "app/forms/TBoxPrompter.h"
#include "app/forms/TfrmMainMenu.h"
#include "app/machines/forms/MachinesForms.h"
#include "app/setup/forms/SetupForms.h"
#include "comm/actions/forms/ActionsForms.h"
#include "comm/jobs/forms/JobsForms.h"
#include "comm/link/forms/LinkForms.h"
#include "comm/scripts/forms/ScriptsForms.h"
#include "comm/session/TfmComCtrl.h"
#include "comm/session/forms/CommWindowModality.h"
#include "comm/session/forms/SessionForms.h"
#include "help/forms/HelpForms.h"
#include "model/forms/ModelForms.h"
#include "programming/framework/listings/PrgListing.h"
#include "programming/framework/forms/ProgrammingForms.h"
#include "programming/framework/keyboard/forms/KbdEditorForms.h"
#include "programming/tables/forms/FunctionKeyForms.h"
#include "programming/tables/forms/TableWindows.h"
#include "reports/engine/forms/ReportEngineForms.h"
#include "reports/forms/ReportsForms.h"
#include "schedule/forms/ScheduleWindows.h"
#include "model/ProgramRegion.h"
#include "model/TStagingArea.h"
#include "platform/engine/DataFolderHold.h"
#include "platform/sys/Prompter.h"
#include "platform/sys/TStopDeadline.h"
#include "platform/sys/TStopSignals.h"
#include "platform/sys/Termination.h"

namespace {
void RegisterForms() {
  RegisterHelpForms();
  RegisterLinkForms();
  RegisterModelForms();
  RegisterReportEngineForms();
  RegisterReportsForms();
  RegisterPrgListings();
  RegisterTableWindows(); // before the program windows are offered
  RegisterProgrammingForms();
  RegisterFunctionKeyForms();
  RegisterKbdEditorForms();
  RegisterActionsForms();
  RegisterJobsForms();
  RegisterScriptsForms();
  RegisterSessionForms();
  RegisterMachinesForms();
  RegisterSetupForms();
  RegisterScheduleForms();
  RegisterAppForms();
}
} // namespace

int main(int argc, char** argv) {
  if (PrintHelpIfAsked(argc, argv)) return 0;
  TApplication app(argc, argv);
  const TimingProfile timing = TimingFromEnvironment();
  const ScopedTimingProfile timed(timing);
  // From here on a stop from outside ends the program by its deadline, whatever holds the
  // orderly end up.
  TStopDeadline::Start();
  // Once, from the environment's locale: the entry fields, and the dates, times and numbers
  // of the windows, report forms, exports and query answers.
  LoadProgramRegion();
  const StartOptions options = ParseStartOptions();
  TBoxPrompter prompter;
  const ScopedPrompter boxes(prompter);
  // A second program on the data folder ends here, having touched nothing of the first's.
  std::unique_ptr<TDataFolderHold> hold;
  try {
    hold = HoldDataFolder();
  } catch (const EDataFolderHeld& refusal) {
    return RefuseStart(refusal, options.quitAfterStart || !options.screenshot.isEmpty());
  }
  RegisterForms();
  TStagingArea::ClearStale(); // what runs that were killed left behind

  TScheduleService schedules;
  SetScheduleService(&schedules);
  TfmComCtrl controller;
  // Stopped from outside (SIGTERM, or SIGINT at a terminal): the running sessions end as
  // their Cancel ends them, no job starts any more, the schedules' waiting runs are
  // stopped (the calendar offers their events not started again at the next start), and
  // then the program ends, also from a box of the start-up (EndProgram).
  const TStopSignals stop([&controller] {
    if (IScheduleService* service = ScheduleService()) service->StopRuns();
    controller.StopSessions([] { EndProgram(); });
  });
  TMainActivation activation;
  activation.SetSessionStarter(&controller);
  activation.SetQueueMessageSink([](const QString& text) { ShowQueueMessage(text); });
  // Before the main window, whose start-up may wait at an error box: other programs are told
  // that the program cannot answer yet rather than finding no server.
  QObject queryOwner;
  QueryServer* queries = StartMainQueryServer(queryOwner, activation);
  TdmEffector effector;
  TfrmMainMenu window(effector, activation);
  // Told from the window's first activation on, over the window.
  activation.SetStartMessageSink([&window](const QString& text) { ShowStartMessage(text, &window); });
  if (TerminationRequested()) return 0; // stopped at a box of the start-up
  AnswerOnceStartedUp(queries, window);
  window.show();
  KeepCommWindowsAnswering(window);
  ApplyStartOptions(options, window);
  return app.exec();
}
