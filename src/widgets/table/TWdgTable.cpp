// The table grid: its structure (rows, columns, locked ones), its cells and its looks.
#include "widgets/table/TWdgTable.h"

#include "widgets/TWdgDragShow.h"
#include "widgets/table/TWdgBaseTableCell.h"
#include "widgets/table/TWdgTCColHead.h"
#include "widgets/table/TWdgTableClient.h"
#include "widgets/table/TWdgTableRedrawLock.h"
#include "widgets/core/WdgLibraryStrings.h"

#include <QEvent>
#include <QPainter>
#include <QPolygon>
#include <QScrollBar>

namespace {
// A cursor drawn in code: a bar (the column or row) with an arrow at each end.
QCursor TableMoveCursor(bool columns) {
  // A 32x32 transparent pixmap with its hot spot at the centre; columns get a tall bar with arrows
  // left and right, rows a wide bar with arrows up and down.
  QPixmap image(32, 32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::white);
  const QRect bar = columns ? QRect(12, 6, 8, 20) : QRect(6, 12, 20, 8);
  painter.drawRect(bar);
  painter.setBrush(Qt::black);
  if (columns) {
    painter.drawPolygon(QPolygon({QPoint(2, 16), QPoint(8, 11), QPoint(8, 21)}));
    painter.drawPolygon(QPolygon({QPoint(30, 16), QPoint(24, 11), QPoint(24, 21)}));
  } else {
    painter.drawPolygon(QPolygon({QPoint(16, 2), QPoint(11, 8), QPoint(21, 8)}));
    painter.drawPolygon(QPolygon({QPoint(16, 30), QPoint(11, 24), QPoint(21, 24)}));
  }
  // The painter must end before the pixmap is handed to QCursor.
  painter.end();
  return QCursor(image, 16, 16);
}
} // namespace

TWdgTable::TWdgTable(QWidget* parent)
    : TWdgCustomControlEx(parent), columns_(10, this), cells_(this), pens_(palette()),
      colors_(TWdgTableColors::Defaults(palette())), color_(palette().color(QPalette::Button)),
      colorUnused_(palette().color(QPalette::Base)), commandTable_(LibraryString(30266)) {
  client_ = new TWdgTableClient(*this);
  vBar_ = new QScrollBar(Qt::Vertical, this);
  hBar_ = new QScrollBar(Qt::Horizontal, this);
  for (QScrollBar* bar : {vBar_, hBar_}) {
    // The bars take no keyboard focus, so clicking them leaves the focus in the table.
    bar->setFocusPolicy(Qt::NoFocus);
    bar->hide();
    const bool horizontal = bar == hBar_;
    connect(bar, &QAbstractSlider::actionTriggered, this,
            [this, horizontal](int action) { ScrollBarTriggered(horizontal, action); });
    connect(bar, &QAbstractSlider::sliderReleased, this, [this, horizontal, bar] {
      // Without otoThumbTrack, the thumb's position is applied here once the slider is released.
      if (!(options_ & otoThumbTrack)) ThumbPosition(horizontal, bar->sliderPosition());
    });
  }
  colMoveCursor_ = TableMoveCursor(true);
  rowMoveCursor_ = TableMoveCursor(false);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled, false);
  // Changes to pens and cell components repaint; row and column changes go through RowsChanged and
  // ColumnsChanged.
  pens_.SetChangeHandler([this] { CellChanged(); });
  cells_.OnChange = [this] { CellChanged(); };
  rows_.SetChangeHandler([this](int r1, int r2, TWdgTblActions a) { RowsChanged(r1, r2, a); });
  columns_.SetChangeHandler([this](int c1, int c2, TWdgTblActions a) { ColumnsChanged(c1, c2, a); });
  resize(300, 100);
  LayoutChildren();
}

TWdgTable::~TWdgTable() {
  // The handlers are cleared first so the later teardown of these members does not call back into
  // the table.
  rows_.SetChangeHandler({});
  columns_.SetChangeHandler({});
  cells_.OnChange = {};
  pens_.SetChangeHandler({});
  drag_.reset();
  // Cells that outlive the table, or go with it, no longer call back into it.
  for (const auto& cell : attached_)
    if (cell && cell->Table() == this) cell->TableGone();
  if (lockedRowsCell_) lockedRowsCell_->TableGone();
}

// ---- rows and columns ------------------------------------------------------------------

bool TWdgTable::HiddenLine(bool columns, int number) const {
  // number must name an existing column, as Column's result is used directly.
  return columns ? columns_.Column(number)->Hidden() : rows_.GetHidden(number);
}

// The application still has the data of the rows that go, so the move comes first, as the
// user's would.
void TWdgTable::LeaveLinesFrom(bool columns, int count) {
  // A reference, so the check at the end sees the active index after SetActive has moved it: with
  // active row 8 moved to 4, a limit of 5 no longer stops the edit.
  const int& active = columns ? activeCol_ : activeRow_;
  const int locked = columns ? lockedCols_ : lockedRows_;
  // Only when the lines shrink: with 10 rows, active row 8, a new limit of 5 and one locked row,
  // the search starts at row 4 and steps up past hidden rows, never into the locked ones.
  if (active >= count && count < (columns ? ColCount() : RowLimit())) {
    int last = count - 1;
    while (last >= locked && HiddenLine(columns, last)) --last;
    // If every line down to the locked ones is hidden, the active cell stays, and an edit there is
    // stopped below.
    if (last >= locked) columns ? SetActiveCol(last) : SetActiveRow(last);
  }
  if (IsEditing() && active >= count) StopCellEdit(true);
}

// A table that had nowhere to move the active cell to (no row beyond the locked ones, or none
// visible) brings it onto its rows now.
void TWdgTable::StayOnLines(bool columns) {
  const int last = (columns ? ColCount() : RowLimit()) - 1;
  const int locked = columns ? lockedCols_ : lockedRows_;
  const int active = columns ? activeCol_ : activeRow_;
  // An active line past the end moves to the last one; a hidden one is set again at its own index.
  if (HasScrollableCell() && (active > last || HiddenLine(columns, active)))
    columns ? SetActiveCol(std::min(active, last)) : SetActiveRow(std::min(active, last));
  if ((columns ? leftCol_ : topRow_) > last && last >= locked) SetFirstShown(columns, last);
  int& anchor = columns ? anchorCol_ : anchorRow_;
  // The anchor is pulled back to the last line, but never above the locked ones.
  if (anchor > last) anchor = std::max(locked, last);
}

void TWdgTable::SetRowLimit(int limit) {
  // A limit below the locked rows is refused; equal is allowed, leaving no scrollable row.
  if (limit == RowLimit() || limit < lockedRows_) return;
  TWdgTableRedrawLock lock(*this);
  // The active cell leaves the rows before they go, then the limit changes, then stray positions
  // are pulled back.
  LeaveLinesFrom(false, limit);
  rows_.SetRowLimit(limit);
  StayOnLines(false);
}

void TWdgTable::SetColCount(int count) {
  // At least one column beyond the locked ones must remain, unlike rows, whose limit may equal the
  // locked count.
  if (count == ColCount() || count <= lockedCols_) return;
  TWdgTableRedrawLock lock(*this);
  LeaveLinesFrom(true, count);
  columns_.SetCount(count);
  StayOnLines(true);
}

void TWdgTable::SetRows(const TWdgTableRows& rows) {
  if (&rows == &rows_) return;
  TWdgTableRedrawLock lock(*this);
  // The limit is settled before the one report, so a refused one never reaches the table.
  TWdgTableRows taken;
  taken.Assign(rows);
  // With 2 locked rows, a source limit of 1 is replaced by the table's current limit.
  if (taken.RowLimit() < lockedRows_) taken.SetRowLimit(RowLimit());
  LeaveLinesFrom(false, taken.RowLimit());
  rows_.Assign(taken);
  StayOnLines(false);
}

void TWdgTable::SetColumns(const TWdgTableColumns& columns) {
  if (&columns == &columns_ || columns.Count() <= lockedCols_) return;
  TWdgTableRedrawLock lock(*this);
  LeaveLinesFrom(true, columns.Count());
  columns_.Assign(columns);
  StayOnLines(true);
}

void TWdgTable::SetLockedRows(int rows) {
  // At least one row must remain below the locked ones: with a limit of 5, values 0 to 4 are
  // accepted.
  if (rows == lockedRows_ || rows < 0 || rows >= RowLimit()) return;
  TWdgTableRedrawLock lock(*this);
  lockedRows_ = rows;
  selection_.SetRowCount(RowLimit());
  // BuildLayouts runs twice: once so the range update and the setters see the new locked count,
  // again after they have moved topRow_ and activeRow_.
  BuildLayouts();
  UpdateRowRange();
  // A top or active row now inside the locked area is set again with the new count in force.
  if (topRow_ < rows) SetTopRow(topRow_);
  if (activeRow_ < rows) SetActiveRow(activeRow_);
  BuildLayouts();
  InvalidateTable();
  UpdateScrollPositions();
}

void TWdgTable::SetLockedCols(int cols) {
  if (cols == lockedCols_ || cols < 0 || cols >= ColCount()) return;
  TWdgTableRedrawLock lock(*this);
  lockedCols_ = cols;
  BuildLayouts();
  UpdateColRange();
  if (leftCol_ < cols) SetLeftCol(leftCol_);
  // The active column is set to leftCol_ as already moved, not to its own index.
  if (activeCol_ < cols) SetActiveCol(leftCol_);
  BuildLayouts();
  InvalidateTable();
  UpdateScrollPositions();
}

// A row (or every row) changed, or the limit: the rows on the screen are listed again.
void TWdgTable::RowsChanged(int row1, int row2, TWdgTblActions action) {
  selection_.SetRowCount(RowLimit());
  TWdgTableRedrawLock lock(*this);
  // Per-cell components follow their rows when two rows are exchanged.
  if (action == taExchanged) cells_.ExchangeRows(row1, row2);
  BuildLayouts();
  UpdateRowRange();
  InvalidateTable();
  // A changed row that is active or on top is set again at its own index, so the setter checks it
  // anew.
  if (action == taOneChanged && row1 == activeRow_) SetActiveRow(activeRow_);
  if (action == taOneChanged && row1 == topRow_) SetTopRow(topRow_);
  // Only single changes and exchanges reach OnRowsChanged; the second row is passed for an
  // exchange, -1 otherwise.
  if ((action == taOneChanged || action == taExchanged) && OnRowsChanged)
    OnRowsChanged(this, row1, action == taExchanged ? row2 : -1, action);
  UpdateScrollPositions();
}

void TWdgTable::ColumnsChanged(int col1, int col2, TWdgTblActions action) {
  // Headings move before the selection and the per-cell components are updated.
  ColumnHeadingsFollow(col1, col2, action);
  selection_.SetColCount(ColCount());
  TWdgTableRedrawLock lock(*this);
  if (action == taAdded) cells_.InsertCol(col1);
  if (action == taDeleted) cells_.DeleteCol(col1);
  if (action == taExchanged) cells_.ExchangeCols(col1, col2);
  BuildLayouts();
  UpdateColRange();
  InvalidateTable();
  // After a change or deletion at the left or active column, that index is set again; an active
  // index now past the end is skipped.
  const bool stepOver = action == taOneChanged || action == taDeleted;
  if (stepOver && col1 == leftCol_) SetLeftCol(leftCol_);
  if (stepOver && col1 == activeCol_ && activeCol_ < ColCount()) SetActiveCol(activeCol_);
  // Unlike rows, added and deleted columns are reported too; only limit and whole-table changes
  // are not.
  if (action != taLimitChanged && action != taAllChanged && OnColumnsChanged)
    OnColumnsChanged(this, col1, action == taExchanged ? col2 : -1, action);
  UpdateScrollPositions();
}

// Headings keep to their columns.
void TWdgTable::ColumnHeadingsFollow(int col1, int col2, TWdgTblActions action) {
  // Only linked cells that are column headings get the change; qobject_cast skips the rest.
  for (TWdgBaseTableCell* cell : linked_)
    if (auto* head = qobject_cast<TWdgTCColHead*>(cell)) head->ColumnsChanged(col1, col2, action);
}

// ---- cell components and links ------------------------------------------------------------

void TWdgTable::SetLockedRowsCell(TWdgBaseTableCell* cell) {
  // A cell whose MayJoin refuses this table is ignored; null just clears the link.
  if (cell == lockedRowsCell_ || (cell && !cell->MayJoin(this))) return;
  // The old cell is released before the new one joins.
  if (lockedRowsCell_) lockedRowsCell_->ReleaseLink();
  lockedRowsCell_ = cell;
  if (cell) cell->Join(this);
  CellChanged();
}

void TWdgTable::SetColumnCell(int col, TWdgBaseTableCell* cell) {
  if (auto* column = columns_.Column(col)) column->SetDefaultCell(cell);
}

void TWdgTable::CellAttached(TWdgBaseTableCell* cell) {
  // Keeps each cell once in attached_.
  if (std::find(attached_.begin(), attached_.end(), cell) == attached_.end()) attached_.emplace_back(cell);
}

void TWdgTable::LinkCell(TWdgBaseTableCell* cell) {
  if (!cell || std::find(linked_.begin(), linked_.end(), cell) != linked_.end()) return;
  linked_.push_back(cell);
  // Qt::UniqueConnection avoids a second connection even if the cell was connected outside
  // linked_.
  connect(cell, &TWdgBaseTableCell::Changed, this, &TWdgTable::CellChanged, Qt::UniqueConnection);
}

void TWdgTable::UnlinkCell(TWdgBaseTableCell* cell) {
  linked_.erase(std::remove(linked_.begin(), linked_.end(), cell), linked_.end());
  disconnect(cell, &TWdgBaseTableCell::Changed, this, &TWdgTable::CellChanged);
}

// Removes every reference the table holds to a departing cell: its running edit is cancelled
// without saving, then the locked-rows, column, per-cell, linked and attached references go.
void TWdgTable::CellLeaving(TWdgBaseTableCell* cell) {
  TWdgTableRedrawLock lock(*this);
  if (editingCell_ == cell) StopCellEdit(false);
  if (lockedRowsCell_ == cell) {
    cell->ReleaseLink();
    lockedRowsCell_ = nullptr;
    CellChanged();
  }
  columns_.ForgetCell(cell);
  cells_.ForgetCell(cell);
  UnlinkCell(cell);
  attached_.erase(std::remove(attached_.begin(), attached_.end(), cell), attached_.end());
}

// Lookup order: a component set for that very cell, then the locked-rows component for rows above
// lockedRows_, then the column's default.
TWdgBaseTableCell* TWdgTable::CellComponent(int row, int col) const {
  if (auto* own = cells_.GetCellComponent(row, col)) return own;
  if (row < lockedRows_ && lockedRowsCell_) return lockedRowsCell_;
  return columns_.DefaultCellOf(col);
}

void TWdgTable::CellChanged() {
  TWdgTableRedrawLock lock(*this);
  InvalidateTable();
}

// ---- options and looks --------------------------------------------------------------------

namespace {
TWdgTblOptionSet NormalisedOptions(TWdgTblOptionSet o) {
  // Browse-row and always-editing modes forbid resizing and selecting; otherwise otoNoSelection
  // alone only clears the selecting options.
  const TWdgTblOptionSet selecting = otoMouseDragSelect | otoRowSelection | otoColSelection;
  if (o & (otoBrowseRow | otoAlwaysEditing)) {
    o |= otoNoRowResizing | otoNoColResizing | otoNoSelection;
    o &= ~selecting;
  } else if (o & otoNoSelection) {
    o &= ~selecting;
  }
  // Row or column selection rules out moving rows or columns: otoRowSelection with
  // otoAllowRowMoves keeps only otoRowSelection.
  if (o & otoRowSelection) o &= ~TWdgTblOptionSet(otoAllowRowMoves);
  if (o & otoColSelection) o &= ~TWdgTblOptionSet(otoAllowColMoves);
  return o;
}
} // namespace

void TWdgTable::SetOptions(TWdgTblOptionSet options) {
  TWdgTableRedrawLock lock(*this);
  // DropSelection runs with the options as given, before they are normalised.
  options_ = options;
  if (selection_.HaveSelection()) DropSelection();
  options_ = NormalisedOptions(options);
  InvalidateTable();
  // With otoAlwaysEditing, an edit is requested straight away.
  if (options_ & otoAlwaysEditing) PostStartEdit();
}

// The selection goes; the anchor returns to the active cell.
void TWdgTable::DropSelection() {
  InvalidateSelection();
  selection_.Clear();
  anchorRow_ = activeRow_;
  anchorCol_ = activeCol_;
  selection_.SetAnchor(anchorRow_, anchorCol_, false);
  selectMode_ = deselectMode_ = false;
}

void TWdgTable::SetAccess(TWdgTblAccess access) {
  // otxDefault is stored as otxNormal, so both compare alike.
  if (access == otxDefault) access = otxNormal;
  if (access == access_) return;
  TWdgTableRedrawLock lock(*this);
  // Only entering or leaving invisibility triggers a repaint here.
  if (access == otxInvisible || access_ == otxInvisible) InvalidateTable();
  access_ = access;
}

void TWdgTable::SetAdjust(TWdgTblAdjust adjust) {
  // otaDefault is stored as centre-left.
  if (adjust == otaDefault) adjust = otaCenterLeft;
  if (adjust == adjust_) return;
  TWdgTableRedrawLock lock(*this);
  InvalidateTable();
  adjust_ = adjust;
}

void TWdgTable::SetColor(const QColor& color) {
  if (color == color_) return;
  color_ = color;
  CellChanged();
}

QColor TWdgTable::FontColor() const { return palette().color(QPalette::WindowText); }

void TWdgTable::SetFontColor(const QColor& color) {
  // The text colour lives in the palette's WindowText role, so setting it raises a PaletteChange
  // that changeEvent turns into a repaint.
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, color);
  setPalette(colours);
}

void TWdgTable::changeEvent(QEvent* event) {
  TWdgCustomControlEx::changeEvent(event);
  // The cells that follow the table's font and text colour show them anew.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) CellChanged();
}

void TWdgTable::SetColorUnused(const QColor& color) {
  if (color == colorUnused_) return;
  TWdgTableRedrawLock lock(*this);
  colorUnused_ = color;
  // Marks the whole table invalid directly instead of going through CellChanged.
  invalid_.MarkAll();
}

void TWdgTable::SetColors(const TWdgTableColors& colors) {
  colors_ = colors;
  CellChanged();
}

void TWdgTable::SetBorderStyle(TWdgBorderStyle style) {
  if (style == borderStyle_) return;
  borderStyle_ = style;
  LayoutChildren();
  update();
}

void TWdgTable::SetScrollBars(TWdgScrollBars bars) {
  if (bars == scrollBars_) return;
  scrollBars_ = bars;
  LayoutChildren();
}

bool TWdgTable::IsCellSelected(int row, int col) const {
  return selection_.HaveSelection() && selection_.IsCellSelected(row, col);
}
