// How the aligned grid draws its cells and lines.
#include "widgets/lists/TStringAlignGrid.h"

#include "widgets/lists/TNewInplaceEdit.h"
#include "widgets/lists/core/TGridGeometry.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace {
// The lines of a cell text: split at each carriage return, a line feed right after one
// skipped; a carriage return at the very end starts no further line.
QStringList TextLines(const QString& text) {
  // For example "a\r\nb\r" gives "a" and "b", "a\r\r" gives "a" and an empty line, and a lone line
  // feed stays in its line.
  QStringList lines;
  QString line;
  for (int i = 0; i < text.size(); ++i) {
    if (text[i] != QLatin1Char('\r')) {
      line += text[i];
      continue;
    }
    lines << line;
    line.clear();
    if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
  }
  // An empty text still gives one empty line.
  if (!line.isEmpty() || lines.isEmpty()) lines << line;
  return lines;
}

// Two pixels of margin at the left or right; centred, a 20-pixel line in a 64-pixel cell starts 22
// pixels in. A line wider than the cell starts left of it and is cut by the clip.
int LineX(TMyAlign alignment, const QRect& rect, int width) {
  switch (alignment) {
  case TMyAlign::alRight: return rect.left() + rect.width() - width - 2;
  case TMyAlign::alCenter: return rect.left() + (rect.width() - width) / 2;
  case TMyAlign::alLeft: break;
  }
  return rect.left() + 2;
}
} // namespace

void TStringAlignGrid::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  // The grid's own colour fills the area past the last cell as well.
  painter.fillRect(event->rect(), model_.Brush().Color());
  const TGridGeometry geometry = Geometry();
  // Counts as focused when the editor has the focus too.
  const bool focused = Contains(QApplication::focusWidget());
  const int lastCol = geometry.LastVisibleCol(false), lastRow = geometry.LastVisibleRow(false);
  const auto paintRow = [&](int row) {
    const auto paintCell = [&](int col) {
      const QRect rect = geometry.CellRect(col, row);
      // Cells outside the region being repainted are skipped.
      if (rect.isEmpty() || !event->rect().intersects(rect)) return;
      TGridDrawState state;
      state.fixed = model_.IsFixedCell(col, row);
      state.selected = IsSelected(col, row);
      state.focused = focused && col == col_ && row == row_;
      DrawCell(painter, col, row, rect, state);
    };
    // Fixed columns are drawn first, then the scrollable ones from LeftCol to the last visible;
    // rows go the same way.
    for (int col = 0; col < FixedCols(); ++col) paintCell(col);
    for (int col = leftCol_; col <= lastCol; ++col) paintCell(col);
  };
  for (int row = 0; row < FixedRows(); ++row) paintRow(row);
  for (int row = topRow_; row <= lastRow; ++row) paintRow(row);
  // Drawn after the cells, so no cell fill covers a line.
  DrawLines(painter, geometry);
  const QRect current = geometry.CellRect(col_, row_);
  // The focus frame shows only while the editor is hidden and not in row select.
  if (focused && !current.isEmpty() && !editor_->isVisible() && !(options_ & goRowSelect)) {
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    frame.rect = current;
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
  }
}

void TStringAlignGrid::DrawCell(QPainter& painter, int col, int row, const QRect& rect, TGridDrawState state) const {
  if (defaultDrawing_) {
    const TMyBrush& brush = model_.CellBrush(col, row);
    QColor fill = brush.Color(), text = model_.CellFont(col, row).Color();
    // A focused current cell keeps its own colours unless goDrawFocusSelected or goRowSelect asks
    // for the selection colours on it too.
    const bool showFocus = !state.focused || (options_ & (goDrawFocusSelected | goRowSelect));
    if (drawSelection_ && state.selected && showFocus) {
      fill = model_.CellSelectedColor(col, row);
      text = model_.SelectedFontColor();
    }
    // The cell brush's style is kept even when the selection colour replaces its colour.
    painter.fillRect(rect, QBrush(fill, brush.Style()));
    DrawCellText(painter, col, row, rect, text);
  }
  // Runs after the default drawing, or alone when DefaultDrawing is off.
  if (OnDrawCell) OnDrawCell(const_cast<TStringAlignGrid*>(this), col, row, painter, rect, state);
}

void TStringAlignGrid::DrawCellText(QPainter& painter, int col, int row, const QRect& rect, const QColor& color) const {
  const QString text = model_.Cell(col, row);
  if (text.isEmpty()) return;
  // Save and restore keep the clip, font and pen from reaching the next cell.
  painter.save();
  painter.setClipRect(rect);
  const QFont& font = model_.CellFont(col, row).Font();
  painter.setFont(font);
  painter.setPen(color);
  const QFontMetrics metrics(font);
  const TMyAlign alignment = model_.CellAlignment(col, row);
  int top = rect.top() + 2;
  for (const QString& line : TextLines(text)) {
    // The first baseline is 2 pixels plus the ascent below the cell top; with a height of 16 and
    // an ascent of 12, lines sit at top+14, top+30, and so on. Lines below the cell are clipped.
    painter.drawText(LineX(alignment, rect, metrics.horizontalAdvance(line)), top + metrics.ascent(), line);
    top += metrics.height();
  }
  painter.restore();
}

// The lines right of and below every cell shown: dark in the fixed part, mid-grey between
// scrollable cells, each kind only when its option is on.
void TStringAlignGrid::DrawLines(QPainter& painter, const TGridGeometry& geometry) const {
  const QSize lines = Lines();
  const QColor fixedColor = palette().color(QPalette::Dark), plainColor = palette().color(QPalette::Mid);
  const int lastCol = geometry.LastVisibleCol(false), lastRow = geometry.LastVisibleRow(false);
  // Visits the fixed indices, then the shown scrollable range, in the same order as paintEvent.
  const auto eachShown = [&](int fixed, int first, int last, auto&& f) {
    for (int i = 0; i < fixed; ++i) f(i);
    for (int i = first; i <= last; ++i) f(i);
  };
  eachShown(FixedRows(), topRow_, lastRow, [&](int row) {
    eachShown(FixedCols(), leftCol_, lastCol, [&](int col) {
      const QRect r = geometry.CellRect(col, row);
      if (r.isEmpty()) return;
      const bool fixed = model_.IsFixedCell(col, row);
      // The colour follows the cell left of or above the line, so the line between the last fixed
      // and the first scrollable cell is dark.
      const QColor color = fixed ? fixedColor : plainColor;
      // The vertical line runs the cell's height plus the horizontal line's thickness, so the
      // corner where the two lines cross is filled.
      if (lines.width() && (options_ & (fixed ? goFixedVertLine : goVertLine)))
        painter.fillRect(r.left() + r.width(), r.top(), lines.width(), r.height() + lines.height(), color);
      if (lines.height() && (options_ & (fixed ? goFixedHorzLine : goHorzLine)))
        painter.fillRect(r.left(), r.top() + r.height(), r.width() + lines.width(), lines.height(), color);
    });
  });
}
