/*
 * Keeps the per-cell override records in a map keyed by (row, column) and keeps each record's link
 * on its cell component in step with the records. SetAttributes joins a new component to the table
 * before it releases the old one. Remap rebuilds the map when rows or columns are inserted,
 * deleted or exchanged, and releases the links of records that fall away. Links are joined or
 * released only while the store has a table.
 */
#include "widgets/table/TWdgTableCells.h"

#include "widgets/table/TWdgBaseTableCell.h"

TWdgCellOverride TWdgTableCells::GetAttributes(int row, int col) const {
  const auto it = records_.find({row, col});
  return it == records_.end() ? TWdgCellOverride() : it->second;
}

TWdgBaseTableCell* TWdgTableCells::GetCellComponent(int row, int col) const {
  const auto it = records_.find({row, col});
  return it == records_.end() ? nullptr : it->second.Cell.data();
}

void TWdgTableCells::Release(const TWdgCellOverride& record) const {
  if (table_ && record.Cell) record.Cell->ReleaseLink();
}

void TWdgTableCells::SetAttributes(int row, int col, const TWdgCellOverride& record) {
  TWdgBaseTableCell* cell = record.Cell;
  const TWdgCellOverride old = GetAttributes(row, col);
  // The new component must accept the table before anything changes. Only then is the old record's
  // link given up, so a refused cell leaves the record and its link as they were.
  if (table_ && cell && cell != old.Cell) {
    if (!cell->MayJoin(table_)) return;
    cell->Join(table_);
    Release(old);
  }
  // Clearing the component releases the old one's link. Release does nothing when the old record
  // had no cell.
  if (table_ && !cell) Release(old);
  if (record.IsDefault()) records_.erase({row, col});
  else records_[{row, col}] = record;
  // Reported after every accepted set, even one that stored the same record again.
  if (OnChange) OnChange();
}

void TWdgTableCells::Remap(const std::function<std::optional<Key>(Key)>& map) {
  if (records_.empty()) return;
  std::map<Key, TWdgCellOverride> moved;
  for (auto& [key, record] : records_) {
    // Keys go into a new map so that a shifted key never overwrites a record not yet visited.
    // Records mapped to nothing give up their link.
    if (const auto to = map(key)) moved[*to] = std::move(record);
    else Release(record);
  }
  records_.swap(moved);
  if (OnChange) OnChange();
}

void TWdgTableCells::InsertRow(int row) {
  // Example: inserting at row 3 moves a record at (3,2) to (4,2) and leaves (2,2) where it is.
  Remap([row](Key k) { return std::optional<Key>({k.first >= row ? k.first + 1 : k.first, k.second}); });
}

void TWdgTableCells::InsertCol(int col) {
  Remap([col](Key k) { return std::optional<Key>({k.first, k.second >= col ? k.second + 1 : k.second}); });
}

void TWdgTableCells::DeleteRow(int row) {
  Remap([row](Key k) -> std::optional<Key> {
    // Example: deleting row 3 drops (3,x) and its link, and moves (5,x) to (4,x).
    if (k.first == row) return std::nullopt;
    return Key{k.first > row ? k.first - 1 : k.first, k.second};
  });
}

void TWdgTableCells::DeleteCol(int col) {
  Remap([col](Key k) -> std::optional<Key> {
    if (k.second == col) return std::nullopt;
    return Key{k.first, k.second > col ? k.second - 1 : k.second};
  });
}

void TWdgTableCells::ExchangeRows(int row1, int row2) {
  Remap([row1, row2](Key k) {
    // Example: exchanging rows 2 and 5 swaps (2,x) and (5,x), and leaves all other rows alone.
    const int r = k.first == row1 ? row2 : k.first == row2 ? row1 : k.first;
    return std::optional<Key>({r, k.second});
  });
}

void TWdgTableCells::ExchangeCols(int col1, int col2) {
  Remap([col1, col2](Key k) {
    const int c = k.second == col1 ? col2 : k.second == col2 ? col1 : k.second;
    return std::optional<Key>({k.first, c});
  });
}

void TWdgTableCells::ForgetCell(const TWdgBaseTableCell* cell) {
  for (auto it = records_.begin(); it != records_.end();) {
    if (it->second.Cell == cell) {
      // The link is released while the record still points at the cell.
      Release(it->second);
      it->second.Cell = nullptr;
    }
    // A record left with nothing but defaults is erased. Others keep their remaining settings.
    it = it->second.IsDefault() ? records_.erase(it) : std::next(it);
  }
}
