// The table grid: the mouse. A click activates, selects or starts an edit; a drag selects
// (otoMouseDragSelect), sizes a row or column at its edge in the locked cells, or carries a
// column (row) by its heading to another place (otoAllowColMoves, otoAllowRowMoves).
#include "widgets/table/TWdgTable.h"

#include "widgets/TWdgDragShow.h"
#include "widgets/core/WdgCommandCodes.h"
#include "widgets/table/TWdgTableClient.h"
#include "widgets/table/TWdgTableRedrawLock.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace {
// How far from an edge the mouse may be to size the row or column.
constexpr int kEdgeReach = 2;

// The edge after the last locked row (column) on the screen; -1 when none is listed.
int LockedEdge(const TWdgLayoutArray& layout, int locked) {
  int listed = 0;
  while (listed < layout.Count() && layout.At(listed).Number < locked) ++listed;
  return listed == 0 ? -1 : layout.EndOf(listed - 1);
}

// The listed entry whose last pixel lies within reach of pos, or -1.
int EdgeNear(const TWdgLayoutArray& layout, int pos) {
  for (int i = 0; i < layout.Count(); ++i)
    if (std::abs(pos - (layout.EndOf(i) - 1)) <= kEdgeReach) return i;
  return -1;
}
} // namespace

// ---- the cursor ----------------------------------------------------------------------------

// Over an edge that may be dragged: in the locked columns the bottom edges of the rows, in
// the locked rows the right edges of the columns.
bool TWdgTable::OnBoundary(const QPoint& at, bool& rows, int& index) const {
  const int c = LockedEdge(colLayout_, lockedCols_), d = LockedEdge(rowLayout_, lockedRows_);
  if (at.x() >= c && at.y() >= d) return false;
  if (at.x() < c && !(options_ & otoNoRowResizing)) {
    index = EdgeNear(rowLayout_, at.y());
    rows = true;
    if (index >= 0) return true;
  }
  if (at.y() < d && !(options_ & otoNoColResizing)) {
    index = EdgeNear(colLayout_, at.x());
    rows = false;
    if (index >= 0) return true;
  }
  return false;
}

// Over the heading of a scrollable column (a locked row's cell) or row that may be moved.
bool TWdgTable::InMoveZone(const QPoint& at, bool& rows) const {
  const int c = LockedEdge(colLayout_, lockedCols_), d = LockedEdge(rowLayout_, lockedRows_);
  if (options_ & otoAllowColMoves && at.x() >= c && at.y() < d && at.x() < colLayout_.Total()) {
    rows = false;
    return true;
  }
  if (options_ & otoAllowRowMoves && at.x() < c && at.y() >= d && at.y() < rowLayout_.Total()) {
    rows = true;
    return true;
  }
  return false;
}

void TWdgTable::UpdateCursor(const QPoint& at) {
  if (MouseBusy()) return;
  bool rows = false;
  int index = -1;
  if (!TableHasFocus() || IsEditing()) {
    mouse_ = MouseState::Normal;
    client_->unsetCursor();
  } else if (OnBoundary(at, rows, index)) {
    mouse_ = MouseState::SizingPossible;
    sizingRows_ = rows;
    sizeIndex_ = index;
    client_->setCursor(rows ? Qt::SplitVCursor : Qt::SplitHCursor);
  } else if (InMoveZone(at, rows)) {
    mouse_ = MouseState::MovingPossible;
    sizingRows_ = rows;
    client_->setCursor(rows ? rowMoveCursor_ : colMoveCursor_);
  } else {
    mouse_ = MouseState::Normal;
    client_->unsetCursor();
  }
}

bool TWdgTable::MouseBusy() const {
  return mouse_ == MouseState::DragSelecting || mouse_ == MouseState::Sizing || mouse_ == MouseState::Moving;
}

void TWdgTable::CancelMouseMode() {
  extending_ = false;
  if (!MouseBusy()) return;
  client_->update(LineRect()); // the sizing or move line goes
  drag_.reset();
  mouse_ = MouseState::Normal;
}

void TWdgTable::MouseLeft() {
  if (mouse_ == MouseState::SizingPossible || mouse_ == MouseState::MovingPossible) {
    mouse_ = MouseState::Normal;
    client_->unsetCursor();
  }
}

// ---- button down ---------------------------------------------------------------------------

void TWdgTable::MouseDown(QMouseEvent& event) {
  if (event.button() != Qt::LeftButton) return;
  // The click that brings the focus to the table (given before this runs) never edits.
  const bool focusedNow = focusedByThisClick_ || !TableHasFocus();
  focusedByThisClick_ = false;
  if (!TableHasFocus()) {
    TWdgTableRedrawLock lock(*this);
    setFocus(Qt::MouseFocusReason);
  }
  const QPoint at = event.position().toPoint();
  if (mouse_ == MouseState::SizingPossible) return StartSizing(at);
  if (mouse_ == MouseState::MovingPossible) return StartMoving(at, event.globalPosition().toPoint());
  if (!TableHasFocus()) return;
  int row = -1, col = -1;
  switch (HitTest(at, row, col)) {
  case 0: ClickCell(event, row, col, focusedNow); break;
  case 1: ClickLockedCell(row, col); break;
  case 2: ClickUnusedArea(row, col); break;
  default: break;
  }
}

// A scrollable cell: it becomes the active cell; with Shift the selection reaches it from the
// anchor, with Ctrl it joins the selection; a click on the active cell starts an edit.
void TWdgTable::ClickCell(QMouseEvent& event, int row, int col, bool focusedNow) {
  if (QWidget* editor = editorShown_ ? editingCell_->EditorControl() : nullptr) editor->setFocus();
  const bool wasActive = row == activeRow_ && col == activeCol_;
  const bool editAsked = wasActive && !focusedNow && !(options_ & otoAlwaysEditing);
  const auto mods = event.modifiers();
  bool editing = false;
  {
    TWdgTableRedrawLock lock(*this);
    int r = row, c = col;
    DoActiveCellMoving(kMouseCommand, r, c);
    if (options_ & otoNoSelection) {
      editing = editAsked;
    } else if (mods & Qt::ShiftModifier) {
      if (!(mods & Qt::ControlModifier)) selectMode_ = true;
      ExtendSelection(r, c, mods & Qt::ControlModifier);
    } else if (mods & Qt::ControlModifier) {
      SetSelectionAnchor(r, c, true);
    } else {
      editing = editAsked;
      SetSelectionAnchor(r, c, false);
    }
    if (editing) PostStartEdit();
    ActivateCell(r, c);
  }
  if (!editing && !(options_ & otoNoSelection) && options_ & otoMouseDragSelect)
    mouse_ = MouseState::DragSelecting;
}

// A locked cell: a row's heading selects the row (otoRowSelection), a column's heading the
// column (otoColSelection), the corner every cell (both); the active cell stays.
void TWdgTable::ClickLockedCell(int row, int col) {
  if (!StopCellEdit(true)) return;
  {
    TWdgTableRedrawLock lock(*this);
    const bool rowHead = col < lockedCols_ && row >= lockedRows_;
    const bool colHead = row < lockedRows_ && col >= lockedCols_;
    if (rowHead && options_ & otoRowSelection) {
      selection_.SelectRect(row, lockedCols_, row, ColCount() - 1);
      InvalidateRow(row);
    } else if (colHead && options_ & otoColSelection) {
      selection_.SelectRect(lockedRows_, col, RowLimit() - 1, col);
      RepaintColumn(col);
    } else if (!rowHead && !colHead && options_ & otoRowSelection && options_ & otoColSelection) {
      selection_.SelectAll();
      InvalidateTable();
    }
  }
  mouse_ = MouseState::Normal;
  if (OnLockedCellClick) OnLockedCellClick(this, row, col);
}

// Beyond the last row or column: the nearest cell becomes the active cell.
void TWdgTable::ClickUnusedArea(int row, int col) {
  if (!StopCellEdit(true)) return;
  row = NextVisibleRow(row == -1 ? RowLimit() - 1 : row, 0);
  col = NextVisibleCol(col == -1 ? ColCount() - 1 : col, 0);
  if (row < 0 || col < 0 || (row == activeRow_ && col == activeCol_)) return;
  DoActiveCellMoving(ccNone, row, col);
  SetSelectionAnchor(row, col, false);
  ActivateCell(row, col);
}

void TWdgTable::MouseDoubleClick(QMouseEvent& event) {
  int row = -1, col = -1;
  if (event.button() == Qt::LeftButton && HitTest(event.position().toPoint(), row, col) == 0)
    PostStartEdit();
}

// ---- moving and button up -----------------------------------------------------------------

void TWdgTable::MouseMove(QMouseEvent& event) {
  const QPoint at = event.position().toPoint();
  // A move without the left button whose press was never released here: the release went
  // elsewhere (a box opened during the press, say), and hovering must not go on dragging.
  if (!(event.buttons() & Qt::LeftButton)) CancelMouseMode();
  if (drag_) drag_->MoveTo(int(event.globalPosition().x()), int(event.globalPosition().y()));
  switch (mouse_) {
  case MouseState::DragSelecting: DragSelectTo(at, event.modifiers()); break;
  case MouseState::Sizing: {
    const TWdgLayoutArray& layout = sizingRows_ ? rowLayout_ : colLayout_;
    // A row or column is never made smaller than the least size, however far the mouse goes.
    const int pos = std::max(sizingRows_ ? at.y() : at.x(), layout.At(sizeIndex_).Offset + kMinSize);
    client_->update(LineRect());
    sizePos_ = pos;
    client_->update(LineRect());
    break;
  }
  case MouseState::Moving: {
    int row = -1, col = -1;
    HitTest(at, row, col);
    const int index = sizingRows_ ? rowLayout_.IndexOf(row) : colLayout_.IndexOf(col);
    const bool scrollable = sizingRows_ ? row >= lockedRows_ : col >= lockedCols_;
    if (index < 0 || !scrollable || index == moveTarget_) break;
    client_->update(LineRect());
    moveTarget_ = index;
    client_->update(LineRect());
    break;
  }
  default:
    if (!(event.buttons() & Qt::LeftButton)) UpdateCursor(at);
    break;
  }
}

// One row or column a move while the mouse is beyond the cells, so the table scrolls: past
// the bottom the row after the last one shown whole, above the cells the one before the
// active row.
void TWdgTable::DragSelectTo(const QPoint& at, Qt::KeyboardModifiers modifiers) {
  int row = -1, col = -1;
  HitTest(at, row, col);
  if (row == -2 || (row >= 0 && row < lockedRows_)) row = NextVisibleRow(activeRow_, -1);
  else if (row == -1) row = NextVisibleRow(LastFullRow(), 1);
  if (col == -2 || (col >= 0 && col < lockedCols_)) col = NextVisibleCol(activeCol_, -1);
  else if (col == -1) col = NextVisibleCol(LastFullCol(), 1);
  DoActiveCellMoving(kMouseCommand, row, col);
  if (row < 0 || col < 0 || (row == activeRow_ && col == activeCol_)) return;
  TWdgTableRedrawLock lock(*this);
  const bool keep = modifiers & Qt::ControlModifier;
  if (!keep) selectMode_ = true;
  ExtendSelection(row, col, keep);
  ActivateCell(row, col);
}

void TWdgTable::MouseUp(QMouseEvent& event) {
  if (event.button() != Qt::LeftButton) return;
  drag_.reset();
  switch (mouse_) {
  case MouseState::DragSelecting: mouse_ = MouseState::Normal; break;
  case MouseState::Sizing: EndSizing(); break;
  case MouseState::Moving: EndMoving(); break;
  default: break;
  }
}

// ---- sizing --------------------------------------------------------------------------------

void TWdgTable::StartSizing(const QPoint& at) {
  const TWdgLayoutArray& layout = sizingRows_ ? rowLayout_ : colLayout_;
  mouse_ = MouseState::Sizing;
  sizePos_ = std::max(sizingRows_ ? at.y() : at.x(), layout.At(sizeIndex_).Offset + kMinSize);
  client_->update(LineRect());
}

void TWdgTable::EndSizing() {
  client_->update(LineRect());
  mouse_ = MouseState::Normal;
  const TWdgLayoutArray& layout = sizingRows_ ? rowLayout_ : colLayout_;
  const int start = layout.At(sizeIndex_).Offset, number = layout.At(sizeIndex_).Number;
  const int size = std::max(sizePos_, start + kMinSize) - start;
  TWdgTableRedrawLock lock(*this);
  if (sizingRows_) rows_.SetRowHeight(number, size);
  else columns_.Column(number)->SetWidth(size);
  InvalidateTable();
}

// ---- moving --------------------------------------------------------------------------------

// The heading's picture follows the mouse, taken from the first locked row (column).
void TWdgTable::StartMoving(const QPoint& at, const QPoint& global) {
  int row = -1, col = -1;
  HitTest(at, row, col);
  const int index = sizingRows_ ? rowLayout_.IndexOf(row) : colLayout_.IndexOf(col);
  if (index < 0 || rowLayout_.IsEmpty() || colLayout_.IsEmpty()) return;
  const TWdgLayoutArray& along = sizingRows_ ? rowLayout_ : colLayout_;
  const TWdgLayoutArray& across = sizingRows_ ? colLayout_ : rowLayout_;
  const int start = along.At(index).Offset;
  const int end = std::min(sizingRows_ ? client_->height() : client_->width(), along.EndOf(index));
  const int acrossEnd = across.EndOf(0);
  QRect source = sizingRows_ ? QRect(0, start, acrossEnd, end - start)
                             : QRect(start, 0, end - start, acrossEnd);
  source.moveTopLeft(client_->mapToGlobal(source.topLeft()));
  mouse_ = MouseState::Moving;
  moveSource_ = moveTarget_ = index;
  drag_ = std::make_unique<TWdgDragShow>(global.x(), global.y(), source,
                                         palette().color(QPalette::Button), client_);
  client_->update(LineRect());
}

void TWdgTable::EndMoving() {
  client_->update(LineRect());
  mouse_ = MouseState::Normal;
  if (moveSource_ == moveTarget_) return;
  const TWdgLayoutArray& layout = sizingRows_ ? rowLayout_ : colLayout_;
  const int s = layout.At(moveSource_).Number, t = layout.At(moveTarget_).Number;
  TWdgTableRedrawLock lock(*this);
  Carry(sizingRows_, s, t);
}

// Column (row) s goes to t, one exchange with its neighbour at a time; the active cell stays
// with its column (row).
void TWdgTable::Carry(bool rows, int s, int t) {
  for (int k = s; k != t; k += s < t ? 1 : -1) {
    const int a = s < t ? k : k - 1;
    if (rows) rows_.ExchangeRows(a, a + 1);
    else columns_.Exchange(a, a + 1);
  }
  int& active = rows ? activeRow_ : activeCol_;
  if (active == s) active = t;
  else if (s < t && active > s && active <= t) active = NextVisible(!rows, active, -1);
  else if (s > t && active >= t && active < s) active = NextVisible(!rows, active, 1);
  (rows ? anchorRow_ : anchorCol_) = active;
  InvalidateTable();
}

// ---- the lines shown while sizing or moving ------------------------------------------------

QRect TWdgTable::LineRect() const {
  const int w = client_->width(), h = client_->height();
  int at = sizePos_;
  if (mouse_ == MouseState::Moving) {
    const TWdgLayoutArray& layout = sizingRows_ ? rowLayout_ : colLayout_;
    if (moveTarget_ < 0 || moveTarget_ >= layout.Count()) return {};
    at = moveSource_ < moveTarget_ ? layout.EndOf(moveTarget_) - 1 : layout.At(moveTarget_).Offset;
  }
  return sizingRows_ ? QRect(0, at - 2, w, 5) : QRect(at - 2, 0, 5, h);
}

// The sizing line (dotted) or the place a moved column (row) would go (3 pixels), each
// inverting what lies beneath so it shows on any colour.
void TWdgTable::PaintLines(QPainter& painter) const {
  if (mouse_ != MouseState::Sizing && mouse_ != MouseState::Moving) return;
  const QRect line = LineRect();
  if (line.isNull()) return;
  const bool sizing = mouse_ == MouseState::Sizing;
  painter.save();
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  painter.setPen(QPen(Qt::white, sizing ? 1 : 3, sizing ? Qt::DotLine : Qt::SolidLine));
  const QPoint c = line.center();
  if (sizingRows_) painter.drawLine(0, c.y(), line.right(), c.y());
  else painter.drawLine(c.x(), 0, c.x(), line.bottom());
  painter.restore();
}
