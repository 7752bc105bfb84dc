/*
 * Registers, for each request type, the form that answers it. Each handler fills in the request
 * and returns a nonzero result on acceptance.
 */
#include "comm/link/forms/LinkForms.h"

#include "comm/link/SclPortChooser.h"
#include "comm/link/SclTapiForms.h"
#include "comm/link/forms/TComSelectForm.h"
#include "comm/link/forms/TDeviceSelectionForm.h"
#include "comm/link/forms/TModemConfigDialog.h"
#include "comm/link/forms/TSclTapiStatus.h"
#include "platform/sys/FormRegistry.h"

void RegisterLinkForms() {
  FormRegistry::Register<PortChoiceRequest>([](PortChoiceRequest& request) {
    TComSelectForm form;
    const int result = form.exec();
    // The port is 0 unless the window was accepted. The handler returns the dialog's own result
    // code.
    request.port = result == QDialog::Accepted ? form.SelectedPort() : 0;
    return result;
  });
  FormRegistry::Register<DeviceSelectionRequest>([](DeviceSelectionRequest& request) {
    TDeviceSelectionForm form(request);
    return form.exec() == QDialog::Accepted ? 1 : 0;
  });
  FormRegistry::Register<ModemConfigRequest>([](ModemConfigRequest& request) {
    TModemConfigDialog form(request);
    return form.exec() == QDialog::Accepted ? 1 : 0;
  });
  FormRegistry::Register<TapiStatusDisplayRequest>([](TapiStatusDisplayRequest& request) {
    // No window is shown here: a status display is made with the request's owner and handed back,
    // and the handler always returns 1.
    request.display = new TSclTapiStatus(request.owner);
    return 1;
  });
}
