#pragma once
// "Schedule Calendar": the calendar editor without its window. It shows 61 days as a
// month calendar beside the stored schedules; the user drops schedules on days, moves
// them between days, deletes them, copies and pastes a schedule or a whole day, colours
// each combination of schedules (colour sets), keeps auto-schedule sets that put
// schedules on days by a rule, and sets the time of day at which the calendar loads each
// day's schedules.
//
// It works on copies of four lists (calendar lines, schedule ids, colour sets,
// auto-schedule sets) and hands them back when the dialog closes; it opens no file. The
// calendar lines are rebuilt on today after every change of a day: days before today
// disappear, days after the window keep their text. Each window day has its
// CalendarSet (what the calendar lines put on it) and its ShownSet (that plus the
// auto-schedule sets); the grid, the colours, the day list and the day clipboard work on
// ShownSet, only CalendarSet is written back.
//
// The window mirrors the state below (cell texts and colours, panels, the day list, the
// menus' items, the colour browser) and calls the commands for the user's actions; the
// model asks its message boxes through the prompter and its sub-dialogs through the
// form registry. Today comes from the clock.
#include "schedule/CalendarColorSets.h"
#include "schedule/calendar/CalendarDaySets.h"
#include "schedule/calendar/CalendarGrid.h"
#include "schedule/calendar/TAutoScheduleEditor.h"
#include "schedule/calendar/TAutoSetBrowser.h"

#include <QSet>
#include <functional>
#include <memory>

struct CalendarEditRequest;

class TCalendarEditor {
public:
  using TCell = CalendarGrid::TCell;
  using TIndexSet = CalendarRules::TIndexSet;
  static constexpr qint64 kWhite = 16777215;
  static constexpr qint64 kSelectedDay = 14084567;
  static constexpr qint64 kNoSetSwatch = 12632256; // silver
  static constexpr qint64 kSundayFont = 255;       // red

  struct TMenu {
    bool cut = false;
    bool copy = false;
    bool paste = true;
    bool del = false;       // day list only
    bool autoSchedule = false; // day list only
    bool setColor = false;  // grid only
  };

  struct TColorBrowser {
    bool visible = false;
    QString buttonCaption = QStringLiteral("Show browser");
    int index = 0; // ColorSetIndex: the set shown, -1 for none
    QString panelText;
    QStringList schedules;
    qint64 swatch = kNoSetSwatch;
    bool prevEnabled = false;
    bool nextEnabled = false;
    bool deleteEnabled = false;
    bool changeEnabled = false;
  };

  // Created with the dialog: the set editor and the browser, and the load time read from
  // the settings ("Start Time" of "CalendarFiles", midnight by default).
  TCalendarEditor();
  ~TCalendarEditor();
  TCalendarEditor(const TCalendarEditor&) = delete;
  TCalendarEditor& operator=(const TCalendarEditor&) = delete;

  // The whole run: takes copies of the request's lists, runs the opening set-up, calls
  // showModal, which shows the dialog until the user closes it, then writes the load time
  // and replaces the request's lists with the edited ones. Lines that cannot be read are
  // passed over and told, naming the file; a first calendar line that is no date leaves
  // the calendar's days unshown and the lines as they were until a schedule is placed.
  void Execute(CalendarEditRequest& request, const std::function<void(TCalendarEditor&)>& showModal);

  // --- what the window shows
  const CalendarGrid::TLayout& Grid() const { return grid_; }
  TDateTime WindowStart() const { return windowStart_; }
  qint64 CellColor(TCell cell) const;
  // The cell's text is red ("Sun" of the header row).
  static bool CellRed(TCell cell) { return cell.col == 0 && cell.row == 0; }
  const TIndexSet& CalendarSet(int day) const { return days_.calendarSet[size_t(day)]; }
  const TIndexSet& ShownSet(int day) const { return days_.shownSet[size_t(day)]; }
  TCell SelectedCell() const { return selectedCell_; }
  TCell MenuCell() const { return menuCell_; }
  bool PrevEnabled() const { return prevEnabled_; }

  // The selected day's schedules (lstSchedulesOnDay), shown beside its cell.
  bool DayListVisible() const { return dayListVisible_; }
  const QStringList& DayList() const { return dayList_; }
  int DayListSelected() const { return dayListSelected_; }
  void SelectDayListLine(int index);
  TCell DayListCell() const { return dayListCell_; }

  TMenu GridMenu() const { return gridMenu_; }
  TMenu DayMenu() const { return dayMenu_; }
  const TColorBrowser& ColorBrowser() const { return colorBrowser_; }

  const QStringList& CalendarLines() const { return calendarLines_; }
  const QStringList& ScheduleIds() const { return scheduleIds_; }
  const QStringList& AutoSets() const { return autoSets_; }
  CalendarColorSets& ColorSets() { return colorSets_; }
  const QString& CopiedSchedule() const { return copiedSchedule_; }
  const TIndexSet& CopiedDay() const { return copiedDay_; }

  // The time of day the calendar loads each day's schedules (a fraction of a day).
  double LoadTime() const { return loadTime_; }
  void SetLoadTime(double timeOfDay);

  TAutoScheduleEditor& SetEditor() { return *setEditor_; }
  TAutoSetBrowser& Browser() { return *browser_; }

  // --- the user's actions
  // Dragging over a cell: accepted over a day. A drag from the day list hides it.
  enum class TSource { ScheduleList, DayList, Grid };
  bool DragOver(TCell cell, TSource source);
  // Drops on a cell: the schedule at the index of the schedule list; the day list's
  // selected line (moved from the selected day); or a cell of the grid (selects the day).
  void DropSchedule(TCell target, int scheduleIndex);
  void DropFromDayList(TCell target);
  void DropFromGrid(TCell target);
  // A press on the form's background or on the schedule list closes the day list.
  void PressBackground();
  // A right press on the grid: true when the cell is a day and the grid menu opens on it.
  bool GridRightPress(TCell cell);
  // A press on the day list sets its menu's items.
  void DayListPress(bool rightButton);
  // The day list's menu.
  void DayDelete();
  void DayAutoSchedule();
  void DayCut();
  void DayCopy();
  void DayPaste();
  // The grid menu, on MenuCell's day.
  void GridCut();
  void GridCopy();
  void GridPaste();
  // "Set color scheme" with the colour the user confirmed.
  void GridSetColor(qint64 color);
  // "Next >>", "<< Prev", "Clear" (asks first), "Auto scheduled sets".
  void Next();
  void Prev();
  void Clear();
  void ShowAutoSets();
  // The colour scheme browser: "Show browser" / "Hide browser", "Next set",
  // "Previous set", "Delete set" (asks first), "Change color" with the colour the user
  // confirmed.
  void ToggleColorBrowser();
  void ColorNext();
  void ColorPrev();
  void ColorDelete();
  void ColorChange(qint64 color);

private:
  // Execute's steps.
  void Open(const CalendarEditRequest& request);
  void FormActivate();
  void FormClose();
  void HandBack(CalendarEditRequest& request);

  void BuildGrid(TDateTime start);
  void LoadDaySets();
  void SaveDaySets();
  void PaintDays();
  void ShowDay(TCell cell);
  // The cell's colour when it is not the selected one shown: white for an empty day.
  qint64 OwnColor(TCell cell);
  qint64 ColorOfDay(TCell cell);
  void PaintCell(TCell cell, qint64 color);
  void PurgeColorSets();
  void RefreshColorBrowser();
  void SetColorSetIndex(int index);
  void HideDayList() { dayListVisible_ = false; }
  // The selected day's offset, or -1 when no day is selected.
  int SelectedDay() const;
  void RemoveFromSelectedDay(int index);
  void AddToDay(int day, const TIndexSet& indexes);
  void ReportSkipped();
  void TodayDateLine();
  // A colour the user chose, refused when it is reserved or in use.
  bool ColorAccepted(CalendarColorSets::TChange change);
  static TDateTime Today();

  QStringList calendarLines_;
  QStringList scheduleIds_;
  QStringList autoSets_;
  CalendarColorSets colorSets_{{}, {}};
  std::unique_ptr<TAutoScheduleEditor> setEditor_;
  std::unique_ptr<TAutoSetBrowser> browser_;
  double loadTime_ = 0.0;

  TDateTime windowStart_;
  CalendarGrid::TLayout grid_;
  std::array<std::array<qint64, CalendarGrid::kRows>, CalendarGrid::kColumns> cellColor_{};
  CalendarDaySets::TDays days_;
  TCell selectedCell_;
  TCell menuCell_;
  bool prevEnabled_ = false;
  bool dayListVisible_ = false;
  QStringList dayList_;
  int dayListSelected_ = -1;
  TCell dayListCell_;
  TMenu gridMenu_;
  TMenu dayMenu_;
  TColorBrowser colorBrowser_;
  QString copiedSchedule_;
  TIndexSet copiedDay_;
  QList<CalendarRules::TSkippedLine> skipped_;
  QSet<QString> reported_;
};
