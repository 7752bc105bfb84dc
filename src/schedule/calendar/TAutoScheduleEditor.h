#pragma once
// "Auto Schedule options": one auto-schedule set composed from its controls, its schedules
// (kept sorted, without two ids that differ only in the case of a to z), its dates and
// its rule: daily (every day, on chosen weekdays, every n days), weekly (every n weeks on
// chosen weekdays) or monthly (day d). OK checks the set and appends its line to the
// calendar editor's auto-schedule sets.
//
// The model is the state of the dialog's controls. Checking a radio button runs its
// handler only when the button was not checked yet, whoever checks it; the handlers show,
// hide, enable and disable the other controls, which the window mirrors by the controls'
// names. The controls keep their state from one showing to the next.
#include "schedule/CalendarRules.h"

#include <QDate>
#include <QStringList>
#include <array>

class TAutoScheduleEditor {
public:
  enum class TPeriod { Daily, Weekly, Monthly };
  enum class TDailyRule { Everyday, Weekdays, EveryNDays };
  // The controls whose visibility or state the handlers change; the seven weekday boxes
  // change together.
  enum TControl {
    lblDate,
    spnDayOfMonth,
    rgpEveryday,
    rgpWeekdays,
    rgpEveryNDays,
    spnNumDays,
    lblDays,
    lblEvery,
    spnNumWeeks,
    lblWeeks,
    WeekdayBoxes,
    kControlCount
  };
  static QString ControlName(TControl control);
  // "cbxSunday" .. "cbxSaturday".
  static QString WeekdayBoxName(int day);

  // The line OK appends goes to the sets given.
  explicit TAutoScheduleEditor(QStringList& autoSets);

  bool Visible(TControl control) const { return visible_[control]; }
  bool Enabled(TControl control) const { return enabled_[control]; }

  // "Available schedules:" and "Current set:" with their selected lines (-1 for none).
  const QStringList& AvailableSchedules() const { return available_; }
  void SetAvailableSchedules(const QStringList& ids);
  int AvailableSelected() const { return availableSelected_; }
  void SelectAvailable(int index);
  const QStringList& SetList() const { return setList_; }
  void SetSetList(const QStringList& ids);
  int SetSelected() const { return setSelected_; }
  void SelectInSet(int index);

  QDate StartDate() const { return startDate_; }
  QDate EndDate() const { return endDate_; }
  void SetStartDate(const QDate& date) { startDate_ = date; }
  void SetEndDate(const QDate& date) { endDate_ = date; }

  TPeriod Period() const { return period_; }
  TDailyRule DailyRule() const { return dailyRule_; }
  void CheckDaily();
  void CheckWeekly();
  void CheckMonthly();
  void CheckEveryday();
  void CheckWeekdays();
  void CheckEveryNDays();

  // Spin boxes: a value is kept within the box's range.
  int NumDays() const { return numDays_; }     // 2..99
  int NumWeeks() const { return numWeeks_; }   // 2..52
  int DayOfMonth() const { return dayOfMonth_; } // 1..31
  void SetNumDays(int n);
  void SetNumWeeks(int n);
  void SetDayOfMonth(int d);

  // Sunday first.
  bool Weekday(int day) const { return weekdays_[size_t(day)]; }
  void SetWeekday(int day, bool checked) { weekdays_[size_t(day)] = checked; }
  void UncheckWeekdays() { weekdays_.fill(false); }
  bool NoWeekdayChecked() const;

  // The add button ("No item selected" without a selected available schedule) and a drop
  // of the selected available schedule on the set list (nothing without one).
  void AddSchedule();
  void DropSchedule();
  // The remove button and the set list's "Delete" ("No item selected" without a line).
  void RemoveSchedule();
  void ClearSchedules() { setList_.clear(), setSelected_ = -1; }

  // OK: "Empty set!", "Illegal date range!" or "No weekdays selected!" keep the dialog
  // open (false); otherwise the set's line is appended and the dialog closes (true).
  bool Ok();
  // The set's line as OK writes it.
  QString SetLine() const;

  // Shows the dialog modally; true when OK appended a line.
  bool ShowModal();

  // What the callers set before showing it. The calendar's "Auto schedule this set": the
  // day's schedules as the set, every day from today to today.
  void PrepareForDay(const QStringList& scheduleIds, const QStringList& daySchedules, const QDate& today);
  // The browser's "New": an empty set on chosen weekdays, from today to today.
  void PrepareNew(const QStringList& scheduleIds, const QDate& today);
  // The browser's "Edit": the set's schedules, dates and rule.
  void PrepareEdit(const QStringList& scheduleIds, const QStringList& setIds, const CalendarRules::TAutoSet& set);

private:
  void Show(std::initializer_list<TControl> controls, bool visible);
  void Enable(std::initializer_list<TControl> controls, bool enabled);
  void Insert(const QString& id);

  QStringList& autoSets_;
  std::array<bool, kControlCount> visible_{};
  std::array<bool, kControlCount> enabled_{};
  QStringList available_;
  int availableSelected_ = -1;
  QStringList setList_;
  int setSelected_ = -1;
  QDate startDate_;
  QDate endDate_;
  TPeriod period_ = TPeriod::Daily;
  TDailyRule dailyRule_ = TDailyRule::Weekdays;
  int numDays_ = 3;
  int numWeeks_ = 2;
  int dayOfMonth_ = 1;
  std::array<bool, 7> weekdays_{};
  bool confirmed_ = false;
};
