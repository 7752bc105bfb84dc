#pragma once
// The rows a cursor read ahead of itself: for each id asked for, the row's values in field
// order once a reader found it. A row taken is gone from the batch, so a cursor that
// comes back to it reads it anew. The values of all rows sit in one array that the next
// batch fills again, and a taken row trades places with the cursor's last one, so values
// of the same kind are overwritten where they stand rather than made and freed each row.
#include <QVariant>
#include <QVariantList>
#include <utility>
#include <vector>

class ReadAheadRows {
public:
  // Room for the rows of the ids (each id once), none of them found yet.
  void Expect(int fieldCount, const std::vector<qint64>& ids);
  void Clear();

  // For a reader: where the id's values go (fieldCount of them, best set in place),
  // the row then counting as found; nullptr for an id that was not asked for.
  QVariant* Fill(qint64 id);
  // Swaps the row's values with values (made fieldCount long); false when the row was not
  // found or is taken already.
  bool Take(qint64 id, QVariantList& values);

private:
  // A reader answers in id order and a cursor takes in its own, mostly the ids' order:
  // each first tries the slot after its last one.
  int SlotOf(qint64 id, size_t& hint) const;

  int fieldCount_ = 0;
  std::vector<std::pair<qint64, int>> slots_; // the ids asked for, ascending, with their slot
  std::vector<qint64> ids_;                   // the id of each slot
  size_t fillHint_ = 0;
  size_t takeHint_ = 0;
  std::vector<QVariant> values_;              // slot s holds values [s * fieldCount_, ...)
  std::vector<char> found_;
};
