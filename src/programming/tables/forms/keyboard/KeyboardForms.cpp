/*
 * Registers a factory that builds the keyboard layout window under its class name, then lists that
 * name as a maintenance window.
 */
#include "programming/tables/forms/keyboard/KeyboardForms.h"

#include "programming/framework/forms/ProgrammingForms.h"
#include "programming/tables/forms/keyboard/TfrmEcrPrgCrs3000KbdLayout.h"

void RegisterKeyboardForms() {
  const QString name = QStringLiteral("TfrmEcrPrgCrs3000KbdLayout");
  TFrmEcrPrgMnt::RegisterClass(name, [](QWidget* owner) -> TFrmEcrPrgMnt* { return new TfrmEcrPrgCrs3000KbdLayout(owner); });
  RegisterMaintenanceForm(name);
}
