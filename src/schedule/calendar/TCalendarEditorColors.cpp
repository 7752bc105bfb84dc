// The calendar editor's colour sets: every combination of schedules on a day has its own
// colour, kept in the colour sets list; the colour scheme browser steps through them.
#include "schedule/calendar/TCalendarEditor.h"

#include "platform/sys/Prompter.h"

#include <set>

qint64 TCalendarEditor::ColorOfDay(TCell cell) {
  const TIndexSet& shown = ShownSet(grid_.Day(cell));
  const int before = colorSets_.Count();
  const qint64 color = colorSets_.ColorOf(shown);
  if (colorSets_.Count() != before) {
    if (colorBrowser_.index < 0) colorBrowser_.index = 0;
    RefreshColorBrowser();
  }
  return color;
}

// A colour set stays while a calendar day line, an auto-schedule set or a day of the
// window has its combination, also a day line far beyond the window.
void TCalendarEditor::PurgeColorSets() {
  std::set<TIndexSet> used;
  for (const QString& line : calendarLines_.mid(1)) {
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    used.insert(equals < 0 ? TIndexSet() : CalendarRules::IndexesOf(line.mid(equals + 1), scheduleIds_));
  }
  for (const QString& line : std::as_const(autoSets_)) used.insert(CalendarRules::GetAutoSetIndexes(line, scheduleIds_));
  for (const TIndexSet& shown : days_.shownSet) used.insert(shown);
  colorSets_.Purge([&](const TIndexSet& combination) { return used.count(combination) > 0; });
  RefreshColorBrowser();
}

void TCalendarEditor::RefreshColorBrowser() {
  TColorBrowser& b = colorBrowser_;
  const int m = colorSets_.Count();
  if (b.index > m - 1) b.index = m - 1;
  b.schedules.clear();
  b.swatch = kNoSetSwatch;
  if (b.index >= 0 && b.index < m) {
    b.swatch = colorSets_.Color(b.index).value_or(kNoSetSwatch);
    for (const int index : colorSets_.Combination(b.index)) b.schedules << scheduleIds_[index];
  }
  b.panelText = m == 0 ? QStringLiteral("No sets available") : QStringLiteral("Set %1 of %2").arg(b.index + 1).arg(m);
  b.deleteEnabled = b.changeEnabled = m != 0;
  b.prevEnabled = m != 0 && b.index != 0;
  b.nextEnabled = m != 0 && b.index + 1 != m;
}

void TCalendarEditor::ToggleColorBrowser() {
  colorBrowser_.visible = !colorBrowser_.visible;
  colorBrowser_.buttonCaption = colorBrowser_.visible ? QStringLiteral("Hide browser") : QStringLiteral("Show browser");
}

void TCalendarEditor::ColorNext() {
  if (colorBrowser_.index < colorSets_.Count() - 1) ++colorBrowser_.index;
  RefreshColorBrowser();
}

void TCalendarEditor::ColorPrev() {
  if (colorBrowser_.index >= 1) --colorBrowser_.index;
  RefreshColorBrowser();
}

// Deleting a colour set takes its combination off every calendar day and out of every
// auto-schedule set with exactly those schedules; a window day that still shows it gets a
// new colour set at the repaint.
void TCalendarEditor::ColorDelete() {
  const int shown = colorBrowser_.index;
  if (shown < 0 || shown >= colorSets_.Count()) return; // no set is shown
  const Prompter::Answer answer = Prompter::Current().Ask(
      Prompter::Kind::Confirmation, QString(), QStringLiteral("Are you sure you want To delete this set?"),
      Prompter::Ok | Prompter::Cancel, Prompter::Cancel);
  if (answer != Prompter::Ok) return;
  SaveDaySets();
  const TIndexSet combination = colorSets_.Combination(shown);
  bool deleted = false;
  for (qsizetype i = calendarLines_.size() - 1; i >= 1; --i) {
    const qsizetype equals = calendarLines_[i].indexOf(QLatin1Char('='));
    if (equals >= 0 && CalendarRules::IndexesOf(calendarLines_[i].mid(equals + 1), scheduleIds_) == combination) {
      calendarLines_.removeAt(i);
      deleted = true;
    }
  }
  for (qsizetype i = autoSets_.size() - 1; i >= 0; --i)
    if (CalendarRules::GetAutoSetIndexes(autoSets_[i], scheduleIds_) == combination) {
      autoSets_.removeAt(i);
      deleted = true;
    }
  if (deleted) LoadDaySets();
  colorSets_.Delete(shown);
  if (colorBrowser_.index == colorSets_.Count()) --colorBrowser_.index;
  RefreshColorBrowser();
  PaintDays();
}

bool TCalendarEditor::ColorAccepted(CalendarColorSets::TChange change) {
  const char* refusal = change == CalendarColorSets::TChange::Reserved ? "This color is reserved by the system!"
                        : change == CalendarColorSets::TChange::InUse  ? "Color already in use"
                                                                       : nullptr;
  if (refusal)
    Prompter::Current().Ask(Prompter::Kind::Error, QString(), QString::fromLatin1(refusal), Prompter::Ok, Prompter::Ok);
  return !refusal;
}

void TCalendarEditor::ColorChange(qint64 color) {
  const int shown = colorBrowser_.index;
  if (shown < 0 || shown >= colorSets_.Count()) return;
  ColorAccepted(colorSets_.ChangeColor(shown, color));
  PaintDays();
  RefreshColorBrowser();
}

void TCalendarEditor::GridSetColor(qint64 color) {
  const int day = grid_.Day(menuCell_);
  if (day == CalendarGrid::kNoDay || ShownSet(day).empty()) return;
  ColorAccepted(colorSets_.SetColorOf(ShownSet(day), color));
  PaintDays();
  RefreshColorBrowser();
}
