// The table grid: which rows and columns are on the screen and where, the scroll limits, the
// scroll bars and scrolling.
#include "widgets/table/TWdgTable.h"

#include "widgets/table/TWdgBaseTableCell.h"
#include "widgets/table/TWdgTableClient.h"
#include "widgets/table/TWdgTableRedrawLock.h"

#include <QScrollBar>

namespace {
// Past this many rows the vertical scroll bar counts in steps of several rows.
constexpr int kScaledRows = 16384;
// A 3-D border drawn around the client area, two pixels wide.
constexpr int kBorderWidth = 2;
} // namespace

// ---- visible rows and columns ------------------------------------------------------------

namespace {
// The next visible number from number on (step 0: itself, else the nearest after, else the
// nearest before), or in the step's direction (itself when there is none) among first..last;
// a number outside starts at first. -1 when there is nothing to choose from.
int NextVisibleIn(int number, int step, int first, int last, const std::function<bool(int)>& hidden) {
  if (last < first) return -1;
  if (number < first || number > last) number = first;
  if (step == 0) {
    for (int n = number; n <= last; ++n)
      if (!hidden(n)) return n;
    for (int n = number - 1; n >= first; --n)
      if (!hidden(n)) return n;
    return -1;
  }
  for (int n = number + step; n >= first && n <= last; n += step)
    if (!hidden(n)) return n;
  return number;
}
} // namespace

int TWdgTable::NextVisibleRow(int row, int step) const {
  return NextVisibleIn(row, step, lockedRows_, RowLimit() - 1, [this](int r) { return rows_.GetHidden(r); });
}

int TWdgTable::NextVisibleCol(int col, int step) const {
  return NextVisibleIn(col, step, lockedCols_, ColCount() - 1,
                       [this](int c) { return columns_.Column(c)->Hidden(); });
}

bool TWdgTable::HasScrollableCell() const {
  return NextVisibleRow(lockedRows_, 0) >= 0 && NextVisibleCol(lockedCols_, 0) >= 0;
}

int TWdgTable::RowHeightOf(int row) const { return rows_.GetRow(row).Height; }

int TWdgTable::ColWidthOf(int col) const { return columns_.Column(col)->Width(); }

void TWdgTable::BuildRowLayout(TWdgLayoutArray& layout, int first) const {
  layout.Build(
      lockedRows_, first, RowLimit(), client_->height(), [this](int r) { return RowHeightOf(r); },
      [this](int r) { return rows_.GetHidden(r); });
}

void TWdgTable::BuildColLayout(TWdgLayoutArray& layout, int first) const {
  layout.Build(
      lockedCols_, first, ColCount(), client_->width(), [this](int c) { return ColWidthOf(c); },
      [this](int c) { return columns_.Column(c)->Hidden(); });
}

void TWdgTable::BuildLayouts() {
  BuildRowLayout(rowLayout_, topRow_);
  BuildColLayout(colLayout_, leftCol_);
}

QWidget* TWdgTable::Client() const { return client_; }

QRect TWdgTable::CellRect(int row, int col) const {
  const int r = rowLayout_.IndexOf(row), c = colLayout_.IndexOf(col);
  if (r < 0 || c < 0) return {};
  const int x = colLayout_.At(c).Offset, y = rowLayout_.At(r).Offset;
  return {x, y, colLayout_.EndOf(c) - x, rowLayout_.EndOf(r) - y};
}

int TWdgTable::HitTest(const QPoint& p, int& row, int& col) const {
  const int w = client_->width(), h = client_->height();
  const int r = rowLayout_.IndexAt(p.y(), h), c = colLayout_.IndexAt(p.x(), w);
  row = r >= 0 ? rowLayout_.At(r).Number : -1;
  col = c >= 0 ? colLayout_.At(c).Number : -1;
  int region = p.x() < 0 || p.y() < 0 || p.x() >= w || p.y() >= h ? 3 : 0;
  if (region == 0 && (row == -1 || col == -1)) region = 2;
  else if (region == 0 && (row < lockedRows_ || col < lockedCols_)) region = 1;
  if (region >= 2) {
    if (p.y() < 0) row = -2;
    if (p.x() < 0) col = -2;
  }
  return region;
}

// ---- scroll limits and scroll bars -------------------------------------------------------

void TWdgTable::UpdateRowRange() {
  const int h = client_->height();
  int a = NextVisibleRow(RowLimit() - 1, 0);
  if (a < 0) {
    maxTopRow_ = lockedRows_;
  } else {
    TWdgLayoutArray layout;
    BuildRowLayout(layout, a);
    while (layout.Total() < h) {
      const int b = NextVisibleRow(a, -1);
      if (b == a) break;
      BuildRowLayout(layout, b);
      if (layout.Total() >= h) break;
      a = b;
    }
    maxTopRow_ = a;
  }
  int max = lockedRows_;
  if (maxTopRow_ >= kScaledRows) max = maxTopRow_ / (maxTopRow_ / 1024 + 1);
  else if (const int first = NextVisibleRow(lockedRows_, 0); first >= 0 && first < maxTopRow_) max = maxTopRow_;
  vBar_->setRange(lockedRows_, max);
  vBar_->setPageStep(std::max(1, rowLayout_.Count() - lockedRows_ - 1));
  if (!laying_ && vBar_->isHidden() == (scrollBars_ != TWdgScrollBars::None && scrollBars_ != TWdgScrollBars::Horizontal && max > lockedRows_))
    LayoutChildren();
}

void TWdgTable::UpdateColRange() {
  const int w = client_->width();
  int a = NextVisibleCol(ColCount() - 1, 0);
  if (a < 0) {
    maxLeftCol_ = lockedCols_;
  } else {
    TWdgLayoutArray layout;
    BuildColLayout(layout, a);
    while (layout.Total() <= w) {
      const int b = NextVisibleCol(a, -1);
      if (b == a) break;
      BuildColLayout(layout, b);
      if (layout.Total() >= w) break;
      a = b;
    }
    maxLeftCol_ = a;
  }
  int count = 0;
  for (int c = lockedCols_; c <= maxLeftCol_ && c < ColCount(); ++c) count += !columns_.Column(c)->Hidden();
  hBar_->setRange(0, std::max(0, count - 1));
  hBar_->setPageStep(std::max(1, colLayout_.Count() - lockedCols_ - 1));
  if (leftCol_ > maxLeftCol_ && maxLeftCol_ >= lockedCols_) {
    leftCol_ = maxLeftCol_;
    BuildColLayout(colLayout_, leftCol_);
  }
  if (!laying_ && hBar_->isHidden() == (scrollBars_ != TWdgScrollBars::None && scrollBars_ != TWdgScrollBars::Vertical && count > 1))
    LayoutChildren();
}

int TWdgTable::BarPosition(bool horizontal) const {
  if (horizontal) {
    int n = 0;
    for (int c = lockedCols_; c < leftCol_ && c < ColCount(); ++c) n += !columns_.Column(c)->Hidden();
    return n;
  }
  if (maxTopRow_ >= kScaledRows) return topRow_ / std::max(1, RowLimit() / 1024);
  return topRow_;
}

// Postponed while a redraw lock is held.
void TWdgTable::UpdateScrollPositions() {
  if (redrawLock_ > 0) {
    scrollPending_ = true;
    return;
  }
  scrollPending_ = false;
  hBar_->setValue(BarPosition(true));
  vBar_->setValue(BarPosition(false));
}

// Places the client area and the scroll bars inside the border. A scroll bar is shown while
// the table may have it and there is somewhere to scroll; showing one narrows the client area,
// which may call for the other.
void TWdgTable::LayoutChildren() {
  if (laying_) return;
  laying_ = true;
  const int border = borderStyle_ == TWdgBorderStyle::Single ? kBorderWidth : 0;
  const QRect inner = rect().adjusted(border, border, -border, -border);
  const bool mayV = scrollBars_ == TWdgScrollBars::Vertical || scrollBars_ == TWdgScrollBars::Both;
  const bool mayH = scrollBars_ == TWdgScrollBars::Horizontal || scrollBars_ == TWdgScrollBars::Both;
  for (int pass = 0; pass < 3; ++pass) {
    const int bw = vBar_->isHidden() ? 0 : vBar_->sizeHint().width();
    const int bh = hBar_->isHidden() ? 0 : hBar_->sizeHint().height();
    client_->setGeometry(inner.adjusted(0, 0, -bw, -bh));
    BuildLayouts();
    UpdateRowRange();
    UpdateColRange();
    const bool needV = mayV && vBar_->maximum() > vBar_->minimum();
    const bool needH = mayH && hBar_->maximum() > hBar_->minimum();
    if (needV != vBar_->isHidden() && needH != hBar_->isHidden()) break;
    vBar_->setVisible(needV);
    hBar_->setVisible(needH);
  }
  const int bw = vBar_->isHidden() ? 0 : vBar_->sizeHint().width();
  const int bh = hBar_->isHidden() ? 0 : hBar_->sizeHint().height();
  vBar_->setGeometry(inner.right() + 1 - bw, inner.top(), bw, inner.height() - bh);
  hBar_->setGeometry(inner.left(), inner.bottom() + 1 - bh, inner.width() - bw, bh);
  laying_ = false;
  TWdgTableRedrawLock lock(*this);
  if (topRow_ > maxTopRow_ && maxTopRow_ >= lockedRows_) SetTopRow(maxTopRow_);
  if (leftCol_ > maxLeftCol_ && maxLeftCol_ >= lockedCols_) SetLeftCol(maxLeftCol_);
  BuildLayouts();
  InvalidateTable();
  UpdateScrollPositions();
}

void TWdgTable::resizeEvent(QResizeEvent* event) {
  TWdgCustomControlEx::resizeEvent(event);
  LayoutChildren();
}

// ---- scrolling ---------------------------------------------------------------------------

void TWdgTable::SetTopLeftCell(int row, int col) {
  row = NextVisibleRow(std::min(row, maxTopRow_), 0);
  col = NextVisibleCol(std::min(col, maxLeftCol_), 0);
  if (OnTopLeftCellChanging) OnTopLeftCellChanging(this, row, col);
  if (row < 0) row = topRow_;
  if (col < 0) col = leftCol_;
  if (row == topRow_ && col == leftCol_) return;
  {
    TWdgTableRedrawLock lock(*this);
    ScrollTo(false, row);
    ScrollTo(true, col);
    UpdateScrollPositions();
  }
  if (OnTopLeftCellChanged) OnTopLeftCellChanged(this, topRow_, leftCol_);
}

void TWdgTable::InvalidateLine(bool columns, int number) {
  if (columns) RepaintColumn(number);
  else InvalidateRow(number);
}

// The pixels of the rows (columns) that stay on the screen are moved, not painted again: the
// band from the old first scrollable row to the client's edge, locked columns (rows) and all,
// moves by the distance between the old and the new first row, and only the rows that come
// into view, and the one the client's edge cut off before, are painted. When nothing stays,
// every scrollable row is painted.
void TWdgTable::ScrollTo(bool columns, int to) {
  int& first = columns ? leftCol_ : topRow_;
  if (to == first) return;
  const TWdgLayoutArray& listed = columns ? colLayout_ : rowLayout_;
  const int extent = columns ? client_->width() : client_->height();
  const int oldIndex = listed.IndexOf(first);
  const int from = oldIndex >= 0 ? listed.At(oldIndex).Offset : 0;
  const int lastBefore = listed.LastNumber();
  const bool cutBefore = listed.Total() > extent;
  int shift = 0; // how far the band moves: negative up (left), positive down (right)
  if (oldIndex >= 0 && to > first) {
    const int i = listed.IndexOf(to);
    if (i >= 0 && listed.EndOf(i) <= extent) shift = from - listed.At(i).Offset;
  } else if (oldIndex >= 0) {
    TWdgLayoutArray layout;
    BuildLayout(columns, layout, to);
    const int i = layout.IndexOf(first);
    if (i >= 0) shift = layout.At(i).Offset - from;
  }
  const int old = first;
  first = to;
  BuildLayouts();
  const TWdgLayoutArray& now = columns ? colLayout_ : rowLayout_;
  const int locked = columns ? lockedCols_ : lockedRows_;
  if (shift == 0 || !client_->isVisible()) {
    for (int i = 0; i < now.Count(); ++i)
      if (now.At(i).Number >= locked) InvalidateLine(columns, now.At(i).Number);
    invalid_.MarkAll();
    return;
  }
  const QRect band = columns ? QRect(from, 0, extent - from, client_->height())
                             : QRect(0, from, client_->width(), extent - from);
  client_->scroll(columns ? shift : 0, columns ? 0 : shift, band);
  for (int i = 0; i < now.Count(); ++i) {
    const int n = now.At(i).Number;
    const bool cameIn = shift < 0 ? n > lastBefore || (n == lastBefore && cutBefore) : n >= to && n < old;
    if (cameIn) InvalidateLine(columns, n);
  }
  if (now.Total() < extent) invalid_.MarkAll();
}

int TWdgTable::NextVisible(bool columns, int number, int step) const {
  return columns ? NextVisibleCol(number, step) : NextVisibleRow(number, step);
}

void TWdgTable::BuildLayout(bool columns, TWdgLayoutArray& layout, int first) const {
  if (columns) BuildColLayout(layout, first);
  else BuildRowLayout(layout, first);
}

void TWdgTable::SetFirstShown(bool columns, int number) {
  if (columns) SetLeftCol(number);
  else SetTopRow(number);
}

// A row (column) not on the screen becomes the top row; a row cut off at the bottom, or the
// one right after the last row listed, brings as many rows after the top one onto the screen
// as it needs to be whole, or becomes the top row.
void TWdgTable::MakeVisible(bool columns, int number) {
  const TWdgLayoutArray& listed = columns ? colLayout_ : rowLayout_;
  const int extent = columns ? client_->width() : client_->height();
  const int last = listed.LastNumber(), index = listed.IndexOf(number);
  const bool justAfter = number != last && number == NextVisible(columns, last, 1);
  if (index < 0 && !justAfter) return SetFirstShown(columns, number);
  if (index >= 0 && listed.EndOf(index) <= extent) return;
  TWdgLayoutArray layout;
  int first = columns ? leftCol_ : topRow_;
  while (first != number) {
    const int following = NextVisible(columns, first, 1);
    if (following == first) break;
    first = following;
    BuildLayout(columns, layout, first);
    const int i = layout.IndexOf(number);
    if (i >= 0 && layout.EndOf(i) <= extent) break;
  }
  SetFirstShown(columns, first);
}

// What a scroll bar asks for. A thumb being dragged moves the table only with otoThumbTrack,
// else once it is let go.
void TWdgTable::ScrollBarTriggered(bool horizontal, int action) {
  QScrollBar* bar = horizontal ? hBar_ : vBar_;
  switch (action) {
  case QAbstractSlider::SliderSingleStepSub: ScrollBarAction(horizontal, 0); break;
  case QAbstractSlider::SliderSingleStepAdd: ScrollBarAction(horizontal, 1); break;
  case QAbstractSlider::SliderPageStepSub: ScrollBarAction(horizontal, 2); break;
  case QAbstractSlider::SliderPageStepAdd: ScrollBarAction(horizontal, 3); break;
  case QAbstractSlider::SliderMove:
    if (bar->isSliderDown() && !(options_ & otoThumbTrack)) return;
    ThumbPosition(horizontal, bar->sliderPosition());
    break;
  default: break;
  }
  bar->setSliderPosition(BarPosition(horizontal));
}

void TWdgTable::ThumbPosition(bool horizontal, int p) {
  if (!TableHasFocus()) setFocus(Qt::OtherFocusReason);
  if (editingCell_ && !editingCell_->MayEndEdit(true)) return;
  if (horizontal) {
    int col = lockedCols_;
    for (int i = 0; i < p; ++i) col = NextVisibleCol(col, 1);
    if (col != leftCol_) SetLeftCol(col);
  } else if (p != topRow_) {
    if (RowLimit() < kScaledRows) {
      SetTopRow(p);
    } else {
      // The thumb at the bar's end shows the last rows, though the steps may not reach them.
      const int f = RowLimit() / 1024 + 1;
      const bool atEnd = p == RowLimit() / f || p >= vBar_->maximum();
      SetTopRow(p == lockedRows_ ? lockedRows_ : atEnd ? RowLimit() - 1 : f * p);
    }
  }
  UpdateScrollPositions();
}

// The first row (column) of the page before: the old top row is the last one it lists, and
// it fills the client area unless the rows run out.
int TWdgTable::PageBack(bool horizontal) const {
  const int old = horizontal ? leftCol_ : topRow_;
  int p = NextVisible(horizontal, old, -1);
  if (p == old) return old;
  const int extent = horizontal ? client_->width() : client_->height();
  TWdgLayoutArray layout;
  for (;;) {
    BuildLayout(horizontal, layout, p);
    if (layout.Total() >= extent && layout.LastNumber() <= old) break;
    const int before = NextVisible(horizontal, p, -1);
    if (before == p) break;
    p = before;
  }
  return p;
}

// 0 a row (column) back, 1 one on, 2 a page back, 3 a page on.
void TWdgTable::ScrollBarAction(bool horizontal, int action) {
  if (!TableHasFocus()) setFocus(Qt::OtherFocusReason);
  if (editingCell_ && !editingCell_->MayEndEdit(true)) return;
  const TWdgLayoutArray& layout = horizontal ? colLayout_ : rowLayout_;
  const int top = horizontal ? leftCol_ : topRow_;
  int to = top;
  switch (action) {
  case 0: to = NextVisible(horizontal, top, -1); break;
  case 1: to = NextVisible(horizontal, top, 1); break;
  case 2: to = PageBack(horizontal); break;
  case 3: to = layout.LastNumber() == top || layout.IsEmpty() ? NextVisible(horizontal, top, 1) : layout.LastNumber(); break;
  default: return;
  }
  SetFirstShown(horizontal, to);
}
