// The grid's columns, rows and texts, and inserting and moving them with their attributes.
#include "widgets/lists/core/TAlignGridModel.h"

#include <algorithm>
#include <utility>

namespace {
// Case-sensitive, and only the sign of QString::compare counts: "a" against "b" gives rel_less,
// and two empty texts give rel_equal.
t_relation CompareTexts(const QString& a, const QString& b) {
  const int c = QString::compare(a, b, Qt::CaseSensitive);
  return c == 0 ? t_relation::rel_equal : c > 0 ? t_relation::rel_greater : t_relation::rel_less;
}

// The item is taken out and then inserted at to in the shortened vector, so it ends at index to.
// For example, [a,b,c,d] with from 0 and to 2 becomes [b,c,a,d]. Both indices must lie within the
// vector.
template <class T>
void MoveEntry(std::vector<T>& items, int from, int to) {
  T moved = std::move(items[std::size_t(from)]);
  items.erase(items.begin() + from);
  items.insert(items.begin() + to, std::move(moved));
}
} // namespace

// The grid starts as 5 columns by 5 rows of empty texts, with widths and heights equal to the
// default fields and every column a tab stop. Changing the default font or either brush in place
// repaints.
TAlignGridModel::TAlignGridModel()
    : texts_(5, std::vector<QString>(5)), colWidths_(5, 64), rowHeights_(5, 24), tabStops_(5, true) {
  const auto repaint = [this] { Changed(); };
  font_.OnChange = repaint;
  brush_.OnChange = repaint;
  fixedBrush_.OnChange = repaint;
  OnCompareCol = [this](int col, int a, int b) { return CompareTexts(Cell(col, a), Cell(col, b)); };
  OnCompareRow = [this](int row, int a, int b) { return CompareTexts(Cell(a, row), Cell(b, row)); };
}

void TAlignGridModel::Changed() const {
  if (OnChange) OnChange();
}

// Layout listeners hear first, then Changed runs, so every layout change also repaints.
void TAlignGridModel::LayoutChanged() const {
  if (OnLayoutChange) OnLayoutChange();
  Changed();
}

// At least one column is kept. Shrinking drops the last columns; growing adds columns of empty
// texts at the default width, each a tab stop. FixedCols is lowered to keep one scrollable column:
// with 3 fixed columns, a count of 2 leaves 1.
void TAlignGridModel::SetColCount(int count) {
  count = std::max(count, 1);
  if (count == ColCount()) return;
  texts_.resize(std::size_t(count), std::vector<QString>(std::size_t(RowCount())));
  colWidths_.resize(std::size_t(count), defaultColWidth_);
  tabStops_.resize(std::size_t(count), true);
  fixedCols_ = std::min(fixedCols_, count - 1);
  LayoutChanged();
}

void TAlignGridModel::SetRowCount(int count) {
  count = std::max(count, 1);
  if (count == RowCount()) return;
  // Every column's text list is resized, so all columns keep the same number of rows, and new rows
  // have empty texts.
  for (auto& column : texts_) column.resize(std::size_t(count));
  rowHeights_.resize(std::size_t(count), defaultRowHeight_);
  fixedRows_ = std::min(fixedRows_, count - 1);
  LayoutChanged();
}

void TAlignGridModel::SetFixedCols(int count) {
  // The value is brought into 0..ColCount-1, so -1 gives 0 and a one-column grid allows no fixed
  // column. An unchanged count reports nothing.
  count = std::clamp(count, 0, ColCount() - 1);
  if (count == fixedCols_) return;
  fixedCols_ = count;
  LayoutChanged();
}

void TAlignGridModel::SetFixedRows(int count) {
  count = std::clamp(count, 0, RowCount() - 1);
  if (count == fixedRows_) return;
  fixedRows_ = count;
  LayoutChanged();
}

// Every column takes the width, including those set one by one, and the listeners hear of it even
// when nothing changed.
void TAlignGridModel::SetDefaultColWidth(int width) {
  width = std::max(width, 0);
  defaultColWidth_ = width;
  std::fill(colWidths_.begin(), colWidths_.end(), width);
  if (OnColWidthsChanged) OnColWidthsChanged();
  LayoutChanged();
}

void TAlignGridModel::SetDefaultRowHeight(int height) {
  height = std::max(height, 0);
  defaultRowHeight_ = height;
  std::fill(rowHeights_.begin(), rowHeights_.end(), height);
  if (OnRowHeightsChanged) OnRowHeightsChanged();
  LayoutChanged();
}

int TAlignGridModel::ColWidth(int col) const {
  return col >= 0 && col < ColCount() ? colWidths_[std::size_t(col)] : 0;
}

void TAlignGridModel::SetColWidth(int col, int width) {
  width = std::max(width, 0);
  // An out-of-range column or an unchanged width is ignored without notifying anyone.
  if (col < 0 || col >= ColCount() || colWidths_[std::size_t(col)] == width) return;
  colWidths_[std::size_t(col)] = width;
  if (OnColWidthsChanged) OnColWidthsChanged();
  LayoutChanged();
}

int TAlignGridModel::RowHeight(int row) const {
  return row >= 0 && row < RowCount() ? rowHeights_[std::size_t(row)] : 0;
}

void TAlignGridModel::SetRowHeight(int row, int height) {
  height = std::max(height, 0);
  if (row < 0 || row >= RowCount() || rowHeights_[std::size_t(row)] == height) return;
  rowHeights_[std::size_t(row)] = height;
  if (OnRowHeightsChanged) OnRowHeightsChanged();
  LayoutChanged();
}

bool TAlignGridModel::TabStop(int col) const {
  return col >= 0 && col < ColCount() && tabStops_[std::size_t(col)];
}

void TAlignGridModel::SetTabStop(int col, bool stop) {
  // Only the flag changes; no listener hears of it.
  if (col >= 0 && col < ColCount()) tabStops_[std::size_t(col)] = stop;
}

QString TAlignGridModel::Cell(int col, int row) const {
  return IsCell(col, row) ? texts_[std::size_t(col)][std::size_t(row)] : QString();
}

void TAlignGridModel::SetCell(int col, int row, const QString& text) {
  // An unchanged text does not repaint. A changed text only repaints and leaves the layout alone.
  if (!IsCell(col, row) || texts_[std::size_t(col)][std::size_t(row)] == text) return;
  texts_[std::size_t(col)][std::size_t(row)] = text;
  Changed();
}

// Only the texts, width and tab stop move here; the callers move the attribute tables through
// attrs_. OnColumnMoved hears each single step, so an insertion reports one move per place it
// walks.
void TAlignGridModel::BaseMoveColumn(int from, int to) {
  MoveEntry(texts_, from, to);
  MoveEntry(colWidths_, from, to);
  std::vector<char> stops(tabStops_.begin(), tabStops_.end());
  MoveEntry(stops, from, to);
  tabStops_.assign(stops.begin(), stops.end());
  if (OnColumnMoved) OnColumnMoved(from, to);
}

void TAlignGridModel::BaseMoveRow(int from, int to) {
  for (auto& column : texts_) MoveEntry(column, from, to);
  MoveEntry(rowHeights_, from, to);
  if (OnRowMoved) OnRowMoved(from, to);
}

void TAlignGridModel::MoveColumn(int from, int to) {
  // Both indices must be existing columns. Attributes move first, then the contents, and a single
  // layout notice follows.
  if (from == to || !IsCell(from, 0) || !IsCell(to, 0)) return;
  attrs_.MoveColumn(from, to);
  BaseMoveColumn(from, to);
  LayoutChanged();
}

void TAlignGridModel::MoveRow(int from, int to) {
  if (from == to || !IsCell(0, from) || !IsCell(0, to)) return;
  attrs_.MoveRow(from, to);
  BaseMoveRow(from, to);
  LayoutChanged();
}

void TAlignGridModel::InsertColumn(int index) {
  // The index is clamped to FixedCols..ColCount. With 1 fixed column, index 0 inserts at 1, and
  // ColCount appends at the end without any move.
  index = std::clamp(index, fixedCols_, ColCount());
  attrs_.InsertColumn(index);
  // last is the index the appended column gets. With 4 columns and index 2, the new column walks
  // from 4 to 3 and from 3 to 2, firing OnColumnMoved twice.
  const int last = ColCount();
  texts_.emplace_back(std::size_t(RowCount()));
  colWidths_.push_back(defaultColWidth_);
  tabStops_.push_back(true);
  // The new last column walks left to its place, so the texts after it shift one place.
  for (int col = last; col > index; --col) BaseMoveColumn(col, col - 1);
  LayoutChanged();
}

void TAlignGridModel::InsertRow(int index) {
  // Works as InsertColumn does for rows: an empty text is appended to every column and walked up
  // from the end to index.
  index = std::clamp(index, fixedRows_, RowCount());
  attrs_.InsertRow(index);
  const int last = RowCount();
  for (auto& column : texts_) column.emplace_back();
  rowHeights_.push_back(defaultRowHeight_);
  for (int row = last; row > index; --row) BaseMoveRow(row, row - 1);
  LayoutChanged();
}
