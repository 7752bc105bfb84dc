/*
 * Binds each setup request type to the dialog that answers it, so that showing a request through
 * FormRegistry opens that dialog and yields an int result. Preferences, modem setup and About run
 * modally and return the dialog's exec result.
 */
#include "app/setup/forms/SetupForms.h"

#include "app/setup/ModemSetup.h"
#include "app/setup/SetupForms.h"
#include "app/setup/forms/TAboutBox.h"
#include "app/setup/forms/TfmCommSetup.h"
#include "app/setup/forms/TfmModemSetup.h"
#include "app/setup/forms/TfrmFiles.h"
#include "platform/sys/FormRegistry.h"
#include "widgets/WdgShowWindow.h"

void RegisterSetupForms() {
  FormRegistry::Register<PreferencesRequest>([](PreferencesRequest&) {
    TfrmFiles form;
    return form.exec();
  });
  FormRegistry::Register<CommSetupRequest>([](CommSetupRequest&) {
    // Communications setup differs: the dialog opens without blocking and frees itself when
    // closed, and the handler returns 1 before the user has answered.
    auto* form = new TfmCommSetup();
    form->setAttribute(Qt::WA_DeleteOnClose);
    WdgShowWindow(*form);
    return 1;
  });
  FormRegistry::Register<ModemSetupRequest>([](ModemSetupRequest&) {
    TfmModemSetup form;
    return form.exec();
  });
  FormRegistry::Register<AboutRequest>([](AboutRequest&) {
    TAboutBox form;
    return form.exec();
  });
}
