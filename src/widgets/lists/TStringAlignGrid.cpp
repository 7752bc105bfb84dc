// The aligned grid's construction, layout, scrolling and current cell.
#include "widgets/lists/TStringAlignGrid.h"

#include "widgets/lists/TCellHintWindow.h"
#include "widgets/lists/TNewInplaceEdit.h"
#include "widgets/lists/core/AlignGridWalk.h"
#include "widgets/lists/core/TGridGeometry.h"

#include <QApplication>
#include <QScrollBar>
#include <algorithm>

// The editor and the drag site both live on the viewport, so drag positions and the editor's place
// are in viewport coordinates.
TStringAlignGrid::TStringAlignGrid(QWidget* parent)
    : QAbstractScrollArea(parent), editor_(new TNewInplaceEdit(this, viewport())),
      drag_(new TControlDrag(this, viewport())), hint_(new TCellHintWindow(this)) {
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setMouseTracking(true);
  editor_->hide();
  // The cell font, the cell and fixed brushes and the selection colour start from the widget's
  // palette.
  model_.Font().Assign(font(), palette().color(QPalette::Text));
  model_.Brush().SetColor(palette().color(QPalette::Base));
  model_.FixedBrush().SetColor(palette().color(QPalette::Button));
  model_.SetSelectedCellColor(palette().color(QPalette::Highlight));
  // Model changes repaint, and size or count changes relayout. The model's size and move notices
  // are passed on to the grid's own handlers with the grid as sender.
  model_.OnChange = [this] { viewport()->update(); };
  model_.OnLayoutChange = [this] { LayoutChanged(); };
  model_.OnColWidthsChanged = [this] {
    if (OnColWidthsChanged) OnColWidthsChanged(this);
  };
  model_.OnRowHeightsChanged = [this] {
    if (OnRowHeightsChanged) OnRowHeightsChanged(this);
  };
  model_.OnColumnMoved = [this](int from, int to) {
    if (OnColumnMoved) OnColumnMoved(this, from, to);
  };
  model_.OnRowMoved = [this](int from, int to) {
    if (OnRowMoved) OnRowMoved(this, from, to);
  };
  connect(qApp, &QApplication::focusChanged, this, &TStringAlignGrid::FocusChanged);
  SetBorderSingle(true);
  // Runs once so the current cell, the anchor and the first shown cells start inside the valid
  // ranges.
  LayoutChanged();
}

TStringAlignGrid::~TStringAlignGrid() {
  disconnect(qApp, &QApplication::focusChanged, this, nullptr);
  // From here on, model changes no longer call back into the grid.
  model_.OnChange = nullptr;
  model_.OnLayoutChange = nullptr;
}

QSize TStringAlignGrid::Lines() const {
  // A line width counts in a direction only when some option draws lines there. For example, width
  // 1 with only goHorzLine gives (0, 1).
  const bool vertical = options_ & (goVertLine | goFixedVertLine);
  const bool horizontal = options_ & (goHorzLine | goFixedHorzLine);
  return QSize(vertical ? lineWidth_ : 0, horizontal ? lineWidth_ : 0);
}

TGridGeometry TStringAlignGrid::Geometry() const {
  return TGridGeometry(model_, Lines(), leftCol_, topRow_, viewport()->size());
}

QSize TStringAlignGrid::CellsExtent() const {
  // A 1<<20 pixel area makes every cell from the first scrollable one count as shown, so the used
  // size is the full size of all the cells.
  const TGridGeometry all(model_, Lines(), FixedCols(), FixedRows(), QSize(1 << 20, 1 << 20));
  return QSize(all.UsedWidth(), all.UsedHeight());
}

void TStringAlignGrid::SetGridLineWidth(int width) {
  width = std::max(width, 0);
  if (width == lineWidth_) return;
  lineWidth_ = width;
  LayoutChanged();
}

void TStringAlignGrid::SetOptions(TGridOptions options) {
  if (options == options_) return;
  options_ = options;
  // Turning goAlwaysShowEditor on sets editor mode; turning it off leaves editor mode as it was.
  if (options_ & goAlwaysShowEditor) editorMode_ = true;
  LayoutChanged();
}

void TStringAlignGrid::SetScrollBars(TGridScrollBars bars) {
  scrollBars_ = bars;
  UpdateScrollBars();
}

void TStringAlignGrid::SetBorderSingle(bool single) {
  border_ = single;
  setFrameStyle(single ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
  setLineWidth(single ? 2 : 0);
}

void TStringAlignGrid::SetDrawSelection(bool draw) {
  if (draw == drawSelection_) return;
  drawSelection_ = draw;
  viewport()->update();
}

void TStringAlignGrid::SetDefaultDrawing(bool draw) {
  if (draw == defaultDrawing_) return;
  defaultDrawing_ = draw;
  viewport()->update();
}

QRect TStringAlignGrid::CellRect(int col, int row) const { return Geometry().CellRect(col, row); }

QPoint TStringAlignGrid::MouseToCell(QPoint point) const { return Geometry().MouseToCell(point); }

void TStringAlignGrid::MouseToCell(int x, int y, int& col, int& row) const {
  const QPoint cell = MouseToCell(QPoint(x, y));
  col = cell.x();
  row = cell.y();
}

// Counts, sizes or options changed: the current cell, the first shown cells, the scroll bars
// and the editor follow.
void TStringAlignGrid::LayoutChanged() {
  const int firstCol = FixedCols(), firstRow = FixedRows();
  // The current cell and the selection anchor are kept among the non-fixed cells.
  col_ = std::clamp(col_, firstCol, ColCount() - 1);
  row_ = std::clamp(row_, firstRow, RowCount() - 1);
  anchorCol_ = std::clamp(anchorCol_, firstCol, ColCount() - 1);
  anchorRow_ = std::clamp(anchorRow_, firstRow, RowCount() - 1);
  // No further than needed to fill the client area, so a grid that has room shows every cell.
  const QSize extent = CellsExtent(), room = maximumViewportSize();
  const bool fits = extent.width() <= room.width() && extent.height() <= room.height();
  // When every cell fits into the area without scroll bars, the largest first cell is reckoned on
  // that area, which pulls leftCol_ and topRow_ back so that everything shows.
  const TGridGeometry geometry(model_, Lines(), leftCol_, topRow_, fits ? room : viewport()->size());
  leftCol_ = std::clamp(leftCol_, firstCol, std::max(firstCol, geometry.MaxLeftCol()));
  topRow_ = std::clamp(topRow_, firstRow, std::max(firstRow, geometry.MaxTopRow()));
  UpdateScrollBars();
  PlaceEditor();
  viewport()->update();
}

void TStringAlignGrid::UpdateScrollBars() {
  const bool horizontal = scrollBars_ == TGridScrollBars::ssHorizontal || scrollBars_ == TGridScrollBars::ssBoth;
  const bool vertical = scrollBars_ == TGridScrollBars::ssVertical || scrollBars_ == TGridScrollBars::ssBoth;
  setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  // Scroll bars only when the cells do not fit even without them.
  const QSize extent = CellsExtent(), room = maximumViewportSize();
  const bool fits = extent.width() <= room.width() && extent.height() <= room.height();
  const TGridGeometry geometry = Geometry();
  // The bars' signals stay on: the scroll area shows or hides a bar when its range changes.
  const int left = leftCol_, top = topRow_;
  // A bar counts scrollable cells. For example, with 1 fixed column and MaxLeftCol 5 the range is
  // 0..4, and leftCol_ 3 gives the value 2.
  horizontalScrollBar()->setRange(0, fits ? 0 : std::max(0, geometry.MaxLeftCol() - FixedCols()));
  verticalScrollBar()->setRange(0, fits ? 0 : std::max(0, geometry.MaxTopRow() - FixedRows()));
  horizontalScrollBar()->setValue(left - FixedCols());
  verticalScrollBar()->setValue(top - FixedRows());
}

void TStringAlignGrid::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  LayoutChanged();
}

void TStringAlignGrid::scrollContentsBy(int, int) {
  // The pixel deltas are ignored; the first shown cell comes from the bar's value. For example,
  // value 2 with 1 fixed column gives leftCol_ 3.
  leftCol_ = FixedCols() + horizontalScrollBar()->value();
  topRow_ = FixedRows() + verticalScrollBar()->value();
  PlaceEditor();
  viewport()->update();
}

void TStringAlignGrid::SetTopRow(int row) {
  row = std::clamp(row, FixedRows(), std::max(FixedRows(), Geometry().MaxTopRow()));
  if (row == topRow_) return;
  topRow_ = row;
  LayoutChanged();
}

void TStringAlignGrid::SetLeftCol(int col) {
  col = std::clamp(col, FixedCols(), std::max(FixedCols(), Geometry().MaxLeftCol()));
  if (col == leftCol_) return;
  leftCol_ = col;
  LayoutChanged();
}

QRect TStringAlignGrid::Selection() const {
  // With row selection, every non-fixed column of the rows between the current row and the anchor
  // row is selected. Without range selection, only the current cell is. Otherwise the rectangle
  // spans both corners: for example, current (4, 1) and anchor (2, 5) give columns 2..4 and rows
  // 1..5.
  if (options_ & goRowSelect)
    return QRect(QPoint(FixedCols(), std::min(row_, anchorRow_)), QPoint(ColCount() - 1, std::max(row_, anchorRow_)));
  if (!(options_ & goRangeSelect)) return QRect(col_, row_, 1, 1);
  return QRect(QPoint(std::min(col_, anchorCol_), std::min(row_, anchorRow_)),
               QPoint(std::max(col_, anchorCol_), std::max(row_, anchorRow_)));
}

bool TStringAlignGrid::IsSelected(int col, int row) const {
  // Fixed cells are never reported as selected, even inside the rectangle.
  return !model_.IsFixedCell(col, row) && Selection().contains(col, row);
}

void TStringAlignGrid::FocusCell(int col, int row, bool moveAnchor) {
  // Cells outside the grid and fixed cells are ignored.
  if (!model_.IsCell(col, row) || model_.IsFixedCell(col, row)) return;
  const bool moved = col != col_ || row != row_;
  col_ = col;
  row_ = row;
  // Without range or row selection the anchor always follows. With either, a call with moveAnchor
  // false keeps the old anchor, which extends the selection.
  if (moveAnchor || !(options_ & (goRangeSelect | goRowSelect))) anchorCol_ = col, anchorRow_ = row;
  KeepCurrentVisible();
  viewport()->update();
  if (options_ & goAlwaysShowEditor) editorMode_ = true;
  UpdateEdit();
  // OnSelectCell fires only when the cell really changed, after scrolling and the editor update.
  if (moved && OnSelectCell) OnSelectCell(this, col_, row_);
}

void TStringAlignGrid::KeepCurrentVisible() {
  const TGridGeometry geometry = Geometry();
  // A column left of the view becomes the first shown one. One to the right makes the view step
  // one column at a time until it is fully shown or the largest first column is reached; rows are
  // handled the same way.
  if (col_ < leftCol_) leftCol_ = col_;
  else
    while (col_ > Geometry().LastVisibleCol(true) && leftCol_ < std::max(FixedCols(), geometry.MaxLeftCol())) ++leftCol_;
  if (row_ < topRow_) topRow_ = row_;
  else
    while (row_ > Geometry().LastVisibleRow(true) && topRow_ < std::max(FixedRows(), geometry.MaxTopRow())) ++topRow_;
  UpdateScrollBars();
  PlaceEditor();
}

void TStringAlignGrid::NextCell(T_nextcell direction, t_lastcell afterLast, int& col, int& row) {
  AlignGridWalk::NextCell(model_, direction, afterLast, col, row);
}

void TStringAlignGrid::NextEditableCell(int& col, int& row) {
  // Steps from the given cell in the NextCellEdit direction, with AfterLastCellEdit handling the
  // end, until the model reports a cell editable.
  AlignGridWalk::WalkUntil(model_, NextCellEdit, AfterLastCellEdit, col, row,
                           [this](int c, int r) { return model_.CellEditable(c, r); });
}
