/*
 * Turns a grid model's column widths, row heights and line sizes into client-area positions for
 * one scroll origin (leftCol_, topRow_) and client size, both fixed at construction. Each measure
 * walks one axis with a span of cell size plus line: fixed cells from 0, then scrollable cells
 * from the origin on, with scrolled-past cells taking no room. Column and row methods mirror each
 * other, and nothing is cached, so each call re-reads the model.
 */
#include "widgets/lists/core/TGridGeometry.h"

#include "widgets/lists/core/TAlignGridModel.h"

#include <algorithm>
#include <functional>

namespace {
// The last index from `first` on whose span, laid out from `start`, begins before `limit`
// (with `fully`: ends at or before it); first - 1 when there is none.
int LastShown(int start, int first, int count, int limit, bool fully, const std::function<int(int)>& span) {
  // Starting at first - 1 means an empty range, or a start already at the limit, reports nothing
  // shown.
  int last = first - 1;
  for (int i = first; i < count && start < limit; ++i) {
    start += span(i);
    // The loop stops after the first span that reaches limit. Example: start 50, limit 200, spans
    // of 60 end at 110, 170 and 230, so last is first + 2, or first + 1 when fully, since 230
    // passes 200.
    if (!fully || start <= limit) last = i;
  }
  return last;
}
} // namespace

int TGridGeometry::FixedWidth() const {
  int x = 0;
  for (int col = 0; col < grid_.FixedCols(); ++col) x += grid_.ColWidth(col) + lineX_;
  return x;
}

int TGridGeometry::FixedHeight() const {
  int y = 0;
  for (int row = 0; row < grid_.FixedRows(); ++row) y += grid_.RowHeight(row) + lineY_;
  return y;
}

namespace {
// Where cell `index` starts along one axis: fixed cells from 0, scrollable ones after the
// fixed ones from `first` on; -1 for a scrollable cell before `first`.
int Start(int index, int fixedCount, int first, const std::function<int(int)>& span) {
  int pos = 0;
  for (int i = 0; i < std::min(index, fixedCount); ++i) pos += span(i);
  if (index < fixedCount) return pos;
  // A scrolled-past cell has no place; CellRect turns this -1 into an empty rectangle.
  if (index < first) return -1;
  for (int i = first; i < index; ++i) pos += span(i);
  return pos;
}
} // namespace

int TGridGeometry::ColX(int col) const {
  return Start(col, grid_.FixedCols(), leftCol_, [this](int c) { return grid_.ColWidth(c) + lineX_; });
}

int TGridGeometry::RowY(int row) const {
  return Start(row, grid_.FixedRows(), topRow_, [this](int r) { return grid_.RowHeight(r) + lineY_; });
}

QRect TGridGeometry::CellRect(int col, int row) const {
  if (!grid_.IsCell(col, row)) return {};
  const int x = ColX(col), y = RowY(row);
  // A cell that starts inside the client area keeps its full size even where it reaches past the
  // right or bottom edge.
  if (x < 0 || y < 0 || x >= client_.width() || y >= client_.height()) return {};
  return QRect(x, y, grid_.ColWidth(col), grid_.RowHeight(row));
}

QPoint TGridGeometry::MouseToCell(QPoint point) const {
  const auto find = [](int pos, int fixedCount, int first, int count, const std::function<int(int)>& span) {
    int start = 0;
    for (int i = 0; i < count; ++i) {
      // After the fixed cells the walk jumps to the first scrollable one, so scrolled-past cells
      // take no room; a point past the last cell gives -1.
      if (i == fixedCount) i = first;
      if (i >= count) break;
      const int end = start + span(i);
      if (pos >= start && pos < end) return i;
      start = end;
    }
    return -1;
  };
  if (point.x() < 0 || point.y() < 0 || point.x() >= client_.width() || point.y() >= client_.height())
    return {-1, -1};
  const int col = find(point.x(), grid_.FixedCols(), leftCol_, grid_.ColCount(),
                       [this](int c) { return grid_.ColWidth(c) + lineX_; });
  const int row = find(point.y(), grid_.FixedRows(), topRow_, grid_.RowCount(),
                       [this](int r) { return grid_.RowHeight(r) + lineY_; });
  if (col < 0 || row < 0) return {-1, -1};
  return {col, row};
}

int TGridGeometry::LastVisibleCol(bool fully) const {
  return LastShown(FixedWidth(), leftCol_, grid_.ColCount(), client_.width(), fully,
                   [this](int c) { return grid_.ColWidth(c) + lineX_; });
}

int TGridGeometry::LastVisibleRow(bool fully) const {
  return LastShown(FixedHeight(), topRow_, grid_.RowCount(), client_.height(), fully,
                   [this](int r) { return grid_.RowHeight(r) + lineY_; });
}

int TGridGeometry::MaxLeftCol() const {
  int room = client_.width() - FixedWidth();
  int col = grid_.ColCount() - 1;
  // Steps back while the columns from col on still leave room for the one before. Example: room
  // 150, spans of 50, ten columns, one fixed: 9, then 8, then 7, whose three columns fill the 150
  // exactly. It never steps below the first scrollable column.
  while (col > grid_.FixedCols() && room - (grid_.ColWidth(col) + lineX_) >= grid_.ColWidth(col - 1) + lineX_) {
    room -= grid_.ColWidth(col) + lineX_;
    --col;
  }
  return col;
}

int TGridGeometry::MaxTopRow() const {
  int room = client_.height() - FixedHeight();
  int row = grid_.RowCount() - 1;
  while (row > grid_.FixedRows() && room - (grid_.RowHeight(row) + lineY_) >= grid_.RowHeight(row - 1) + lineY_) {
    room -= grid_.RowHeight(row) + lineY_;
    --row;
  }
  return row;
}

int TGridGeometry::UsedWidth() const {
  int x = FixedWidth();
  for (int c = leftCol_; c < grid_.ColCount(); ++c) x += grid_.ColWidth(c) + lineX_;
  return x;
}

int TGridGeometry::UsedHeight() const {
  int y = FixedHeight();
  for (int r = topRow_; r < grid_.RowCount(); ++r) y += grid_.RowHeight(r) + lineY_;
  return y;
}
