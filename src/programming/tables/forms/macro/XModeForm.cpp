/*
 * Declares the X mode window as data: the caption, five controls that each name a label and a
 * bound field, and the per-field limits.
 */
#include "programming/tables/forms/macro/XModeForm.h"

namespace {
QString S(const char* text) { return QString::fromLatin1(text); }
} // namespace

PrgFormLayout XModeForm::Layout() {
  PrgFormLayout layout;
  layout.caption = S("X Mode");
  // The edit lengths are one digit for each level, four for the password and two for the day
  // shift. The day shift edit is labelled "Day Shift" but bound to the field "Set Day Shift".
  layout.controls = {
      EditControl(S("edtKeyboardLevel"), S("Keyboard Level"), S("Keyboard Level"), 1),
      ComboControl(S("cbxDateOrder"), S("Date Order"), S("Date Order"),
                   PrgDisplayList({S("1 = MDY"), S("2 = DMY"), S("3 = YMD")}, {1, 2, 3})),
      EditControl(S("edtSystemPassword"), S("System Password"), S("System Password"), 4),
      EditControl(S("edtPriceLevel"), S("Price Level"), S("Price Level"), 1),
      EditControl(S("edtSetDayShift"), S("Day Shift"), S("Set Day Shift"), 2),
  };
  layout.rules = {{S("Keyboard Level"), 5}, {S("Price Level"), 8}};
  return layout;
}
