#pragma once
// "Auto scheduled sets browser": steps through the auto-schedule sets one at a time,
// showing each set's schedules and a description of its dates and rule, and creates,
// edits and deletes sets through the set editor. It works directly on the calendar
// editor's list of sets: set k is line k. An edited set moves to the end of the list.
#include "schedule/CalendarRules.h"

#include <QStringList>
#include <array>

class TAutoScheduleEditor;

class TAutoSetBrowser {
public:
  TAutoSetBrowser(QStringList& autoSets, TAutoScheduleEditor& editor);

  // The hidden list of every schedule id, filled before each showing.
  void SetSchedules(const QStringList& scheduleIds) { allSchedules_ = scheduleIds; }
  const QStringList& AllSchedules() const { return allSchedules_; }

  // Shows the browser modally (the window calls FormActivate when it is shown).
  void ShowModal();

  // Opening set-up: the first set, or none.
  void FormActivate();
  void Next();
  void Prev();
  void New();
  // "No sets available!" without a set.
  void Edit();
  // Asks "Are you sure you want to delete this AutoSchedSets set?" first.
  void Delete();

  int SetCount() const { return setCount_; }
  int CurrentSet() const { return currentSet_; }
  // "Set n of m".
  QString CurrentSetText() const;
  const QStringList& SchedulesInSet() const { return schedulesInSet_; }
  const QStringList& Description() const { return description_; }
  bool NextEnabled() const { return currentSet_ != setCount_; }
  bool PrevEnabled() const { return currentSet_ > 1; }
  bool DeleteEnabled() const { return setCount_ != 0; }

  // The description of a set's dates and rule, line by line.
  static QStringList Describe(const CalendarRules::TAutoSet& set);
  // "Monday, Friday": the flagged days, Sunday first.
  static QString WeekdayList(const std::array<bool, 7>& flags);
  // "-st", "-nd", "-rd" or "-th" day of the month.
  static QString DaySuffix(int day);

private:
  void ShowSet(int n);
  QStringList SetIds(int k) const;

  QStringList& autoSets_;
  TAutoScheduleEditor& editor_;
  QStringList allSchedules_;
  int setCount_ = 0;
  int currentSet_ = 0;
  QStringList schedulesInSet_;
  QStringList description_;
};
