/*
 * Builds four message layouts from runs of numbered edits, made by AddRun, and registers them as
 * declared forms on the one-record shell. The system descriptors window has its own class and is
 * registered through a factory.
 */
#include "programming/tables/forms/messages/MessagesForms.h"

#include "programming/framework/forms/TFrmEcrPrgMntCtrl.h"
#include "programming/framework/forms/TPrgDeclaredForm.h"
#include "programming/tables/forms/messages/TfrmEcrPrgCrs3000SysDesc.h"

namespace {
QString S(const char* text) { return QString::fromLatin1(text); }

// Edits "<label> n" for the fields "<field> n", n from 1 (numbers of the field zero-filled
// to digits), each at most maxLength characters.
void AddRun(PrgFormLayout& layout, const char* label, const char* field, int count, int digits, int maxLength,
            bool newColumn = false) {
  for (int n = 1; n <= count; ++n) {
    // For label "Month Descriptor", n = 3 and digits 2, the edit is "edtMonthDescriptor3",
    // captioned "Month Descriptor 3" and bound to field "Month 03".
    const QString caption = S(label) + u' ' + QString::number(n);
    PrgControl edit = EditControl(S("edt") + QString(caption).remove(u' '), caption,
                                  S(field) + u' ' + QStringLiteral("%1").arg(n, digits, 10, QLatin1Char('0')),
                                  maxLength);
    // Only the first edit of a run opens a new column.
    edit.newColumn = newColumn && n == 1;
    layout.controls << edit;
  }
}
} // namespace

PrgFormLayout MessagesForms::LogoMsgs() {
  PrgFormLayout layout;
  layout.caption = S("Logo Messages");
  AddRun(layout, "Preamble Logo", "Preamble Logo", 4, 1, 24);
  AddRun(layout, "Postamble Logo", "Postamble Logo", 4, 1, 24, true);
  return layout;
}

PrgFormLayout MessagesForms::TaxDesc() {
  PrgFormLayout layout;
  layout.caption = S("Tax Descriptors");
  // The edits are labelled "Tax Descriptor n" but bound to the fields "Tax 1" to "Tax 4".
  AddRun(layout, "Tax Descriptor", "Tax", 4, 1, 8);
  return layout;
}

PrgFormLayout MessagesForms::MnthDesc() {
  PrgFormLayout layout;
  layout.caption = S("Month Names");
  AddRun(layout, "Month Descriptor", "Month", 12, 2, 3);
  // Index 6 is the seventh edit, "Month Descriptor 7", which starts the second column.
  layout.controls[6].newColumn = true; // two columns of six
  return layout;
}

PrgFormLayout MessagesForms::AgrmntMsg() {
  PrgFormLayout layout;
  layout.caption = S("Agreement Message");
  AddRun(layout, "Acceptance Line", "Accept Line", 5, 1, 40);
  AddRun(layout, "Credit Line", "Credit Line", 10, 1, 40, true);
  // The bottom line is added after the credit lines, with the same 40-character limit.
  layout.controls << EditControl(S("edtBottomLine"), S("Bottom Line"), S("Bottom Line"), 40);
  return layout;
}

void RegisterMessagesForms() {
  RegisterDeclaredForm<TFrmEcrPrgMntCtrl>(S("TfrmEcrPrgCrs3000LogoMsgs"), MessagesForms::LogoMsgs);
  RegisterDeclaredForm<TFrmEcrPrgMntCtrl>(S("TfrmEcrPrgCrs3000TaxDesc"), MessagesForms::TaxDesc);
  RegisterDeclaredForm<TFrmEcrPrgMntCtrl>(S("TfrmEcrPrgCrs3000MnthDesc"), MessagesForms::MnthDesc);
  RegisterDeclaredForm<TFrmEcrPrgMntCtrl>(S("TfrmEcrPrgCrs3000AgrmntMsg"), MessagesForms::AgrmntMsg);
  // Registered through a factory, since this window builds its own controls in its class rather
  // than from a layout.
  TFrmEcrPrgMnt::RegisterClass(S("TfrmEcrPrgCrs3000SysDesc"),
                               [](QWidget* owner) -> TFrmEcrPrgMnt* { return new TfrmEcrPrgCrs3000SysDesc(owner); });
}
