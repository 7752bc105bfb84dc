#pragma once
// What a coupon window shows for a field the row leaves empty (a row imported or added
// without it): the descriptor "coupon", 0 for the numbers and False for the flags. Only
// the fields the row's table has are filled.
class TTable;

// Sets the empty fields of the current row (in edit or insert mode) to their defaults;
// answers whether any was empty.
bool FillCouponNulls(TTable& table);
