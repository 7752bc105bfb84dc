/*
 * Lays out the polling detail window as two columns: the entry's own fields, and one combo for
 * each selector field of the polling table. The binder carries the edits, check boxes and combos.
 * The time picker is not bound: LoadTime copies the stored time into it when the window shows and
 * when the record changes, and AcceptRecord writes it back before the base accepts. The "No
 * Pre-Poll" box, bound to "Disabled", switches the picker off.
 */
#include "programming/tables/forms/pricing/TFrmEcrCrs3000Polling.h"

#include "platform/engine/TTable.h"
#include "platform/sys/TDateTime.h"
#include "programming/framework/TPrgDataSource.h"
#include "programming/framework/forms/TFieldBinder.h"
#include "programming/tables/forms/pricing/PricingControls.h"
#include "programming/tables/pricing/tEcrPrgCrs3000Polling.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTimeEdit>

using namespace PricingControls;

namespace {
PrgDisplayList SelectorItems() {
  // Stored values 0, 1 and 2 are shown as these texts.
  return PrgDisplayList({S("0=No Polling"), S("1=Daily"), S("2=PD to Date")}, {0, 1, 2});
}
} // namespace

TFrmEcrCrs3000Polling::TFrmEcrCrs3000Polling(QWidget* owner) : TFrmEcrPrgMntCtrlDtl(owner) {
  setWindowTitle(S("Polling"));
}

void TFrmEcrCrs3000Polling::Bind() {
  TFrmEcrPrgMntCtrlDtl::Bind();
  QWidget* client = Client();
  auto* columns = new QHBoxLayout(client);
  auto* entry = new QGridLayout;
  auto* reports = new QGridLayout;
  columns->addLayout(entry);
  columns->addLayout(reports);
  AddRow(*entry, "Number", edtNumber = Named(new QLineEdit(client), "edtNumber"));
  AddRow(*entry, "Descriptor", edtDescriptor = Named(new QLineEdit(client), "edtDescriptor"));
  AddRow(*entry, "Time", dtpTime = TimePicker(client, "dtpTime"));
  // rowCount() after the AddRow calls is the next free row, so each box sits alone in column 1
  // under the controls.
  entry->addWidget(chkPrint = Named(new QCheckBox(S("Print"), client), "chkPrint"), entry->rowCount(), 1);
  entry->addWidget(chkNoPrePoll = Named(new QCheckBox(S("No Pre-Poll"), client), "chkNoPrePoll"), entry->rowCount(), 1);
  // A stretching empty row after the last one keeps the rows at the top.
  entry->setRowStretch(entry->rowCount(), 1);
  Binder().Bind(edtNumber, S("Number"), {}, 4);
  Binder().Bind(edtDescriptor, S("Descriptor"), {}, 18);
  Binder().Bind(chkPrint, S("Print"));
  // The box reads as the opposite of pre-polling, and its field is "Disabled".
  Binder().Bind(chkNoPrePoll, S("Disabled"));
  for (const QString& field : tEcrPrgCrs3000Polling::SelectorFields()) {
    auto* combo = new QComboBox(client);
    // The object name is "cbx" plus the field name with its spaces removed.
    combo->setObjectName(S("cbx") + QString(field).remove(u' '));
    AddRow(*reports, field.toLatin1().constData(), combo);
    Binder().Bind(combo, field, SelectorItems());
    Selectors << combo;
  }
  SetTabOrder();
  connect(chkNoPrePoll, &QCheckBox::clicked, this, &TFrmEcrCrs3000Polling::chkNoPrePollClick);
  connect(dtsToUse, &TPrgDataSource::RecordChanged, this, [this] { Guarded([this] { LoadTime(); }); });
}

void TFrmEcrCrs3000Polling::SetTabOrder() {
  QList<QWidget*> order{edtNumber, edtDescriptor, dtpTime, chkPrint, chkNoPrePoll};
  for (QComboBox* combo : Selectors) order << combo;
  // Chains each widget to the next: the entry column first, then the selectors in field order.
  for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void TFrmEcrCrs3000Polling::showEvent(QShowEvent* event) {
  TFrmEcrPrgMntCtrlDtl::showEvent(event);
  // The picker has no binding, so it is also loaded on every show, not only on record changes.
  Guarded([this] { LoadTime(); });
}

void TFrmEcrCrs3000Polling::LoadTime() {
  if (!tblToUse->Active() || tblToUse->IsEmpty()) return;
  dtpTime->setTime(tblToUse->FieldByName(S("Time")).AsDateTime().Time());
  // The picker starts enabled or disabled by the stored "Disabled" flag; chkNoPrePollClick later
  // follows the box.
  dtpTime->setEnabled(!tblToUse->FieldByName(S("Disabled")).AsBoolean());
}

// Connected to clicked, which Qt emits on user clicks and not on a programmatic setChecked.
void TFrmEcrCrs3000Polling::chkNoPrePollClick() { dtpTime->setEnabled(!chkNoPrePoll->isChecked()); }

bool TFrmEcrCrs3000Polling::AcceptRecord() {
  if (!dtsToUse->Editing()) dtsToUse->Edit();
  // Only the picker's time is written, as a date-time built from that time alone.
  tblToUse->FieldByName(S("Time")).SetAsDateTime(TDateTime::FromTime(dtpTime->time()));
  dtsToUse->FieldsChanged();
  return TFrmEcrPrgMntCtrlDtl::AcceptRecord();
}
