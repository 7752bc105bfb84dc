#include "app/forms/AppForms.h"

#include "app/AppForms.h"
#include "app/forms/TfmSetup.h"
#include "app/forms/TfrmCommMenu.h"
#include "app/forms/TfrmWaitMessage.h"
#include "platform/sys/FormRegistry.h"
#include "platform/sys/TWaitMessage.h"

#include <QApplication>
#include <QPointer>

namespace {
// A wait window stands over the program's windows: with none of them on the screen (a
// program still starting, or all of them minimised) it would be a stray box of its own.
bool AWindowIsOnScreen() {
  for (const QWidget* widget : QApplication::topLevelWidgets())
    if (widget->isVisible() && !widget->isMinimized() && !qobject_cast<const TfrmWaitMessage*>(widget)) return true;
  return false;
}
} // namespace

void RegisterAppForms() {
  FormRegistry::Register<SetupMenuRequest>([](SetupMenuRequest& request) {
    TfmSetup form(request.effector, QApplication::activeWindow());
    return form.exec();
  });
  FormRegistry::Register<CommMenuRequest>([](CommMenuRequest& request) {
    TfrmCommMenu form(request.effector, QApplication::activeWindow());
    return form.exec();
  });
  FormRegistry::Register<WaitMessageRequest>([](WaitMessageRequest& request) {
    if (!AWindowIsOnScreen()) return 0;
    QPointer<TfrmWaitMessage> form = new TfrmWaitMessage(QApplication::activeWindow());
    form->SetText(request.text);
    form->ShowPainted();
    request.close = [form] { delete form.data(); };
    return 0;
  });
}
