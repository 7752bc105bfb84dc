/*
 * Describes the 27-byte coupon window as data: two edits, seven flag boxes and a price range rule,
 * which TPrgDeclaredForm builds from Layout at construction. On activation, a row in edit mode
 * gets its empty fields filled and its controls reloaded.
 */
#include "programming/tables/forms/coupons/TFrmEcrPrgCrs3000Coupon224.h"

#include "platform/engine/TTable.h"
#include "programming/framework/TPrgDataSource.h"
#include "programming/framework/forms/TFieldBinder.h"
#include "programming/tables/forms/coupons/CouponNullDefaults.h"

namespace {
QString S(const char* text) { return QString::fromLatin1(text); }
} // namespace

TFrmEcrPrgCrs3000Coupon224::TFrmEcrPrgCrs3000Coupon224(QWidget* owner)
    : TPrgDeclaredForm<TFrmEcrPrgMntCtrlDtl>(owner, Layout()) {}

PrgFormLayout TFrmEcrPrgCrs3000Coupon224::Layout() {
  PrgFormLayout layout;
  layout.caption = S("Coupon");
  layout.controls = {EditControl(S("edtDescriptor"), S("Descriptor"), S("Descriptor"), 12),
                     EditControl(S("edtPrice"), S("Price/Halo"), S("Price/Halo"), 7)};
  const struct {
    const char* name;
    const char* caption;
    const char* field;
  } checks[] = {{"chkTax1", "Tax 1", "Tax1"}, {"chkTax2", "Tax 2", "Tax2"},       {"chkTax3", "Tax 3", "Tax3"},
                {"chkTax4", "Tax 4", "Tax4"}, {"chkPreset", "Preset", "Preset"}, {"chkManager", "Manager", "Manager"},
                {"chkNet", "Net", "Net"}};
  for (const auto& check : checks) layout.controls << CheckControl(S(check.name), S(check.caption), S(check.field));
  // The record's seven digits of cents; the window keeps the price below 10000.
  PrgRangeRule price;
  price.field = S("Price/Halo");
  // 999999 cents at two decimals is 9999.99, so 10000.00 is over the limit; the lowest qint64 as
  // minimum leaves no lower bound.
  price.max = 999999;
  price.min = std::numeric_limits<qint64>::min();
  price.decimals = 2;
  layout.rules = {price};
  return layout;
}

void TFrmEcrPrgCrs3000Coupon224::FormActivate() {
  TFrmEcrPrgMntCtrlDtl::FormActivate();
  // An inactive table or a row not in edit mode is left as it is, so FillCouponNulls writes only
  // where the row can take it.
  if (!tblToUse->Active() || !dtsToUse->Editing()) return;
  if (FillCouponNulls(*tblToUse)) {
    dtsToUse->FieldsChanged();
    Binder().Load();
  }
}
