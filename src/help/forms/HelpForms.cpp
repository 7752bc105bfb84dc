/*
 * Registers a handler that opens or reuses the help window for each HelpRequest, returning 1.
 */
#include "help/forms/HelpForms.h"

#include "help/forms/THelpViewer.h"
#include "platform/sys/FormRegistry.h"
#include "platform/sys/HelpRequest.h"

void RegisterHelpForms() {
  FormRegistry::Register<HelpRequest>([](HelpRequest& request) {
    THelpViewer::Open(request);
    return 1;
  });
}
