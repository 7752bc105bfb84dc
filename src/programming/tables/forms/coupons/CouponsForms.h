#pragma once
// Makes the coupon detail windows known under the class names the coupon programs give.
void RegisterCouponsForms();
