/*
 * Lists visible rows or columns with offsets summed from 0 in list order. Entries change only in
 * Build, which runs again after any change of size, hiding, scrolling or extent.
 */
#include "widgets/core/TWdgLayoutArray.h"

#include <algorithm>

void TWdgLayoutArray::Build(int32_t locked, int32_t first, int32_t count, int32_t extent,
                            const SizeOf& size, const HiddenOf& hidden) {
  entries_.clear();
  int32_t sum = 0;
  auto take = [&](int32_t number) {
    if (hidden(number)) return;
    entries_.push_back({number, sum});
    sum += size(number);
  };
  for (int32_t n = 0; n < locked && n < count && sum < extent; ++n) take(n);
  // Starting at no less than locked keeps numbers ascending with no repeats. The last row may pass
  // extent: sizes 20 with extent 50 give offsets 0, 20 and 40, and a total of 60.
  for (int32_t n = std::max(first, locked); n < count && sum < extent; ++n) take(n);
  total_ = sum;
}

int32_t TWdgLayoutArray::EndOf(int32_t index) const {
  return index + 1 < Count() ? At(index + 1).Offset : total_;
}

int32_t TWdgLayoutArray::IndexOf(int32_t number) const {
  const auto it = std::lower_bound(entries_.begin(), entries_.end(), number,
                                   [](const Entry& e, int32_t n) { return e.Number < n; });
  return it != entries_.end() && it->Number == number ? int32_t(it - entries_.begin()) : -1;
}

int32_t TWdgLayoutArray::IndexAt(int32_t pos, int32_t extent) const {
  if (pos < 0 || pos >= std::min(extent, total_)) return -1;
  const auto it = std::upper_bound(entries_.begin(), entries_.end(), pos,
                                   [](int32_t p, const Entry& e) { return p < e.Offset; });
  return int32_t(it - entries_.begin()) - 1;
}
