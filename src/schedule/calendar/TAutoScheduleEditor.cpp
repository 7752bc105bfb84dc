/*
 * Models the "Auto Schedule options" dialog as plain state: per-control visibility and enablement,
 * the available and current schedule lists with their selected rows, the dates, the period and
 * daily rule, the spin values and seven weekday flags. The Check handlers change the period or
 * daily rule only when it differs, then show, hide, enable or disable controls. The Prepare
 * methods set this state before ShowModal passes the editor to the form registry. Ok checks the
 * state, appends SetLine's text to the list bound at construction and sets confirmed_, which
 * ShowModal then returns.
 */
#include "schedule/calendar/TAutoScheduleEditor.h"

#include "platform/sys/Clock.h"
#include "platform/sys/FormRegistry.h"
#include "platform/sys/Prompter.h"
#include "schedule/CalendarDateText.h"
#include "schedule/calendar/CalendarForms.h"

#include <algorithm>

namespace {
// Shows a modal error with a single Ok button; callers return right after it, so a failed action
// leaves the state unchanged.
void Error(const char* text) {
  Prompter::Current().Ask(Prompter::Kind::Error, QString(), QString::fromLatin1(text), Prompter::Ok, Prompter::Ok);
}

// Only the letters a to z are turned to upper case, as the set list has always compared
// its ids; other characters keep their codes.
QString UpperAZ(QString text) {
  // Shifts only 'a'..'z' by the distance from 'a' to 'A', so "abc-é" becomes "ABC-é".
  for (QChar& c : text)
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 'a' + 'A');
  return text;
}

// Seven characters, Sunday first, '1' for a checked box; Monday and Friday checked give "0100010".
QString Marks(const TAutoScheduleEditor& editor) {
  QString marks;
  for (int day = 0; day < 7; ++day) marks += editor.Weekday(day) ? QLatin1Char('1') : QLatin1Char('0');
  return marks;
}
} // namespace

QString TAutoScheduleEditor::ControlName(TControl control) {
  // Indexed by TControl, so this order must match the enum's order.
  static const char* const names[kControlCount] = {"lblDate",  "spnDayOfMonth", "rgpEveryday", "rgpWeekdays",
                                                   "rgpEveryNDays", "spnNumDays", "lblDays",     "lblEvery",
                                                   "spnNumWeeks",   "lblWeeks",   "WeekdayBoxes"};
  return QString::fromLatin1(names[control]);
}

QString TAutoScheduleEditor::WeekdayBoxName(int day) {
  // Day 0 is Sunday, the same indexing Weekday and SetWeekday use.
  static const char* const names[7] = {"cbxSunday",   "cbxMonday", "cbxTuesday", "cbxWednesday",
                                       "cbxThursday", "cbxFriday", "cbxSaturday"};
  return QString::fromLatin1(names[day]);
}

// Only a reference to autoSets is kept, so that list must outlive the editor. Every control starts
// visible and enabled; the calls below then match the default period_ Daily and dailyRule_
// Weekdays.
TAutoScheduleEditor::TAutoScheduleEditor(QStringList& autoSets) : autoSets_(autoSets) {
  visible_.fill(true);
  enabled_.fill(true);
  // As the dialog is laid out: daily on chosen weekdays.
  Show({lblEvery, spnNumWeeks, lblWeeks, lblDate, spnDayOfMonth}, false);
  Enable({spnNumDays, lblDays}, false);
  startDate_ = endDate_ = Clock::Current().Now().date();
}

void TAutoScheduleEditor::Show(std::initializer_list<TControl> controls, bool visible) {
  for (const TControl control : controls) visible_[control] = visible;
}

void TAutoScheduleEditor::Enable(std::initializer_list<TControl> controls, bool enabled) {
  for (const TControl control : controls) enabled_[control] = enabled;
}

void TAutoScheduleEditor::SetAvailableSchedules(const QStringList& ids) {
  available_ = ids;
  // A new list clears the selection, because the old index could point at a different line.
  availableSelected_ = -1;
}

void TAutoScheduleEditor::SelectAvailable(int index) {
  // Any index outside the list, -1 included, means no selection.
  availableSelected_ = index >= 0 && index < available_.size() ? index : -1;
}

void TAutoScheduleEditor::SetSetList(const QStringList& ids) {
  setList_ = ids;
  setSelected_ = -1;
}

void TAutoScheduleEditor::SelectInSet(int index) { setSelected_ = index >= 0 && index < setList_.size() ? index : -1; }

// Returning early on a repeated check keeps the weekday flags. Otherwise the flags are cleared,
// and CheckWeekdays moves the daily rule to Weekdays unless it is already Weekdays.
void TAutoScheduleEditor::CheckDaily() {
  if (period_ == TPeriod::Daily) return;
  period_ = TPeriod::Daily;
  Show({lblDate, spnDayOfMonth, lblEvery, spnNumWeeks, lblWeeks}, false);
  Show({rgpEveryday, rgpWeekdays, rgpEveryNDays, spnNumDays, lblDays, WeekdayBoxes}, true);
  UncheckWeekdays();
  CheckWeekdays();
}

// dailyRule_ is left as it was, so going back to daily keeps the earlier daily choice; the weekday
// boxes are enabled here whatever that rule is.
void TAutoScheduleEditor::CheckWeekly() {
  if (period_ == TPeriod::Weekly) return;
  period_ = TPeriod::Weekly;
  Show({lblDate, spnDayOfMonth, rgpEveryday, rgpWeekdays, rgpEveryNDays, spnNumDays, lblDays}, false);
  Show({WeekdayBoxes}, true);
  UncheckWeekdays();
  Enable({WeekdayBoxes}, true);
  Show({lblEvery, spnNumWeeks, lblWeeks}, true);
}

// Clears the weekday flags but keeps dailyRule_, numDays_ and numWeeks_.
void TAutoScheduleEditor::CheckMonthly() {
  if (period_ == TPeriod::Monthly) return;
  period_ = TPeriod::Monthly;
  Show({lblEvery, lblWeeks, spnNumWeeks, rgpEveryday, rgpWeekdays, rgpEveryNDays, spnNumDays, lblDays, WeekdayBoxes},
       false);
  UncheckWeekdays();
  Show({lblDate, spnDayOfMonth}, true);
}

// The weekday flags stay as they are, but they are disabled and SetLine writes no marks for this
// rule.
void TAutoScheduleEditor::CheckEveryday() {
  if (dailyRule_ == TDailyRule::Everyday) return;
  dailyRule_ = TDailyRule::Everyday;
  Enable({WeekdayBoxes, spnNumDays, lblDays}, false);
}

void TAutoScheduleEditor::CheckWeekdays() {
  if (dailyRule_ == TDailyRule::Weekdays) return;
  dailyRule_ = TDailyRule::Weekdays;
  Enable({WeekdayBoxes}, true);
  Enable({spnNumDays, lblDays}, false);
}

void TAutoScheduleEditor::CheckEveryNDays() {
  if (dailyRule_ == TDailyRule::EveryNDays) return;
  dailyRule_ = TDailyRule::EveryNDays;
  Enable({WeekdayBoxes}, false);
  Enable({spnNumDays, lblDays}, true);
}

// Out-of-range values move to the nearest bound: 1 becomes 2 and 120 becomes 99.
void TAutoScheduleEditor::SetNumDays(int n) { numDays_ = std::clamp(n, 2, 99); }
void TAutoScheduleEditor::SetNumWeeks(int n) { numWeeks_ = std::clamp(n, 2, 52); }
void TAutoScheduleEditor::SetDayOfMonth(int d) { dayOfMonth_ = std::clamp(d, 1, 31); }

// True only when all seven flags are false.
bool TAutoScheduleEditor::NoWeekdayChecked() const {
  return std::none_of(weekdays_.begin(), weekdays_.end(), [](bool checked) { return checked; });
}

// Duplicates are matched after UpperAZ, and the id goes before the first line whose key compares
// greater or equal, so a sorted list stays sorted. With ["ALPHA", "delta"], "Beta" (key "BETA")
// goes before "delta", and "alpha" is not added. The selection is cleared because the rows shift.
void TAutoScheduleEditor::Insert(const QString& id) {
  const QString key = UpperAZ(id);
  for (const QString& line : setList_)
    if (UpperAZ(line) == key) return;
  const auto before = std::find_if(setList_.begin(), setList_.end(),
                                   [&](const QString& line) { return UpperAZ(line).compare(key) >= 0; });
  setList_.insert(before, id);
  setSelected_ = -1;
}

void TAutoScheduleEditor::AddSchedule() {
  // Without a selected available schedule, only the error is shown.
  if (availableSelected_ < 0) return Error("No item selected");
  Insert(available_[availableSelected_]);
}

void TAutoScheduleEditor::DropSchedule() {
  // Unlike AddSchedule, a drop with nothing selected is silently ignored.
  if (availableSelected_ >= 0) Insert(available_[availableSelected_]);
}

void TAutoScheduleEditor::RemoveSchedule() {
  if (setSelected_ < 0) return Error("No item selected");
  // Clearing the selection afterwards keeps a stale index from pointing at the line that moved up.
  setList_.removeAt(setSelected_);
  setSelected_ = -1;
}

// Builds the ids joined by tabs, then '=', the start and end short dates and the rule, separated
// by commas. The rule codes are "1,1" for every day, "1,0,<marks>" for chosen weekdays, "1,<n>"
// for every n days, "2,<n>,<marks>" for weekly and "3,<d>" for monthly. For example, ids A and B
// on Mondays and Fridays end in "1,0,0100010".
QString TAutoScheduleEditor::SetLine() const {
  QString rule;
  switch (period_) {
  case TPeriod::Daily:
    if (dailyRule_ == TDailyRule::Everyday) rule = QStringLiteral("1,1");
    else if (dailyRule_ == TDailyRule::Weekdays) rule = QStringLiteral("1,0,") + Marks(*this);
    else rule = QStringLiteral("1,") + QString::number(numDays_);
    break;
  case TPeriod::Weekly: rule = QStringLiteral("2,%1,").arg(numWeeks_) + Marks(*this); break;
  case TPeriod::Monthly: rule = QStringLiteral("3,%1").arg(dayOfMonth_); break;
  }
  return setList_.join(QLatin1Char('\t')) + QLatin1Char('=') + CalendarDateText::ShortDate(TDateTime::FromDate(startDate_)) +
         QLatin1Char(',') + CalendarDateText::ShortDate(TDateTime::FromDate(endDate_)) + QLatin1Char(',') + rule;
}

bool TAutoScheduleEditor::Ok() {
  // The comma operator shows the error and then returns false. The checks run in order, and only
  // the first failure is reported.
  if (setList_.isEmpty()) return Error("Empty set!"), false;
  if (endDate_ < startDate_) return Error("Illegal date range!"), false;
  // Only the two rules that write weekday marks need a checked day.
  const bool weekdays = (period_ == TPeriod::Daily && dailyRule_ == TDailyRule::Weekdays) || period_ == TPeriod::Weekly;
  if (weekdays && NoWeekdayChecked()) return Error("No weekdays selected!"), false;
  // The line is appended at the end of the shared list, and confirmed_ tells ShowModal that a line
  // was written.
  autoSets_ << SetLine();
  confirmed_ = true;
  return true;
}

bool TAutoScheduleEditor::ShowModal() {
  // Reset first, so a dialog closed without a successful Ok returns false.
  confirmed_ = false;
  AutoScheduleRequest request{*this};
  FormRegistry::Show(request);
  return confirmed_;
}

void TAutoScheduleEditor::PrepareForDay(const QStringList& scheduleIds, const QStringList& daySchedules,
                                        const QDate& today) {
  // In this order: "Everyday" is chosen before "Daily", so coming from a weekly or monthly
  // set the daily handler turns the choice to "Weekday".
  SetAvailableSchedules(scheduleIds);
  SetSetList(daySchedules);
  CheckEveryday();
  UncheckWeekdays();
  startDate_ = endDate_ = today;
  // If the period is already Daily, CheckDaily returns at once, and the rule stays Everyday with
  // the weekday boxes disabled.
  CheckDaily();
}

// CheckWeekdays runs after CheckDaily so the rule becomes Weekdays even when the period was
// already Daily and CheckDaily did nothing. The flags are cleared after that, so Ok will ask for
// at least one day.
void TAutoScheduleEditor::PrepareNew(const QStringList& scheduleIds, const QDate& today) {
  SetAvailableSchedules(scheduleIds);
  SetSetList({});
  CheckDaily();
  CheckWeekdays();
  UncheckWeekdays();
  startDate_ = endDate_ = today;
}

// Kind and Count follow SetLine's codes: kind 1 with count 1 for every day, 0 for weekdays and 2
// or more for every n days, kind 2 weekly and kind 3 monthly. The Check calls do nothing when that
// state is already set, so the explicit Show and Enable calls set the layout in either case.
void TAutoScheduleEditor::PrepareEdit(const QStringList& scheduleIds, const QStringList& setIds,
                                      const CalendarRules::TAutoSet& set) {
  SetSetList(setIds);
  SetAvailableSchedules(scheduleIds);
  startDate_ = set.StartDate.Date();
  endDate_ = set.EndDate.Date();
  switch (set.Kind) {
  case 1:
    CheckDaily();
    Show({rgpEveryday, rgpWeekdays, rgpEveryNDays, spnNumDays, lblDays, WeekdayBoxes}, true);
    Show({lblEvery, spnNumWeeks, lblWeeks, lblDate, spnDayOfMonth}, false);
    UncheckWeekdays();
    if (set.Count == 1) {
      CheckEveryday();
      Enable({WeekdayBoxes, spnNumDays, lblDays}, false);
    } else if (set.Count >= 2) {
      CheckEveryNDays();
      Enable({WeekdayBoxes}, false);
      Enable({spnNumDays, lblDays}, true);
      // Clamped, so a count of 150 shows as 99.
      SetNumDays(set.Count);
    } else if (set.Count == 0) {
      CheckWeekdays();
      Enable({WeekdayBoxes}, true);
      Enable({spnNumDays, lblDays}, false);
      // This replaces the flags cleared by UncheckWeekdays above.
      weekdays_ = set.Flags;
    }
    break;
  case 2:
    CheckWeekly();
    Show({rgpEveryday, rgpWeekdays, rgpEveryNDays, spnNumDays, lblDays, lblDate, spnDayOfMonth}, false);
    Show({WeekdayBoxes, lblEvery, spnNumWeeks, lblWeeks}, true);
    Enable({WeekdayBoxes}, true);
    // Clamped, so a count of 1 shows as 2 weeks.
    SetNumWeeks(set.Count);
    weekdays_ = set.Flags;
    break;
  case 3:
    CheckMonthly();
    Show({rgpEveryday, rgpWeekdays, rgpEveryNDays, spnNumDays, lblDays, lblEvery, spnNumWeeks, lblWeeks, WeekdayBoxes},
         false);
    UncheckWeekdays();
    Show({lblDate, spnDayOfMonth}, true);
    // Clamped to 1..31, so 0 shows as 1.
    SetDayOfMonth(set.Count);
    break;
  default: break; // a rule the editor never writes: shown as the controls stand
  }
}
