#pragma once
// The column of a grid's model under a title, or -1.
#include <QAbstractItemModel>

inline int ColumnTitled(const QAbstractItemModel& model, const QString& title) {
  for (int column = 0; column < model.columnCount(); ++column)
    if (model.headerData(column, Qt::Horizontal).toString() == title) return column;
  return -1;
}
