/*
 * Fills the window registry with one factory per class name: the pick list, which is also
 * registered as a maintenance form, one shared pattern editor per declared pattern built from that
 * pattern's spec, the dedicated pattern 11 form, bare button windows for patterns 4 and 10, and
 * the time activation window.
 */
#include "programming/tables/forms/FunctionKeyForms.h"

#include "programming/framework/forms/ProgrammingForms.h"
#include "programming/tables/forms/FnKeyPatterns.h"
#include "programming/tables/forms/TFrmEcrPrgCrs3000TimeActivateFm.h"
#include "programming/tables/forms/TfrmEcrPrgCrs3000FuncKeysPattern.h"
#include "programming/tables/forms/TfrmEcrPrgCrs3000FuncKeysPattern11.h"
#include "programming/tables/forms/TfrmEcrPrgCrs3000FuncKeysPickList.h"

#include <QPushButton>

namespace {
// The class name a pattern's editor is registered under: pattern 7 gives
// "TfrmEcrPrgCrs3000FuncKeysPattern7".
QString PatternClass(int pattern) { return QStringLiteral("TfrmEcrPrgCrs3000FuncKeysPattern%1").arg(pattern); }

template <class Form>
void Register(const char* name) {
  // The factory makes a new Form owned by the widget the registry passes in.
  TFrmEcrPrgMnt::RegisterClass(QLatin1String(name), [](QWidget* owner) -> TFrmEcrPrgMnt* { return new Form(owner); });
}

// Patterns 4 and 10 have no settings and no key: their windows are the bare buttons.
TFrmEcrPrgMnt* BareEditor(QWidget* owner) {
  auto* form = new TFrmEcrPrgMntCtrl(owner);
  form->btnExport->hide();
  form->btnImport->hide();
  return form;
}
} // namespace

void RegisterFunctionKeyForms() {
  Register<TfrmEcrPrgCrs3000FuncKeysPickList>("TfrmEcrPrgCrs3000FuncKeysPickList");
  RegisterMaintenanceForm(QStringLiteral("TfrmEcrPrgCrs3000FuncKeysPickList"));
  for (const int pattern : FnKeyPatterns::Declared()) {
    const FnKeyPattern* spec = FnKeyPatterns::Find(pattern);
    // Every declared pattern uses the one editor class; the spec pointer captured here is what
    // tells the editors apart.
    TFrmEcrPrgMnt::RegisterClass(PatternClass(pattern), [spec](QWidget* owner) -> TFrmEcrPrgMnt* {
      return new TfrmEcrPrgCrs3000FuncKeysPattern(owner, *spec);
    });
  }
  Register<TfrmEcrPrgCrs3000FuncKeysPattern11>("TfrmEcrPrgCrs3000FuncKeysPattern11");
  for (const int pattern : {4, 10}) TFrmEcrPrgMnt::RegisterClass(PatternClass(pattern), BareEditor);
  Register<TFrmEcrPrgCrs3000TimeActivateFm>("TFrmEcrPrgCrs3000TimeActivateFm");
}
