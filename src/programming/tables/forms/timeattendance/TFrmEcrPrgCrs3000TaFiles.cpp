#include "programming/tables/forms/timeattendance/TFrmEcrPrgCrs3000TaFiles.h"

#include "platform/engine/TTable.h"
#include "programming/framework/TPrgDataSource.h"
#include "programming/framework/forms/TFieldBinder.h"

#include <QLineEdit>

#include <limits>

namespace {
QString S(const char* text) { return QString::fromLatin1(text); }
const QString kManager = S("Manager Approval Required For:");

// Negative values pass; a value above the limit is clamped to it.
PrgRangeRule Below(const char* field, qint64 max, int decimals) {
  return {.field = S(field), .max = max, .min = std::numeric_limits<qint64>::min(), .decimals = decimals};
}
// The edits whose leaving checks the three values.
constexpr const char* kTaCheckedEdits[] = {"edtOvertimeFactor", "edtOvertimeStart", "edtTipRpting"};
} // namespace

TFrmEcrPrgCrs3000TaFiles::TFrmEcrPrgCrs3000TaFiles(QWidget* owner) : TPrgDeclaredForm(owner, Layout()) {}

TFrmEcrPrgCrs3000TaFiles::~TFrmEcrPrgCrs3000TaFiles() {
  // The edits lose the cursor while the window's parts go: that is no leaving to check.
  for (const char* name : kTaCheckedEdits)
    if (QLineEdit* edit = findChild<QLineEdit*>(S(name))) edit->disconnect(this);
}

PrgFormLayout TFrmEcrPrgCrs3000TaFiles::Layout() {
  PrgFormLayout layout;
  layout.caption = S("Maintain Time and Attendance Options");
  layout.controls = {
      CheckControl(S("chkMgrClkIn"), S("Clock In"), S("MgrClkIn"), kManager),
      CheckControl(S("chkMrgJobCdChng"), S("Job Code Change"), S("MrgJobCdChng"), kManager),
      CheckControl(S("chkMgfTrng"), S("Training"), S("MgfTrng"), kManager),
      CheckControl(S("chkOutForBrk"), S("Enforce out for Break"), S("OutForBrk")),
      CheckControl(S("chkPaidBrks"), S("Paid Breaks"), S("PaidBrks")),
      CheckControl(S("chkOvrTimeDay"), S("Overtime starts at Day"), S("OvrTimeDay")),
      EditControl(S("edtOvertimeFactor"), S("Overtime Factor"), S("Over Time Factor"), 4),
      EditControl(S("edtOvertimeStart"), S("Overtime Start"), S("Over Time Start"), 5),
      EditControl(S("edtDigits"), S("Digits"), S("Num Last Digs Key Clk"), 2),
      EditControl(S("edtTipRpting"), S("Tip Reporting %"), S("Tip Rptng Prcnt Sales"), 7),
  };
  return layout;
}

// In the units the register keeps, so that a value that would round up past its digits
// is caught too. The tip keeps ten-thousandths: any value of 100 or more is set to 99.999.
QList<PrgRangeRule> TFrmEcrPrgCrs3000TaFiles::Rules() {
  PrgRangeRule tip = Below("Tip Rptng Prcnt Sales", 999999, 4);
  tip.message = S("Max Value is 99.999");
  tip.correction = PrgRangeRule::Correction::Reset;
  tip.resetTo = 999990;
  return {Below("Over Time Factor", 999, 2), Below("Over Time Start", 9999, 2), tip};
}

void TFrmEcrPrgCrs3000TaFiles::Bind() {
  TPrgDeclaredForm::Bind();
  // After the binder's own handler, which stores the value first.
  for (const char* name : kTaCheckedEdits)
    connect(findChild<QLineEdit*>(S(name)), &QLineEdit::editingFinished, this, [this] { Guarded([this] { Validate(); }); });
}

bool TFrmEcrPrgCrs3000TaFiles::Validate() {
  if (!tblToUse || !tblToUse->Active()) return true;
  for (const PrgRangeRule& rule : Rules()) {
    // A value as the register sent it (or as it was stored) is kept.
    if (Binder().Untouched(rule.field) || rule.Holds(tblToUse->FieldByName(rule.field))) continue;
    dtsToUse->Edit();
    ApplyRangeRule(rule, *tblToUse);
    dtsToUse->FieldsChanged();
    Binder().Load();
    return false;
  }
  return true;
}

bool TFrmEcrPrgCrs3000TaFiles::AcceptRecord() {
  bool ok = TPrgDeclaredForm::AcceptRecord();
  while (!Validate()) ok = false; // each correction in turn, each with its message
  return ok;
}
