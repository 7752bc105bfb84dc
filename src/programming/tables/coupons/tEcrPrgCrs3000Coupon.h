#pragma once
// Register program 19, the coupons of the registers from ROM 2.26 on (and 0.61): a
// 62-byte record of descriptor, price, CLU number, tax and status flags, a start and an
// end date, the all-or-any rule, a repeat count, a discount percentage and five links,
// each a PLU code or a DC number with the quantity it requires. The coupon report takes
// its coupon names from this table by "Number".
//
// The dates travel as three one-byte BCD numbers each (month, day, two-digit year); all
// three 0 is no date. "StartDisable" and "EndDisable" are notes of the detail window and
// stay on the PC; a receive sets each to whether its date is none, as the window shows it.
//
// A month above 12 or a day above 31 is refused where it is typed or imported, and so is a
// date whose three numbers form none ("Start Date: 2/30/01 is no date"); a received one
// is kept and goes back as it came.
#include "programming/framework/tEcrPrgCrs3000Table.h"

#include <QDate>

class tEcrPrgCrs3000Coupon : public tEcrPrgCrs3000Table {
  TB_OBJECT(tEcrPrgCrs3000Coupon)

public:
  explicit tEcrPrgCrs3000Coupon(TBlank blank) : tEcrPrgCrs3000Table(blank) {}
  const PrgTableDef& Definition() const override;
  void DecodeRecord(TTable& table, const TEcrBlock& buffer, int recordIndex, int& position) override;
  QList<PrgRangeRule> FieldRules() const override;
  QString RowRefusal(TTable& table) const override;

  // The date of a stored month, day and two-digit year (below 90 this century); invalid
  // when they form none.
  static QDate DateOf(int month, int day, int year);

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
