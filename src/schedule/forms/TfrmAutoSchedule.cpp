/*
 * Lays out the auto-schedule options window at fixed positions and binds each control to a
 * TAutoScheduleEditor call. Every user change goes through Change, which runs the editor call and
 * then Refresh. Refresh writes the editor's whole state back into the controls with refreshing_
 * set. The setters' own signals therefore come back through the same handlers and are dropped
 * instead of being passed to the editor again. The controls the editor names are found by the
 * object names ControlName gives them, and ShowControls sets their visibility and enabled state
 * from the editor.
 */
#include "schedule/forms/TfrmAutoSchedule.h"

#include "platform/sys/HelpRequest.h"
#include "platform/sys/HelpTopics.h"
#include "platform/sys/ScopeGuard.h"
#include "reports/engine/RptDateTimeText.h"
#include "schedule/calendar/CalendarForms.h"
#include "schedule/calendar/TAutoScheduleEditor.h"
#include "schedule/forms/CalendarFormParts.h"
#include "widgets/WdgCancelButton.h"
#include "widgets/WdgPickerLayout.h"
#include "widgets/WdgSeparatorStop.h"
#include "widgets/lists/TAHListBox.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>

namespace {
using TControl = TAutoScheduleEditor::TControl;

// Names the button by its TControl, so that ShowControls can find it with findChild.
QRadioButton* Radio(QWidget* parent, TControl control, const char* caption, QRect place) {
  auto* radio = new QRadioButton(QString::fromLatin1(caption), parent);
  radio->setObjectName(TAutoScheduleEditor::ControlName(control));
  radio->setGeometry(place);
  return radio;
}

// This overload takes a plain object name, for buttons that are not among the editor's controls.
QRadioButton* Radio(QWidget* parent, const char* name, const char* caption, QRect place) {
  auto* radio = new QRadioButton(QString::fromLatin1(caption), parent);
  radio->setObjectName(QString::fromLatin1(name));
  radio->setGeometry(place);
  return radio;
}

QSpinBox* Spin(QWidget* parent, TControl control, int low, int high, QRect place) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(TAutoScheduleEditor::ControlName(control));
  spin->setRange(low, high);
  spin->setGeometry(place);
  WdgSeparatorStop::Hold(*spin);
  return spin;
}

// PlacedLabel takes a char pointer. The Latin-1 bytes live until the end of this full expression,
// which outlasts the call.
QLabel* Label(QWidget* parent, TControl control, const char* caption, QRect place) {
  return PlacedLabel(parent, TAutoScheduleEditor::ControlName(control).toLatin1().constData(), caption, place);
}

QDateEdit* DatePicker(QWidget* parent, const char* name, QRect place) {
  auto* picker = new QDateEdit(parent);
  picker->setObjectName(QString::fromLatin1(name));
  WdgPickerLayout(*picker, RptDateTimeText::ShownDateLayout());
  picker->setCalendarPopup(true);
  picker->setGeometry(place);
  return picker;
}

// The button is changed only when its state differs.
void SetChecked(QAbstractButton* button, bool checked) {
  if (button->isChecked() != checked) button->setChecked(checked);
}
} // namespace

// Refresh comes last because it touches every control the Create methods build.
TfrmAutoSchedule::TfrmAutoSchedule(TAutoScheduleEditor& editor, QWidget* parent) : QDialog(parent), editor_(editor) {
  FixedDialog(*this, "TfrmAutoSchedule", "Auto Schedule options", {420, 485});
  CreateLists();
  CreateDates();
  CreateRules();
  CreateButtons();
  Refresh();
}

void TfrmAutoSchedule::Change(const std::function<void()>& change) {
  // Signals raised by Refresh's own setters arrive here and are dropped, so the editor is never
  // told back the values it just gave out.
  if (refreshing_) return;
  // The guard refreshes the window after the change, even when the change leaves by an exception.
  const auto refresh = OnScopeExit([this] { Refresh(); });
  change();
}

void TfrmAutoSchedule::CreateLists() {
  lblAllSchedules = PlacedLabel(this, "lblAllSchedules", "Available schedules:", {8, 8, 160, 18});
  lstAllSchedules = PlacedList(this, "lstAllSchedules", {8, 28, 160, 170}, true);
  lblSchedulesInSet = PlacedLabel(this, "lblSchedulesInSet", "Current set:", {252, 8, 160, 18});
  lstSchedulesInSet = PlacedList(this, "lstSchedulesInSet", {252, 28, 160, 170}, false);
  const QStyle& look = *style();
  btnAddSchedule = PictureButton(this, "btnAddSchedule", "Add the schedule to the set",
                                 look.standardIcon(QStyle::SP_ArrowRight), {186, 70, 48, 30});
  btnRemoveSchedule = PictureButton(this, "btnRemoveSchedule", "Remove the schedule from the set",
                                    look.standardIcon(QStyle::SP_ArrowLeft), {186, 112, 48, 30});
  btnClearSchedules = PlacedButton(this, "btnClearSchedules", "Clear", {252, 204, 75, 26});

  // A selection changes nothing else on the window: it is told, not shown again.
  OnSelectedLine(*lstAllSchedules, this, [this](int line) {
    if (!refreshing_) editor_.SelectAvailable(line);
  });
  OnSelectedLine(*lstSchedulesInSet, this, [this](int line) {
    if (!refreshing_) editor_.SelectInSet(line);
  });
  // Only the available list is accepted as a drag source.
  lstSchedulesInSet->Drag().OnDragOver = [this](QWidget*, QWidget* source, QPoint, TDragOverState, bool& accept) {
    accept = source == lstAllSchedules;
  };
  lstSchedulesInSet->Drag().OnDragDrop = [this](QWidget*, QWidget*, QPoint) {
    // The line current in the available list is handed to the editor before the drop, so the
    // editor drops the schedule that was dragged.
    Change([this] {
      editor_.SelectAvailable(lstAllSchedules->ItemIndex());
      editor_.DropSchedule();
    });
  };
  connect(btnAddSchedule, &QPushButton::clicked, this, [this] { Change([this] { editor_.AddSchedule(); }); });
  connect(btnRemoveSchedule, &QPushButton::clicked, this, [this] { Change([this] { editor_.RemoveSchedule(); }); });
  connect(btnClearSchedules, &QPushButton::clicked, this, [this] { Change([this] { editor_.ClearSchedules(); }); });

  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("mnuSchedInSet"));
  QAction* remove = menu->addAction(QStringLiteral("Delete"));
  remove->setObjectName(QStringLiteral("mnuSchedInSetDelete"));
  connect(remove, &QAction::triggered, this, [this] { Change([this] { editor_.RemoveSchedule(); }); });
  lstSchedulesInSet->setContextMenuPolicy(Qt::CustomContextMenu);
  // The signal's position is in viewport coordinates, so it is mapped from the viewport to find
  // the screen point.
  connect(lstSchedulesInSet, &QWidget::customContextMenuRequested, this,
          [this, menu](QPoint pos) { menu->popup(lstSchedulesInSet->viewport()->mapToGlobal(pos)); });
}

void TfrmAutoSchedule::CreateDates() {
  PlacedLabel(this, "lblStartDate", "Starting date", {8, 240, 130, 18});
  cbxStartDate = DatePicker(this, "cbxStartDate", {8, 260, 130, 26});
  PlacedLabel(this, "lblEndDate", "Ending date", {150, 240, 130, 18});
  cbxEndDate = DatePicker(this, "cbxEndDate", {150, 260, 130, 26});
  // Capturing by reference holds because Change runs the lambda before it returns.
  connect(cbxStartDate, &QDateEdit::dateChanged, this,
          [this](QDate date) { Change([&] { editor_.SetStartDate(date); }); });
  connect(cbxEndDate, &QDateEdit::dateChanged, this, [this](QDate date) { Change([&] { editor_.SetEndDate(date); }); });
}

void TfrmAutoSchedule::CreateRules() {
  // The three period buttons share a parent, so they exclude each other. The rule buttons in the
  // options box form a second group.
  auto* periods = new QGroupBox(this);
  periods->setObjectName(QStringLiteral("grpPeriod"));
  periods->setGeometry(8, 296, 110, 100);
  rgpDaily = Radio(periods, "rgpDaily", "Daily", {10, 10, 90, 22});
  rgpWeekly = Radio(periods, "rgpWeekly", "Weekly", {10, 38, 90, 22});
  rgpMonthly = Radio(periods, "rgpMonthly", "Monthly", {10, 66, 90, 22});

  auto* options = new QGroupBox(this);
  options->setObjectName(QStringLiteral("pnlOptions"));
  options->setGeometry(126, 296, 286, 140);
  rgpEveryday = Radio(options, TControl::rgpEveryday, "Everyday", {10, 10, 110, 22});
  rgpWeekdays = Radio(options, TControl::rgpWeekdays, "Weekday", {10, 38, 110, 22});
  rgpEveryNDays = Radio(options, TControl::rgpEveryNDays, "Every", {10, 66, 64, 22});
  // Several of the options box's controls share a place, such as lblEvery and lblDate, and
  // spnNumWeeks and spnDayOfMonth. Which of them shows is left to the editor through ShowControls.
  spnNumDays = Spin(options, TControl::spnNumDays, 2, 99, {76, 64, 52, 26});
  Label(options, TControl::lblDays, "days", {134, 68, 40, 18});
  Label(options, TControl::lblEvery, "Every", {10, 14, 48, 18});
  spnNumWeeks = Spin(options, TControl::spnNumWeeks, 2, 52, {60, 10, 52, 26});
  Label(options, TControl::lblWeeks, "weeks", {118, 14, 48, 18});
  Label(options, TControl::lblDate, "Date", {10, 14, 48, 18});
  spnDayOfMonth = Spin(options, TControl::spnDayOfMonth, 1, 31, {60, 10, 52, 26});
  static const char* const days[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  // Day index 0 is Sunday, and the same index is passed to SetWeekday and read from Weekday.
  for (int day = 0; day < 7; ++day) {
    auto* box = new QCheckBox(QString::fromLatin1(days[day]), options);
    box->setObjectName(TAutoScheduleEditor::WeekdayBoxName(day));
    box->setGeometry(176, 6 + 18 * day, 104, 18);
    connect(box, &QCheckBox::toggled, this, [this, day](bool on) { Change([&] { editor_.SetWeekday(day, on); }); });
    cbxWeekday[size_t(day)] = box;
  }

  // A handler runs when its button becomes checked, whoever checks it.
  const auto onChecked = [this](QRadioButton* radio, void (TAutoScheduleEditor::*check)()) {
    // toggled fires for the button being cleared as well. Only the turn to checked reaches the
    // editor.
    connect(radio, &QRadioButton::toggled, this, [this, check](bool on) {
      if (on) Change([&] { (editor_.*check)(); });
    });
  };
  onChecked(rgpDaily, &TAutoScheduleEditor::CheckDaily);
  onChecked(rgpWeekly, &TAutoScheduleEditor::CheckWeekly);
  onChecked(rgpMonthly, &TAutoScheduleEditor::CheckMonthly);
  onChecked(rgpEveryday, &TAutoScheduleEditor::CheckEveryday);
  onChecked(rgpWeekdays, &TAutoScheduleEditor::CheckWeekdays);
  onChecked(rgpEveryNDays, &TAutoScheduleEditor::CheckEveryNDays);
  connect(spnNumDays, &QSpinBox::valueChanged, this, [this](int n) { Change([&] { editor_.SetNumDays(n); }); });
  connect(spnNumWeeks, &QSpinBox::valueChanged, this, [this](int n) { Change([&] { editor_.SetNumWeeks(n); }); });
  connect(spnDayOfMonth, &QSpinBox::valueChanged, this, [this](int d) { Change([&] { editor_.SetDayOfMonth(d); }); });
}

void TfrmAutoSchedule::CreateButtons() {
  btnOK = PlacedButton(this, "btnOK", "OK", {170, 450, 75, 26});
  btnOK->setDefault(true);
  btnCancel = PlacedButton(this, "btnCancel", "Cancel", {253, 450, 75, 26});
  WdgMarkCancel(*btnCancel);
  btnHelp = PlacedButton(this, "btnHelp", "Help", {336, 450, 75, 26});
  // When the editor refuses the set, Change still refreshes, and the window stays open showing
  // what the editor holds.
  connect(btnOK, &QPushButton::clicked, this, [this] {
    bool taken = false;
    Change([&] { taken = editor_.Ok(); });
    if (taken) accept();
  });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnHelp, &QPushButton::clicked, this, [] { ShowHelpTopic(HelpTopics::AutoSchedule); });
}

void TfrmAutoSchedule::Refresh() {
  refreshing_ = true;
  const auto done = OnScopeExit([this] { refreshing_ = false; });
  // The scope guard clears refreshing_ even if a setter throws, so later user changes are not
  // ignored.
  ShowLines(*lstAllSchedules, editor_.AvailableSchedules());
  lstAllSchedules->SetItemIndex(editor_.AvailableSelected());
  ShowLines(*lstSchedulesInSet, editor_.SetList());
  lstSchedulesInSet->SetItemIndex(editor_.SetSelected());
  cbxStartDate->setDate(editor_.StartDate());
  cbxEndDate->setDate(editor_.EndDate());
  using P = TAutoScheduleEditor::TPeriod;
  using R = TAutoScheduleEditor::TDailyRule;
  // Any period other than Daily or Weekly shows Monthly, and any rule other than Everyday or
  // Weekdays shows Every N days. Checking one button clears the others in its group.
  SetChecked(editor_.Period() == P::Daily ? rgpDaily : editor_.Period() == P::Weekly ? rgpWeekly : rgpMonthly, true);
  SetChecked(editor_.DailyRule() == R::Everyday   ? rgpEveryday
             : editor_.DailyRule() == R::Weekdays ? rgpWeekdays
                                                  : rgpEveryNDays,
             true);
  spnNumDays->setValue(editor_.NumDays());
  spnNumWeeks->setValue(editor_.NumWeeks());
  spnDayOfMonth->setValue(editor_.DayOfMonth());
  for (int day = 0; day < 7; ++day) SetChecked(cbxWeekday[size_t(day)], editor_.Weekday(day));
  // Visibility is set after the values, so controls that the period change reveals appear already
  // filled.
  ShowControls();
}

void TfrmAutoSchedule::ShowControls() {
  // Every TControl from 0 up to kControlCount is visited. WeekdayBoxes stands for all seven day
  // boxes, and every other control is found by its object name.
  for (int c = 0; c < TControl::kControlCount; ++c) {
    const auto control = TControl(c);
    QList<QWidget*> widgets;
    if (control == TControl::WeekdayBoxes) widgets = {cbxWeekday.begin(), cbxWeekday.end()};
    else widgets << findChild<QWidget*>(TAutoScheduleEditor::ControlName(control));
    for (QWidget* widget : widgets) {
      widget->setVisible(editor_.Visible(control));
      widget->setEnabled(editor_.Enabled(control));
    }
  }
}
