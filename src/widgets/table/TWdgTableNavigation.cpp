// The table grid: the active cell, how it moves, and the selection.
#include "widgets/table/TWdgTable.h"

#include "widgets/core/WdgCommandCodes.h"
#include "widgets/table/TWdgTableClient.h"
#include "widgets/table/TWdgTableRedrawLock.h"

int TWdgTable::ActiveRow() const { return HasScrollableCell() ? activeRow_ : -1; }

int TWdgTable::ActiveCol() const { return HasScrollableCell() ? activeCol_ : -1; }

void TWdgTable::SetActiveRow(int row) { SetActiveCell(row, activeCol_); }

void TWdgTable::SetActiveCol(int col) { SetActiveCell(activeRow_, col); }

void TWdgTable::SetActiveCell(int row, int col) {
  if (!HasScrollableCell()) return;
  DoActiveCellMoving(ccNone, row, col);
  MoveToCell(row, col);
}

bool TWdgTable::DoActiveCellMoving(quint16 command, int& row, int& col) {
  if (OnActiveCellMoving) OnActiveCellMoving(this, command, row, col);
  if (IsEditing() && (row != activeRow_ || col != activeCol_) && !StopCellEdit(true)) {
    row = activeRow_;
    col = activeCol_;
    return false;
  }
  return true;
}

// A key's move: announced only when it goes somewhere, done unless the handler keeps it here.
void TWdgTable::MoveIfOther(quint16 command, int row, int col) {
  if (row < 0 || col < 0 || (row == activeRow_ && col == activeCol_)) return;
  DoActiveCellMoving(command, row, col);
  if (row != activeRow_ || col != activeCol_) MoveToCell(row, col);
}

void TWdgTable::MoveToCell(int row, int col) {
  if (extending_) ExtendSelection(row, col, false);
  else SetSelectionAnchor(row, col, false);
  ActivateCell(row, col);
}

// Every change of the active cell ends here: the cells whose look changes are painted again,
// the new cell is brought onto the screen, and the table reports the change.
void TWdgTable::ActivateCell(int row, int col) {
  row = NextVisibleRow(row, 0);
  col = NextVisibleCol(col, 0);
  if (row < 0 || col < 0 || (row == activeRow_ && col == activeCol_)) return;
  if (rowLayout_.IsEmpty() || colLayout_.IsEmpty()) {
    activeRow_ = row;
    activeCol_ = col;
    return;
  }
  // An edit never stays behind on a cell that is no longer active.
  if (IsEditing() && !StopCellEdit(true)) return;
  {
    TWdgTableRedrawLock lock(*this);
    if (row != activeRow_) {
      for (int c = 0; c < lockedCols_; ++c) {
        InvalidateCell(activeRow_, c);
        InvalidateCell(row, c);
      }
      if (OnLeavingRow) OnLeavingRow(this, activeRow_);
    }
    if (col != activeCol_) {
      for (int r = 0; r < lockedRows_; ++r) {
        InvalidateCell(r, activeCol_);
        InvalidateCell(r, col);
      }
      if (OnLeavingColumn) OnLeavingColumn(this, activeCol_);
    }
    InvalidateCell(activeRow_, activeCol_);
    activeRow_ = row;
    activeCol_ = col;
    MakeVisible(false, row);
    MakeVisible(true, col);
    if (options_ & otoAlwaysEditing) PostStartEdit();
    else InvalidateCell(row, col);
  }
  UpdateScrollPositions();
  if (OnActiveCellChanged) OnActiveCellChanged(this, row, col);
}

// ---- selection ---------------------------------------------------------------------------

void TWdgTable::InvalidateRect(int row1, int col1, int row2, int col2) {
  if (row1 > row2) std::swap(row1, row2);
  if (col1 > col2) std::swap(col1, col2);
  for (int r = 0; r < rowLayout_.Count(); ++r) {
    const int row = rowLayout_.At(r).Number;
    if (row < row1 || row > row2) continue;
    for (int c = 0; c < colLayout_.Count(); ++c) {
      const int col = colLayout_.At(c).Number;
      if (col >= col1 && col <= col2) InvalidateCell(row, col);
    }
  }
}

void TWdgTable::InvalidateSelection() {
  if (!selection_.HaveSelection()) return;
  selection_.IterateSelections([this](int32_t first, int32_t col, int32_t last, int32_t) {
    InvalidateRect(first, col, last, col);
    return true;
  });
}

// A new anchor for the selection. Without add the selection goes first; with add (Ctrl and
// a click) the cell joins the selection, or leaves it when it was selected, and a range
// dragged out from it selects or deselects alike.
void TWdgTable::SetSelectionAnchor(int row, int col, bool add) {
  if (!add) {
    InvalidateSelection();
    selection_.Clear();
  }
  anchorRow_ = std::clamp(row, lockedRows_, std::max(lockedRows_, RowLimit() - 1));
  anchorCol_ = std::clamp(col, lockedCols_, std::max(lockedCols_, ColCount() - 1));
  const bool wasSelected = add && selection_.IsCellSelected(anchorRow_, anchorCol_);
  selection_.SetAnchor(anchorRow_, anchorCol_, add);
  selectMode_ = add && !wasSelected;
  deselectMode_ = wasSelected;
  if (!add) return;
  if (wasSelected) selection_.DeselectRect(anchorRow_, anchorCol_, anchorRow_, anchorCol_);
  else selection_.SelectRect(anchorRow_, anchorCol_, anchorRow_, anchorCol_);
  InvalidateCell(anchorRow_, anchorCol_);
}

// The range from the anchor to the cell: replacing the selection, or (keep) besides it.
void TWdgTable::ExtendSelection(int row, int col, bool keep) {
  if (!keep) {
    InvalidateSelection();
    selection_.Clear();
  }
  const bool browse = options_ & otoBrowseRow;
  const int first = browse ? lockedCols_ : -1, last = browse ? ColCount() - 1 : -1;
  InvalidateRect(activeRow_, browse ? first : activeCol_, anchorRow_, browse ? last : anchorCol_);
  selection_.ExtendTo(row, col, selectMode_ || extending_);
  InvalidateRect(row, browse ? first : col, anchorRow_, browse ? last : anchorCol_);
  InvalidateCell(activeRow_, activeCol_);
}

// ---- navigation commands -----------------------------------------------------------------

namespace {
// The last row (column) shown whole: the one before a row cut off at the client's edge, or
// the first scrollable one when the locked ones leave no room.
int LastWholeOf(const TWdgLayoutArray& layout, int extent, int locked, int first) {
  int i = layout.Count() - 1;
  if (i > 0 && layout.EndOf(i) > extent) --i;
  const int number = layout.At(i).Number;
  return number < locked ? first : number;
}
} // namespace

int TWdgTable::LastFullRow() const {
  return LastWholeOf(rowLayout_, client_->height(), lockedRows_, topRow_);
}

int TWdgTable::LastFullCol() const {
  return LastWholeOf(colLayout_, client_->width(), lockedCols_, leftCol_);
}

// Down (Right) when the active row fills the client area to its last pixel: the rows move up
// by one first, so the next row comes into view whole.
void TWdgTable::StepDown(bool columns) {
  const TWdgLayoutArray& layout = columns ? colLayout_ : rowLayout_;
  const int active = columns ? activeCol_ : activeRow_;
  const int target = NextVisible(columns, active, 1);
  const int extent = columns ? client_->width() : client_->height();
  TWdgTableRedrawLock lock(*this);
  if (target != active && layout.Total() == extent && layout.LastNumber() == active) {
    const int following = NextVisible(columns, columns ? leftCol_ : topRow_, 1);
    if (following < target) SetFirstShown(columns, following);
  }
  MoveIfOther(columns ? quint16(ccRight) : quint16(ccDown), columns ? activeRow_ : target,
              columns ? target : activeCol_);
}

// Page Down and Up (Right and Left): the rows (columns) move by a page and the active cell
// keeps its place on the screen.
void TWdgTable::Page(bool columns, bool forward) {
  const TWdgLayoutArray& listed = columns ? colLayout_ : rowLayout_;
  const int active = columns ? activeCol_ : activeRow_, first = columns ? leftCol_ : topRow_;
  const int index = listed.IndexOf(active);
  if (!forward && first == active && NextVisible(columns, first, -1) == first) return;
  TWdgTableRedrawLock lock(*this);
  if (forward) {
    const int last = listed.LastNumber();
    SetFirstShown(columns, last == active ? NextVisible(columns, last, 1) : last);
  } else {
    ScrollBarAction(columns, 2);
  }
  const int now = columns ? leftCol_ : topRow_;
  int target = NextVisible(columns, now, 0);
  if (index >= 0 && (forward || now != first))
    target = NextVisible(columns, listed.At(std::min(index, listed.Count() - 1)).Number, 0);
  int row = columns ? activeRow_ : target, col = columns ? target : activeCol_;
  const quint16 command = columns ? (forward ? ccPageRight : ccPageLeft) : (forward ? ccNextPage : ccPrevPage);
  DoActiveCellMoving(command, row, col);
  if (row != activeRow_ || col != activeCol_) MoveToCell(row, col);
}

void TWdgTable::MoveActiveCell(quint16 command) {
  if (options_ & otoNoSelection) extending_ = false;
  if (!HasScrollableCell() || rowLayout_.IsEmpty() || colLayout_.IsEmpty()) return;
  const int row = activeRow_, col = activeCol_;
  const int firstRow = NextVisibleRow(lockedRows_, 0), lastRow = NextVisibleRow(RowLimit() - 1, 0);
  const int firstCol = NextVisibleCol(lockedCols_, 0), lastCol = NextVisibleCol(ColCount() - 1, 0);
  switch (command) {
  case ccBotOfPage: MoveIfOther(command, NextVisibleRow(LastFullRow(), 0), col); break;
  case ccBotRightCell: MoveIfOther(command, lastRow, lastCol); break;
  case ccDown: StepDown(false); break;
  case ccEnd: MoveIfOther(command, row, lastCol); break;
  case ccFirstPage: MoveIfOther(command, firstRow, col); break;
  case ccHome: MoveIfOther(command, row, firstCol); break;
  case ccLastPage: MoveIfOther(command, lastRow, col); break;
  case ccLeft: MoveIfOther(command, row, NextVisibleCol(col, -1)); break;
  case ccRight: StepDown(true); break;
  case ccTopLeftCell: MoveIfOther(command, firstRow, firstCol); break;
  case ccTopOfPage: MoveIfOther(command, NextVisibleRow(topRow_, 0), col); break;
  case ccUp: MoveIfOther(command, NextVisibleRow(row, -1), col); break;
  case ccNextPage: Page(false, true); break;
  case ccPrevPage: Page(false, false); break;
  case ccPageRight: Page(true, true); break;
  case ccPageLeft: Page(true, false); break;
  default: break;
  }
}
