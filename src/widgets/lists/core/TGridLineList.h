#pragma once
// One attribute of the aligned grid given per column or per row: entry i belongs to column
// (or row) i. An entry is either given or empty (an empty std::optional or unique_ptr); an
// index past the end reads as not given, and giving an entry grows the list as needed.
#include <algorithm>
#include <cstddef>
#include <vector>

template <class Entry>
class TGridLineList {
public:
  // The entry at index when it is given, else nullptr.
  const Entry* Find(int index) const {
    if (index < 0 || std::size_t(index) >= items_.size() || !items_[std::size_t(index)]) return nullptr;
    return &items_[std::size_t(index)];
  }
  // The entry at index, the list grown with empty entries to reach it.
  Entry& At(int index) {
    Reach(index);
    return items_[std::size_t(index)];
  }
  // An empty entry at index, where the list reaches that far.
  void Insert(int index) {
    if (index >= 0 && std::size_t(index) < items_.size()) items_.insert(items_.begin() + index, Entry{});
  }
  // The entry at from (empty when the list is shorter) goes to to; the entries between
  // close up behind it.
  void Move(int from, int to) {
    if (from == to || from < 0 || to < 0) return;
    Reach(from);
    Entry moved = std::move(items_[std::size_t(from)]);
    items_.erase(items_.begin() + from);
    if (std::size_t(to) > items_.size()) items_.resize(std::size_t(to));
    items_.insert(items_.begin() + to, std::move(moved));
  }
  void Clear() { items_.clear(); }
  int Size() const { return int(items_.size()); }
  // Calls f(index, entry) for every entry given.
  template <class F>
  void ForEach(F&& f) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
      if (items_[i]) f(int(i), items_[i]);
  }

private:
  void Reach(int index) {
    if (std::size_t(index) >= items_.size()) items_.resize(std::size_t(index) + 1);
  }

  std::vector<Entry> items_;
};
