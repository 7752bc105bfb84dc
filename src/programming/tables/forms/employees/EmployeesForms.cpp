/*
 * Registers the employee, conditional-tables and card-reader windows with TFrmEcrPrgMnt under
 * their class names, each with a factory that creates the window for an owner.
 */
#include "programming/tables/forms/employees/EmployeesForms.h"

#include "programming/tables/forms/employees/TFrmEcrPrgCrs3000CardReader.h"
#include "programming/tables/forms/employees/TFrmEcrPrgCrs3000CondTablesFm.h"
#include "programming/tables/forms/employees/TfrmEcrPrgCrs3000Employee.h"

namespace {
template <class Form>
void Register(const char* name) {
  // Each call of the lambda constructs a new Form and hands it back through its TFrmEcrPrgMnt
  // base.
  TFrmEcrPrgMnt::RegisterClass(QLatin1String(name), [](QWidget* owner) -> TFrmEcrPrgMnt* { return new Form(owner); });
}
} // namespace

void RegisterEmployeesForms() {
  Register<TfrmEcrPrgCrs3000Employee>("TfrmEcrPrgCrs3000Employee");
  Register<TFrmEcrPrgCrs3000CondTablesFm>("TFrmEcrPrgCrs3000CondTablesFm");
  Register<TFrmEcrPrgCrs3000CardReader>("TFrmEcrPrgCrs3000CardReader");
}
