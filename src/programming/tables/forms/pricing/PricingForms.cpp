/*
 * Registers the three pricing windows through a template that wraps each class's constructor in a
 * factory under the given class name.
 */
#include "programming/tables/forms/pricing/PricingForms.h"

#include "programming/tables/forms/pricing/TFrmEcrCrs3000Polling.h"
#include "programming/tables/forms/pricing/TFrmEcrPrgCrs3000PriceScheduleFm.h"
#include "programming/tables/forms/pricing/TFrmEcrPrgCrs3000PriceTableFm.h"

namespace {
template <class Form>
void Register(const char* name) {
  // The lambda captures nothing; the window class comes only from the template argument.
  TFrmEcrPrgMnt::RegisterClass(QLatin1String(name), [](QWidget* owner) -> TFrmEcrPrgMnt* { return new Form(owner); });
}
} // namespace

void RegisterPricingForms() {
  Register<TFrmEcrCrs3000Polling>("TFrmEcrCrs3000Polling");
  Register<TFrmEcrPrgCrs3000PriceScheduleFm>("TFrmEcrPrgCrs3000PriceScheduleFm");
  Register<TFrmEcrPrgCrs3000PriceTableFm>("TFrmEcrPrgCrs3000PriceTableFm");
}
