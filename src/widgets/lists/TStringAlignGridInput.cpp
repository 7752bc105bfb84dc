// The aligned grid's keys and mouse: moving the current cell, range selection, the Tab walk.
#include "widgets/lists/TStringAlignGrid.h"

#include "widgets/lists/TNewInplaceEdit.h"
#include "widgets/lists/core/AlignGridWalk.h"
#include "widgets/lists/core/TGridGeometry.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <cstdlib>

// Keeps the new cell inside the scrollable part: for example, with one fixed column and col_ 1, a
// step of -1 clamps back to column 1. With extend the anchor stays, so the selection grows or
// shrinks instead of moving.
void TStringAlignGrid::MoveBy(int dCol, int dRow, bool extend) {
  const int col = std::clamp(col_ + dCol, FixedCols(), ColCount() - 1);
  const int row = std::clamp(row_ + dRow, FixedRows(), RowCount() - 1);
  FocusCell(col, row, !extend);
}

void TStringAlignGrid::keyPressEvent(QKeyEvent* event) {
  HideHint();
  const bool shift = event->modifiers() & Qt::ShiftModifier, ctrl = event->modifiers() & Qt::ControlModifier;
  const TGridGeometry geometry = Geometry();
  // A page is the rows from TopRow to LastVisibleRow(true), at least 1; with TopRow 3 and last row
  // 10, PageDown moves 8 rows.
  const int page = std::max(1, geometry.LastVisibleRow(true) - topRow_ + 1);
  switch (event->key()) {
  case Qt::Key_Up: MoveBy(0, -1, shift); return;
  case Qt::Key_Down: MoveBy(0, 1, shift); return;
  case Qt::Key_Left: MoveBy(-1, 0, shift); return;
  case Qt::Key_Right: MoveBy(1, 0, shift); return;
  case Qt::Key_PageUp: MoveBy(0, -page, shift); return;
  case Qt::Key_PageDown: MoveBy(0, page, shift); return;
  // Ctrl+Home and Ctrl+End also go to the first or last scrollable row; Shift keeps the anchor, as
  // with the arrows.
  case Qt::Key_Home: FocusCell(FixedCols(), ctrl ? FixedRows() : row_, !shift); return;
  case Qt::Key_End: FocusCell(ColCount() - 1, ctrl ? RowCount() - 1 : row_, !shift); return;
  // F2 only turns the editor mode on; CanEditShow still refuses without goEditing or on a cell
  // that may not be edited, and turns the mode off again.
  case Qt::Key_F2: SetEditorMode(true); return;
  case Qt::Key_Enter:
  case Qt::Key_Return:
    if (options_ & goEditing) {
      SetEditorMode(true);
      return;
    }
    // Without goEditing, Enter falls through; its text is a control character, so it goes to the
    // base class rather than to OnKeyPress.
    break;
  default: break;
  }
  const QString text = event->text();
  // Only printable characters and Backspace without Ctrl reach the editor or OnKeyPress; other
  // keys go to the base class.
  if (!text.isEmpty() && !ctrl && (text[0] >= QLatin1Char(' ') || text[0] == QLatin1Char('\b'))) {
    OpenEditorWith(event);
    return;
  }
  QAbstractScrollArea::keyPressEvent(event);
}

// A character typed on the grid opens the editor with it; one that opens none goes to
// OnKeyPress.
void TStringAlignGrid::OpenEditorWith(QKeyEvent* event) {
  if (options_ & goEditing) {
    editorMode_ = true;
    UpdateEdit();
    // The editor may still be hidden when CanEditShow refused; the character then falls through to
    // OnKeyPress. Selecting all first makes the typed character replace the cell's text.
    if (editor_->isVisible()) {
      editor_->selectAll();
      QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text());
      QCoreApplication::sendEvent(editor_, &copy);
      return;
    }
  }
  // Callers pass only events with a non-empty text, so the first character exists.
  QChar key = event->text()[0];
  if (OnKeyPress) OnKeyPress(this, key);
}

// Keys the editor hands over get the same handling as keys pressed on the grid itself.
void TStringAlignGrid::EditorKey(QKeyEvent* event) { keyPressEvent(event); }

namespace {
constexpr int kEdgeGrip = 3; // how near a line the mouse sizes its column or row
}

// What a press at pos in the fixed cells would start: sizing the column (row) whose edge is
// near, or moving the column (row) of the cell; index is that column or row, start where it
// begins.
TStringAlignGrid::MouseWork TStringAlignGrid::WorkAt(QPoint pos, int& index, int& start) const {
  // Column sizing is checked before row sizing, and sizing before moving, so a press near an edge
  // of a fixed cell sizes rather than moves. A corner cell, fixed in both ways, can size but never
  // moves anything.
  const QPoint cell = MouseToCell(pos);
  if (cell.x() < 0) return MouseWork::None;
  const QRect rect = CellRect(cell.x(), cell.y());
  const bool inFixedRows = cell.y() < FixedRows(), inFixedCols = cell.x() < FixedCols();
  const int right = rect.left() + rect.width(), bottom = rect.top() + rect.height();
  if (inFixedRows && (options_ & goColSizing)) {
    // The edge right of this cell, or of the one before when the mouse is just past its line.
    if (std::abs(pos.x() - right) <= kEdgeGrip) return index = cell.x(), start = rect.left(), MouseWork::ColSizing;
    // Just right of a line, MouseToCell already reports the next cell, so its left edge is checked
    // for the previous column's grip.
    if (pos.x() - rect.left() <= kEdgeGrip && cell.x() > 0) {
      const QRect before = CellRect(cell.x() - 1, cell.y());
      if (!before.isEmpty()) return index = cell.x() - 1, start = before.left(), MouseWork::ColSizing;
    }
  }
  if (inFixedCols && (options_ & goRowSizing) && std::abs(pos.y() - bottom) <= kEdgeGrip)
    return index = cell.y(), start = rect.top(), MouseWork::RowSizing;
  if (inFixedRows && !inFixedCols && (options_ & goColMoving)) return index = cell.x(), MouseWork::ColMoving;
  if (inFixedCols && !inFixedRows && (options_ & goRowMoving)) return index = cell.y(), MouseWork::RowMoving;
  return MouseWork::None;
}

void TStringAlignGrid::FinishWork(QPoint pos) {
  const QPoint cell = MouseToCell(pos);
  // A move happens only when the button is released over a scrollable column or row; released
  // outside the cells or over a fixed cell, it is dropped.
  if (work_ == MouseWork::ColMoving && cell.x() >= FixedCols()) MoveColumn(workIndex_, cell.x());
  if (work_ == MouseWork::RowMoving && cell.y() >= FixedRows()) MoveRow(workIndex_, cell.y());
  work_ = MouseWork::None;
  viewport()->unsetCursor();
}

void TStringAlignGrid::mousePressEvent(QMouseEvent* event) {
  HideHint();
  const QPoint at = event->position().toPoint();
  if (event->button() == Qt::LeftButton) {
    work_ = WorkAt(at, workIndex_, workStart_);
    if (work_ != MouseWork::None) return;
  }
  const QPoint cell = MouseToCell(at);
  if (event->button() != Qt::LeftButton || cell.x() < 0 || model_.IsFixedCell(cell.x(), cell.y())) return;
  // Read before FocusCell, which changes col_ and row_.
  const bool onCurrent = cell.x() == col_ && cell.y() == row_;
  const bool extend = (event->modifiers() & Qt::ShiftModifier) && (options_ & goRangeSelect);
  FocusCell(cell.x(), cell.y(), !extend);
  // Row select also starts a drag selection, even without goRangeSelect.
  selecting_ = options_ & (goRangeSelect | goRowSelect);
  if (onCurrent && (options_ & goEditing) && !editor_->isVisible()) SetEditorMode(true);
}

void TStringAlignGrid::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  switch (work_) {
  // The width is the mouse x minus where the column begins: a column starting at 64 with the mouse
  // at 150 becomes 86 wide; it never goes below 0.
  case MouseWork::ColSizing: SetColWidths(workIndex_, std::max(0, at.x() - workStart_)); return;
  case MouseWork::RowSizing: SetRowHeights(workIndex_, std::max(0, at.y() - workStart_)); return;
  case MouseWork::ColMoving:
  case MouseWork::RowMoving: return;
  case MouseWork::None: break;
  }
  // With no button held, the cursor shows what a press here would start.
  if (!(event->buttons() & Qt::LeftButton)) {
    int index = 0, start = 0;
    const MouseWork work = WorkAt(at, index, start);
    if (work == MouseWork::ColSizing) viewport()->setCursor(Qt::SplitHCursor);
    else if (work == MouseWork::RowSizing) viewport()->setCursor(Qt::SplitVCursor);
    else viewport()->unsetCursor();
  }
  const QPoint cell = MouseToCell(at);
  // Leaving the hinted cell hides its hint; the next tool-tip event shows the new cell's hint.
  if (hintCell_.x() >= 0 && cell != hintCell_) {
    HideHint();
    hintCell_ = QPoint(-1, -1);
  }
  // Dragging extends the selection from the anchor kept at the press.
  if (selecting_ && (event->buttons() & Qt::LeftButton) && cell.x() >= 0 && !model_.IsFixedCell(cell.x(), cell.y()))
    FocusCell(cell.x(), cell.y(), false);
}

void TStringAlignGrid::mouseReleaseEvent(QMouseEvent* event) {
  selecting_ = false;
  if (work_ != MouseWork::None) FinishWork(event->position().toPoint());
}

void TStringAlignGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  const QPoint cell = MouseToCell(event->position().toPoint());
  if (cell.x() == col_ && cell.y() == row_ && (options_ & goEditing)) SetEditorMode(true);
}

// Tab and Shift+Tab, from the grid or its editor, walk to the next column with a tab stop.
bool TStringAlignGrid::focusNextPrevChild(bool next) {
  // Without goTabs, Tab moves the focus out of the grid as usual.
  if (!(options_ & goTabs)) return QAbstractScrollArea::focusNextPrevChild(next);
  TabWalk(!next);
  return true;
}

void TStringAlignGrid::TabWalk(bool backwards) {
  // Shift+Tab walks the same path in reverse.
  const T_nextcell direction = backwards ? AlignGridWalk::Reversed(NextCellTab) : NextCellTab;
  int col = col_, row = row_;
  AlignGridWalk::WalkUntil(model_, direction, AfterLastCellTab, col, row, [this](int c, int) { return model_.TabStop(c); });
  // A negative col or row means the walk found no column with a tab stop, and the current cell
  // stays.
  if (col >= 0 && row >= 0) FocusCell(col, row, true);
}
