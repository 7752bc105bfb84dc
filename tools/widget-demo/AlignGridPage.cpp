// The aligned string grid: a day grid as the calendar lays it out (centred days, a red
// "Sun", coloured days, a schedule list to drag onto the days), and an editable grid with
// per-column alignment, fonts, several lines in a cell, cell hints and the Tab walk.
#include "DemoPages.h"
#include "widgets/ColorValue.h"
#include "widgets/lists/TAHListBox.h"
#include "widgets/lists/TStringAlignGrid.h"
#include "widgets/lists/core/TAHListItems.h"

#include <QGridLayout>
#include <QLabel>

namespace {
// Column order fixes which weekday each grid column is; column 0 is "Sun", the heading cell that
// gets its own font colour below.
const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
// One of these is picked by day % 4 for every fifth day; the numbers go to ColorValue::ToColor as
// they stand.
const qint64 kDayColors[] = {8421631, 8454143, 8454016, 16744448};

// Row 0 is the fixed row of day names; rows 1 to 6 offer 42 cells, enough for 30 days that start
// at cell 6.
TStringAlignGrid* DayGrid(QWidget* parent) {
  auto* grid = new TStringAlignGrid(parent);
  grid->setObjectName(QStringLiteral("grdCalendarDays"));
  grid->SetColCount(7);
  grid->SetRowCount(7);
  grid->SetFixedCols(0);
  grid->SetFixedRows(1);
  grid->SetDefaultColWidth(30);
  grid->SetDefaultRowHeight(24);
  grid->SetScrollBars(TGridScrollBars::ssNone);
  grid->SetAlignment(TMyAlign::alCenter);
  grid->SetSelectedCellColor(ColorValue::ToColor(0xFFFF00));
  for (int col = 0; col < 7; ++col) grid->SetCells(col, 0, QString::fromLatin1(kDays[col]));
  // Only cell (0,0), the "Sun" heading, gets a font colour of its own.
  grid->GetFontCell(0, 0).SetColor(ColorValue::ToColor(255));
  for (int day = 1; day <= 30; ++day) {
    // The offset puts day 1 at cell 6, column 6 of row 1, the Saturday column; day 30 lands at
    // cell 35, column 0 of row 6, so the six rows under the heading are enough.
    const int cell = day + 5; // the 1st on a Saturday
    const int col = cell % 7, row = 1 + cell / 7;
    grid->SetCells(col, row, QString::number(day));
    // Days that 5 does not divide share one fill, while days 5, 10, 15, 20, 25 and 30 take
    // kDayColors[1], [2], [3], [0], [1] and [2].
    grid->SetColorCell(col, row, ColorValue::ToColor(day % 5 ? 16777215 : kDayColors[day % 4]));
  }
  // The size is fixed to the cells' extent plus 4 pixels each way, so with scroll bars off the
  // whole month is on show; the schedule list copies this height.
  grid->setFixedSize(grid->CellsExtent() + QSize(4, 4));
  grid->Drag().SetDragMode(TDragMode::Automatic);
  return grid;
}

// Row 0 holds column headings and column 0 row numbers; row 1 is 40 high so its two-line cell can
// show both lines.
TStringAlignGrid* EditGrid(QWidget* parent) {
  auto* grid = new TStringAlignGrid(parent);
  grid->setObjectName(QStringLiteral("grdEditing"));
  grid->SetColCount(4);
  grid->SetRowCount(6);
  // Editing and Tab are added to the options already set rather than replacing them.
  grid->SetOptions(grid->Options() | goEditing | goTabs);
  grid->AutoEditNextCell = true;
  grid->SetRowHeights(1, 40);
  const char* const heads[] = {"", "Left", "Centre", "Right"};
  for (int col = 0; col < 4; ++col) grid->SetCells(col, 0, QString::fromLatin1(heads[col]));
  for (int row = 1; row < 6; ++row) grid->SetCells(0, row, QString::number(row));
  grid->Model().SetAlignCol(2, TMyAlign::alCenter);
  grid->Model().SetAlignCol(3, TMyAlign::alRight);
  grid->Model().SetFixedAlignRow(0, TMyAlign::alCenter);
  grid->SetCells(1, 1, QStringLiteral("two\r\nlines"));
  grid->SetCells(2, 1, QStringLiteral("wider than its cell"));
  grid->SetCells(3, 2, QStringLiteral("12.50"));
  grid->GetFontCell(2, 3).SetBold(true);
  grid->GetFontCell(2, 3).SetColor(Qt::darkBlue);
  grid->SetCells(2, 3, QStringLiteral("bold"));
  // Column 3 cannot be edited and is shaded grey, yet keeps the right alignment set above for its
  // "12.50".
  grid->Model().SetEditCol(3, false);
  grid->Model().GetBrushCol(3).SetColor(QColor(235, 235, 235));
  grid->Model().SetHintCell(1, 1, QStringLiteral("A cell of two lines"));
  grid->SetColorCell(1, 4, ColorValue::ToColor(8454016));
  grid->FocusCell(2, 2);
  grid->setFixedSize(grid->CellsExtent() + QSize(4, 4));
  return grid;
}
} // namespace

QWidget* AlignGridPage() {
  auto* page = new QWidget;
  auto* layout = new QGridLayout(page);
  auto* days = DayGrid(page);
  auto* schedules = new TAHListBox(page);
  schedules->setObjectName(QStringLiteral("lstSchedules"));
  schedules->Items().SetStrings({QStringLiteral("DAILY"), QStringLiteral("Weekly Z"), QStringLiteral("audit")});
  // The list takes the day grid's height, which DayGrid has already fixed, so the grid must be
  // built first.
  schedules->setFixedSize(120, days->height());
  schedules->Drag().SetDragMode(TDragMode::Automatic);
  // Dropping a schedule on a day writes it under the day's number; drops elsewhere are refused.
  days->Drag().OnDragOver = [days](QWidget*, QWidget*, QPoint pos, TDragOverState, bool& accept) {
    const QPoint cell = days->MouseToCell(pos);
    // Row 0 holds day names and cells with no date are empty, so only a numbered day accepts a
    // drop.
    accept = cell.y() > 0 && !days->Cells(cell.x(), cell.y()).isEmpty();
  };
  days->Drag().OnDragDrop = [days, schedules](QWidget*, QWidget* source, QPoint pos) {
    const QPoint cell = days->MouseToCell(pos);
    // Only a drop from the schedule list with a line selected changes anything: the day is
    // recoloured and the schedule's text becomes its cell hint.
    if (source != schedules || schedules->ItemIndex() < 0) return;
    days->SetColorCell(cell.x(), cell.y(), ColorValue::ToColor(8454143));
    days->Model().SetHintCell(cell.x(), cell.y(), schedules->Items().At(schedules->ItemIndex()));
  };
  // Turns on hint display for the day grid, so the hints written by drops are shown.
  days->SetShowCellHints(true);
  layout->addWidget(new QLabel(QStringLiteral("Day grid (drag a schedule onto a day)"), page), 0, 0, 1, 2);
  layout->addWidget(days, 1, 0);
  layout->addWidget(schedules, 1, 1);
  layout->addWidget(new QLabel(QStringLiteral("Editing: F2 or typing, Enter goes on, Tab walks"), page), 0, 2);
  layout->addWidget(EditGrid(page), 1, 2, Qt::AlignTop);
  // Row 2 and column 3 hold no widgets; stretching them keeps the grids packed at the top left.
  layout->setRowStretch(2, 1);
  layout->setColumnStretch(3, 1);
  return page;
}
