/*
 * Registers three maintenance windows: the time-and-attendance options window, and two
 * authority-level detail windows declared from one layout builder. AuthLvls lays out the number,
 * descriptor and default keyboard level edits, then one check per authority flag in three headed
 * groups: Allow, Enable, Enforce. The flag argument selects the 304 variant, which adds the
 * message-edit check and drops the keyboard level's range rule.
 */
#include "programming/tables/forms/timeattendance/TimeAttendanceForms.h"

#include "model/EcrErrors.h"
#include "programming/framework/forms/TFrmEcrPrgMntCtrlDtl.h"
#include "programming/framework/forms/TPrgDeclaredForm.h"
#include "programming/tables/forms/timeattendance/TFrmEcrPrgCrs3000TaFiles.h"
#include "programming/tables/timeattendance/AuthLvlFlags.h"

#include <algorithm>
#include <limits>
#include <span>

namespace {
QString S(const char* text) { return QString::fromLatin1(text); }

const QString kAllow = S("Allow"), kEnable = S("Enable"), kEnforce = S("Enforce");
// The two small groups, in the order they stand.
const char* const kEnableFields[] = {"Training", "OprIntrupt", "DrawrA"};
const char* const kEnforceFields[] = {"ClockViaEmpCrd", "SgnOnViaEmpCrd", "ClockInManditory", "GuestNoEntry",
                                      "SeatEntry"};

// The control is named "chk" plus the field, so field "Training" gives "chkTraining", placed under
// the group heading.
PrgControl Check(const AuthLvlFlags::Flag& flag, const QString& group) {
  return CheckControl(S("chk") + S(flag.field), S(flag.caption), S(flag.field), group);
}

// A field named in the two small groups but absent from AuthLvlFlags::All() throws instead of
// silently losing its check.
const AuthLvlFlags::Flag& FlagOf(const char* field) {
  for (const AuthLvlFlags::Flag& flag : AuthLvlFlags::All())
    if (qstrcmp(flag.field, field) == 0) return flag;
  throw EAssertionFailed(S("no flag ") + S(field));
}

// Compares by text with qstrcmp, so equal strings match even at different addresses.
bool In(std::span<const char* const> fields, const char* field) {
  return std::any_of(fields.begin(), fields.end(), [field](const char* f) { return qstrcmp(f, field) == 0; });
}
} // namespace

PrgFormLayout TimeAttendanceForms::AuthLvls(bool f304) {
  PrgFormLayout layout;
  layout.caption = S("Authority Levels");
  layout.checksPerRow = 3;
  layout.controls = {EditControl(S("edtNumber"), S("Number"), S("Number")),
                     EditControl(S("edtDescriptor"), S("Descriptor"), S("Descriptor")),
                     EditControl(S("edtDfltKbLvl"), S("Default Keyboard Level"), S("DfltKbLvl"), f304 ? 0 : 1)};
  // Every flag outside the two small groups goes under Allow, in All()'s order, ahead of Enable
  // and Enforce.
  for (const AuthLvlFlags::Flag& flag : AuthLvlFlags::All())
    if (!In(kEnableFields, flag.field) && !In(kEnforceFields, flag.field)) layout.controls << Check(flag, kAllow);
  if (f304) layout.controls << Check(AuthLvlFlags::MessageEdit(), kAllow);
  for (const char* field : kEnableFields) layout.controls << Check(FlagOf(field), kEnable);
  for (const char* field : kEnforceFields) layout.controls << Check(FlagOf(field), kEnforce);
  // A default keyboard level above 5 is corrected; the lowest possible minimum lets negative
  // values pass.
  if (!f304)
    layout.rules << PrgRangeRule{.field = S("DfltKbLvl"), .max = 5, .min = std::numeric_limits<qint64>::min()};
  return layout;
}

void RegisterTimeAttendanceForms() {
  TFrmEcrPrgMnt::RegisterClass(S("TFrmEcrPrgCrs3000TaFiles"),
                               [](QWidget* owner) -> TFrmEcrPrgMnt* { return new TFrmEcrPrgCrs3000TaFiles(owner); });
  RegisterDeclaredForm<TFrmEcrPrgMntCtrlDtl>(S("TFrmEcrPrgCrs3000AuthLvls"), [] { return TimeAttendanceForms::AuthLvls(false); });
  RegisterDeclaredForm<TFrmEcrPrgMntCtrlDtl>(S("TFrmEcrPrgCrs3000AuthLvls304"), [] { return TimeAttendanceForms::AuthLvls(true); });
}
