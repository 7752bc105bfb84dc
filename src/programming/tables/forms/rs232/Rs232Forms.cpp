/*
 * Registers the two serial-port configuration windows and the printer tables window under their
 * class names.
 */
#include "programming/tables/forms/rs232/Rs232Forms.h"

#include "programming/tables/forms/rs232/TFmEcrPrgCrs3000PrntrTbl.h"
#include "programming/tables/forms/rs232/TFrmEcrPrgCrs3000Rs232Config305.h"

namespace {
// The factory builds a Form for the given owner; the registered name is the text passed in.
template <class Form>
void Register(const char* name) {
  TFrmEcrPrgMnt::RegisterClass(QLatin1String(name), [](QWidget* owner) -> TFrmEcrPrgMnt* { return new Form(owner); });
}
} // namespace

void RegisterRs232Forms() {
  Register<TFrmEcrPrgCrs3000Rs232Config>("TFrmEcrPrgCrs3000Rs232Config");
  Register<TFrmEcrPrgCrs3000Rs232Config305>("TFrmEcrPrgCrs3000Rs232Config305");
  Register<TFmEcrPrgCrs3000PrntrTbl>("TFmEcrPrgCrs3000PrntrTbl");
}
