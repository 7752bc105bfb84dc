/*
 * Keeps the list's lines in a QStringList and wraps each change in the matching begin and end
 * notifications of the model. Add, SetStrings and SetSorted order lines only by Compare. Insert
 * and Put write where they are told, so they can leave a sorted list out of order.
 */
#include "widgets/lists/core/TAHListItems.h"

#include <algorithm>

int TAHListItems::Compare(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive); }

int TAHListItems::Add(const QString& line) {
  int index = Count();
  if (sorted_) {
    // upper_bound places a new line after every line that compares equal: adding "b" to "A", "B",
    // "c" gives index 2.
    const auto place = std::upper_bound(lines_.begin(), lines_.end(), line,
                                        [](const QString& a, const QString& b) { return Compare(a, b) < 0; });
    index = int(place - lines_.begin());
  }
  Insert(index, line);
  return index;
}

void TAHListItems::Insert(int index, const QString& line) {
  // An index below 0 becomes 0 and one past Count becomes Count, so Insert always inserts.
  index = std::clamp(index, 0, Count());
  beginInsertRows(QModelIndex(), index, index);
  lines_.insert(index, line);
  endInsertRows();
}

void TAHListItems::Put(int index, const QString& line) {
  if (index < 0 || index >= Count()) return;
  lines_[index] = line;
  Q_EMIT dataChanged(this->index(index), this->index(index));
}

void TAHListItems::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  beginRemoveRows(QModelIndex(), index, index);
  lines_.removeAt(index);
  endRemoveRows();
}

void TAHListItems::Clear() {
  beginResetModel();
  lines_.clear();
  endResetModel();
}

void TAHListItems::SetStrings(const QStringList& lines) {
  beginResetModel();
  lines_ = lines;
  if (sorted_)
    std::stable_sort(lines_.begin(), lines_.end(), [](const QString& a, const QString& b) { return Compare(a, b) < 0; });
  endResetModel();
}

int TAHListItems::IndexOf(const QString& text) const {
  for (int i = 0; i < Count(); ++i)
    if (Compare(lines_[i], text) == 0) return i;
  return -1;
}

void TAHListItems::SetSorted(bool sorted) {
  if (sorted == sorted_) return;
  sorted_ = sorted;
  // Turning sorting off keeps the current order. Turning it on re-sorts through SetStrings, which
  // resets the whole model.
  if (sorted_) SetStrings(QStringList(lines_));
}

int TAHListItems::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Count(); }

QVariant TAHListItems::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= Count()) return {};
  if (role == Qt::DisplayRole || role == Qt::EditRole) return lines_[index.row()];
  return {};
}
