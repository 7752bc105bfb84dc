/*
 * The program-table windows are registered with TFrmEcrPrgMnt, each as a factory under a
 * class-name string. Four are registered directly, and the groups of tables register through their
 * own functions.
 */
#include "programming/tables/forms/TableWindows.h"

#include "programming/tables/forms/TFrmEcrPrgCrs3000LkupFm.h"
#include "programming/tables/forms/TFrmEcrPrgCrs3000PLU.h"
#include "programming/tables/forms/TfrmEcrPrgCrs3000PLUSale.h"
#include "programming/tables/forms/TfrmEcrPrgCrs3000PluGrd.h"
#include "programming/tables/forms/messages/MessagesForms.h"
#include "programming/tables/forms/pricing/PricingForms.h"
#include "programming/tables/forms/macro/MacroForms.h"
#include "programming/tables/forms/rs232/Rs232Forms.h"
#include "programming/tables/forms/tax/TaxForms.h"
#include "programming/tables/forms/employees/EmployeesForms.h"
#include "programming/tables/forms/recipes/RecipesForms.h"
#include "programming/tables/forms/timeattendance/TimeAttendanceForms.h"
#include "programming/tables/forms/coupons/CouponsForms.h"
#include "programming/tables/forms/groups/GroupsForms.h"
#include "programming/tables/forms/keyboard/KeyboardForms.h"

namespace {
// Each registration stores a lambda that captures nothing and makes a new Form over the owner on
// every call. The string is the key under which the class is later looked up, for example by
// HasClass and CreateMnt.
template <class Form>
void Register(const char* name) {
  TFrmEcrPrgMnt::RegisterClass(QLatin1String(name), [](QWidget* owner) -> TFrmEcrPrgMnt* { return new Form(owner); });
}
} // namespace

void RegisterTableWindows() {
  // The strings keep each class's own spelling, "Tfrm" or "TFrm", because a lookup must use the
  // same string.
  Register<TfrmEcrPrgCrs3000PluGrd>("TfrmEcrPrgCrs3000PluGrd");
  Register<TFrmEcrPrgCrs3000PLU>("TFrmEcrPrgCrs3000PLU");
  Register<TfrmEcrPrgCrs3000PLUSale>("TfrmEcrPrgCrs3000PLUSale");
  Register<TFrmEcrPrgCrs3000LkupFm>("TFrmEcrPrgCrs3000LkupFm");
  // The remaining table groups each register their windows through their own function.
  RegisterMessagesForms();
  RegisterPricingForms();
  RegisterMacroForms();
  RegisterRs232Forms();
  RegisterTaxForms();
  RegisterEmployeesForms();
  RegisterTimeAttendanceForms();
  RegisterRecipesForms();
  RegisterCouponsForms();
  RegisterGroupsForms();
  RegisterKeyboardForms();
}
