/*
 * Registers the two coupon detail windows with TFrmEcrPrgMnt under their class names, each with a
 * factory that creates the window for a given owner.
 */
#include "programming/tables/forms/coupons/CouponsForms.h"

#include "programming/tables/forms/coupons/TFrmEcrPrgCrs3000Coupon.h"
#include "programming/tables/forms/coupons/TFrmEcrPrgCrs3000Coupon224.h"

namespace {
template <class Form>
void Register(const char* name) {
  TFrmEcrPrgMnt::RegisterClass(QLatin1String(name), [](QWidget* owner) -> TFrmEcrPrgMnt* { return new Form(owner); });
}
} // namespace

void RegisterCouponsForms() {
  Register<TFrmEcrPrgCrs3000Coupon>("TFrmEcrPrgCrs3000Coupon");
  Register<TFrmEcrPrgCrs3000Coupon224>("TFrmEcrPrgCrs3000Coupon224");
}
