/*
 * Holds the calendar dialog's state: the auto-schedule set lines shared by reference with the set
 * editor and browser, the calendar lines, the day sets of the current window, the grid text and
 * the cell colors. Execute runs one session: Open copies the request in and loads the days,
 * FormActivate builds the grid from today, the caller's showModal runs the window, FormClose
 * stores the load time, and HandBack saves the days and copies everything back. Edits that change
 * a day call SaveDaySets right away, and moving the window saves, shifts and reloads.
 */
#include "schedule/calendar/TCalendarEditor.h"

#include "model/EConvertError.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Prompter.h"
#include "schedule/CalendarDateText.h"
#include "schedule/calendar/CalendarForms.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/SettingsKeys.h"
#include "store/settings/TUtRegIni.h"

#include <cmath>

namespace {
namespace Keys = SettingsKeys::CalendarFiles;

std::unique_ptr<TUtRegIni> CalendarSettings() { return OpenSettingsFile(QString::fromLatin1(Keys::Section)); }
} // namespace

// The browser is given *setEditor_, so it edits through the same editor and both work on this
// object's autoSets_.
TCalendarEditor::TCalendarEditor()
    : setEditor_(std::make_unique<TAutoScheduleEditor>(autoSets_)),
      browser_(std::make_unique<TAutoSetBrowser>(autoSets_, *setEditor_)) {
  // SetLoadTime keeps only the fraction of a day: 1.25 becomes 0.25, and -0.25 becomes 0.75
  // because the floor is -1.
  SetLoadTime(CalendarSettings()->ReadFloat(QString::fromLatin1(Keys::StartTime.Key), Keys::StartTime.Default));
  windowStart_ = Today();
  grid_ = CalendarGrid::BuildGrid(windowStart_);
  for (auto& column : cellColor_) column.fill(kWhite);
}

TCalendarEditor::~TCalendarEditor() = default;

TDateTime TCalendarEditor::Today() { return TDateTime::FromDate(Clock::Current().Now().date()); }

void TCalendarEditor::SetLoadTime(double timeOfDay) { loadTime_ = timeOfDay - std::floor(timeOfDay); }

void TCalendarEditor::Execute(CalendarEditRequest& request, const std::function<void(TCalendarEditor&)>& showModal) {
  Open(request);
  FormActivate();
  showModal(*this);
  FormClose();
  HandBack(request);
}

void TCalendarEditor::Open(const CalendarEditRequest& request) {
  // The random field survives the rebuild of the color sets from the request.
  const auto random = colorSets_.random;
  colorSets_ = CalendarColorSets(request.colorSets, request.scheduleIds);
  colorSets_.random = random;
  scheduleIds_ = request.scheduleIds;
  autoSets_ = request.autoSets;
  calendarLines_ = request.calendarLines;
  // Cleared so that each session reports unreadable lines again.
  skipped_.clear();
  reported_.clear();
  // LoadDaySets reads relative to windowStart_, so the window has to be set to today first.
  windowStart_ = Today();
  LoadDaySets();
  copiedDay_.clear();
}

void TCalendarEditor::FormActivate() {
  // The window starts today, and Prev never goes before today.
  prevEnabled_ = false;
  BuildGrid(Today());
  colorBrowser_.index = 0;
  colorBrowser_.visible = false;
  colorBrowser_.buttonCaption = QStringLiteral("Show browser");
  RefreshColorBrowser();
  copiedSchedule_.clear();
}

void TCalendarEditor::FormClose() {
  CalendarSettings()->WriteFloat(QString::fromLatin1(Keys::StartTime.Key), loadTime_);
}

void TCalendarEditor::HandBack(CalendarEditRequest& request) {
  request.scheduleIds = scheduleIds_;
  SaveDaySets();
  // A list left with a single line is handed back empty.
  if (calendarLines_.size() == 1) calendarLines_.clear();
  request.calendarLines = calendarLines_;
  request.colorSets = colorSets_.Lines();
  request.autoSets = autoSets_;
  selectedCell_ = {};
}

// Cells outside the grid read as white.
qint64 TCalendarEditor::CellColor(TCell cell) const {
  if (cell.col < 0 || cell.col >= CalendarGrid::kColumns || cell.row < 0 || cell.row >= CalendarGrid::kRows) return kWhite;
  return cellColor_[size_t(cell.col)][size_t(cell.row)];
}

// Writes outside the grid are ignored.
void TCalendarEditor::PaintCell(TCell cell, qint64 color) {
  if (cell.col >= 0 && cell.col < CalendarGrid::kColumns && cell.row >= 0 && cell.row < CalendarGrid::kRows)
    cellColor_[size_t(cell.col)][size_t(cell.row)] = color;
}

void TCalendarEditor::SelectDayListLine(int index) {
  dayListSelected_ = index >= 0 && index < dayList_.size() ? index : -1;
}

int TCalendarEditor::SelectedDay() const {
  // Row 0 counts as no selection, and a selected cell that holds no day also gives -1.
  if (selectedCell_.row == 0) return -1;
  const int day = grid_.Day(selectedCell_);
  return day == CalendarGrid::kNoDay ? -1 : day;
}

void TCalendarEditor::BuildGrid(TDateTime start) {
  // The start is floored to a whole day. The colors are reset and the day list is hidden before
  // PaintDays fills the grid again.
  windowStart_ = TDateTime(std::floor(start.Days()));
  grid_ = CalendarGrid::BuildGrid(windowStart_);
  for (auto& column : cellColor_) column.fill(kWhite);
  HideDayList();
  PaintDays();
}

void TCalendarEditor::LoadDaySets() {
  days_ = CalendarDaySets::LoadDaySets(calendarLines_, autoSets_, scheduleIds_, windowStart_, skipped_);
  ReportSkipped();
}

void TCalendarEditor::SaveDaySets() {
  CalendarDaySets::SaveDaySets(calendarLines_, days_, scheduleIds_, windowStart_, Today(), skipped_);
  ReportSkipped();
}

// Lines that cannot be read are passed over; each is told once while the editor is open.
void TCalendarEditor::ReportSkipped() {
  QList<CalendarRules::TSkippedLine> calendar;
  QList<CalendarRules::TSkippedLine> sets;
  // reported_ is keyed by the line's text, so a line with the same text is reported only once
  // while the editor is open.
  for (const CalendarRules::TSkippedLine& line : std::as_const(skipped_)) {
    if (reported_.contains(line.line)) continue;
    reported_.insert(line.line);
    (calendarLines_.contains(line.line) ? calendar : sets).append(line);
  }
  skipped_.clear();
  if (!calendar.isEmpty())
    Prompter::ShowMessage(CalendarRules::SkippedLinesText(QStringLiteral("calendar.txt"), calendar), Prompter::Kind::Warning);
  if (!sets.isEmpty())
    Prompter::ShowMessage(CalendarRules::SkippedLinesText(QStringLiteral("autosets.txt"), sets), Prompter::Kind::Warning);
}

// White for cells without a day or days with no shown schedules; otherwise the day's color.
qint64 TCalendarEditor::OwnColor(TCell cell) {
  const int day = grid_.Day(cell);
  if (day == CalendarGrid::kNoDay || ShownSet(day).empty()) return kWhite;
  return ColorOfDay(cell);
}

void TCalendarEditor::PaintDays() {
  for (int col = 0; col < CalendarGrid::kColumns; ++col)
    for (int row = 2; row < CalendarGrid::kRows; ++row) PaintCell({col, row}, OwnColor({col, row}));
  // Repainting the selected day last keeps its highlight over its own color.
  if (dayListVisible_ && SelectedDay() >= 0) PaintCell(selectedCell_, kSelectedDay);
  PurgeColorSets();
}

void TCalendarEditor::ShowDay(TCell cell) {
  dayList_.clear();
  // The list shows the ids of the day's shown set in that set's order.
  for (const int index : ShownSet(grid_.Day(cell))) dayList_ << scheduleIds_[index];
  dayListSelected_ = -1;
  dayListCell_ = cell;
  dayListVisible_ = true;
  // The old selected cell gets its own color back before the new one is highlighted.
  if (SelectedDay() >= 0) PaintCell(selectedCell_, OwnColor(selectedCell_));
  PaintCell(cell, kSelectedDay);
  selectedCell_ = cell;
}

// Both sets change, so the day is written back as a calendar entry and shown at once.
void TCalendarEditor::AddToDay(int day, const TIndexSet& indexes) {
  days_.calendarSet[size_t(day)].insert(indexes.begin(), indexes.end());
  days_.shownSet[size_t(day)].insert(indexes.begin(), indexes.end());
}

void TCalendarEditor::RemoveFromSelectedDay(int index) {
  const int day = SelectedDay();
  // Without a selected day nothing is removed.
  if (day < 0) return;
  days_.calendarSet[size_t(day)].erase(index);
  days_.shownSet[size_t(day)].erase(index);
}

bool TCalendarEditor::DragOver(TCell cell, TSource source) {
  // A drop target is any grid cell from row 1 down that has text. A drag from the day list hides
  // the list and restores the selected cell's color.
  const bool day = cell.row >= 1 && cell.row < CalendarGrid::kRows && cell.col >= 0 && cell.col < CalendarGrid::kColumns &&
                   !grid_.text[size_t(cell.col)][size_t(cell.row)].isEmpty();
  if (day && source == TSource::DayList) {
    HideDayList();
    if (SelectedDay() >= 0) PaintCell(selectedCell_, OwnColor(selectedCell_));
  }
  return day;
}

void TCalendarEditor::DropSchedule(TCell target, int scheduleIndex) {
  if (!grid_.IsDay(target)) return;
  // An index out of range adds nothing, but the target is still repainted, saved and shown.
  if (scheduleIndex >= 0 && scheduleIndex < scheduleIds_.size()) AddToDay(grid_.Day(target), {scheduleIndex});
  PaintCell(target, OwnColor(target));
  SaveDaySets();
  PurgeColorSets();
  ShowDay(target);
}

void TCalendarEditor::DropFromDayList(TCell target) {
  if (!grid_.IsDay(target)) return;
  const int from = SelectedDay();
  const int index = dayListSelected_ >= 0 ? CalendarRules::LastIndexOf(scheduleIds_, dayList_[dayListSelected_]) : -1;
  // Onto its own day nothing moves: a schedule of an auto-schedule set would otherwise
  // become a calendar entry of the day.
  if (from >= 0 && index >= 0 && from != grid_.Day(target)) {
    RemoveFromSelectedDay(index);
    AddToDay(grid_.Day(target), {index});
    SaveDaySets();
    PurgeColorSets();
    // Once the source day has no schedules left, its cell turns white.
    if (ShownSet(from).empty()) PaintCell(selectedCell_, kWhite);
    PaintCell(target, OwnColor(target));
  }
  ShowDay(target);
}

void TCalendarEditor::DropFromGrid(TCell target) {
  if (grid_.IsDay(target)) ShowDay(target);
}

void TCalendarEditor::PressBackground() {
  if (SelectedDay() < 0) return;
  HideDayList();
  PaintCell(selectedCell_, OwnColor(selectedCell_));
}

// Returns whether the day menu may open; cut, copy and set color are offered only when the day has
// schedules. menuCell_ keeps the cell for the menu's actions.
bool TCalendarEditor::GridRightPress(TCell cell) {
  HideDayList();
  if (!grid_.IsDay(cell)) return false;
  menuCell_ = cell;
  const bool any = !ShownSet(grid_.Day(cell)).empty();
  gridMenu_ = {};
  gridMenu_.cut = gridMenu_.copy = gridMenu_.setColor = any;
  return true;
}

void TCalendarEditor::DayListPress(bool rightButton) {
  // Menu items are enabled only for a right-button press on a non-empty list.
  const bool any = rightButton && !dayList_.isEmpty();
  dayMenu_ = {};
  dayMenu_.cut = dayMenu_.copy = dayMenu_.del = dayMenu_.autoSchedule = any;
}

void TCalendarEditor::DayDelete() {
  if (dayListSelected_ < 0) {
    Prompter::ShowMessage(QStringLiteral("No item selected!"));
    return;
  }
  // The day is updated and saved first; the list line is removed only afterwards.
  RemoveFromSelectedDay(CalendarRules::LastIndexOf(scheduleIds_, dayList_[dayListSelected_]));
  SaveDaySets();
  PurgeColorSets();
  dayList_.removeAt(dayListSelected_);
  dayListSelected_ = -1;
}

void TCalendarEditor::DayAutoSchedule() {
  // On OK the editor appends a line to autoSets_, so the days are reloaded and repainted to show
  // the new set.
  setEditor_->PrepareForDay(scheduleIds_, dayList_, Today().Date());
  setEditor_->ShowModal();
  LoadDaySets();
  PaintDays();
}

void TCalendarEditor::ShowAutoSets() {
  browser_->SetSchedules(scheduleIds_);
  browser_->ShowModal();
  LoadDaySets();
  PaintDays();
}

// Lines still counted from a first line that is no date keep it (SaveDaySets).
void TCalendarEditor::TodayDateLine() {
  // A single line is cleared, the same rule HandBack applies.
  if (calendarLines_.size() == 1) return calendarLines_.clear();
  if (calendarLines_.isEmpty()) return;
  try {
    // Only a first line that parses as a date is replaced with today's date; any other first line
    // is kept.
    CalendarDateText::ParseDate(calendarLines_.first());
  } catch (const EConvertError&) {
    return;
  }
  calendarLines_[0] = CalendarDateText::ShortDate(Today());
}

void TCalendarEditor::Next() {
  selectedCell_ = {};
  // Saved before moving, because LoadDaySets replaces days_ for the new window.
  SaveDaySets();
  windowStart_ = TDateTime(windowStart_.Days() + CalendarRules::kWindowDays);
  LoadDaySets();
  TodayDateLine();
  BuildGrid(windowStart_);
  prevEnabled_ = true;
}

void TCalendarEditor::Prev() {
  if (!prevEnabled_) return; // the window never starts before today
  selectedCell_ = {};
  SaveDaySets();
  windowStart_ = TDateTime(windowStart_.Days() - CalendarRules::kWindowDays);
  LoadDaySets();
  TodayDateLine();
  BuildGrid(windowStart_);
  // Stays enabled only while the window starts after today; moving back to today's window disables
  // it.
  prevEnabled_ = Today() < windowStart_;
}

void TCalendarEditor::Clear() {
  const Prompter::Answer answer =
      Prompter::Current().Ask(Prompter::Kind::Confirmation, QString(),
                              QStringLiteral("Are you sure you want To clear the contents of the calendar?"),
                              Prompter::Ok | Prompter::Cancel, Prompter::Cancel);
  // Only Ok clears the calendar.
  if (answer != Prompter::Ok) return;
  HideDayList();
  calendarLines_.clear();
  days_.Clear();
  SaveDaySets();
  // The days are rebuilt from the emptied calendar lines and autoSets_, which Clear leaves
  // untouched.
  LoadDaySets();
  PaintDays();
}
