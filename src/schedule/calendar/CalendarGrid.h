#pragma once
// The day grid of the calendar editor: 61 days from a start date laid out as a month
// calendar of 7 columns (Sunday first) and 18 rows. Row 0 holds the weekday names; a
// month begins on a row of its own, under a panel with its name and year that covers the
// row above its first week (the first month's panel covers row 1). Cells are 30 x 24
// pixels with 1-pixel lines, so a cell follows every 31 pixels across and 25 down.
#include "platform/sys/TDateTime.h"

#include <QPoint>
#include <QString>
#include <array>
#include <optional>

namespace CalendarGrid {
constexpr int kColumns = 7;
constexpr int kRows = 18;
constexpr int kPanels = 4;
// The day of a cell that shows none.
constexpr int kNoDay = 61;

struct TCell {
  int col = 0;
  int row = 0; // 0: no cell
  friend bool operator==(const TCell&, const TCell&) = default;
};

struct TPanel {
  bool visible = false;
  int row = 1; // the grid row it covers
  QString caption;
};

struct TLayout {
  TDateTime start;
  // Per column and row: the day offset 0..60 the cell shows, or kNoDay.
  std::array<std::array<int, kRows>, kColumns> cellDay{};
  std::array<std::array<QString, kRows>, kColumns> text;
  std::array<TPanel, kPanels> panels;
  int lastRow = 0; // 12..17
  int height = 0;  // of the grid, in pixels

  // The day offset of the cell, kNoDay outside the grid or for a cell without a day.
  int Day(TCell cell) const;
  bool IsDay(TCell cell) const { return Day(cell) != kNoDay; }
  // The cell of the day offset; nullopt outside 0..60.
  std::optional<TCell> CellOf(int day) const;
};

// "January" .. "December" for 1 .. 12.
QString MonthName(int month);
// The layout of the 61 days from the start.
TLayout BuildGrid(TDateTime start);

// Where things go, from the grid's own place on the form.
// The top of a month panel that covers the row.
int PanelTop(int gridTop, int row);
// The day list of a day opens below it, or above it for a day in rows 14 to 17.
QPoint DayListPlace(QPoint gridTopLeft, TCell cell);
// The schedule list beside the grid is as tall as the grid less 16 pixels.
int ScheduleListHeight(int gridHeight);
} // namespace CalendarGrid
