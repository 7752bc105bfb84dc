/*
 * Registers the macro detail window through a factory for its own class. Registers the X mode
 * window as a declared layout on the one-record shell, which is also listed under its name as a
 * maintenance window.
 */
#include "programming/tables/forms/macro/MacroForms.h"

#include "programming/framework/forms/ProgrammingForms.h"
#include "programming/framework/forms/TFrmEcrPrgMntCtrl.h"
#include "programming/framework/forms/TPrgDeclaredForm.h"
#include "programming/tables/forms/macro/TfrmEcrPrgCrs3000MacroFm.h"
#include "programming/tables/forms/macro/XModeForm.h"

void RegisterMacroForms() {
  TFrmEcrPrgMnt::RegisterClass(QStringLiteral("TfrmEcrPrgCrs3000MacroFm"), [](QWidget* owner) -> TFrmEcrPrgMnt* {
    return new TfrmEcrPrgCrs3000MacroFm(owner);
  });
  RegisterDeclaredForm<TFrmEcrPrgMntCtrl>(QStringLiteral("TFmEcrPrgCrs3000XMode"), XModeForm::Layout);
  RegisterMaintenanceForm(QStringLiteral("TFmEcrPrgCrs3000XMode"));
}
