/*
 * Describes the sub-group and major-group windows as declared layouts: a caption plus edit and
 * check controls, each giving a control name, a label and a field. RegisterGroupsForms registers
 * both layouts as TFrmEcrPrgMntCtrlDtl windows under their class names. It registers the second
 * major-group window as a factory that builds its own form class.
 */
#include "programming/tables/forms/groups/GroupsForms.h"

#include "programming/framework/forms/TFrmEcrPrgMntCtrlDtl.h"
#include "programming/framework/forms/TPrgDeclaredForm.h"
#include "programming/tables/forms/groups/TFrmEcrPrgCrs3000MajorGrp2Fm.h"

namespace {
QString S(const char* text) { return QString::fromLatin1(text); }
} // namespace

PrgFormLayout GroupsForms::SubGrp() {
  PrgFormLayout layout;
  layout.caption = S("Sub Group");
  layout.controls = {EditControl(S("edtNumber"), S("Number"), S("Number")),
                     EditControl(S("edtDescriptor"), S("Descriptor"), S("Descriptor"))};
  // Adds edtGroup1 to edtGroup3, labelled "Group n" and bound to "Major Group n" with a limit of
  // 2; each also passes "Major Group" as its last argument.
  for (int group = 1; group <= 3; ++group)
    layout.controls << EditControl(S("edtGroup") + QString::number(group), S("Group ") + QString::number(group),
                                   S("Major Group ") + QString::number(group), 2, S("Major Group"));
  return layout;
}

PrgFormLayout GroupsForms::MajorGrp() {
  PrgFormLayout layout;
  layout.caption = S("Major Group");
  layout.controls = {EditControl(S("edtNumber"), S("Number"), S("Number")),
                     EditControl(S("edtDescriptor"), S("Descriptor"), S("Descriptor")),
                     CheckControl(S("chkTimePeriodPrint"), S("Time Period Print"), S("Time Period Print"))};
  return layout;
}

void RegisterGroupsForms() {
  RegisterDeclaredForm<TFrmEcrPrgMntCtrlDtl>(S("TFrmEcrPrgCrs3000SubGrpFm"), GroupsForms::SubGrp);
  RegisterDeclaredForm<TFrmEcrPrgMntCtrlDtl>(S("TFrmEcrPrgCrs3000MajorGrpFm"), GroupsForms::MajorGrp);
  // The factory creates the window only when that class name is asked for, with the given owner as
  // parent.
  TFrmEcrPrgMnt::RegisterClass(S("TFrmEcrPrgCrs3000MajorGrp2Fm"), [](QWidget* owner) -> TFrmEcrPrgMnt* {
    return new TFrmEcrPrgCrs3000MajorGrp2Fm(owner);
  });
}
