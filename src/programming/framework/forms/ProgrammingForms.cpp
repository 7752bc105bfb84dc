#include "programming/framework/forms/ProgrammingForms.h"

#include "model/EcrForms.h"
#include "model/OwnRowsNote.h"
#include "model/tEcrPrg.h"
#include "model/tEcrPrgMaint.h"
#include "platform/sys/FormRegistry.h"
#include "programming/framework/TPrgDataSource.h"
#include "programming/framework/forms/MemAllocForms.h"
#include "programming/framework/forms/SystemOptionsForms.h"
#include "programming/framework/forms/TFrmEcrPrgCrs3000SplItmStkFm.h"
#include "programming/framework/forms/TFrmEcrPrgMntCtrl.h"
#include "programming/framework/forms/TFrmEcrPrgMntCtrlDtl.h"
#include "programming/framework/forms/TFrmEcrPrgMntGrd.h"
#include "programming/framework/forms/TableForms.h"

#include <memory>
#include <utility>

namespace {
template <class Shell>
void RegisterShell(const char* name) {
  TFrmEcrPrgMnt::RegisterClass(QLatin1String(name), [](QWidget* owner) -> TFrmEcrPrgMnt* { return new Shell(owner); });
}

// After an edit of the table here: data received from the register (LastSvd set) was
// changed, so LastSvd becomes now and tells when the program was last changed here. A
// program never received keeps none ("Never"). Either way its rows are its own now.
void NoteLocalEdit(tEcrPrg& program, bool& noted) {
  if (!program.LastSvd().IsZero()) program.SetLastSvd(TDateTime::Now());
  if (!std::exchange(noted, true)) OwnRowsNote::Mark(program);
}

// The program's table is open while its window shows; the window and a detail window it
// makes share one data source over it, and each edit through it is noted.
int ShowMaintenance(PrgMaintRequest& request, const QString& formClass) {
  TPrgDataSource source(request.program.MaintLink()->DataSet());
  tEcrPrg& program = request.program;
  bool noted = false;
  QObject::connect(&source, &TPrgDataSource::Edited, [&program, &noted] { NoteLocalEdit(program, noted); });
  const std::unique_ptr<TFrmEcrPrgMnt> form(TFrmEcrPrgMnt::CreateMnt(formClass, nullptr, &request.program, source));
  form->setWindowTitle(request.caption);
  return form->exec() == QDialog::Accepted ? EcrForms::FormOk : 0;
}
} // namespace

void RegisterProgrammingForms() {
  RegisterShell<TFrmEcrPrgMntGrd>("TFrmEcrPrgMntGrd");
  RegisterShell<TFrmEcrPrgMntCtrl>("TFrmEcrPrgMntCtrl");
  RegisterShell<TFrmEcrPrgMntCtrlDtl>("TFrmEcrPrgMntCtrlDtl");
  RegisterShell<TFrmEcrPrgCrs3000SplItmStkFm>("TFrmEcrPrgCrs3000SplItmStkFm");
  MemAllocForms::Register();
  TableForms::Register();
  SystemOptionsForms::Register();
  for (const QString& name : TFrmEcrPrgMnt::ClassNames()) RegisterMaintenanceForm(name);
}

void RegisterMaintenanceForm(const QString& formClass) {
  FormRegistry::Register<PrgMaintRequest>(
      [formClass](PrgMaintRequest& request) { return ShowMaintenance(request, formClass); }, formClass);
}
