/*
 * Ties each request type to the window that serves it; the registry calls the function registered
 * for a request's type with that request. Runs and overdue schedules get windows that show without
 * waiting and delete themselves when closed. The other requests run as modal dialogs on the stack
 * and return a result once closed.
 */
#include "schedule/forms/ScheduleWindows.h"

#include "platform/sys/FormRegistry.h"
#include "schedule/ScheduleForms.h"
#include "schedule/TScheduleRun.h"
#include "schedule/calendar/CalendarForms.h"
#include "schedule/calendar/TCalendarEditor.h"
#include "schedule/forms/TAutoBrowser.h"
#include "schedule/forms/TfrmAutoSchedule.h"
#include "schedule/forms/TfrmCalendar.h"
#include "schedule/forms/TfmSchedEventMaint.h"
#include "schedule/forms/TfmSchedSelct.h"
#include "schedule/forms/TfmSchedule.h"
#include "schedule/forms/TfmScheduleMaint.h"
#include "schedule/forms/TfrmOvedueSched.h"
#include "schedule/tSchedule.h"

void RegisterScheduleForms() {
  // Returns 1 at once, while the window is still open; the run is moved out of the request into
  // the window.
  FormRegistry::Register<ScheduleRunRequest>([](ScheduleRunRequest& request) {
    auto* window = new TfmSchedule(std::move(request.run));
    // Qt deletes the window when it closes; nothing here keeps the pointer.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return 1;
  });
  FormRegistry::Register<ScheduleOverdueRequest>([](ScheduleOverdueRequest& request) {
    auto* dialog = new TfrmOvedueSched(std::move(request.schedule));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    return 1;
  });
  FormRegistry::Register<ScheduleMaintRequest>([](ScheduleMaintRequest& request) {
    TfmScheduleMaint dialog(request.schedule, request.idsInUse);
    // FormOk only on accept; closing the window or pressing Escape rejects it and gives 0.
    return dialog.exec() == QDialog::Accepted ? ScheduleForms::FormOk : 0;
  });
  FormRegistry::Register<SchEventMaintRequest>([](SchEventMaintRequest& request) {
    TfmSchedEventMaint dialog(request.event);
    return dialog.exec() == QDialog::Accepted ? ScheduleForms::FormOk : 0;
  });
  FormRegistry::Register<ScheduleListRequest>([](ScheduleListRequest& request) {
    TfmSchedSelct dialog(request);
    return dialog.exec() == QDialog::Accepted ? ScheduleForms::FormOk : 0;
  });
  FormRegistry::Register<CalendarEditRequest>([](CalendarEditRequest& request) {
    // The window is built and run inside the callback, so it is gone before Execute writes the
    // edited lists back into the request.
    TCalendarEditor editor;
    editor.Execute(request, [](TCalendarEditor& shown) {
      TfrmCalendar window(shown);
      window.exec();
    });
    // The result is always 1; what the user changed comes back in the request itself.
    return 1;
  });
  FormRegistry::Register<AutoScheduleRequest>([](AutoScheduleRequest& request) {
    TfrmAutoSchedule dialog(request.editor);
    // The dialog's own exec result is passed through unchanged.
    return dialog.exec();
  });
  FormRegistry::Register<AutoSetBrowserRequest>([](AutoSetBrowserRequest& request) {
    TAutoBrowser dialog(request.browser);
    return dialog.exec();
  });
}
