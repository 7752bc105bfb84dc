/*
 * The row wraps through one pass, Arrange. heightForWidth and sizeHint use it only to measure, and
 * setGeometry uses it to place the items. The layout owns its items in items_ and deletes them on
 * destruction through takeAt, but not their widgets.
 */
#include "programming/framework/forms/TFlowLayout.h"

#include <QStyle>
#include <QWidget>
#include <algorithm>

TFlowLayout::TFlowLayout(QWidget* parent) : QLayout(parent) {}

TFlowLayout::~TFlowLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void TFlowLayout::InsertWidget(int index, QWidget* widget) {
  addChildWidget(widget);
  // The index is clamped, so one past the end puts the widget last and a negative one puts it
  // first; invalidate makes the next layout pass place it.
  items_.insert(std::clamp(index, 0, int(items_.size())), new QWidgetItem(widget));
  invalidate();
}

void TFlowLayout::addItem(QLayoutItem* item) { items_.append(item); }
int TFlowLayout::count() const { return int(items_.size()); }
// value answers nullptr for an index out of range.
QLayoutItem* TFlowLayout::itemAt(int index) const { return items_.value(index); }

QLayoutItem* TFlowLayout::takeAt(int index) {
  if (index < 0 || index >= items_.size()) return nullptr;
  return items_.takeAt(index);
}

Qt::Orientations TFlowLayout::expandingDirections() const { return {}; }
bool TFlowLayout::hasHeightForWidth() const { return true; }
int TFlowLayout::heightForWidth(int width) const { return Arrange(QRect(0, 0, width, 0), false); }

// The widest and the tallest single item, plus the margins, so that a line of one item always
// fits.
QSize TFlowLayout::minimumSize() const {
  QSize size;
  for (const QLayoutItem* item : items_)
    if (!item->isEmpty()) size = size.expandedTo(item->sizeHint());
  const QMargins margins = contentsMargins();
  return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize TFlowLayout::sizeHint() const {
  // Each item adds one gap, and the widths are summed as if every item stood on a single line.
  int width = 0;
  for (const QLayoutItem* item : items_)
    if (!item->isEmpty()) width += item->sizeHint().width() + Gap();
  const QMargins margins = contentsMargins();
  width += margins.left() + margins.right();
  return {width, heightForWidth(width)};
}

void TFlowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  Arrange(rect, true);
}

int TFlowLayout::Gap() const {
  // A negative spacing means none is set; the style's metric is kept at zero or more.
  if (spacing() >= 0) return spacing();
  const QWidget* owner = parentWidget();
  return owner ? std::max(owner->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, owner), 0) : 0;
}

// Example: area 100 wide, gap 6, widths 40, 40 and 30. The first two take 40+6+40=86, and
// 86+6+30=122 is over 100, so the 30 starts a second line.
int TFlowLayout::Arrange(const QRect& rect, bool place) const {
  const QRect area = rect.marginsRemoved(contentsMargins());
  const int gap = Gap();
  int top = area.y();
  QList<QLayoutItem*> line;
  int lineWidth = 0;
  int lineHeight = 0;
  const auto endLine = [&] {
    int x = area.x();
    for (QLayoutItem* item : line) {
      const QSize size = item->sizeHint();
      if (place) item->setGeometry(QRect(QPoint(x, top + (lineHeight - size.height()) / 2), size));
      x += size.width() + gap;
    }
    if (!line.isEmpty()) top += lineHeight + gap;
    line.clear();
    lineWidth = lineHeight = 0;
  };
  for (QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    const QSize size = item->sizeHint();
    // The first item of a line always stays on it, even when it is wider than the area.
    if (!line.isEmpty() && lineWidth + gap + size.width() > area.width()) endLine();
    lineWidth += (line.isEmpty() ? 0 : gap) + size.width();
    lineHeight = std::max(lineHeight, size.height());
    line.append(item);
  }
  endLine();
  const QMargins margins = contentsMargins();
  // The last line left one gap too many. With no visible item, top stays at area.y. The height
  // counts both margins.
  return std::max(top - gap, area.y()) - rect.y() + margins.bottom();
}
