/*
 * Builds the layouts of the system options windows and registers each one under its form class
 * name. The helpers turn Latin-1 field names into controls, and Named derives each edit's and
 * check's control name from its field. Find and BreakColumnAt must therefore be given the derived
 * name, not the caption. The 304 and 402 variants start from a shared builder or a base layout and
 * then add, hide or relabel controls. MaxMoney makes the one range rule that the money fields
 * share. Register pairs each class name with its layout function and hands both to
 * RegisterDeclaredForm.
 */
#include "programming/framework/forms/SystemOptionsForms.h"

#include "programming/framework/forms/TFrmEcrPrgMntCtrl.h"
#include "programming/framework/forms/TPrgDeclaredForm.h"

#include <initializer_list>
#include <limits>

namespace {
QString S(const char* text) { return QString::fromLatin1(text); }

// A control's name is its kind and its field's letters and digits ("Reg Num": edtRegNum).
QString Named(const char* kind, const char* field) {
  // Case is kept and spaces and punctuation are dropped. For example, "Back up Reg Num" gives
  // edtBackupRegNum and "If GST is VAT, Print" gives chkIfGSTisVATPrint. Two fields that differ
  // only in punctuation or spacing would get the same name.
  QString name = S(kind);
  for (const QChar c : S(field))
    if (c.isLetterOrNumber()) name += c;
  return name;
}

// With the default limit of 0 the window sets no limit of its own, as with Currency Mark and Cash
// In Drawer Limit.
PrgControl Edt(const char* field, const char* caption, int limit = 0) {
  return EditControl(Named("edt", field), S(caption), S(field), limit);
}

PrgControl Chk(const char* field, const char* caption, const char* group = "") {
  return CheckControl(Named("chk", field), S(caption), S(field), S(group));
}

// A combo's name is given outright rather than derived: "Tracking Method Lane 1" is shown as
// cbxLane1.
PrgControl Cbx(const char* name, const char* caption, const char* field, PrgDisplayList items, const char* group = "") {
  return ComboControl(S(name), S(caption), S(field), std::move(items), S(group));
}

// One check to add: the field it is bound to and named after, and the caption it shows.
struct Flag {
  const char* field;
  const char* caption;
};

// Checks are added in the order of the list. The name comes from the field, not the caption: "Z1
// if Opn Ords" with the caption "Z if Opn Ords" becomes chkZ1ifOpnOrds.
void AddChecks(QList<PrgControl>& controls, std::initializer_list<Flag> flags) {
  for (const Flag& flag : flags) controls << Chk(flag.field, flag.caption);
}

// The name must be a derived one such as chkErrorToneOn; the control it names begins a new column.
void BreakColumnAt(PrgFormLayout& layout, const QString& name) { layout.Find(name)->newColumn = true; }

// The register keeps these amounts in seven digits of cents.
PrgRangeRule MaxMoney(const char* field) {
  // The maximum is in the field's stored units. With two decimals, 9999999 reads as 99999.99,
  // which is the figure the message gives.
  PrgRangeRule rule{S(field), 9999999};
  // The lowest qint64 as the minimum leaves only the upper bound in force.
  rule.min = std::numeric_limits<qint64>::min(); // a negative amount is the register's own business
  rule.decimals = 2;
  rule.message = S("Max Value is 99999.99");
  return rule;
}
} // namespace

PrgFormLayout SystemOptionsForms::SysOptns() {
  PrgFormLayout layout;
  layout.caption = S("System Options");
  // Anything but 0 shows as 2: the register knows no other decimal point.
  PrgControl decimals = Cbx("cbxDecimalPoint", "Decimal Point", "Decimal Point", PrgDisplayList({"0", "2"}, {0, 2}, 1));
  // Editable lets the box take typed text as well as a pick from the list.
  decimals.editable = true;
  // A lane holds 1 or 2; another value (a new table's 0) shows no item and is kept.
  const PrgDisplayList lanes({"1 = Auto Incremented Numbering", "2 = Manual Seven Digit Entry"}, {1, 2});
  // The register numbers, the retries and the screen saver seconds get window limits; the currency
  // mark takes its field's.
  layout.controls = {Edt("Reg Num", "Reg Num", 2),
                     Edt("From Reg", "From Reg", 2),
                     Edt("To Reg", "To Reg", 2),
                     Edt("IRC Retries", "IRC Retries", 2),
                     Edt("Master Reg Num", "Master Reg Num", 2),
                     Edt("Back up Reg Num", "Back up Reg Num", 2),
                     decimals,
                     Edt("Currency Mark", "Currency Mark"),
                     Edt("Screen Saver Num of Sec", "Screen Saver Num of Sec", 3),
                     Cbx("cbxLane1", "Lane 1", "Tracking Method Lane 1", lanes, "Tracking Method"),
                     Cbx("cbxLane2", "Lane 2", "Tracking Method Lane 2", lanes, "Tracking Method")};
  // Each check below is bound to its own field, under the caption given beside it.
  AddChecks(layout.controls, {{"Error Tone On", "Error Tone On"},
                              {"Cnsldt Like Itms", "Cnsldt Like Itms"},
                              {"Z1 if Opn Ords", "Z if Opn Ords"},
                              {"Rst Trns after Z", "Rst Trns after Z"},
                              {"Updt Cntrs if Zero", "Updt Cntrs if Zero"},
                              {"Use Time Kpg", "Use Time Kpg"},
                              {"Ord Num at 0001", "Ord Num at 0001"},
                              {"Reset Drwr Assign", "Reset Drwr Assign"}});
  // Both drawer checks share the "Open Drawer" group, each with a short caption.
  layout.controls << Chk("Open Drwr After X", "After X", "Open Drawer")
                  << Chk("Open Drwr After Z", "After Z", "Open Drawer");
  // The first check starts a new column, so the edits and combos stand apart from the checks.
  BreakColumnAt(layout, S("chkErrorToneOn"));
  layout.checksPerRow = 2;
  // Reg Num is the only field of this window with a rule of its own. The message shows the user
  // the range 1-24.
  layout.rules = {{S("Reg Num"), 24, 1, PrgRangeRule::Correction::Reset, 1, S("Valid range is 1-24")}};
  return layout;
}

// The 4.02 head's two further drawer flags ("Open Drwr After Z1", "Z2") have no control.
PrgFormLayout SystemOptionsForms::SysOptns402() { return SysOptns(); }

namespace {
// The transaction control's controls; plain: the 3.04 window's, which limits nothing and
// takes the default destination as a number.
PrgFormLayout TrnsCtrlLayout(bool plain) {
  // In the plain layout every limit becomes 0: limit(4) gives 4 for the newer windows and 0 for
  // the 3.04 window.
  const auto limit = [plain](int characters) { return plain ? 0 : characters; };
  PrgFormLayout layout;
  layout.caption = S("Transaction Control");
  // A reference into the layout's own list, so every append below lands in the layout that is
  // returned.
  QList<PrgControl>& c = layout.controls;
  AddChecks(c, {{"Cshr Stay Down", "Cashier Stay Down"},
                {"Dsbl Trns if Drwr Opn", "Disable Transaction If Drawer Open"},
                {"Enfrc Amt Tndr", "Enforce Amount Tender"},
                {"Mandtry Cash Dec", "Require Cash Declare"},
                {"Allow Undr Tndr", "Allow Under Tender"},
                {"Kb Lvl Stay Down", "Keyboard Level Stay Down"}});
  // The cash limit takes no window limit; TrnsCtrl checks it with MaxMoney instead.
  c << Edt("Csh in Drwr Lmt", "Cash In Drawer Limit") << Edt("Opn Drwr Tm Lmt", "Open Drawer Time Limit", limit(2));
  AddChecks(c, {{"Mgr Neg Sls", "Manager Negative Sales"},
                {"Mgr Zero Sls", "Manager Zero Sales"},
                {"Chrg Tip Auto Dedct", "Charge Tip Auto Deduct"},
                {"Enfrc Ord Dest", "Enforce Order Destination"},
                {"At BOT", "At Beginning Of Transaction"},
                {"Auto Rnd Ttl on Csh", "Auto Round Total On Cash"}});
  // The 3.04 window stores the destination exactly as it is typed. The others pick it from a list
  // of five.
  if (plain) {
    c << Edt("Dflt Dest", "Default Destination");
  } else {
    // Typed text that names no destination, or a stored value outside 0 to 4, leaves the
    // box without a choice; OK then keeps the field as it was rather than store a
    // destination the user never picked.
    PrgControl destination = Cbx("cbxDefaultDestination", "Default Destination", "Dflt Dest",
                                 PrgDisplayList({"0 = No Destination", "1 = Eat In", "2 = Take Out", "3 = Track 1",
                                                 "4 = Track 2"},
                                                {0, 1, 2, 3, 4}));
    // Editable, so a destination can be typed as well as picked; the comment above says what
    // typing that names nothing does.
    destination.editable = true;
    c << destination;
  }
  AddChecks(c, {{"Enfrc No Key Entry", "Enforce # Key Entry"},
                {"Enfrc No Gst Entry", "Enforce # Guest Entry"},
                {"Enfrc Tent Entry", "Enforce Tent # Entry"},
                {"Enfrc Store Trckng", "Enforce Store Tracking"},
                {"Enfrc Srv Entry", "Enforce Serve/Park Entry"},
                {"Matching Cshr Trck", "Matching Cashier Tracking"},
                {"Cnsldt Like Itms", "Consolidate Like Items"},
                {"Updt after srvc", "Update After Service"},
                {"Dsply after sft Chk", "Display After Soft Check"},
                {"Auto Quit", "Auto Quit"},
                {"Alow Subtl", "Allow Subtotal"},
                {"Price Lvl Stay Dwn", "Price Level Stay Down"}});
  // The order number reset takes four characters outside the plain layout.
  c << Edt("Rst Ord Num", "Reset Order Number", limit(4));
  AddChecks(c, {{"Enfrc Invtry", "Enforce Inventory"},
                {"Retain Invtry", "Retain Inventory"},
                {"Rset Plu at invt Z", "Reset PLU At Inventory Z"},
                {"Auto Trns Chk", "Auto Transfer Check"},
                {"Alow Mult Tbl", "Allow Multiple Tables"},
                {"Opn Drwr In Tm", "Open Drawer In Training Mode"},
                {"Rear Dsply in Tm", "Rear Display In Training Mode"},
                {"Alow Edt aftr Auth", "Allow Edit After Authorization"}});
  // The check columns break at the "#" entry checks and at the order number edit, which is named
  // edtRstOrdNum.
  BreakColumnAt(layout, S("chkEnfrcNoKeyEntry"));
  BreakColumnAt(layout, S("edtRstOrdNum"));
  return layout;
}
} // namespace

PrgFormLayout SystemOptionsForms::TrnsCtrl() {
  // Only this window and the 4.02 one built from it check the cash-in-drawer limit; the 3.04
  // window has no rules.
  PrgFormLayout layout = TrnsCtrlLayout(false);
  layout.rules = {MaxMoney("Csh in Drwr Lmt")};
  return layout;
}

PrgFormLayout SystemOptionsForms::TrnsCtrl304() {
  PrgFormLayout layout = TrnsCtrlLayout(true);
  // The 3.04 window's one extra check goes after the last inventory check.
  layout.controls << Chk("NRGT Calc Station", "NRGT Calc By Station");
  return layout;
}

PrgFormLayout SystemOptionsForms::TrnsCtrl402() {
  // Built on TrnsCtrl, so it keeps the money rule and the destination combo.
  PrgFormLayout layout = TrnsCtrl();
  // The 4.02 record has no bit for editing after authorization.
  layout.Find(S("chkAlowEdtaftrAuth"))->hidden = true;
  // Only the caption changes; the control keeps its name and field.
  layout.Find(S("edtOpnDrwrTmLmt"))->label = S("Open Drwr Trng Mode Lmt");
  // The 4.02 checks are added after the hidden check and join the last column.
  AddChecks(layout.controls, {{"Ovr Tndr on Charge", "Over Tndr On Charge"},
                              {"Amt Tndr on Chrg", "Amt Tndr on Charge"},
                              {"Opn Drwr On Zero Bal", "Opn Drwr on Zero Bal"},
                              {"Trans WO Drwr Asgn", "Trans W/O Drwr Asgn"},
                              {"Deci Prnt", "Deci-Prnt if > 100%"}});
  return layout;
}

PrgFormLayout SystemOptionsForms::PrntCtrl() {
  PrgFormLayout layout;
  layout.caption = S("Print Control");
  QList<PrgControl>& c = layout.controls;
  AddChecks(c, {{"X Rpts on Jrnl", "X Rpts on Jrnl"},
                {"Z Rpts on Jrnl", "Z Rpts on Jrnl"},
                {"Inactv Ttls on Rpts", "Inactv Ttls on Rpts"},
                {"Non Reset GT on X", "Non Reset GT/Gross Ttl on X"},
                {"Non Reset GT on Z", "Non Reset GT/Gross Ttl on Z"},
                {"Rpt Cust No as Guest No", "Rpt Cust # as Guest #"},
                {"Prnt Rcpt", "Print Rcpt"},
                {"Mult Rcpt", "Mult Rcpt"},
                {"Prnt Ord No", "Print Ord #"},
                {"Ord No Bold", "Ord # in Bold"},
                {"Cshr Name on Rcpt", "Cshr Name on Rcpt"},
                {"Mrch Subtl", "Mrch Subtl "},
                {"Kp in Tm", "Kp in Training Mode"},
                {"Time on Rcpt", "Time on Rcpt"},
                {"Rcpt after Store", "Rcpt after Store"},
                {"Ttl On Kp", "Ttl Amt On Line KP"},
                {"Preamble Logo on Jrnl", "Preamble Logo on Jrnl"},
                {"Postamble Logo on Jrnl", "Postamble Logo on Jrnl"},
                {"Trns No", "Print Trns #"},
                {"Reg No", "Print Reg #"},
                {"Separate KP by KP Group", "Separate KP by KP Group"},
                {"T1234", "T1234"}});
  // Adds twenty checks. For example, group 7 pads to "07", giving field "Prnt MGrp 07", control
  // chkPrntMGrp07 and caption "07", all in the "Print Major Groups" group.
  for (int group = 1; group <= 20; ++group) {
    const QByteArray number = QByteArray::number(group).rightJustified(2, '0');
    // The temporary byte array lives until the end of the statement, and Chk has made its strings
    // by then.
    c << Chk(("Prnt MGrp " + number).constData(), number.constData(), "Print Major Groups");
  }
  AddChecks(c, {{"Prnt MPrg on Rcpt", "Prnt Major Grp on Rcpt"},
                {"Prnt Only Neg", "Prnt Only Sale with Neg. Item"},
                {"Tm Clk Edt to Jrnl", "Time Clk Edit to Jrnl"},
                {"TPMH Vs SPMH", "TPMH Vs SPMH"},
                {"Only Ttl on PMG", "Only Ttl on PMG Rpt"},
                {"Seat No on Kp", "Print Seat # on KP"},
                {"Qty 1 on Kp", "KP Prints Qty of 1"},
                {"Only Ingrd WAct", "Print Only Ingrd W/ Act Inv"},
                {"Order to Kp at Intrpt", "Send Order to KP at Intrpt"},
                {"TGT on X", "Print Training GT on X"},
                {"TGT on Z", "Print Training GT on Z"},
                {"Tm on Jrnl", "Print Training on Jrnl"},
                {"Jrnl in Ky Seq", "Print Jrnl in Key Seq"},
                {"All Kp at All Kp", "All KP at All KP Printer"},
                {"Rcpt aftr Intrpt", "Rcpt after Auto/Clerk Intrpt"},
                {"Srvc no Prnt to Jrnl", "Srvc no Print to Jrnl"},
                {"Prnt Splt Rcpt", "Print Split Rcpt"}});
  c << Edt("Num of KP Line Feed", "Num of KP Line Feed", 2);
  // The first break starts at "Rcpt after Store"; the second falls just after the major group
  // checks.
  BreakColumnAt(layout, S("chkRcptafterStore"));
  BreakColumnAt(layout, S("chkPrntMPrgonRcpt"));
  layout.checksPerRow = 5;
  return layout;
}

PrgFormLayout SystemOptionsForms::PrntCtrl402() {
  PrgFormLayout layout = PrntCtrl();
  // The count is taken before the append, so it is the index of "Prnt Opn Prc PLU", the first 4.02
  // check.
  const qsizetype first = layout.controls.size();
  AddChecks(layout.controls, {{"Prnt Opn Prc PLU", "Open Price PLU"},
                              {"Prnt Chk No", "Check # on KP"},
                              {"Prnt Jrnl Aftr Intrupt", "Jrnl Aftr Intrupt"},
                              {"Prnt Rcpt Aftr Paid", "Receipt After Paid"},
                              {"Prnt Plu No to Jrnl", "PLU FNC# to Jrnl"},
                              {"KP Prnts Qty", "Qty on KP"},
                              {"KP Sngl Tckt", "KP Single Ticket"},
                              {"Bold only on own KP", "Bold only on own KP"}});
  // The 4.02 print checks begin a column of their own.
  layout.controls[first].newColumn = true;
  return layout;
}

PrgFormLayout SystemOptionsForms::TaxCtrl() {
  PrgFormLayout layout;
  layout.caption = S("Tax Control");
  AddChecks(layout.controls, {{"GST Taxed By Rate 1", "GST Taxed By Rate 1"},
                              {"GST Taxed By Rate 2", "GST Taxed By Rate 2"},
                              {"If GST is VAT, Print", "If GST is VAT, Print"},
                              {"Sum All Taxes", "Sum All Taxes"}});
  // The rounding factor takes two characters and is checked by no rule of the window.
  layout.controls << Edt("Tax Rounding Factor", "Tax Rounding Factor", 2);
  return layout;
}

// "GST Taxed By Rate 1and2" of the 4.02 table has no control.
PrgFormLayout SystemOptionsForms::TaxCtrl402() { return TaxCtrl(); }

namespace {
// Builds the controls of the three misc windows. The plain 3.04 form puts no limit on the two
// number edits.
PrgFormLayout MiscCtrlLayout(bool plain) {
  PrgFormLayout layout;
  layout.caption = S("Misc. Control");
  // The field "Tax Sales Halo" is shown as "Total Sales Halo" and has no window limit; MiscCtrl
  // gives it the money rule.
  layout.controls = {Edt("Auto Interrupt Open", "Auto Interrupt Open", plain ? 0 : 3),
                     Edt("Training Cashier", "Training Cashier", plain ? 0 : 2),
                     Edt("Tax Sales Halo", "Total Sales Halo"),
                     Chk("Auto Re-Clock", "Auto Re-Clock-In at TK Z1"),
                     Chk("KDS Line By Line", "Refresh KDS in Line by Line"),
                     Chk("Accept Debit Pymt", "Accept Debit and Other Payment")};
  return layout;
}
} // namespace

PrgFormLayout SystemOptionsForms::MiscCtrl() {
  PrgFormLayout layout = MiscCtrlLayout(false);
  // The 3.04 window has no rule, so its halo takes any value.
  layout.rules = {MaxMoney("Tax Sales Halo")};
  return layout;
}

PrgFormLayout SystemOptionsForms::MiscCtrl304() {
  PrgFormLayout layout = MiscCtrlLayout(true);
  // The 3.04 window's one extra check goes after the three shared ones.
  layout.controls << Chk("Coded Output in EJ", "Coded Output in EJ");
  return layout;
}

void SystemOptionsForms::Register() {
  // Pairs each class name with the function that builds its layout.
  const struct {
    const char* formClass;
    PrgFormLayout (*layout)();
  } forms[] = {{"TfrmEcrPrgCrs3000SysOptns", SysOptns},       {"TfrmEcrPrgCrs3000SysOptns402", SysOptns402},
               {"TfrmEcrPrgCrs3000TrnsCtrl", TrnsCtrl},       {"TfrmEcrPrgCrs3000TrnsCtrl304", TrnsCtrl304},
               {"TfrmEcrPrgCrs3000TrnsCtrl402", TrnsCtrl402}, {"TfrmEcrPrgCrs3000PrntCtrl", PrntCtrl},
               {"TfrmEcrPrgCrs3000PrntCtrl402", PrntCtrl402}, {"TfrmEcrPrgCrs3000TaxCtrl", TaxCtrl},
               {"TfrmEcrPrgCrs3000TaxCtrl402", TaxCtrl402},   {"TfrmEcrPrgCrs3000MiscCtrl", MiscCtrl},
               {"TfrmEcrPrgCrs3000MiscCtrl304", MiscCtrl304}};
  // Every window here is registered as a TFrmEcrPrgMntCtrl and built from its own layout function.
  for (const auto& form : forms) RegisterDeclaredForm<TFrmEcrPrgMntCtrl>(S(form.formClass), form.layout);
}
