// The aligned grid's cell hints: the hint text of the cell under the mouse, shown just below
// the cell.
#include "widgets/lists/TStringAlignGrid.h"

#include "widgets/lists/TCellHintWindow.h"

#include <QHelpEvent>
#include <QToolTip>

namespace {
constexpr int kBelowCell = 6;
}

bool TStringAlignGrid::viewportEvent(QEvent* event) {
  switch (event->type()) {
  case QEvent::ToolTip:
    if (!showCellHints_) break;
    ShowHint(static_cast<QHelpEvent*>(event)->pos());
    return true;
  case QEvent::Leave:
    HideHint();
    hintCell_ = QPoint(-1, -1);
    break;
  default: break;
  }
  return QAbstractScrollArea::viewportEvent(event);
}

// Shows the hint of the cell at pos, or nothing (not even the grid's own tool tip) when the
// cell has none; true when a hint shows.
bool TStringAlignGrid::ShowHint(const QPoint& pos) {
  QToolTip::hideText();
  hintCell_ = MouseToCell(pos);
  const QString text = model_.CellHint(hintCell_.x(), hintCell_.y());
  if (hintCell_.x() < 0 || text.isEmpty()) {
    HideHint();
    return false;
  }
  const QRect cell = CellRect(hintCell_.x(), hintCell_.y());
  hint_->ShowAt(viewport()->mapToGlobal(QPoint(cell.left(), cell.top() + cell.height() + kBelowCell)), text);
  return true;
}

void TStringAlignGrid::HideHint() { hint_->hide(); }
