/*
 * Forwards the client area's painting, mouse presses, moves, releases, double clicks, wheel turns
 * and the mouse leaving to the table, which handles them on its own state.
 */
#include "widgets/table/TWdgTableClient.h"

#include "widgets/table/TWdgTable.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

TWdgTableClient::TWdgTableClient(TWdgTable& table) : QWidget(&table), table_(table) {
  setObjectName(QStringLiteral("TableClient"));
  setAttribute(Qt::WA_OpaquePaintEvent); // the cells and the unused area cover every pixel
  setMouseTracking(true);                // the cursor shows where a row or column can be sized
  // Never takes the focus, so key presses keep going to the table.
  setFocusPolicy(Qt::NoFocus);
}

void TWdgTableClient::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // Only the region Qt asks to be painted is handed on.
  table_.PaintClient(painter, event->region());
}

void TWdgTableClient::mousePressEvent(QMouseEvent* event) { table_.MouseDown(*event); }

void TWdgTableClient::mouseMoveEvent(QMouseEvent* event) { table_.MouseMove(*event); }

void TWdgTableClient::mouseReleaseEvent(QMouseEvent* event) { table_.MouseUp(*event); }

void TWdgTableClient::mouseDoubleClickEvent(QMouseEvent* event) { table_.MouseDoubleClick(*event); }

void TWdgTableClient::wheelEvent(QWheelEvent* event) { table_.wheelEvent(event); }

void TWdgTableClient::leaveEvent(QEvent* event) {
  // The base handler runs first, then the table hears that the mouse has gone.
  QWidget::leaveEvent(event);
  table_.MouseLeft();
}
