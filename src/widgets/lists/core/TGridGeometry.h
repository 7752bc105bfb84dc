#pragma once
// Where the cells of a grid lie in its client area. Fixed columns and rows stay at the left
// and top; the scrollable ones start at LeftCol and TopRow. Every cell is followed by a grid
// line (lines.width() pixels wide right of it, lines.height() high below it), so a cell's
// rectangle holds its width and height only. A point on the line right of (below) a cell
// belongs to that cell.
#include <QPoint>
#include <QRect>
#include <QSize>

class TAlignGridModel;

class TGridGeometry {
public:
  TGridGeometry(const TAlignGridModel& grid, QSize lines, int leftCol, int topRow, QSize client)
      : grid_(grid), lineX_(lines.width()), lineY_(lines.height()), leftCol_(leftCol), topRow_(topRow), client_(client) {}

  // The cell's rectangle, empty when the cell is scrolled out of view.
  QRect CellRect(int col, int row) const;
  // The cell at a point of the client area, (-1, -1) when none is there.
  QPoint MouseToCell(QPoint point) const;
  // The last column (row) shown at least in part, and the last one shown in full (which may
  // be before LeftCol (TopRow) when not even that one fits).
  int LastVisibleCol(bool fully) const;
  int LastVisibleRow(bool fully) const;
  // The largest LeftCol (TopRow) that still fills the client area, so scrolling stops there.
  int MaxLeftCol() const;
  int MaxTopRow() const;
  int FixedWidth() const;
  int FixedHeight() const;
  // The width (height) of every column (row) with its line, scrollable ones from LeftCol.
  int UsedWidth() const;
  int UsedHeight() const;

private:
  int ColX(int col) const;
  int RowY(int row) const;

  const TAlignGridModel& grid_;
  int lineX_, lineY_, leftCol_, topRow_;
  QSize client_;
};
