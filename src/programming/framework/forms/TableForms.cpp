/*
 * Supplies the data-only layouts for six program-table windows and registers each one on a shell.
 * Four use the control-detail shell, date and time uses its own shell, and the discount categories
 * use the grid shell. Register passes the layout functions themselves, so each window created
 * under a class name gets a fresh layout. Controls are given as a name, a caption and a bound
 * field, with an optional typed length as the fourth argument.
 */
#include "programming/framework/forms/TableForms.h"

#include "programming/framework/forms/TFrmEcrPrgCrs3000DateTime.h"
#include "programming/framework/forms/TFrmEcrPrgMntCtrlDtl.h"
#include "programming/framework/forms/TFrmEcrPrgMntGrd.h"
#include "programming/framework/forms/TPrgDeclaredForm.h"

namespace {
// Every literal here is plain ASCII, so Latin-1 conversion is exact.
QString S(const char* text) { return QString::fromLatin1(text); }
} // namespace

// The functions, not their results, are stored: RegisterDeclaredForm's factory calls the function
// each time the window is built, so no layout is shared between windows.
void TableForms::Register() {
  RegisterDeclaredForm<TFrmEcrPrgMntCtrlDtl>(S("TfrmEcrPrgCrs3000InvtItmFm"), InvtItm);
  RegisterDeclaredForm<TFrmEcrPrgMntCtrlDtl>(S("TFrmEcrPrgCrs3000CondChainsFm"), CondChains);
  RegisterDeclaredForm<TFrmEcrPrgCrs3000DateTime>(S("TFrmEcrPrgCrs3000DateTime"), DateTime);
  RegisterDeclaredForm<TFrmEcrPrgMntGrd>(S("TFrmEcrPrgCrs3000DiscoCatFm"), DiscoCat);
  RegisterDeclaredForm<TFrmEcrPrgMntCtrlDtl>(S("TFrmEcrPrgCrs3000ProductMixFm"), ProductMix);
  RegisterDeclaredForm<TFrmEcrPrgMntCtrlDtl>(S("TFrmEcrPrgCrs3000TareTbl"), Tare);
}

// Numbers take 3 digits. The remaining edits give no length, and the two combos show two captions
// each for a boolean field.
PrgFormLayout TableForms::InvtItm() {
  PrgFormLayout layout;
  layout.caption = S("Inventory Item");
  layout.controls = {
      EditControl(S("edtNumber"), S("Number"), S("Number"), 3),
      EditControl(S("edtDescriptor"), S("Descriptor"), S("Descriptor")),
      EditControl(S("edtFCTR"), S("Quantity of Unit"), S("FCTR")),
      EditControl(S("edtUnitDesc"), S("Unit"), S("Unit Desc")),
      EditControl(S("edtCost"), S("Cost"), S("Cost")),
      EditControl(S("edtRecipeUnit"), S("Recipe Unit"), S("Recipe Unit")),
      ComboControl(S("cbxScale"), S("Quantity"), S("Scale"), PrgDisplayList::Booleans(S("Manual Entry"), S("Scale"))),
      ComboControl(S("cbxActualInvt"), S("Inventory"), S("Actual Invt"),
                   PrgDisplayList::Booleans(S("Calculated"), S("Entered"))),
  };
  return layout;
}

PrgFormLayout TableForms::CondChains() {
  PrgFormLayout layout;
  layout.caption = S("Maintain Condiment Chains");
  layout.controls << LabelControl(S("dbtChainNumber"), S("Condiment Table Number "), S("Chain"));
  // Three digits typed, tables up to 999, although the record holds four (a wider stored
  // number still shows whole).
  for (int table = 1; table <= 16; ++table)
    layout.controls << EditControl(S("edtTable") + QString::number(table), S("Table ") + QString::number(table),
                                   S("Table ") + QStringLiteral("%1").arg(table, 2, 10, QLatin1Char('0')), 3);
  return layout;
}

PrgFormLayout TableForms::DateTime() {
  PrgFormLayout layout;
  layout.caption = S("Date and Time");
  // Time and date allow 15 typed characters each.
  layout.controls = {EditControl(S("edtTime"), S("Current Time"), S("Time"), 15),
                     EditControl(S("edtDate"), S("Current Date"), S("Date"), 15)};
  // Seven check boxes, chkSunday to chkSaturday, each bound to the field named after its day and
  // all sharing "Day of Week" as the fourth argument.
  for (const char* day : {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"})
    layout.controls << CheckControl(S("chk") + S(day), S(day), S(day), S("Day of Week"));
  // The date orders are three separate check boxes, chkMDY, chkDMY and chkYMD, grouped under
  // "Order".
  for (const char* order : {"MDY", "DMY", "YMD"})
    layout.controls << CheckControl(S("chk") + S(order), S(order), S(order), S("Order"));
  return layout;
}

PrgFormLayout TableForms::DiscoCat() {
  PrgFormLayout layout;
  layout.caption = S("Discount Category");
  // The navigator and the grid only.
  layout.shellHidden = {S("lblCount"), S("btnCopy"), S("btnPrint"), S("btnDetail"),
                        S("btnExport"), S("btnImport"), S("PnlBtm")};
  return layout;
}

PrgFormLayout TableForms::ProductMix() {
  PrgFormLayout layout;
  layout.caption = S("Product Mix");
  // Lengths: number 2, descriptor 12, piece count 3, unit descriptor 4.
  layout.controls = {EditControl(S("edtNumber"), S("Number"), S("Number"), 2),
                     EditControl(S("edtDescriptor"), S("Descriptor"), S("Descriptor"), 12),
                     EditControl(S("edtPieceCount"), S("Piece Count"), S("Piece Count/Unit"), 3),
                     EditControl(S("edtUnitDescriptor"), S("Unit Descriptor"), S("Unit Descriptor"), 4)};
  return layout;
}

PrgFormLayout TableForms::Tare() {
  PrgFormLayout layout;
  layout.caption = S("Tare Table");
  // No lengths are given here, so all three edits use the control's default.
  layout.controls = {EditControl(S("edtNumber"), S("Number"), S("Number")),
                     EditControl(S("edtDescriptor"), S("Descriptor"), S("Descriptor")),
                     EditControl(S("edtWeight"), S("Weight"), S("Weight"))};
  return layout;
}
