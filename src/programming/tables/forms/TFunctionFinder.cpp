#include "programming/tables/forms/TFunctionFinder.h"

#include "programming/tables/forms/TFunctionKey.h"
#include "programming/tables/forms/TdmEcrPrgCrs3000FnctKys.h"

#include <QHeaderView>

TFunctionFinder::TFunctionFinder(QWidget* parent) : QTableWidget(0, 2, parent) {
  setObjectName(QStringLiteral("grdFunctions"));
  horizontalHeader()->hide();
  verticalHeader()->hide();
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setColumnWidth(0, 105);
  setColumnWidth(1, 28);
  setMinimumWidth(105 + 28 + 24);
}

void TFunctionFinder::Fill() {
  const TdmEcrPrgCrs3000FnctKys catalogue;
  const QList<TFunctionKey*> keys = catalogue.KeysByTitle();
  clearContents();
  setRowCount(int(keys.size()));
  for (int row = 0; row < keys.size(); ++row) {
    setItem(row, 0, new QTableWidgetItem(keys[row]->Title));
    setItem(row, 1, new QTableWidgetItem(QString::number(keys[row]->KeyNumber)));
  }
}
