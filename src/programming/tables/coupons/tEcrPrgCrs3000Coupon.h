#pragma once
// Register program 19, the coupons of the registers from ROM 2.26 on (and 0.61): a
// 62-byte record of descriptor, price, CLU number, tax and status flags, a start and an
// end date, the all-or-any rule, a repeat count, a discount percentage and five links,
// each a PLU code or a DC number with the quantity it requires. The coupon report takes
// its coupon names from this table by "Number".
//
// The dates travel as three one-byte BCD numbers each (month, day, two-digit year); all
// three 0 is no date. "StartDisable" and "EndDisable" are the user's notes of the detail
// window and stay on the PC: a receive leaves them unset, and a send writes the dates as
// the row holds them. The window's "Disable" box and OK switch a date off by making it
// none, which the register gets as 00 00 00.
//
// A month above 12 or a day above 31 is refused where it is typed; a received or imported
// one is kept and goes back as it came. (The grid takes a date a field at a time, so a
// row is not refused for a date its numbers do not yet form.)
#include "programming/framework/tEcrPrgCrs3000Table.h"

class tEcrPrgCrs3000Coupon : public tEcrPrgCrs3000Table {
  TB_OBJECT(tEcrPrgCrs3000Coupon)

public:
  explicit tEcrPrgCrs3000Coupon(TBlank blank) : tEcrPrgCrs3000Table(blank) {}
  const PrgTableDef& Definition() const override;
  // A month 1 to 12 and a day 1 to 31 (0: no date).
  QList<PrgRangeRule> TypingRules() const override;

  // The links of a coupon, 1 to kLinks, and the values of their "PluDc" field.
  static constexpr int kLinks = 5;
  static constexpr int kPluLink = 1;
  static constexpr int kDcLink = 2;
  // The values of "AllAny".
  static constexpr int kAll = 1;
  static constexpr int kAny = 2;

protected:
  // The secondary index "Descriptor", without regard to case.
  static TIndexDef DescriptorIndex();
};
