#pragma once
// The detail window of a coupon of the 27-byte layout: the descriptor, the price and the
// seven flags the record holds. A price above 9999.99 is brought back to 9999.99 with
// "Max Value is 9999.99", when the price is left and again on OK, Next and Prev.
#include "programming/framework/forms/TFrmEcrPrgMntCtrlDtl.h"
#include "programming/framework/forms/TPrgDeclaredForm.h"

class TFrmEcrPrgCrs3000Coupon224 : public TPrgDeclaredForm<TFrmEcrPrgMntCtrlDtl> {
public:
  explicit TFrmEcrPrgCrs3000Coupon224(QWidget* owner);

  static PrgFormLayout Layout();
  // The row into edit mode, its empty fields filled (CouponNullDefaults).
  void FormActivate() override;
};
