/*
 * Shows the schedule calendar: a day grid with floating month panels, the schedule list, a day
 * list that floats over the grid, two popup menus and the command buttons. TCalendarEditor holds
 * all of the state. Each command runs through Do, which calls the editor and then Refresh, and
 * Refresh rewrites the grid, the day list and the colour browser from it. Mouse presses and
 * releases on the grid and on both lists reach the window through eventFilter on their viewports.
 * Drags from either list or from the grid end in grdCalendarDaysDragDrop. The GetString helper
 * lives from the first show until the window is closed.
 */
#include "schedule/forms/TfrmCalendar.h"

#include "platform/sys/HelpRequest.h"
#include "platform/sys/HelpTopics.h"
#include "platform/sys/ScopeGuard.h"
#include "reports/engine/RptDateTimeText.h"
#include "schedule/calendar/CalendarForms.h"
#include "schedule/calendar/TCalendarEditor.h"
#include "schedule/forms/CalendarFormParts.h"
#include "schedule/forms/TGetString.h"
#include "widgets/ColorValue.h"
#include "widgets/WdgPickerLayout.h"
#include "widgets/lists/TAHListBox.h"
#include "widgets/lists/TControlDrag.h"
#include "widgets/lists/TStringAlignGrid.h"
#include "widgets/lists/core/TAHListItems.h"

#include <QColorDialog>
#include <QHideEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimeEdit>
#include <cmath>

namespace {
// Where the controls stand in the client area (639 x 475).
constexpr QPoint kGridAt{8, 8};
constexpr int kListLeft = 240;
constexpr int kListWidth = 132;
constexpr int kRightLeft = 384;
constexpr int kRightWidth = 247;
constexpr QSize kDayListSize{120, 95};
constexpr int kDayListGap = 4; // between the day list and the schedule list beside it
constexpr QSize kPanelSize{216, 24};
constexpr qint64 kPanelColor = 65535;           // yellow
constexpr qint64 kCurrentCellColor = 0xFFFF00; // the grid's own selection: aqua
// 86,400,000 ms. The editor keeps the load time as a fraction of a day.
constexpr int kMsPerDay = 24 * 60 * 60 * 1000;
} // namespace

TfrmCalendar::TfrmCalendar(TCalendarEditor& editor, QWidget* parent) : QDialog(parent), editor_(editor) {
  FixedDialog(*this, "TfrmCalendar", "Schedule Calendar", {639, 475}, true);

  lblLoadTime =
      PlacedLabel(this, "lblLoadTime", "Time For Calendar To Load Schedules:", {kRightLeft, 8, kRightWidth, 18});
  edtLoadTime = new QTimeEdit(this);
  edtLoadTime->setObjectName(QStringLiteral("edtLoadTime"));
  WdgPickerLayout(*edtLoadTime, RptDateTimeText::ShownTimeLayout(true));
  QFont large = edtLoadTime->font();
  large.setPointSize(14);
  edtLoadTime->setFont(large);
  edtLoadTime->setGeometry(kRightLeft, 28, 160, 34);
  // The fraction is turned into milliseconds and wrapped into one day. Example: 0.25 gives
  // 21,600,000 ms, which is 06:00, and 1.0 wraps to 00:00.
  edtLoadTime->setTime(QTime(0, 0).addMSecs(int(std::lround(editor_.LoadTime() * kMsPerDay)) % kMsPerDay));
  connect(edtLoadTime, &QTimeEdit::timeChanged, this,
          [this](QTime time) { editor_.SetLoadTime(time.msecsSinceStartOfDay() / double(kMsPerDay)); });

  CreateGrid();
  CreateLists();
  CreateMenus();
  CreateButtons();
  CreateColorBrowser();
  Refresh();
}

void TfrmCalendar::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Created at most once per show, and only when none exists yet.
  if (!GetString) GetString = new TGetString(this);
}

void TfrmCalendar::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  // A spontaneous hide comes from the window system, so GetString is kept. Any other hide deletes
  // it, and the next show creates a new one.
  if (event->spontaneous()) return; // minimised, not closed
  delete GetString;
  GetString = nullptr;
}

void TfrmCalendar::CreateGrid() {
  grdCalendarDays = new TStringAlignGrid(this);
  TStringAlignGrid& grid = *grdCalendarDays;
  grid.setObjectName(QStringLiteral("grdCalendarDays"));
  grid.SetColCount(CalendarGrid::kColumns);
  grid.SetRowCount(CalendarGrid::kRows);
  // Row 0 is the fixed heading row. ShowGrid sets text for it but colours only the rows below it.
  grid.SetFixedCols(0);
  grid.SetFixedRows(1);
  grid.SetDefaultColWidth(30);
  grid.SetDefaultRowHeight(24);
  grid.SetGridLineWidth(1);
  grid.SetScrollBars(TGridScrollBars::ssNone);
  grid.SetAlignment(TMyAlign::alCenter);
  grid.SetSelectedCellColor(ColorValue::ToColor(kCurrentCellColor));
  grid.GetFontCell(0, 0).SetColor(ColorValue::ToColor(TCalendarEditor::kSundayFont));
  grid.move(kGridAt);
  // The width fits the cells plus a small margin. The height follows the editor's layout, and
  // ShowGrid applies it again on every refresh.
  grid.resize(grid.CellsExtent().width() + 4, editor_.Grid().height);
  grid.Drag().SetDragMode(TDragMode::Automatic);
  // Leave states are ignored, so only hovering inside the grid asks the editor.
  grid.Drag().OnDragOver = [this](QWidget*, QWidget* source, QPoint pos, TDragOverState state, bool& accept) {
    if (state != TDragOverState::Leave) grdCalendarDaysDragOver(source, pos, accept);
  };
  grid.Drag().OnDragDrop = [this](QWidget*, QWidget* source, QPoint pos) { grdCalendarDaysDragDrop(source, pos); };
  // The grid's viewport gets the mouse presses, so the filter watches it rather than the grid.
  grid.viewport()->installEventFilter(this);

  // The panels are only created here. ShowGrid sets their text, place and visibility.
  for (int i = 0; i < CalendarGrid::kPanels; ++i) {
    auto* panel = new QLabel(this);
    panel->setObjectName(QStringLiteral("pnlMonthName%1").arg(i + 1));
    panel->setAlignment(Qt::AlignCenter);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setAutoFillBackground(true);
    QPalette colors = panel->palette();
    colors.setColor(QPalette::Window, ColorValue::ToColor(kPanelColor));
    colors.setColor(QPalette::WindowText, Qt::black);
    panel->setPalette(colors);
    panel->resize(kPanelSize);
    pnlMonthName[i] = panel;
  }
}

void TfrmCalendar::CreateLists() {
  lblScheduleList = PlacedLabel(this, "lblScheduleList", "Schedule List", {kListLeft, 8, kListWidth, 16});
  // The list's height derives from the grid's height, and ShowGrid keeps it in step.
  lstSchedules = PlacedList(this, "lstSchedules",
                            {kListLeft, 24, kListWidth, CalendarGrid::ScheduleListHeight(editor_.Grid().height)}, true);
  // The schedule ids are filled in once, here. Refresh does not rewrite this list.
  lstSchedules->Items().SetStrings(editor_.ScheduleIds());
  lstSchedules->viewport()->installEventFilter(this);

  // The list starts hidden at the origin. ShowDayList places and shows it from the editor's state.
  lstSchedulesOnDay = PlacedList(this, "lstSchedulesOnDay", {QPoint(), kDayListSize}, true);
  lstSchedulesOnDay->hide();
  lstSchedulesOnDay->viewport()->installEventFilter(this);
  OnSelectedLine(*lstSchedulesOnDay, this, [this](int line) {
    if (!refreshing_) editor_.SelectDayListLine(line);
  });
}

// The object name lets ShowMenus find the action again with findChild.
QAction* TfrmCalendar::AddAction(QMenu* menu, const char* name, const char* caption, void (TfrmCalendar::*handler)()) {
  QAction* action = menu->addAction(QString::fromLatin1(caption));
  action->setObjectName(QString::fromLatin1(name));
  connect(action, &QAction::triggered, this, handler);
  return action;
}

void TfrmCalendar::CreateMenus() {
  mnuDaySchedPopup = new QMenu(this);
  mnuDaySchedPopup->setObjectName(QStringLiteral("mnuDaySchedPopup"));
  AddAction(mnuDaySchedPopup, "mnuDayCut", "Cut", &TfrmCalendar::mnuDayCutClick);
  AddAction(mnuDaySchedPopup, "mnuDayCopy", "Copy", &TfrmCalendar::mnuDayCopyClick);
  AddAction(mnuDaySchedPopup, "mnuDayPaste", "Paste", &TfrmCalendar::mnuDayPasteClick);
  mnuDaySchedPopup->addSeparator();
  AddAction(mnuDaySchedPopup, "mnuDayDelete", "Delete", &TfrmCalendar::mnuDayDeleteClick);
  mnuDaySchedPopup->addSeparator();
  AddAction(mnuDaySchedPopup, "mnuDayAutoSched", "Auto schedule this set", &TfrmCalendar::mnuDayAutoSchedClick);

  mnuGridPopup = new QMenu(this);
  mnuGridPopup->setObjectName(QStringLiteral("mnuGridPopup"));
  AddAction(mnuGridPopup, "mnuGridCut", "Cut", &TfrmCalendar::mnuGridCutClick);
  AddAction(mnuGridPopup, "mnuGridCopy", "Copy", &TfrmCalendar::mnuGridCopyClick);
  AddAction(mnuGridPopup, "mnuGridPaste", "Paste", &TfrmCalendar::mnuGridPasteClick);
  mnuGridPopup->addSeparator();
  AddAction(mnuGridPopup, "mnuGridSetColor", "Set color scheme", &TfrmCalendar::mnuGridSetColorClick);
}

void TfrmCalendar::CreateButtons() {
  btnPrev = PlacedButton(this, "btnPrev", "<< Prev", {kRightLeft, 72, 110, 26});
  btnNext = PlacedButton(this, "btnNext", "Next >>", {kRightLeft + kRightWidth - 110, 72, 110, 26});
  btnAutoScheduleSets =
      PlacedButton(this, "btnAutoScheduleSets", "Auto scheduled sets", {kRightLeft, 106, kRightWidth, 26});
  btnShowColorBrowser = PlacedButton(this, "btnShowColorBrowser", "Show browser", {kRightLeft, 140, kRightWidth, 26});
  btnClear = PlacedButton(this, "btnClear", "Clear", {kRightLeft, 440, 77, 26});
  btnExit = PlacedButton(this, "btnExit", "Exit", {kRightLeft + 85, 440, 77, 26});
  btnHelp = PlacedButton(this, "btnHelp", "Help", {kRightLeft + 170, 440, 77, 26});
  connect(btnPrev, &QPushButton::clicked, this, [this] { Do([this] { editor_.Prev(); }); });
  connect(btnNext, &QPushButton::clicked, this, [this] { Do([this] { editor_.Next(); }); });
  connect(btnAutoScheduleSets, &QPushButton::clicked, this, [this] { Do([this] { editor_.ShowAutoSets(); }); });
  connect(btnShowColorBrowser, &QPushButton::clicked, this, [this] { Do([this] { editor_.ToggleColorBrowser(); }); });
  connect(btnClear, &QPushButton::clicked, this, [this] { Do([this] { editor_.Clear(); }); });
  connect(btnExit, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnHelp, &QPushButton::clicked, this, [] { ShowHelpTopic(HelpTopics::Calendar); });
}

// Unlike the selection handler, Do has no refreshing_ guard: the command always runs, and Refresh
// follows it even if the command throws.
void TfrmCalendar::Do(const std::function<void()>& command) {
  const auto refresh = OnScopeExit([this] { Refresh(); });
  command();
}

// Menus are not refreshed here. ShowMenus runs only just before a popup.
void TfrmCalendar::Refresh() {
  refreshing_ = true;
  const auto done = OnScopeExit([this] { refreshing_ = false; });
  ShowGrid();
  ShowDayList();
  ShowColorBrowser();
  btnPrev->setEnabled(editor_.PrevEnabled());
}

void TfrmCalendar::ShowGrid() {
  const CalendarGrid::TLayout& layout = editor_.Grid();
  TStringAlignGrid& grid = *grdCalendarDays;
  for (int col = 0; col < CalendarGrid::kColumns; ++col)
    for (int row = 0; row < CalendarGrid::kRows; ++row) {
      grid.SetCells(col, row, layout.text[size_t(col)][size_t(row)]);
      if (row >= grid.FixedRows()) grid.SetColorCell(col, row, ColorValue::ToColor(editor_.CellColor({col, row})));
    }
  grid.resize(grid.width(), layout.height);
  for (int i = 0; i < CalendarGrid::kPanels; ++i) {
    const CalendarGrid::TPanel& panel = layout.panels[size_t(i)];
    pnlMonthName[i]->setText(panel.caption);
    // Each panel sits 2 px inside the grid's left edge, at the top PanelTop gives for its row.
    pnlMonthName[i]->move(grid.x() + 2, CalendarGrid::PanelTop(grid.y(), panel.row));
    pnlMonthName[i]->setVisible(panel.visible);
  }
  lstSchedules->resize(lstSchedules->width(), CalendarGrid::ScheduleListHeight(layout.height));
}

void TfrmCalendar::ShowDayList() {
  ShowLines(*lstSchedulesOnDay, editor_.DayList());
  lstSchedulesOnDay->SetItemIndex(editor_.DayListSelected());
  QPoint place = CalendarGrid::DayListPlace(grdCalendarDays->pos(), editor_.DayListCell());
  // Never over the schedule list, whose next drag would pick a schedule up from the day's.
  place.setX(std::min(place.x(), kListLeft - kDayListGap - kDayListSize.width()));
  lstSchedulesOnDay->move(place);
  lstSchedulesOnDay->setVisible(editor_.DayListVisible());
  // Raised so the list stays above the grid that it floats over.
  lstSchedulesOnDay->raise();
}

void TfrmCalendar::ShowMenus() {
  const TCalendarEditor::TMenu grid = editor_.GridMenu();
  const TCalendarEditor::TMenu day = editor_.DayMenu();
  const auto enable = [this](const char* name, bool enabled) {
    findChild<QAction*>(QString::fromLatin1(name))->setEnabled(enabled);
  };
  enable("mnuGridCut", grid.cut);
  enable("mnuGridCopy", grid.copy);
  enable("mnuGridPaste", grid.paste);
  enable("mnuGridSetColor", grid.setColor);
  enable("mnuDayCut", day.cut);
  enable("mnuDayCopy", day.copy);
  enable("mnuDayPaste", day.paste);
  enable("mnuDayDelete", day.del);
  enable("mnuDayAutoSched", day.autoSchedule);
}

// Yields an empty rectangle when the day has no cell in the current layout.
QRect TfrmCalendar::DayRect(int day) const {
  const std::optional<TCell> cell = editor_.Grid().CellOf(day);
  return cell ? grdCalendarDays->CellRect(cell->col, cell->row) : QRect();
}

TfrmCalendar::TCell TfrmCalendar::CellAt(QPoint pos) const {
  const QPoint cell = grdCalendarDays->MouseToCell(pos);
  return {cell.x(), cell.y()};
}

void TfrmCalendar::grdCalendarDaysDragOver(QWidget* source, QPoint pos, bool& accept) {
  // Any source other than the two lists counts as the grid.
  const TCalendarEditor::TSource from = source == lstSchedules        ? TCalendarEditor::TSource::ScheduleList
                                        : source == lstSchedulesOnDay ? TCalendarEditor::TSource::DayList
                                                                      : TCalendarEditor::TSource::Grid;
  // Run through Do, so that the grid shows what the editor makes of the hover.
  Do([&] { accept = editor_.DragOver(CellAt(pos), from); });
}

void TfrmCalendar::grdCalendarDaysDragDrop(QWidget* source, QPoint pos) {
  // The cell is read before the editor runs. A drop from the day list first hands the editor the
  // line current in that list.
  const TCell target = CellAt(pos);
  Do([&] {
    if (source == lstSchedules) {
      editor_.DropSchedule(target, lstSchedules->ItemIndex());
    } else if (source == lstSchedulesOnDay) {
      editor_.SelectDayListLine(lstSchedulesOnDay->ItemIndex());
      editor_.DropFromDayList(target);
    } else {
      editor_.DropFromGrid(target);
    }
  });
}

bool TfrmCalendar::grdCalendarDaysMouseDown(QMouseEvent* event) {
  // The left-press cell is kept, so that grdCalendarDaysClick can tell a click from a drag onto
  // another cell.
  if (event->button() == Qt::LeftButton) pressedCell_ = CellAt(event->position().toPoint());
  if (event->button() != Qt::RightButton) return false;
  bool menu = false;
  Do([&] { menu = editor_.GridRightPress(CellAt(event->position().toPoint())); });
  if (menu) {
    ShowMenus();
    mnuGridPopup->popup(event->globalPosition().toPoint());
  }
  // A right press is consumed, so the grid does not handle it. Other presses return false, so the
  // grid still selects and starts drags.
  return true;
}

// A click on a day is a drag that ends where it began: the day is selected and its list
// shown.
void TfrmCalendar::grdCalendarDaysClick(QMouseEvent* event) {
  const TCell cell = CellAt(event->position().toPoint());
  // A release counts as a click only for the left button, with no drag under way, and on the cell
  // that was pressed.
  if (event->button() != Qt::LeftButton || TControlDrag::Current() || cell != pressedCell_) return;
  Do([&] { editor_.DropFromGrid(cell); });
}

void TfrmCalendar::lstSchedulesOnDayMouseDown(QMouseEvent* event) {
  const bool right = event->button() == Qt::RightButton;
  // The editor hears of every press, but this is not run through Do, so the window is not
  // refreshed here.
  editor_.DayListPress(right);
  if (!right) return;
  ShowMenus();
  mnuDaySchedPopup->popup(event->globalPosition().toPoint());
}

bool TfrmCalendar::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease && watched == grdCalendarDays->viewport())
    grdCalendarDaysClick(static_cast<QMouseEvent*>(event));
  if (event->type() != QEvent::MouseButtonPress) return false;
  auto* mouse = static_cast<QMouseEvent*>(event);
  if (watched == grdCalendarDays->viewport()) return grdCalendarDaysMouseDown(mouse);
  if (watched == lstSchedules->viewport()) Do([this] { editor_.PressBackground(); });
  if (watched == lstSchedulesOnDay->viewport()) lstSchedulesOnDayMouseDown(mouse);
  return false; // the list still takes the press (its selection, a drag)
}

// A press on the form itself, not on one of its controls.
void TfrmCalendar::mousePressEvent(QMouseEvent* event) {
  // childAt is null only where the point lies outside every child control.
  if (!childAt(event->position().toPoint())) Do([this] { editor_.PressBackground(); });
  QDialog::mousePressEvent(event);
}

void TfrmCalendar::mnuDayDeleteClick() { Do([this] { editor_.DayDelete(); }); }
void TfrmCalendar::mnuDayAutoSchedClick() { Do([this] { editor_.DayAutoSchedule(); }); }
void TfrmCalendar::mnuDayCutClick() { Do([this] { editor_.DayCut(); }); }
void TfrmCalendar::mnuDayCopyClick() { Do([this] { editor_.DayCopy(); }); }
void TfrmCalendar::mnuDayPasteClick() { Do([this] { editor_.DayPaste(); }); }
void TfrmCalendar::mnuGridCutClick() { Do([this] { editor_.GridCut(); }); }
void TfrmCalendar::mnuGridCopyClick() { Do([this] { editor_.GridCopy(); }); }
void TfrmCalendar::mnuGridPasteClick() { Do([this] { editor_.GridPaste(); }); }

void TfrmCalendar::mnuGridSetColorClick() {
  // The dialog starts from the colour of the cell the menu was opened on. A cancel leaves the
  // colour unchanged.
  if (const std::optional<qint64> color = ChooseColor(editor_.CellColor(editor_.MenuCell())))
    Do([&] { editor_.GridSetColor(*color); });
}

std::optional<qint64> TfrmCalendar::ChooseColor(qint64 initial) {
  QColorDialog dialog(ColorValue::ToColor(initial), this);
  dialog.setObjectName(QStringLiteral("dlgColorSelect"));
  // Qt's own dialog is used instead of the platform's.
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return ColorValue::OfColor(dialog.selectedColor());
}
