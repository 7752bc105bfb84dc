/*
 * Builds the memory allocation windows' control lists and registers a window factory for each.
 * Layout gives the base window's edits, combo and checks in the order they appear. LayoutV402
 * starts from that list, swaps two edits for others in the same places, hides two controls and
 * appends two language combos. Register ties each layout function to a class name, and the layout
 * is built afresh each time a window is made.
 */
#include "programming/framework/forms/MemAllocForms.h"

#include "programming/framework/MemAllocLanguage.h"
#include "programming/framework/forms/TFmEcrPrgCrs3000MemAlloc.h"

namespace {
// Converts a Latin-1 literal, as every caller here passes, to a QString.
QString S(const char* text) { return QString::fromLatin1(text); }

// Takes plain literals for EditControl; the group is empty unless given, and only the product mix
// edit gives one.
PrgControl Edit(const char* name, const char* label, const char* field, int limit, const char* group = "") {
  return EditControl(S(name), S(label), S(field), limit, S(group));
}

// Each language combo calls this on its own, so the two combos get separate copies of the same
// list.
PrgDisplayList Languages() { return MemAllocLanguage::List(); }
} // namespace

// Each edit takes no more characters than its limit (a wider stored count still shows
// whole); besides the fields' own limits the windows check nothing.
PrgFormLayout MemAllocForms::Layout() {
  PrgFormLayout layout;
  layout.caption = S("Memory Allocation");
  // The controls appear in this order. The product mix edit has no label of its own and shares the
  // "Product Mix" group with the projection check that follows it.
  layout.controls = {
      Edit("edtRomVersion", "ROM Version", "Rom Version", 5),
      Edit("edtPLU", "Number of PLUs", "PLU", 4),
      Edit("edtPriceSchedule", "Price Tables", "Price Schedule", 3),
      Edit("edtCondimentTable", "Condiment Tables", "Condiment Table", 3),
      Edit("edtCondimentChain", "Condiment Chains", "Condiment Chain", 3),
      Edit("edtCoupon", "Coupons", "Coupon", 2),
      Edit("edtEmployee", "Employees", "Employee", 3),
      Edit("edtCashier", "Cashiers", "Cashier", 3),
      Edit("edtShiftInDay", "Shifts", "Shift in Day", 2),
      ComboControl(S("cbxTimePeriod"), S("Time Period"), S("Time Period"), PrgDisplayList::Numbers({"12", "24", "36", "48"})),
      Edit("edtProdMixGroup", "", "Prod Mix Group", 2, "Product Mix"),
      CheckControl(S("chkProductProjections"), S("Product Projection"), S("Product Projections"), S("Product Mix")),
      Edit("edtItemTrans", "Items", "Item Trans", 2),
      Edit("edtOrderTrack", "Orders", "Order Track", 4),
      Edit("edtElectronicJournal", "Electronic Journal", "Electronic Journal", 4),
      Edit("edtInventoryRecipe", "Recipes", "Inventory Recipe", 3),
      Edit("edtInventoryItems", "Inventory Items", "Inventory Items", 3),
      Edit("edtCreditTracking", "Credit Tracking", "Credit Tracking", 3),
      Edit("edtDiscountCatagory", "Discount Catagory", "Discount Catagory", 3),
      CheckControl(S("chkProtectedPrePoll"), S("Protected Pre-Poll"), S("Protected Pre-Poll")),
      CheckControl(S("chkLogo"), S("Logo"), S("Logo")),
      Edit("edtSpecItmStock", "Spec Itm Stock", "Spec Itm Stock", 0), // no limit of its own: its field's
  };
  return layout;
}

PrgFormLayout MemAllocForms::LayoutV402() {
  PrgFormLayout layout = Layout();
  layout.caption = S("Memory Allocation (402)");
  // The 4.02 record has no credit tracking, discount categories, protected pre-poll or
  // special item stock: their places show the KPG descriptors and two-byte codes.
  *layout.Find(S("edtCreditTracking")) = Edit("edtKPGDesc", "KPG Descriptors", "KPG Desc", 2);
  *layout.Find(S("edtDiscountCatagory")) = Edit("edtTwoByteCodes", "Two Byte Codes", "Two Byte Codes", 4);
  // Hiding keeps both controls in the list, so every later control keeps the index it has in
  // Layout.
  layout.Find(S("chkProtectedPrePoll"))->hidden = true;
  layout.Find(S("edtSpecItmStock"))->hidden = true;
  // The two language combos go after the last control, behind the hidden special item stock edit.
  layout.controls << ComboControl(S("cbxKPLanguage"), S("KP Language"), S("KP Language"), Languages())
                  << ComboControl(S("cbxRCPTLanguage"), S("Receipt Language"), S("RCPT Language"), Languages());
  return layout;
}

void MemAllocForms::Register() {
  // The factory captures the layout function rather than a layout. Each window it makes calls that
  // function and gets a copy no other window shares.
  const auto registerAs = [](const QString& name, PrgFormLayout (*layout)()) {
    TFrmEcrPrgMnt::RegisterClass(name, [layout](QWidget* owner) -> TFrmEcrPrgMnt* {
      return new TFmEcrPrgCrs3000MemAlloc(owner, layout());
    });
  };
  registerAs(S("TFmEcrPrgCrs3000MemAlloc"), &Layout);
  registerAs(S("TFmEcrPrgCrs3000MemAllocV402"), &LayoutV402);
}
