/*
 * Lays out the detail window of one price schedule as a grid: a number edit, two date pickers, two
 * time pickers, one box per weekday and a "Disable Schedule" box. The edit and the boxes go
 * through the binder, but the four pickers do not. LoadPickers fills them from the current row
 * when the window shows and on each RecordChanged, and AcceptRecord writes them back into "Start",
 * "Stop", "Start Time" and "Stop Time" before the base class accepts. The disable box greys the
 * two date pickers, both when it is clicked and when a row is loaded.
 */
#include "programming/tables/forms/pricing/TFrmEcrPrgCrs3000PriceScheduleFm.h"

#include "platform/engine/TTable.h"
#include "platform/sys/TDateTime.h"
#include "programming/framework/TPrgDataSource.h"
#include "programming/framework/forms/TFieldBinder.h"
#include "programming/tables/forms/pricing/PricingControls.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLineEdit>
#include <QTimeEdit>

using namespace PricingControls;

namespace {
// Sunday first; each name is the box's caption, the end of its object name ("chkMonday") and the
// field it is bound to, so the table's field names must match these words exactly.
const char* const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// The pickers and the fields they show.
struct Picked {
  // QDateTimeEdit is the common base, so one list type holds both the date pickers and the time
  // pickers.
  QDateTimeEdit* picker;
  const char* field;
};
} // namespace

TFrmEcrPrgCrs3000PriceScheduleFm::TFrmEcrPrgCrs3000PriceScheduleFm(QWidget* owner) : TFrmEcrPrgMntCtrlDtl(owner) {
  setWindowTitle(S("Price Schedule"));
}

void TFrmEcrPrgCrs3000PriceScheduleFm::Bind() {
  TFrmEcrPrgMntCtrlDtl::Bind();
  QWidget* client = Client();
  auto* grid = new QGridLayout(client);
  AddRow(*grid, "Schedule Number", edtNumber = Named(new QLineEdit(client), "edtNumber"));
  AddRow(*grid, "Starting Date", dtpStart = DatePicker(client, "dtpStart"));
  AddRow(*grid, "Ending Date ", dtpStop = DatePicker(client, "dtpStop"));
  AddRow(*grid, "Start Time", dtpStartTime = TimePicker(client, "dtpStartTime"));
  AddRow(*grid, "Stop Time", dtpStopTime = TimePicker(client, "dtpStopTime"));
  // The trailing 1 is the length passed to the binder, the same argument the serial-port windows
  // pass as maxLength.
  Binder().Bind(edtNumber, S("Number"), {}, 1);
  for (const char* day : kDays) {
    auto* box = new QCheckBox(S(day), client);
    box->setObjectName(S("chk") + S(day));
    // rowCount() is the next free row, so each weekday box gets a row of its own in the second
    // column, below the pickers.
    grid->addWidget(box, grid->rowCount(), 1);
    Binder().Bind(box, S(day));
  }
  chkDisabled = Named(new QCheckBox(S("Disable Schedule"), client), "chkDisabled");
  grid->addWidget(chkDisabled, grid->rowCount(), 1);
  Binder().Bind(chkDisabled, S("Disabled"));
  // The stretch goes on the row after the last box, so spare height gathers below the controls
  // instead of spreading them apart.
  grid->setRowStretch(grid->rowCount(), 1);
  SetTabOrder();
  connect(chkDisabled, &QCheckBox::clicked, this, &TFrmEcrPrgCrs3000PriceScheduleFm::chkDisabledClick);
  // The pickers are not bound, so they would keep the previous row's values unless they are
  // reloaded when the row changes.
  connect(dtsToUse, &TPrgDataSource::RecordChanged, this, [this] { Guarded([this] { LoadPickers(); }); });
}

void TFrmEcrPrgCrs3000PriceScheduleFm::SetTabOrder() {
  QList<QWidget*> order{edtNumber, dtpStart, dtpStop, dtpStartTime, dtpStopTime};
  // Finds the weekday boxes by the names Bind gave them, so this must run after the boxes exist.
  for (const char* day : kDays) order << Client()->findChild<QCheckBox*>(S("chk") + S(day));
  order << chkDisabled;
  // Links each control to the next, starting at index 1; for example edtNumber is followed by
  // dtpStart, and the last weekday by chkDisabled.
  for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void TFrmEcrPrgCrs3000PriceScheduleFm::showEvent(QShowEvent* event) {
  TFrmEcrPrgMntCtrlDtl::showEvent(event);
  Guarded([this] { LoadPickers(); });
}

void TFrmEcrPrgCrs3000PriceScheduleFm::LoadPickers() {
  // With no active table or no row, the pickers keep what they already show.
  if (!tblToUse->Active() || tblToUse->IsEmpty()) return;
  dtpStart->setDate(tblToUse->FieldByName(S("Start")).AsDateTime().Date());
  dtpStop->setDate(tblToUse->FieldByName(S("Stop")).AsDateTime().Date());
  dtpStartTime->setTime(tblToUse->FieldByName(S("Start Time")).AsDateTime().Time());
  dtpStopTime->setTime(tblToUse->FieldByName(S("Stop Time")).AsDateTime().Time());
  // The greying follows the stored flag, the same rule chkDisabledClick applies to the box as it
  // is clicked.
  const bool disabled = tblToUse->FieldByName(S("Disabled")).AsBoolean();
  dtpStart->setEnabled(!disabled);
  dtpStop->setEnabled(!disabled);
}

void TFrmEcrPrgCrs3000PriceScheduleFm::chkDisabledClick() {
  dtpStart->setEnabled(!chkDisabled->isChecked());
  dtpStop->setEnabled(!chkDisabled->isChecked());
}

bool TFrmEcrPrgCrs3000PriceScheduleFm::AcceptRecord() {
  // The fields are written directly below, so the data source must be in edit mode before that.
  if (!dtsToUse->Editing()) dtsToUse->Edit();
  const Picked dates[] = {{dtpStart, "Start"}, {dtpStop, "Stop"}};
  // Only the date part goes into "Start" and "Stop", and only the time part into the two time
  // fields.
  for (const Picked& date : dates)
    tblToUse->FieldByName(S(date.field)).SetAsDateTime(TDateTime::FromDate(date.picker->date()));
  const Picked times[] = {{dtpStartTime, "Start Time"}, {dtpStopTime, "Stop Time"}};
  for (const Picked& time : times)
    tblToUse->FieldByName(S(time.field)).SetAsDateTime(TDateTime::FromTime(time.picker->time()));
  // Called after all four fields are written and before the base accept, which then stores the
  // record.
  dtsToUse->FieldsChanged();
  return TFrmEcrPrgMntCtrlDtl::AcceptRecord();
}
