#pragma once
// "Schedule Calendar": the window of the calendar editor (TCalendarEditor). The day grid of
// 61 days with its yellow month panels, the schedule list beside it, the selected day's
// schedules in a list over the grid, the load time, the popup menus of the grid and of the
// day list, and the colour scheme browser (hidden until "Show browser").
//
// The window holds no calendar state of its own: every user action goes to the editor and
// the window then shows what the editor holds (Refresh). It asks the colour chooser itself
// and hands the editor only a colour the user confirmed.
#include "schedule/calendar/CalendarGrid.h"

#include <QDialog>
#include <functional>
#include <optional>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTimeEdit;
class TAHListBox;
class TCalendarEditor;
class TGetString;
class TStringAlignGrid;

class TfrmCalendar : public QDialog {
  Q_OBJECT
public:
  explicit TfrmCalendar(TCalendarEditor& editor, QWidget* parent = nullptr);

  TCalendarEditor& Editor() { return editor_; }
  // Shows what the editor holds.
  void Refresh();
  // The cell of the day offset in the grid's client area (the editor's grid layout).
  QRect DayRect(int day) const;

  QLabel* lblLoadTime;
  QTimeEdit* edtLoadTime;
  TStringAlignGrid* grdCalendarDays;
  QLabel* pnlMonthName[CalendarGrid::kPanels];
  QLabel* lblScheduleList;
  TAHListBox* lstSchedules;
  TAHListBox* lstSchedulesOnDay;
  QMenu* mnuDaySchedPopup;
  QMenu* mnuGridPopup;
  QPushButton* btnShowColorBrowser;
  QPushButton* btnAutoScheduleSets;
  QPushButton* btnPrev;
  QPushButton* btnNext;
  QPushButton* btnClear;
  QPushButton* btnExit;
  QPushButton* btnHelp;

  // The colour scheme browser.
  QFrame* bvlColorBrowser;
  QLabel* lblColorBrowser;
  QLabel* pnlColorScheme;
  TAHListBox* lstColorsSchedules;
  QFrame* shpColor;
  QPushButton* btnColorPrev;
  QPushButton* btnColorDelete;
  QPushButton* btnColorSelect;
  QPushButton* btnColorNext;
  QPushButton* btnColorHelp;

  // The text-entry dialog, there from the window's showing to its closing; no command of
  // the calendar shows it.
  TGetString* GetString = nullptr;

protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

private:
  using TCell = CalendarGrid::TCell;

  void CreateGrid();
  void CreateLists();
  void CreateMenus();
  void CreateButtons();
  void CreateColorBrowser();
  QAction* AddAction(QMenu* menu, const char* name, const char* caption, void (TfrmCalendar::*handler)());
  // Runs a command of the editor and shows what it left.
  void Do(const std::function<void()>& command);

  void ShowGrid();
  void ShowDayList();
  void ShowMenus();
  void ShowColorBrowser();
  TCell CellAt(QPoint pos) const;

  void grdCalendarDaysDragOver(QWidget* source, QPoint pos, bool& accept);
  void grdCalendarDaysDragDrop(QWidget* source, QPoint pos);
  bool grdCalendarDaysMouseDown(QMouseEvent* event);
  void grdCalendarDaysClick(QMouseEvent* event);
  void lstSchedulesOnDayMouseDown(QMouseEvent* event);
  void mnuDayDeleteClick();
  void mnuDayAutoSchedClick();
  void mnuDayCutClick();
  void mnuDayCopyClick();
  void mnuDayPasteClick();
  void mnuGridCutClick();
  void mnuGridCopyClick();
  void mnuGridPasteClick();
  void mnuGridSetColorClick();
  void btnColorSelectClick();
  // The colour chooser, opened on the colour given; the colour the user confirmed, as a
  // stored colour value, or none when cancelled.
  std::optional<qint64> ChooseColor(qint64 initial);

  TCalendarEditor& editor_;
  TCell pressedCell_; // where the left button went down on the grid
  bool refreshing_ = false;
};
