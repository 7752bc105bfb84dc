/*
 * Holds one column's width, hidden flag and default cell, and calls the change handler with
 * (number, -1, taOneChanged) after each real change. Links on the cell are joined or released only
 * while the column belongs to a table.
 */
#include "widgets/table/TWdgTableColumn.h"

#include "widgets/table/TWdgBaseTableCell.h"

TWdgTableColumn::~TWdgTableColumn() {
  // Gives back the link taken in SetDefaultCell. A column of no table holds none.
  if (cell_ && table_) cell_->ReleaseLink();
}

void TWdgTableColumn::Notify() const {
  if (onChange_) onChange_(number_, -1, taOneChanged);
}

void TWdgTableColumn::SetWidth(int32_t width) {
  if (width == width_) return;
  width_ = width;
  Notify();
}

void TWdgTableColumn::SetHidden(bool hidden) {
  if (hidden == hidden_) return;
  hidden_ = hidden;
  Notify();
}

void TWdgTableColumn::SetDefaultCell(TWdgBaseTableCell* cell) {
  // Setting the same cell again changes nothing and reports nothing.
  if (cell == cell_) return;
  if (table_) {
    if (cell && !cell->MayJoin(table_)) return;
    if (cell_) cell_->ReleaseLink();
    if (cell) cell->Join(table_);
  }
  cell_ = cell;
  Notify();
}

void TWdgTableColumn::Assign(const TWdgTableColumn& source) {
  width_ = source.width_;
  hidden_ = source.hidden_;
  // Width and hidden flag are copied silently. A report comes only from SetDefaultCell, and only
  // when the cell differs.
  SetDefaultCell(source.cell_);
}
