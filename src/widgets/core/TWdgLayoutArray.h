#pragma once
// The rows (or columns) of a table that are on the screen, in screen order: the locked ones
// first, then the scrollable ones from the first shown, as far as the client area reaches.
// Each entry is a number and the offset of its top (left) edge; Total() is the bottom (right)
// edge of the last one. Hidden rows are never listed, so the numbers ascend and one is found
// by a binary search.
#include <cstdint>
#include <functional>
#include <vector>

class TWdgLayoutArray {
public:
  struct Entry {
    int32_t Number = 0;
    int32_t Offset = 0;
  };
  // The size of a row (column) and whether it is hidden.
  using SizeOf = std::function<int32_t(int32_t)>;
  using HiddenOf = std::function<bool(int32_t)>;

  // Lists the locked rows 0..locked-1, then from first on, skipping hidden ones, while the
  // sum of the sizes listed is below extent and the number below count.
  void Build(int32_t locked, int32_t first, int32_t count, int32_t extent, const SizeOf& size,
             const HiddenOf& hidden);

  int32_t Count() const { return int32_t(entries_.size()); }
  bool IsEmpty() const { return entries_.empty(); }
  const Entry& At(int32_t index) const { return entries_[size_t(index)]; }
  // The edge after the entry: the next one's offset, or Total() for the last.
  int32_t EndOf(int32_t index) const;
  int32_t Total() const { return total_; }
  // The number of the last entry; -1 when none is listed.
  int32_t LastNumber() const { return entries_.empty() ? -1 : entries_.back().Number; }
  // The index of the number, -1 when it is not listed.
  int32_t IndexOf(int32_t number) const;
  // The index of the last entry whose offset is at or before pos; -1 when pos lies before 0
  // or at or past min(extent, Total()).
  int32_t IndexAt(int32_t pos, int32_t extent) const;

private:
  std::vector<Entry> entries_;
  int32_t total_ = 0;
};
