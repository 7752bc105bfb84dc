/*
 * A header that paints every section as the table's locked cell and can move sections by dragging.
 * When Movable is set, a left press inside a section but away from its edges starts a drag: it
 * records source and target and shows a picture that follows the mouse. Moves update the target
 * and redraw an XOR marker line. Release hands a click or a move to the table. Every other press,
 * move and release goes to QHeaderView, so resizing at the edges still works.
 */
#include "widgets/table/TWdgTableHeader.h"

#include "widgets/table/TWdgTable.h"

#include <QMouseEvent>
#include <QPainter>

TWdgTableHeader::TWdgTableHeader(Qt::Orientation orientation, TWdgTable& table)
    : QHeaderView(orientation, &table), table_(table) {
  setSectionsClickable(true);
  setHighlightSections(false);
  setMinimumSectionSize(6);
}

void TWdgTableHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  // Logical indices skip the locked part. With one locked column, horizontal section 0 paints cell
  // (0, 1).
  if (orientation() == Qt::Horizontal)
    table_.PaintLockedCell(*painter, rect, 0, logicalIndex + table_.LockedCols());
  else
    table_.PaintLockedCell(*painter, rect, logicalIndex + table_.LockedRows(), 0);
}

void TWdgTableHeader::paintEvent(QPaintEvent* event) {
  QHeaderView::paintEvent(event);
  // Where the last section ends in the viewport: a length of 500 scrolled by 120 ends at 380, so
  // from 380 on is filled.
  const int end = length() - offset();
  QRect rest = viewport()->rect();
  if (orientation() == Qt::Horizontal) rest.setLeft(end);
  else rest.setTop(end);
  QPainter painter(viewport());
  if (!rest.isEmpty()) painter.fillRect(rest, table_.ColorUnused());
  if (!drag_ || target_ < 0) return;
  // The place the dragged heading would go: after the target when it moves forward.
  const QRect target = SectionRect(target_);
  const bool forward = source_ < target_;
  // XOR drawing keeps the marker visible over any background.
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  painter.setPen(QPen(Qt::white, 3));
  if (orientation() == Qt::Horizontal) {
    // A forward drag marks after the target: dragging section 1 onto 3 draws at 3's right edge.
    const int x = forward ? target.right() : target.left();
    painter.drawLine(x, 0, x, height());
  } else {
    const int y = forward ? target.bottom() : target.top();
    painter.drawLine(0, y, width(), y);
  }
}

QRect TWdgTableHeader::SectionRect(int logical) const {
  const int start = sectionViewportPosition(logical), size = sectionSize(logical);
  return orientation() == Qt::Horizontal ? QRect(start, 0, size, viewport()->height())
                                         : QRect(0, start, viewport()->width(), size);
}

bool TWdgTableHeader::NearEdge(const QPoint& point, int logical) const {
  const int at = orientation() == Qt::Horizontal ? point.x() : point.y();
  const int start = sectionViewportPosition(logical);
  // Within three pixels of either edge: a section at 100 with size 50 counts as near at 102 and at
  // 147 through 150.
  return at - start < 3 || start + sectionSize(logical) - at <= 3;
}

void TWdgTableHeader::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  const int logical = logicalIndexAt(at);
  if (!movable_ || event->button() != Qt::LeftButton || logical < 0 || NearEdge(at, logical)) {
    QHeaderView::mousePressEvent(event);
    return;
  }
  source_ = target_ = logical;
  // Clipped to the viewport, so a section partly scrolled out shows only its visible part; the
  // rectangle is then mapped to global coordinates for the picture.
  const QRect shown = SectionRect(logical).intersected(viewport()->rect());
  const QPoint mouse = event->globalPosition().toPoint();
  drag_ = std::make_unique<TWdgDragShow>(
      mouse.x(), mouse.y(), QRect(viewport()->mapToGlobal(shown.topLeft()), shown.size()),
      palette().color(QPalette::Button), viewport());
  viewport()->update();
}

void TWdgTableHeader::mouseMoveEvent(QMouseEvent* event) {
  if (!drag_) {
    QHeaderView::mouseMoveEvent(event);
    return;
  }
  const QPoint mouse = event->globalPosition().toPoint();
  drag_->MoveTo(mouse.x(), mouse.y());
  const int over = logicalIndexAt(event->position().toPoint());
  // Outside any section (over < 0) the last target stays.
  if (over >= 0 && over != target_) {
    target_ = over;
    viewport()->update();
  }
}

void TWdgTableHeader::mouseReleaseEvent(QMouseEvent* event) {
  if (!drag_) {
    QHeaderView::mouseReleaseEvent(event);
    return;
  }
  drag_.reset();
  const int from = source_, to = target_;
  // The drag state is cleared before the table is called, so the repaint drops the marker.
  source_ = target_ = -1;
  viewport()->update();
  // Releasing on the starting section counts as a click, not a move.
  if (from == to) table_.HeaderClicked(orientation(), from);
  else table_.CarrySection(orientation(), from, to);
}
