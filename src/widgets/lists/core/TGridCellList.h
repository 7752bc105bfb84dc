#pragma once
// One attribute of the aligned grid given per cell: an outer list by column, and for each
// column an inner list by row. As with TGridLineList an entry is given or empty, and an
// index past either list's end reads as not given.
#include "widgets/lists/core/TGridLineList.h"

#include <vector>

template <class Entry>
class TGridCellList {
public:
  const Entry* Find(int col, int row) const {
    if (col < 0 || std::size_t(col) >= cols_.size()) return nullptr;
    return cols_[std::size_t(col)].Find(row);
  }
  Entry& At(int col, int row) {
    if (std::size_t(col) >= cols_.size()) cols_.resize(std::size_t(col) + 1);
    return cols_[std::size_t(col)].At(row);
  }
  // An empty column at index, where the outer list reaches that far.
  void InsertColumn(int index) {
    if (index >= 0 && std::size_t(index) < cols_.size()) cols_.insert(cols_.begin() + index, Column{});
  }
  // An empty row at index in every column that reaches that far.
  void InsertRow(int index) {
    for (Column& column : cols_) column.Insert(index);
  }
  void MoveColumn(int from, int to) {
    if (from == to || from < 0 || to < 0) return;
    if (std::size_t(from) >= cols_.size()) cols_.resize(std::size_t(from) + 1);
    Column moved = std::move(cols_[std::size_t(from)]);
    cols_.erase(cols_.begin() + from);
    if (std::size_t(to) > cols_.size()) cols_.resize(std::size_t(to));
    cols_.insert(cols_.begin() + to, std::move(moved));
  }
  void MoveRow(int from, int to) {
    for (Column& column : cols_) column.Move(from, to);
  }
  void Clear() { cols_.clear(); }
  // Calls f(col, row, entry) for every entry given, columns outer.
  template <class F>
  void ForEach(F&& f) const {
    for (std::size_t c = 0; c < cols_.size(); ++c)
      cols_[c].ForEach([&](int row, const Entry& entry) { f(int(c), row, entry); });
  }

private:
  using Column = TGridLineList<Entry>;
  std::vector<Column> cols_;
};
