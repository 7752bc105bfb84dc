// The table grid: how its cells, lines and frames are painted, and the colours a cell takes.
#include "widgets/table/TWdgTable.h"

#include "widgets/table/TWdgBaseTableCell.h"
#include "widgets/table/TWdgTableClient.h"

#include <QLineEdit>
#include <QPainter>
#include <qdrawutil.h>

void TWdgTable::DoEnteringRow(int row) {
  if (row == enteredRow_) return;
  enteredRow_ = row;
  if (OnEnteringRow) OnEnteringRow(this, row);
}

void TWdgTable::DoEnteringColumn(int col) {
  if (col == enteredCol_) return;
  enteredCol_ = col;
  if (OnEnteringColumn) OnEnteringColumn(this, col);
}

bool TWdgTable::TableHasFocus() const {
  const QWidget* editor = editingCell_ ? editingCell_->EditorControl() : nullptr;
  return hasFocus() || (editor && editor->hasFocus());
}

QString* TWdgTable::GetCellData(int row, int col, TWdgCellDataPurpose purpose) {
  QString* data = nullptr;
  if (OnGetCellData && row >= 0 && row < RowLimit() && col >= 0 && col < ColCount())
    OnGetCellData(this, row, col, data, purpose);
  return data;
}

void TWdgTable::ResolveCellAttributes(int row, int col, TWdgCellAttributes& attrs) const {
  const TWdgCellOverride own = cells_.GetAttributes(row, col);
  if (own.Access != otxDefault) attrs.caAccess = own.Access;
  if (attrs.caAccess == otxDefault) attrs.caAccess = access_;
  if (own.Adjust != otaDefault) attrs.caAdjust = own.Adjust;
  if (attrs.caAdjust == otaDefault) attrs.caAdjust = adjust_;
  if (own.Font) attrs.caFont = *own.Font;
  const bool focused = TableHasFocus();
  const bool locked = row < lockedRows_ || col < lockedCols_;
  const bool activeRow = HasScrollableCell() && row == activeRow_;
  if (activeRow && col == activeCol_) {
    if (focused && (IsEditing() || (options_ & otoAlwaysEditing && attrs.caAccess == otxNormal))) {
      attrs.caColor = colors_.Editing;
      attrs.caFontColor = colors_.EditingText;
    } else {
      attrs.caColor = focused ? colors_.ActiveFocused : colors_.ActiveUnfocused;
      attrs.caFontColor = focused ? colors_.ActiveFocusedText : colors_.ActiveUnfocusedText;
    }
  } else if (activeRow && options_ & otoBrowseRow) {
    // The whole active row, its locked cells too.
    attrs.caColor = focused ? colors_.ActiveFocused : colors_.ActiveUnfocused;
    attrs.caFontColor = focused ? colors_.ActiveFocusedText : colors_.ActiveUnfocusedText;
  } else if (IsCellSelected(row, col)) {
    attrs.caColor = colors_.Selected;
    attrs.caFontColor = colors_.SelectedText;
  } else {
    if (own.Color.isValid()) attrs.caColor = own.Color;
    else if (locked) attrs.caColor = colors_.Locked;
    if (locked) attrs.caFontColor = colors_.LockedText;
  }
  if (OnGetCellAttributes) OnGetCellAttributes(const_cast<TWdgTable*>(this), row, col, attrs);
}

void TWdgTable::PaintClient(QPainter& painter, const QRegion& region) {
  if (redrawLock_ > 0) {
    CollectInvalid(region);
    return;
  }
  for (int i = 0; i < rowLayout_.Count(); ++i) PaintRow(painter, region, i);
  PaintUnusedArea(painter, region);
  DrawFocusFrame(painter);
  PaintLines(painter);
}

// The row's cells in the region, from the last to the first; the application hears of the row
// once, before its first cell.
void TWdgTable::PaintRow(QPainter& painter, const QRegion& region, int rowIndex) {
  const int row = rowLayout_.At(rowIndex).Number;
  const int top = rowLayout_.At(rowIndex).Offset, height = rowLayout_.EndOf(rowIndex) - top;
  bool entered = false;
  for (int c = colLayout_.Count() - 1; c >= 0; --c) {
    const int left = colLayout_.At(c).Offset;
    const QRect full(left, top, colLayout_.EndOf(c) - left, height);
    if (!region.intersects(full)) continue;
    if (!entered) DoEnteringRow(row);
    entered = true;
    const int col = colLayout_.At(c).Number;
    DoEnteringColumn(col);
    PaintCellAt(painter, row, col, full);
  }
}

// One cell: its component paints inside the grid lines (the background alone for a cell
// without a component or while it is edited), then the lines.
void TWdgTable::PaintCellAt(QPainter& painter, int row, int col, const QRect& full) {
  const bool locked = row < lockedRows_ || col < lockedCols_;
  const TWdgGridPen& pen = locked ? pens_.LockedGrid : pens_.NormalGrid;
  const QRect rect = pen.Inside(full);
  const bool edited = IsEditing() && row == activeRow_ && col == activeCol_;
  TWdgBaseTableCell* cell = edited ? nullptr : CellComponent(row, col);
  TWdgCellAttributes attrs;
  attrs.caFont = font();
  if (cell) {
    const QString* data = GetCellData(row, col, cdpPaint);
    cell->CompleteAttributes(row, col, attrs);
    cell->Paint(painter, rect, row, col, attrs, data);
  } else {
    attrs.caColor = color_;
    attrs.caFontColor = FontColor();
    ResolveCellAttributes(row, col, attrs);
    painter.fillRect(rect, attrs.caColor);
  }
  DrawGridLines(painter, full, pen);
}

namespace {
QPen TableLinePen(const QColor& color, Qt::PenStyle style) {
  QPen pen(color, 0, style);
  if (style == Qt::DotLine) pen.setDashPattern({1, 1}); // every other pixel
  return pen;
}
} // namespace

// The right and bottom lines of a cell (or a raised frame), with the gaps of dotted and
// dashed lines in the table's colour.
void TWdgTable::DrawGridLines(QPainter& painter, const QRect& cell, const TWdgGridPen& pen) const {
  if (pen.Effect() == geNone) return;
  painter.save();
  const int l = cell.left(), t = cell.top(), r = cell.right(), b = cell.bottom();
  painter.setPen(color_); // the gaps of a dotted line
  if (pen.Effect() != geHorizontal) painter.drawLine(r, t, r, b);
  if (pen.Effect() != geVertical) painter.drawLine(l, b, r, b);
  if (pen.Effect() == ge3D) {
    painter.setPen(TableLinePen(pen.SecondColor(), pen.Style()));
    painter.drawLine(l, b - 1, l, t);
    painter.drawLine(l, t, r - 1, t);
  }
  painter.setPen(TableLinePen(pen.NormalColor(), pen.Style()));
  if (pen.Effect() != geHorizontal) painter.drawLine(r, t, r, b);
  if (pen.Effect() != geVertical) painter.drawLine(l, b, r, b);
  painter.restore();
}

// The active cell's frame, inside its grid lines: the focused pen (solid) while the table
// has the focus, the unfocused one (dashed) without it. An editor shows in its place.
void TWdgTable::DrawFocusFrame(QPainter& painter) const {
  if (IsEditing() || !HasScrollableCell()) return;
  const QRect cell = CellRect(activeRow_, activeCol_);
  if (cell.isNull()) return;
  const bool focused = TableHasFocus();
  const TWdgGridPen& pen = focused ? pens_.CellWhenFocused : pens_.CellWhenUnfocused;
  if (pen.Effect() == geNone) return;
  int l = cell.left(), t = cell.top();
  const QRect inner = pens_.NormalGrid.Inside(cell);
  const int x2 = inner.right(), y2 = inner.bottom();
  if (pens_.NormalGrid.Effect() == ge3D) {
    l = inner.left();
    t = inner.top();
  }
  painter.save();
  painter.setBackgroundMode(Qt::OpaqueMode);
  painter.setBackground(focused ? colors_.ActiveFocused : colors_.ActiveUnfocused);
  painter.setPen(TableLinePen(pen.NormalColor(), pen.Style()));
  const TGridEffect e = pen.Effect();
  if (e != geHorizontal) painter.drawLine(x2, t, x2, y2);
  if (e != geVertical) painter.drawLine(l, y2, x2, y2);
  if (e == ge3D) painter.setPen(TableLinePen(pen.SecondColor(), pen.Style()));
  if (e != geHorizontal) painter.drawLine(l, t, l, y2);
  if (e != geVertical) painter.drawLine(l, t, x2, t);
  painter.restore();
}

// Right of the last column and below the last row.
QRegion TWdgTable::UnusedArea() const {
  const int w = client_->width(), h = client_->height();
  const int x0 = colLayout_.Total(), y0 = rowLayout_.Total();
  QRegion unused;
  if (x0 < w) unused += QRect(x0, 0, w - x0, h);
  if (y0 < h) unused += QRect(0, y0, std::min(x0, w), h - y0);
  return unused;
}

void TWdgTable::PaintUnusedArea(QPainter& painter, const QRegion& region) {
  const QRegion unused = UnusedArea();
  if (!region.intersects(unused)) return;
  if (OnPaintUnusedArea) {
    painter.save();
    painter.setClipRegion(unused, Qt::IntersectClip);
    OnPaintUnusedArea(this, painter, unused);
    painter.restore();
    return;
  }
  for (const QRect& r : unused) painter.fillRect(r, colorUnused_);
}

// The border around the client area and the square between the scroll bars.
void TWdgTable::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Window));
  if (borderStyle_ == TWdgBorderStyle::Single) qDrawWinPanel(&painter, rect(), palette(), true);
}
