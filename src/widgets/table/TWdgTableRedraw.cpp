// The table grid: the redraw lock and the cells waiting to be painted.
#include "widgets/table/TWdgTable.h"

#include "widgets/table/TWdgTableClient.h"

#include <QRegion>

void TWdgTable::InvalidateCell(int row, int col) {
  if (rowLayout_.IndexOf(row) >= 0 && colLayout_.IndexOf(col) >= 0) invalid_.AddCell(row, col);
}

void TWdgTable::InvalidateRow(int row) {
  if (rowLayout_.IndexOf(row) < 0) return;
  for (int c = 0; c < colLayout_.Count(); ++c) invalid_.AddCell(row, colLayout_.At(c).Number);
}

void TWdgTable::InvalidateTable() {
  for (int r = 0; r < rowLayout_.Count(); ++r) InvalidateRow(rowLayout_.At(r).Number);
  invalid_.MarkAll();
}

void TWdgTable::RepaintColumn(int col) {
  if (colLayout_.IndexOf(col) < 0) return;
  for (int r = 0; r < rowLayout_.Count(); ++r) invalid_.AddCell(rowLayout_.At(r).Number, col);
}

// A paint asked for while the lock is held paints nothing: its cells wait for the lock's end.
void TWdgTable::CollectInvalid(const QRegion& region) {
  for (int r = 0; r < rowLayout_.Count(); ++r)
    for (int c = 0; c < colLayout_.Count(); ++c) {
      const int row = rowLayout_.At(r).Number, col = colLayout_.At(c).Number;
      if (region.intersects(CellRect(row, col))) invalid_.AddCell(row, col);
    }
  if (region.intersects(UnusedArea())) invalid_.MarkAll();
}

// The cells of the list, and with its all-cells flag the unused area too, are painted once
// the current event is over.
void TWdgTable::FlushInvalid() {
  QRegion region = invalid_.AllCells() ? UnusedArea() : QRegion();
  for (int i = 0; i < invalid_.Count(); ++i) {
    const TWdgCellArray::Cell cell = invalid_.CellAt(i);
    region += CellRect(cell.Row, cell.Col);
  }
  if (!region.isEmpty()) client_->update(region);
  invalid_.Clear();
}

void TWdgTable::EnableRedraw(bool allow) {
  if (!allow) {
    if (redrawLock_++ > 0) return;
    const bool browse = options_ & otoBrowseRow;
    if (browse) InvalidateRow(activeRow_);
    if (editorShown_) HideEditorForLock();
    else if (!browse) InvalidateCell(activeRow_, activeCol_);
    return;
  }
  if (redrawLock_ > 0) --redrawLock_;
  if (redrawLock_ > 0) return;
  if (scrollPending_) UpdateScrollPositions();
  if (options_ & otoBrowseRow) InvalidateRow(activeRow_);
  FlushInvalid();
  if (IsEditing() && !editorShown_) ShowEditorAfterLock();
}
