/*
 * Expect lays out one batch and must come first. Fill lets a reader place a row's values, finding
 * the slot by binary search over the sorted slots_. Take lets the cursor swap a row out, finding
 * the slot through ids_. found_ marks rows that have been filled and not yet taken.
 */
#include "platform/engine/ReadAheadRows.h"

#include <algorithm>

void ReadAheadRows::Expect(int fieldCount, const std::vector<qint64>& ids) {
  fieldCount_ = fieldCount;
  ids_ = ids;
  slots_.clear();
  for (size_t slot = 0; slot < ids.size(); ++slot) slots_.emplace_back(ids[slot], int(slot));
  // Sorted by id so that Fill can binary-search.
  std::sort(slots_.begin(), slots_.end());
  fillHint_ = takeHint_ = 0;
  // Values left from the last batch are overwritten as rows are found; a slot not found
  // is never read.
  values_.resize(ids.size() * size_t(fieldCount));
  // Every slot starts out not found, so Take refuses rows left over from the last batch.
  found_.assign(ids.size(), 0);
}

// After Clear, Fill gives nullptr and Take false for any id, until the next Expect.
void ReadAheadRows::Clear() {
  slots_.clear();
  ids_.clear();
  values_.clear();
  found_.clear();
}

QVariant* ReadAheadRows::Fill(qint64 id) {
  size_t at = fillHint_;
  // A reader answering in ascending id order hits the hinted slot and skips the search.
  if (at >= slots_.size() || slots_[at].first != id) {
    const auto it = std::lower_bound(slots_.begin(), slots_.end(), id,
                                     [](const std::pair<qint64, int>& slot, qint64 key) { return slot.first < key; });
    if (it == slots_.end() || it->first != id) return nullptr;
    at = size_t(it - slots_.begin());
  }
  fillHint_ = at + 1;
  const size_t slot = size_t(slots_[at].second);
  found_[slot] = 1;
  return values_.data() + slot * size_t(fieldCount_);
}

bool ReadAheadRows::Take(qint64 id, QVariantList& values) {
  size_t slot = takeHint_;
  // When the cursor jumps, the slot is found by a linear search over ids_.
  if (slot >= ids_.size() || ids_[slot] != id) {
    const auto it = std::find(ids_.begin(), ids_.end(), id);
    if (it == ids_.end()) return false;
    slot = size_t(it - ids_.begin());
  }
  // Clearing found_ makes a second Take of the same id fail.
  if (!found_[slot]) return false;
  found_[slot] = 0;
  takeHint_ = slot + 1;
  values.resize(fieldCount_);
  QVariant* to = values.data();
  QVariant* from = values_.data() + slot * size_t(fieldCount_);
  // Swapping leaves the cursor's old values in the slot, ready to be overwritten by the next
  // batch.
  for (int i = 0; i < fieldCount_; ++i) to[i].swap(from[i]);
  return true;
}
