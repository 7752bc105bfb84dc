/*
 * Fills each empty field of the current row that the table has: "Descriptor" gets "coupon", each
 * kZeros field gets 0 and each kFlags field gets false, and the answer says whether any field was
 * filled.
 */
#include "programming/tables/forms/coupons/CouponNullDefaults.h"

#include "platform/engine/TTable.h"

namespace {
const char* const kZeros[] = {"CLU",     "Price/Halo", "Repeat", "Discount", "DC1", "ReqQty1", "DC2", "ReqQty2",
                              "DC3",     "ReqQty3",    "DC4",    "ReqQty4",  "DC5", "ReqQty5"};
const char* const kFlags[] = {"Tax1", "Tax2",     "Tax3",     "Tax4",      "Compulsory CLU", "Preset",
                              "Manager", "Net", "Inactive", "Exclusive", "Replace Price",  "Display Qty"};

// Sets the field when the table has it and it is empty.
bool Fill(TTable& table, const char* name, const QVariant& value) {
  TField* field = table.FindField(QString::fromLatin1(name));
  if (!field || !field->IsNull()) return false;
  field->SetValue(value);
  return true;
}
} // namespace

bool FillCouponNulls(TTable& table) {
  bool filled = Fill(table, "Descriptor", QStringLiteral("coupon"));
  // The call comes before "|| filled" so that every field is tried; the other way round, the ||
  // would skip the rest once one field had been filled.
  for (const char* name : kZeros) filled = Fill(table, name, 0) || filled;
  for (const char* name : kFlags) filled = Fill(table, name, false) || filled;
  return filled;
}
