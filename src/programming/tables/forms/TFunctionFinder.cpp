/*
 * The Function Finder is set up as a read-only grid of rows, with a title column and a code
 * column, sized to the current font. Fill replaces its rows each time from a catalogue built for
 * that call.
 */
#include "programming/tables/forms/TFunctionFinder.h"

#include "programming/tables/forms/TFunctionKey.h"
#include "programming/tables/forms/TdmEcrPrgCrs3000FnctKys.h"

#include <QHeaderView>
#include <QStyle>

#include <algorithm>

TFunctionFinder::TFunctionFinder(QWidget* parent) : QTableWidget(0, 2, parent) {
  setObjectName(QStringLiteral("grdFunctions"));
  horizontalHeader()->hide();
  verticalHeader()->hide();
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  // Wide enough for the longest title and a three-digit code in the font at hand.
  const int title = std::max(105, fontMetrics().horizontalAdvance(QStringLiteral("Foreign Currency 5")) + 8);
  const int code = std::max(28, fontMetrics().horizontalAdvance(QStringLiteral("000")) + 10);
  setColumnWidth(0, title);
  setColumnWidth(1, code);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  // The fixed width adds room for a vertical scroll bar and both frame edges, so the two columns
  // never need horizontal scrolling.
  setFixedWidth(title + code + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * frameWidth());
  // The grid is at least twelve rows tall.
  setMinimumHeight((fontMetrics().height() + 4) * 12);
}

void TFunctionFinder::Fill() {
  // The catalogue is local, and its keys are its QObject children, so they go at the end of Fill.
  // Only their titles and numbers live on, as item text.
  const TdmEcrPrgCrs3000FnctKys catalogue;
  const QList<TFunctionKey*> keys = catalogue.KeysByTitle();
  // Clearing and then setting the row count lets repeated calls replace the rows rather than add
  // to them.
  clearContents();
  setRowCount(int(keys.size()));
  for (int row = 0; row < keys.size(); ++row) {
    setItem(row, 0, new QTableWidgetItem(keys[row]->Title));
    setItem(row, 1, new QTableWidgetItem(QString::number(keys[row]->KeyNumber)));
  }
}
