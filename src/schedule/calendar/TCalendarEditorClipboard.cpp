// The calendar editor's two clipboards: one schedule (the day list's menu, on the
// selected day) and one whole day (the grid menu, on the day it was opened on). A copied
// day is what the day shows, auto-scheduled schedules included, and is pasted as
// calendar entries; it keeps its content when the window moves.
#include "schedule/calendar/TCalendarEditor.h"

#include "platform/sys/Prompter.h"

void TCalendarEditor::DayCopy() {
  copiedSchedule_.clear();
  if (dayListSelected_ < 0) {
    Prompter::ShowMessage(QStringLiteral("No item selected!"));
    return;
  }
  copiedSchedule_ = dayList_[dayListSelected_];
}

void TCalendarEditor::DayCut() {
  DayCopy();
  if (dayListSelected_ >= 0) DayDelete();
}

void TCalendarEditor::DayPaste() {
  const int day = SelectedDay();
  if (copiedSchedule_.isEmpty() || day < 0) return;
  const int index = CalendarRules::LastIndexOf(scheduleIds_, copiedSchedule_);
  if (index < 0 || ShownSet(day).count(index)) return; // a schedule the day has is not pasted again
  AddToDay(day, {index});
  dayList_ << copiedSchedule_;
  PaintCell(selectedCell_, ColorOfDay(selectedCell_));
  SaveDaySets();
  PurgeColorSets();
}

void TCalendarEditor::GridCopy() {
  const int day = grid_.Day(menuCell_);
  if (day != CalendarGrid::kNoDay) copiedDay_ = ShownSet(day);
}

void TCalendarEditor::GridCut() {
  const int day = grid_.Day(menuCell_);
  if (day == CalendarGrid::kNoDay) return;
  copiedDay_ = ShownSet(day);
  days_.calendarSet[size_t(day)].clear();
  days_.shownSet[size_t(day)].clear();
  SaveDaySets();
  PurgeColorSets();
  PaintCell(menuCell_, kWhite);
  if (menuCell_ == selectedCell_) {
    PaintCell(menuCell_, kSelectedDay);
    dayList_.clear();
    dayListSelected_ = -1;
  }
}

void TCalendarEditor::GridPaste() {
  const int day = grid_.Day(menuCell_);
  if (day == CalendarGrid::kNoDay) return;
  AddToDay(day, copiedDay_);
  if (!ShownSet(day).empty()) PaintCell(menuCell_, ColorOfDay(menuCell_));
  SaveDaySets();
  PurgeColorSets();
  if (menuCell_ == selectedCell_) {
    PaintCell(menuCell_, kSelectedDay);
    // Each id goes to the top in turn: the list runs against the schedule list's order.
    dayList_.clear();
    for (const int index : ShownSet(day)) dayList_.prepend(scheduleIds_[index]);
    dayListSelected_ = -1;
  }
}
