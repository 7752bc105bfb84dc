#include "programming/framework/keyboard/forms/KeyboardForms.h"

#include "platform/sys/FormRegistry.h"
#include "programming/framework/KbdEditRequest.h"
#include "programming/framework/keyboard/forms/TKeyboard.h"

void RegisterKeyboardForms() {
  FormRegistry::Register<KbdEditRequest>([](KbdEditRequest& request) {
    TKeyboard editor(request);
    return editor.exec();
  });
}
