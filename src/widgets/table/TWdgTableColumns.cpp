/*
 * Owns the table's columns in a vector of unique pointers and keeps each column's number_ equal to
 * its index, renumbering after every delete or exchange. The one change handler is copied into
 * every column and is called through Notify after each add, delete, exchange, clear or assign.
 * Default-cell names are kept as (column, name) pairs: BeginCellNames opens a batch, AddCellName
 * records pairs, and ResolveCellNames links them through a caller's lookup and then drops them.
 */
#include "widgets/table/TWdgTableColumns.h"

#include "widgets/core/WdgTableErrors.h"

#include <algorithm>
#include <utility>

// The handler is still empty here, so these adds report nothing; a count of 0 or less leaves the
// collection empty.
TWdgTableColumns::TWdgTableColumns(int32_t count, TWdgTable* table) : table_(table) {
  for (int32_t i = 0; i < count; ++i) Add();
}

TWdgTableColumns::~TWdgTableColumns() {
  // Handlers are cleared before the columns go, so nothing is reported while they are destroyed.
  onChange_ = nullptr;
  for (auto& column : columns_) column->onChange_ = nullptr;
  columns_.clear();
}

TWdgTableColumn* TWdgTableColumns::Column(int32_t index) const {
  // The range check comes first, so a negative index is never converted to size_t.
  return index >= 0 && index < Count() ? columns_[size_t(index)].get() : nullptr;
}

TWdgBaseTableCell* TWdgTableColumns::DefaultCellOf(int32_t index) const {
  const auto* column = Column(index);
  return column ? column->DefaultCell() : nullptr;
}

void TWdgTableColumns::Notify(int32_t c1, int32_t c2, TWdgTblActions action) const {
  if (onChange_) onChange_(c1, c2, action);
}

void TWdgTableColumns::Renumber() {
  for (int32_t i = 0; i < Count(); ++i) columns_[size_t(i)]->number_ = i;
}

TWdgTableColumn& TWdgTableColumns::Add() {
  // Throws before anything is allocated, so a full collection is left unchanged.
  if (Count() >= kMaxCount) throw EWdgTable();
  auto column = std::make_unique<TWdgTableColumn>(table_);
  column->number_ = Count();
  column->onChange_ = onChange_;
  columns_.push_back(std::move(column));
  // The new column's index is reported: the third column added gives (2, -1, taAdded).
  Notify(Count() - 1, -1, taAdded);
  return *columns_.back();
}

void TWdgTableColumns::Delete(int32_t index) {
  if (!Column(index)) return;
  // The name entry goes before the column is freed, so names_ never points at a freed column.
  ForgetName(Column(index));
  columns_.erase(columns_.begin() + index);
  // Deleting index 1 of four columns turns their numbers 0, 2, 3 into 0, 1, 2.
  Renumber();
  Notify(index, -1, taDeleted);
}

void TWdgTableColumns::Exchange(int32_t index1, int32_t index2) {
  if (index1 == index2 || !Column(index1) || !Column(index2)) return;
  // Only the pointers are swapped, so each column keeps its own settings and Renumber gives it its
  // new place.
  std::swap(columns_[size_t(index1)], columns_[size_t(index2)]);
  Renumber();
  Notify(index1, index2, taExchanged);
}

void TWdgTableColumns::Clear() {
  names_.clear();
  columns_.clear();
  Notify(0, 0, taAllChanged);
}

void TWdgTableColumns::Assign(const TWdgTableColumns& source) {
  if (&source == this) return;
  // The handler is taken out and detached so the adds below stay silent; one taAllChanged is
  // reported after it is restored.
  TWdgTableColumn::ChangeHandler handler = std::move(onChange_);
  SetChangeHandler(nullptr);
  names_.clear();
  namesPending_ = false;
  columns_.clear();
  for (int32_t i = 0; i < source.Count(); ++i) Add().Assign(*source.Column(i));
  SetChangeHandler(std::move(handler));
  Notify(0, -1, taAllChanged);
}

void TWdgTableColumns::SetCount(int32_t count) {
  // SetCount(3) on five columns deletes 4, then 3, each reported as taDeleted; SetCount(7) adds
  // two.
  if (count <= 0 || count == Count()) return;
  while (Count() > count) Delete(Count() - 1);
  while (Count() < count) Add();
}

void TWdgTableColumns::ForgetCell(const TWdgBaseTableCell* cell) {
  for (auto& column : columns_)
    if (column->DefaultCell() == cell) column->SetDefaultCell(nullptr);
}

void TWdgTableColumns::BeginCellNames() {
  names_.clear();
  namesPending_ = true;
}

void TWdgTableColumns::AddCellName(TWdgTableColumn& column, const QString& name) {
  names_.emplace_back(&column, name);
}

void TWdgTableColumns::ForgetName(const TWdgTableColumn* column) {
  names_.erase(std::remove_if(names_.begin(), names_.end(), [column](const auto& n) { return n.first == column; }),
               names_.end());
}

void TWdgTableColumns::ResolveCellNames(const std::function<TWdgBaseTableCell*(const QString&)>& find) {
  if (!namesPending_) return;
  // Moved to a local before find runs, so a find that starts a new batch does not disturb this
  // pass.
  const auto names = std::move(names_);
  names_.clear();
  namesPending_ = false;
  // Walks backwards, so the last stored name is linked first; a name find cannot match is dropped.
  for (auto it = names.rbegin(); it != names.rend(); ++it)
    if (TWdgBaseTableCell* cell = find(it->second)) it->first->SetDefaultCell(cell);
}

void TWdgTableColumns::SetChangeHandler(TWdgTableColumn::ChangeHandler handler) {
  onChange_ = std::move(handler);
  for (auto& column : columns_) column->onChange_ = onChange_;
}
