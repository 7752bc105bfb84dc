#pragma once
// The coupons of the ROM versions 2.21, 2.23 and 2.24: a 27-byte record that holds the
// descriptor, the price and seven flags; the other bytes of the record are sent as zero
// and ignored when received.
#include "programming/tables/coupons/tEcrPrgCrs3000Coupon.h"

class tEcrPrgCrs3000Coupon224 : public tEcrPrgCrs3000Coupon {
  TB_OBJECT(tEcrPrgCrs3000Coupon224)

public:
  explicit tEcrPrgCrs3000Coupon224(TBlank blank) : tEcrPrgCrs3000Coupon(blank) {}
  const PrgTableDef& Definition() const override;
};
