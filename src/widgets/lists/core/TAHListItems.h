#pragma once
// The lines of the owner-drawn list box, as a list model. A sorted list keeps its lines in
// text order without regard to case (as the schedule lists expect; Qt's own sorting would tell
// "b" from "B"); equal lines, also equal but for case, are all kept, a new one after those
// already there. Insert puts a line where it is told, sorted or not.
#include <QAbstractListModel>
#include <QStringList>

class TAHListItems : public QAbstractListModel {
  Q_OBJECT
public:
  explicit TAHListItems(QObject* parent = nullptr) : QAbstractListModel(parent) {}

  int Count() const { return int(lines_.size()); }
  const QStringList& Strings() const { return lines_; }
  // The line at index; empty outside the list.
  QString At(int index) const { return index >= 0 && index < Count() ? lines_[index] : QString(); }
  // Adds a line (at its sorted place when Sorted) and gives its index.
  int Add(const QString& line);
  // Puts a line at index (0 .. Count(), brought into that range).
  void Insert(int index, const QString& line);
  // Replaces the text of the line at index; nothing outside the list.
  void Put(int index, const QString& line);
  // Removes the line at index; nothing outside the list.
  void Delete(int index);
  void Clear();
  // Replaces every line (sorted when Sorted).
  void SetStrings(const QStringList& lines);
  // The first line equal to text without regard to case, or -1.
  int IndexOf(const QString& text) const;
  bool Sorted() const { return sorted_; }
  // Turning sorting on sorts the lines there are (equal lines keep their order).
  void SetSorted(bool sorted);

  // The case-insensitive order of a sorted list: a negative number when a sorts first.
  static int Compare(const QString& a, const QString& b);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
  QStringList lines_;
  bool sorted_ = false;
};
