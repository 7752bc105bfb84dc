#include "reports/forms/AllPollsGrid.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QToolTip>

AllPollsGrid::AllPollsGrid(QWidget* parent) : QTableView(parent) {
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setAlternatingRowColors(true);
  // A row is one line high: a text too long for its column ends in "…" on that line, and
  // is whole in the cell's tooltip.
  setWordWrap(false);
  setTextElideMode(Qt::ElideRight);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
}

QString AllPollsGrid::ToolTipAt(const QPoint& place) const {
  const QModelIndex index = indexAt(place);
  if (!index.isValid()) return {};
  const QString text = index.data(Qt::DisplayRole).toString();
  // The room an item view leaves its text: the cell less a margin on each side.
  const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
  return fontMetrics().horizontalAdvance(text) > visualRect(index).width() - 2 * margin ? text : QString();
}

bool AllPollsGrid::viewportEvent(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QTableView::viewportEvent(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  const QString text = ToolTipAt(help->pos());
  if (text.isEmpty()) QToolTip::hideText();
  else QToolTip::showText(help->globalPos(), text, viewport(), visualRect(indexAt(help->pos())));
  return true;
}

void AllPollsGrid::mousePressEvent(QMouseEvent* event) {
  shiftHeld_ = event->modifiers().testFlag(Qt::ShiftModifier);
  QTableView::mousePressEvent(event);
}

QItemSelectionModel::SelectionFlags AllPollsGrid::selectionCommand(const QModelIndex& index, const QEvent* event) const {
  const bool mouse = event && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove);
  if (mouse && static_cast<const QMouseEvent*>(event)->modifiers().testFlag(Qt::ShiftModifier))
    return QItemSelectionModel::NoUpdate;
  return QTableView::selectionCommand(index, event);
}
