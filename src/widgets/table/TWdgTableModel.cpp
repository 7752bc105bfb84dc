/*
 * Presents the table to Qt views as a flat grid of rows and columns that holds no cell text. Each
 * display request asks the owning table for the cell's paint text. The count setters wrap every
 * change in Qt's begin/end insert or remove calls so attached views stay in step. ColumnChanged
 * tells views to repaint one column's text.
 */
#include "widgets/table/TWdgTableModel.h"

#include "widgets/table/TWdgTable.h"

TWdgTableModel::TWdgTableModel(TWdgTable& table) : QAbstractTableModel(&table), table_(table) {}

int TWdgTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

int TWdgTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : cols_;
}

QVariant TWdgTableModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) return {};
  // A null result gives an empty QVariant, so the cell shows nothing.
  const QString* text = table_.ModelCellData(index, cdpPaint);
  return text ? QVariant(*text) : QVariant();
}

Qt::ItemFlags TWdgTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

void TWdgTableModel::SetRowCount(int rows) {
  if (rows == rows_) return;
  if (rows > rows_) {
    // Growing from 3 to 5 rows announces the new rows 3 to 4 before rows_ changes.
    beginInsertRows({}, rows_, rows - 1);
    rows_ = rows;
    endInsertRows();
  } else {
    // Shrinking from 5 to 2 rows announces the removal of rows 2 to 4.
    beginRemoveRows({}, rows, rows_ - 1);
    rows_ = rows;
    endRemoveRows();
  }
}

void TWdgTableModel::SetColumnCount(int cols) {
  if (cols == cols_) return;
  if (cols > cols_) {
    beginInsertColumns({}, cols_, cols - 1);
    cols_ = cols;
    endInsertColumns();
  } else {
    beginRemoveColumns({}, cols, cols_ - 1);
    cols_ = cols;
    endRemoveColumns();
  }
}

void TWdgTableModel::ColumnChanged(int col) {
  // An empty table or an out-of-range column emits nothing, since index(rows_ - 1, col) would be
  // invalid.
  if (col < 0 || col >= cols_ || rows_ == 0) return;
  Q_EMIT dataChanged(index(0, col), index(rows_ - 1, col), {Qt::DisplayRole});
}
