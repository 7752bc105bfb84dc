#pragma once
// "Auto Schedule options": the window of the auto-schedule set editor (TAutoScheduleEditor).
// The schedules available and those of the set (dragged across or moved with the
// buttons), the dates, the rule (daily, weekly, monthly and their options) and the
// weekdays. The editor holds the state of every control; the window hands it each change
// the user makes and then shows what the editor holds. OK closes the window only when the
// editor took the set.
#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TAHListBox;
class TAutoScheduleEditor;

class TfrmAutoSchedule : public QDialog {
  Q_OBJECT
public:
  explicit TfrmAutoSchedule(TAutoScheduleEditor& editor, QWidget* parent = nullptr);

  // Shows what the editor holds.
  void Refresh();

  QLabel* lblAllSchedules;
  TAHListBox* lstAllSchedules;
  QLabel* lblSchedulesInSet;
  TAHListBox* lstSchedulesInSet;
  QPushButton* btnAddSchedule;
  QPushButton* btnRemoveSchedule;
  QPushButton* btnClearSchedules;
  QDateEdit* cbxStartDate;
  QDateEdit* cbxEndDate;
  QRadioButton* rgpDaily;
  QRadioButton* rgpWeekly;
  QRadioButton* rgpMonthly;
  QRadioButton* rgpEveryday;
  QRadioButton* rgpWeekdays;
  QRadioButton* rgpEveryNDays;
  QSpinBox* spnNumDays;
  QSpinBox* spnNumWeeks;
  QSpinBox* spnDayOfMonth;
  std::array<QCheckBox*, 7> cbxWeekday; // cbxSunday .. cbxSaturday
  QPushButton* btnOK;
  QPushButton* btnCancel;
  QPushButton* btnHelp;

private:
  void CreateLists();
  void CreateDates();
  void CreateRules();
  void CreateButtons();
  // Runs a change in the editor and shows what it left, unless the window is showing it.
  void Change(const std::function<void()>& change);
  void ShowControls();

  TAutoScheduleEditor& editor_;
  bool refreshing_ = false;
};
