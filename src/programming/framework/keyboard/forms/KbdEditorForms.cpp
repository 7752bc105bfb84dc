/*
 * Registers a handler that builds the keyboard editor on each KbdEditRequest and returns its modal
 * exec result.
 */
#include "programming/framework/keyboard/forms/KbdEditorForms.h"

#include "platform/sys/FormRegistry.h"
#include "programming/framework/KbdEditRequest.h"
#include "programming/framework/keyboard/forms/TKeyboard.h"

void RegisterKbdEditorForms() {
  FormRegistry::Register<KbdEditRequest>([](KbdEditRequest& request) {
    TKeyboard editor(request);
    return editor.exec();
  });
}
