/*
 * Lays out the editor's 61-day window as a month calendar. It records, for each cell, its day
 * offset and text, and the row and caption of each month panel. The other functions turn rows and
 * cells into pixel places from the 31 and 25 pixel pitches.
 */
#include "schedule/calendar/CalendarGrid.h"

#include <cmath>
#include <stdexcept>

namespace CalendarGrid {
namespace {
constexpr int kCellPitchX = 31;
constexpr int kCellPitchY = 25;
constexpr int kWindowDays = 61;
const char* const kWeekDays[kColumns] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

QString PanelCaption(const QDate& date) { return MonthName(date.month()) + QLatin1Char(' ') + QString::number(date.year()); }
} // namespace

int TLayout::Day(TCell cell) const {
  if (cell.col < 0 || cell.col >= kColumns || cell.row < 0 || cell.row >= kRows) return kNoDay;
  return cellDay[size_t(cell.col)][size_t(cell.row)];
}

// Searches all 7 x 18 cells, since days are not placed at a fixed stride.
std::optional<TCell> TLayout::CellOf(int day) const {
  if (day < 0 || day >= kWindowDays) return std::nullopt;
  for (int col = 0; col < kColumns; ++col)
    for (int row = 0; row < kRows; ++row)
      if (cellDay[size_t(col)][size_t(row)] == day) return TCell{col, row};
  return std::nullopt;
}

QString MonthName(int month) {
  static const char* const names[] = {"January", "February", "March",     "April",   "May",      "June",
                                      "July",    "August",   "September", "October", "November", "December"};
  return month >= 1 && month <= 12 ? QString::fromLatin1(names[month - 1]) : QString();
}

TLayout BuildGrid(TDateTime start) {
  TLayout layout;
  layout.start = TDateTime(std::floor(start.Days()));
  for (auto& column : layout.cellDay) column.fill(kNoDay);
  for (int col = 0; col < kColumns; ++col) layout.text[size_t(col)][0] = QString::fromLatin1(kWeekDays[col]);

  const QDate first = layout.start.Date();
  // Qt numbers Monday 1 to Sunday 7, so modulo 7 makes Sunday 0. c keeps counting past 7 and is
  // read modulo 7.
  int c = first.dayOfWeek() % 7; // 0 = Sunday
  // Row 0 holds the weekday names and row 1 the first month's panel.
  int row = 2;
  int panels = 1;
  layout.panels[0] = {true, 1, PanelCaption(first)};
  for (int k = 0; k < kWindowDays; ++k) {
    const QDate date = first.addDays(k);
    // At a month change, a half-filled row is closed first. The panel then takes the next row and
    // the days go below it. For example, Wednesday 31 Jan sits at column 3, row 2, its panel row
    // is 3, and 1 Feb goes to column 4, row 4.
    if (k > 0 && date.month() != date.addDays(-1).month()) {
      if (c % 7 != 0) ++row;
      if (panels < kPanels) layout.panels[size_t(panels)] = {true, row, PanelCaption(date)};
      ++panels;
      ++row;
    }
    // 61 days span at most four months: no start date lays a day out below row 17.
    if (row >= kRows) throw std::logic_error("calendar grid overflow");
    layout.text[size_t(c % 7)][size_t(row)] = QString::number(date.day());
    layout.cellDay[size_t(c % 7)][size_t(row)] = k;
    ++c;
    if (c % 7 == 0) ++row;
  }
  // A month that ended on a Saturday left row pointing at an empty row; stepping back makes
  // lastRow the last row that holds a day.
  if (c % 7 == 0) --row;
  layout.lastRow = row;
  // Allows 25 pixels for each of the rows 0..lastRow, plus 4; lastRow 12 gives 329.
  layout.height = kCellPitchY * (row + 1) + 4;
  return layout;
}

int PanelTop(int gridTop, int row) { return gridTop + 27 + kCellPitchY * (row - 1); }

QPoint DayListPlace(QPoint gridTopLeft, TCell cell) {
  const int left = gridTopLeft.x() + kCellPitchX * cell.col + 2;
  // For rows 14 to 17 the list top sits four row pitches above the cell's top, plus 5 pixels.
  const int top = cell.row <= 13 ? gridTopLeft.y() + kCellPitchY * (cell.row + 1) + 2
                                 : gridTopLeft.y() + kCellPitchY * (cell.row - 4) + 5;
  return {left, top};
}

int ScheduleListHeight(int gridHeight) { return gridHeight - 16; }
} // namespace CalendarGrid
