/*
 * Builds the time activation detail window: a grid with a function code, start and stop time
 * pickers each with a disable box, an every code and seven day boxes, set beside a function finder
 * list. The binder carries every field except the two times. The pickers are loaded from the row
 * when the window is shown and on each record change, and AcceptRecord writes them back before the
 * base accept runs. A disable box greys its picker when clicked, and the stored disable flags do
 * the same on load.
 */
#include "programming/tables/forms/TFrmEcrPrgCrs3000TimeActivateFm.h"

#include "platform/engine/TTable.h"
#include "platform/sys/TDateTime.h"
#include "programming/framework/TPrgDataSource.h"
#include "programming/framework/forms/TFieldBinder.h"
#include "programming/tables/forms/TFunctionFinder.h"
#include "reports/engine/RptDateTimeText.h"
#include "widgets/WdgPickerLayout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {
// Turns Latin-1 text into a QString; used for captions, field names and object names.
QString S(const char* text) { return QString::fromLatin1(text); }
// These names serve as captions, field names, and the "chk" object names that SetTabOrder looks
// up.
const char* const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

template <class Control>
Control* Named(Control* control, const char* name) {
  control->setObjectName(S(name));
  return control;
}

QTimeEdit* TimePicker(QWidget* parent, const char* name) {
  auto* picker = Named(new QTimeEdit(parent), name);
  // Pickers show the report engine's time layout for the argument false.
  WdgPickerLayout(*picker, RptDateTimeText::ShownTimeLayout(false));
  return picker;
}
} // namespace

// Only the caption is set here; the controls are built in Bind, once the data source exists.
TFrmEcrPrgCrs3000TimeActivateFm::TFrmEcrPrgCrs3000TimeActivateFm(QWidget* owner) : TFrmEcrPrgMntCtrlDtl(owner) {
  setWindowTitle(S("Time Activate"));
}

void TFrmEcrPrgCrs3000TimeActivateFm::Bind() {
  TFrmEcrPrgMntCtrlDtl::Bind();
  QWidget* client = Client();
  auto* columns = new QHBoxLayout(client);
  auto* grid = new QGridLayout;
  columns->addLayout(grid);
  edtFunctionCode = Named(new QLineEdit(client), "edtFunctionCode");
  dtpStartTime = TimePicker(client, "dtpStartTime");
  chkDisableStart = Named(new QCheckBox(S("Disable"), client), "chkDisableStart");
  dtpStoptime = TimePicker(client, "dtpStoptime");
  chkDisableStop = Named(new QCheckBox(S("Disable"), client), "chkDisableStop");
  edtCodeEvery = Named(new QLineEdit(client), "edtCodeEvery");
  const struct {
    const char* label;
    QWidget* control;
    // An optional control placed in a third column of the same row.
    QWidget* beside;
  } rows[] = {{"Function Code", edtFunctionCode, nullptr},
              {"Start Time", dtpStartTime, chkDisableStart},
              {"Stop Time", dtpStoptime, chkDisableStop},
              {"Code (Every)", edtCodeEvery, nullptr}};
  int row = 0;
  for (const auto& line : rows) {
    grid->addWidget(new QLabel(S(line.label), client), row, 0);
    grid->addWidget(line.control, row, 1);
    if (line.beside) grid->addWidget(line.beside, row, 2);
    ++row;
  }
  Binder().Bind(edtFunctionCode, S("Function Code"), {}, 3);
  Binder().Bind(chkDisableStart, S("Disable Start"));
  Binder().Bind(chkDisableStop, S("Disable Stop"));
  Binder().Bind(edtCodeEvery, S("Every"), {}, 3);
  // The day boxes follow the four field rows, at rows 4 to 10, each spanning two columns.
  for (const char* day : kDays) {
    auto* box = new QCheckBox(S(day), client);
    box->setObjectName(S("chk") + S(day));
    grid->addWidget(box, row++, 1, 1, 2);
    Binder().Bind(box, S(day));
  }
  // The stretch goes below the last day row, so spare height collects at the bottom.
  grid->setRowStretch(row, 1);
  auto* finder = new QVBoxLayout;
  finder->addWidget(new QLabel(S("Function Finder"), client));
  finder->addWidget(grdFunctions = new TFunctionFinder(client), 1);
  columns->addLayout(finder);
  grdFunctions->Fill();
  // Must run after the day boxes exist, since SetTabOrder finds them by object name.
  SetTabOrder();
  connect(chkDisableStart, &QCheckBox::clicked, this, &TFrmEcrPrgCrs3000TimeActivateFm::chkDisableStartClick);
  connect(chkDisableStop, &QCheckBox::clicked, this, &TFrmEcrPrgCrs3000TimeActivateFm::chkDisableStopClick);
  connect(dtsToUse, &TPrgDataSource::RecordChanged, this, [this] { Guarded([this] { LoadTimes(); }); });
}

void TFrmEcrPrgCrs3000TimeActivateFm::SetTabOrder() {
  QList<QWidget*> order{edtFunctionCode, dtpStartTime, chkDisableStart, dtpStoptime, chkDisableStop, edtCodeEvery};
  for (const char* day : kDays) order << Client()->findChild<QCheckBox*>(S("chk") + S(day));
  // Chains each pair in turn: the function code, then the times with their disable boxes, then the
  // every code and Sunday to Saturday.
  for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void TFrmEcrPrgCrs3000TimeActivateFm::showEvent(QShowEvent* event) {
  TFrmEcrPrgMntCtrlDtl::showEvent(event);
  // The pickers are unbound, so they are reloaded each time the window is shown.
  Guarded([this] { LoadTimes(); });
}

void TFrmEcrPrgCrs3000TimeActivateFm::LoadTimes() {
  // With no active table, or no rows, the pickers keep what they show.
  if (!tblToUse->Active() || tblToUse->IsEmpty()) return;
  dtpStartTime->setTime(tblToUse->FieldByName(S("Start Time")).AsDateTime().Time());
  dtpStoptime->setTime(tblToUse->FieldByName(S("Stop Time")).AsDateTime().Time());
  // Loading also enables each picker from its stored disable flag, not from the box's click.
  dtpStartTime->setEnabled(!tblToUse->FieldByName(S("Disable Start")).AsBoolean());
  dtpStoptime->setEnabled(!tblToUse->FieldByName(S("Disable Stop")).AsBoolean());
}

void TFrmEcrPrgCrs3000TimeActivateFm::chkDisableStartClick() { dtpStartTime->setEnabled(!chkDisableStart->isChecked()); }
void TFrmEcrPrgCrs3000TimeActivateFm::chkDisableStopClick() { dtpStoptime->setEnabled(!chkDisableStop->isChecked()); }

bool TFrmEcrPrgCrs3000TimeActivateFm::AcceptRecord() {
  // Edit is called only when the row is not already being edited.
  if (!dtsToUse->Editing()) dtsToUse->Edit();
  // Only the time of day is taken from each picker; the date part is whatever TDateTime::FromTime
  // gives.
  tblToUse->FieldByName(S("Start Time")).SetAsDateTime(TDateTime::FromTime(dtpStartTime->time()));
  tblToUse->FieldByName(S("Stop Time")).SetAsDateTime(TDateTime::FromTime(dtpStoptime->time()));
  dtsToUse->FieldsChanged();
  // The times are stored before the base accept, so they go out with the bound fields.
  return TFrmEcrPrgMntCtrlDtl::AcceptRecord();
}
